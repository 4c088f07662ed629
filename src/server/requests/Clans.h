#pragma once

#include <optional>
#include <string>

struct Request;

// What the territory war needs of the clans.
namespace Clans
{
constexpr int MostMembers = 15;

// The clan of the signed-in account, when it has one that still exists.
std::optional<int> OwnClan(const Request& request);
// The same, when the signed-in account is its master.
std::optional<int> MasteredClan(const Request& request);
std::string NameOf(const Request& request, int clan);
int MemberCount(const Request& request, int clan);
// One of the clans that the server keeps for the players to join, led by a computer rival.
bool IsComputerClan(const Request& request, int clan);
// 1 for the first, by level and then by age.
int RankOf(const Request& request, int clan);
}
