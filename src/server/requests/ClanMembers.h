#pragma once

struct Request;

// Who belongs to which clan, as far as the requests of other features need to know.
namespace ClanMembers
{
constexpr int NoClan = -1;

// The clan of an account, or NoClan.
int ClanOf(const Request& request, int account);
}
