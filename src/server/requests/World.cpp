/*
 * Leaves the ordering of rival processes to the database: a claim is an insert that the primary
 * key lets through once, and a lock is an update that sets a column to its own value. No state is
 * kept in the process.
 */
#include "server/requests/World.h"

#include "server/Request.h"

namespace
{
const RequestArea area(R"(
    CREATE TABLE IF NOT EXISTS world_turns (name TEXT NOT NULL, period BIGINT NOT NULL, PRIMARY KEY (name, period)))",
                       {});
}

bool World::ClaimTurn(const Request& request, const std::string& name, int64_t period)
{
    // No inserted row means the turn was taken. A rollback removes the row, and the turn can be
    // claimed again.
    return request.Run("INSERT INTO world_turns (name, period) VALUES (?, ?) ON CONFLICT DO NOTHING"_sql, name,
                       period) > 0;
}

bool World::ClaimTurn(Database& database, const std::string& name, int64_t period)
{
    Statement claim(database, "INSERT INTO world_turns (name, period) VALUES (?, ?) ON CONFLICT DO NOTHING"_sql);
    claim.bind(1, name);
    claim.bind(2, period);
    return claim.exec() > 0;
}

void World::ForgetTurnsBefore(const Request& request, const std::string& name, int64_t period)
{
    request.Run("DELETE FROM world_turns WHERE name = ? AND period < ?"_sql, name, period);
}

void World::LockAccount(const Request& request)
{
    // Changes no value, but still takes the row's write lock.
    request.Run("UPDATE accounts SET login_at = login_at WHERE number = ?"_sql, request.account);
}

bool World::LockClan(const Request& request, int clan)
{
    return request.Run("UPDATE clans SET level = level WHERE number = ?"_sql, clan) > 0;
}
