#include "server/Database.h"
#include "server/GameServer.h"
#include "server/Request.h"
#include "server/support/TestDatabase.h"

#include <gmock/gmock.h>

namespace
{
class Statements : public OnBothDatabases
{
};
}

ON_BOTH_DATABASES(Statements);

// Every statement of the server, with the tables of every area made, is one that this database accepts.
TEST_P(Statements, EveryStatementOfTheServerIsAccepted)
{
    GameServer server({database.location});
    ASSERT_GT(ListedSql().size(), 100u);
    std::vector<std::string> refused;
    for (const char* sql : ListedSql())
    {
        try
        {
            server.Database().Check(sql);
        }
        catch (const std::exception& error)
        {
            refused.push_back(std::string(sql) + "\n    " + error.what());
        }
    }
    EXPECT_THAT(refused, testing::IsEmpty());
}

// The check tells the two apart: what only one of them speaks fails on the other.
TEST_P(Statements, WhatOnlyOneDatabaseSpeaksIsRefusedByTheOther)
{
    GameServer server({database.location});
    const bool sqlite = GetParam() == Backing::SQLite;
    const struct
    {
        const char* sql;
        bool onSqlite, onPostgres;
    } cases[] = {
        {"SELECT max(number, ?) FROM accounts", true, false},
        {"SELECT greatest(number, ?) FROM accounts", false, true},
        {"SELECT ifnull(login_key, 0) FROM accounts", true, false},
        {"INSERT OR REPLACE INTO chat_mutes VALUES (?)", true, false},
        {"SELECT number FROM accounts WHERE login_key IS NOT ?", true, false},
        {"SELECT number FROM accounts WHERE login_key IS DISTINCT FROM ?", true, true},
        {"SELECT coalesce(max(id), 0) + 1 FROM mails WHERE account = ?1 AND sent_at > ?2", true, true},
        {"INSERT INTO chat_mutes VALUES (?) ON CONFLICT (account) DO UPDATE SET account = excluded.account", true,
         true},
    };
    for (const auto& test : cases)
    {
        const bool accepted = [&] {
            try
            {
                server.Database().Check(test.sql);
                return true;
            }
            catch (const std::exception&)
            {
                return false;
            }
        }();
        EXPECT_EQ(accepted, sqlite ? test.onSqlite : test.onPostgres) << test.sql;
    }
}

// Placeholders keep their numbers and their quotes: a question mark in a text is no value.
TEST_P(Statements, ValuesGoToTheirPlacesAndAQuotedMarkStaysText)
{
    GameServer server({database.location});
    Statement statement(server.Database(), "SELECT ?2 || '?' || ?1 || ? || ' -- ?', 7 / 2, 7 / 2.0, 1 < 2");
    statement.bind(1, "a");
    statement.bind(2, std::string("b"));
    statement.bind(3, 5);
    ASSERT_TRUE(statement.executeStep());
    EXPECT_EQ(statement.getColumn(0).getString(), "b?a5 -- ?");
    EXPECT_EQ(statement.getColumn(1).getInt(), 3) << "whole numbers divide as whole numbers on both";
    EXPECT_DOUBLE_EQ(statement.getColumn(2).getDouble(), 3.5);
    EXPECT_EQ(statement.getColumn(3).getInt(), 1) << "a comparison reads as 1";
    EXPECT_FALSE(statement.executeStep());

    Statement large(server.Database(), "SELECT ? + 1, ?, ?");
    large.bind(1, int64_t(1) << 40);
    large.bind(2, 0.1);
    large.bind(3, nullptr);
    ASSERT_TRUE(large.executeStep());
    EXPECT_EQ(large.getColumn(0).getInt64(), (int64_t(1) << 40) + 1);
    EXPECT_EQ(large.getColumn(1).getDouble(), 0.1) << "a real number comes back exactly";
    EXPECT_TRUE(large.getColumn(2).isNull());
    EXPECT_STREQ(large.getColumn(2).getText(), "");

    // PostgreSQL would cut a text at a NUL, so such a text is refused there rather than kept cut.
    Statement nul(server.Database(), "SELECT ?");
    const auto run = [&] {
        nul.bind(1, std::string("ab\0cd", 5));
        return nul.executeStep();
    };
    if (GetParam() == Backing::SQLite)
        EXPECT_TRUE(run());
    else
        EXPECT_THROW(run(), DatabaseError);
}

// A URI may carry a password, which no message shows, not even the one that says the server cannot connect.
TEST(DatabaseUri, APasswordIsNeverShown)
{
    const std::pair<const char*, const char*> cases[] = {
        {"postgresql://ann:hunter2@127.0.0.1:1/world", "postgresql://ann:***@127.0.0.1:1/world"},
        {"postgres://127.0.0.1:1/world?user=ann&password=hunter2&sslmode=require",
         "postgres://127.0.0.1:1/world?user=ann&password=***&sslmode=require"},
        {"postgresql://ann@127.0.0.1:1/world?password=hunter2", "postgresql://ann@127.0.0.1:1/world?password=***"},
        {"postgresql:///world?host=/run/postgresql", "postgresql:///world?host=/run/postgresql"},
        {"world.db", "world.db"}};
    for (const auto& [uri, shown] : cases)
        EXPECT_EQ(Database::Shown(uri), shown);
    for (const auto& [uri, shown] : cases)
    {
        if (Database::IsUri(uri))
        {
            EXPECT_THAT([uri] { GameServer server({uri}); }, testing::ThrowsMessage<std::exception>(testing::AllOf(
                                                                 testing::HasSubstr("cannot use the database"),
                                                                 testing::Not(testing::HasSubstr("hunter2")))));
        }
    }
}
