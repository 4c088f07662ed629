#pragma once

#include <cstdint>
#include <string>

struct Request;

class Database;

// What keeps one world whole when several server processes answer its requests on one database: the turns that must
// happen once for the world, and the locks that make a read and the write that depends on it one step.
namespace World
{
// Claims a turn for this transaction, such as a seeding or a period of some recurring work. Only one transaction of
// the world ever gets true for a name and period; the others, however many processes run them at once, get false.
bool ClaimTurn(const Request& request, const std::string& name, int64_t period);
bool ClaimTurn(Database& database, const std::string& name, int64_t period = 0);
// Forgets the claims of a name before that period, which nothing will claim again.
void ForgetTurnsBefore(const Request& request, const std::string& name, int64_t period);

// Holds the signed-in account's row until the transaction ends, so that another request of the same account, in
// whichever process, waits before it reads what this one is about to change.
void LockAccount(const Request& request);
// Holds a clan's row likewise, for the changes of its members, applicants and war. False when the clan is gone.
bool LockClan(const Request& request, int clan);
}
