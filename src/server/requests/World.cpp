#include "server/requests/World.h"

#include "server/Request.h"

namespace
{
constexpr const char* ClaimSql = "INSERT INTO world_turns (name, period) VALUES (?, ?) ON CONFLICT DO NOTHING";

const RequestArea area(R"(
    CREATE TABLE IF NOT EXISTS world_turns (name TEXT NOT NULL, period INTEGER NOT NULL, PRIMARY KEY (name, period)))",
                       {});
}

bool World::ClaimTurn(const Request& request, const std::string& name, int64_t period)
{
    return request.Run("INSERT INTO world_turns (name, period) VALUES (?, ?) ON CONFLICT DO NOTHING", name, period) > 0;
}

bool World::ClaimTurn(SQLite::Database& database, const std::string& name, int64_t period)
{
    SQLite::Statement claim(database, ClaimSql);
    claim.bind(1, name);
    claim.bind(2, period);
    return claim.exec() > 0;
}

void World::ForgetTurnsBefore(const Request& request, const std::string& name, int64_t period)
{
    request.Run("DELETE FROM world_turns WHERE name = ? AND period < ?", name, period);
}

void World::LockAccount(const Request& request)
{
    request.Run("UPDATE accounts SET login_at = login_at WHERE number = ?", request.account);
}

bool World::LockClan(const Request& request, int clan)
{
    return request.Run("UPDATE clans SET level = level WHERE number = ?", clan) > 0;
}
