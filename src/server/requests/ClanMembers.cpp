/*
 * Holds at most one membership row an account, answers which clan that is for other features, with
 * NoClan for an account without a row, and deletes the row on a reset.
 */
#include "server/requests/ClanMembers.h"

#include "server/Request.h"

namespace
{
const RequestArea area(R"(
    CREATE TABLE IF NOT EXISTS clan_members (account INTEGER PRIMARY KEY, clan INTEGER NOT NULL))",
                       {}, [](Request& request) {
                           request.Run("DELETE FROM clan_members WHERE account = ?"_sql, request.account);
                       });
}

int ClanMembers::ClanOf(const Request& request, int account)
{
    return request.QueryInt("SELECT clan FROM clan_members WHERE account = ?"_sql, account).value_or(NoClan);
}
