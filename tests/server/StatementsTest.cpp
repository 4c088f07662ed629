#include "server/Database.h"
#include "server/GameServer.h"
#include "server/Request.h"
#include "server/support/TestDatabase.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
#include <future>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace
{
class Statements : public OnBothDatabases
{
};

// A port on the loopback address that takes connections and never answers them, as a hung database server does.
class SilentServer
{
public:
    SilentServer()
    {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        if (m_socket < 0 || bind(m_socket, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            listen(m_socket, 16) != 0 || getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("no loopback port");
        port = ntohs(address.sin_port);
    }
    ~SilentServer() { close(m_socket); }

    int port = 0;

private:
    int m_socket = socket(AF_INET, SOCK_STREAM, 0);
};

struct Failure
{
    std::string message;
    double seconds = 0;
};

// How a server that opens the URI fails, and how long that took. One that still waits after a minute would wait for
// ever: the process ends there, since the waiting thread cannot be stopped.
std::future<Failure> Opening(const std::string& uri, std::optional<int> connectSeconds)
{
    auto promise = std::make_shared<std::promise<Failure>>();
    std::future<Failure> failure = promise->get_future();
    std::thread([=] {
        const auto start = std::chrono::steady_clock::now();
        Failure seen;
        try
        {
            GameServer server({.database = uri, .connectSeconds = connectSeconds});
            seen.message = "it opened";
        }
        catch (const std::exception& error)
        {
            seen.message = error.what();
        }
        seen.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        promise->set_value(seen);
    }).detach();
    return failure;
}

Failure Awaited(std::future<Failure>& failure)
{
    if (failure.wait_for(std::chrono::seconds(60)) != std::future_status::ready)
    {
        std::fprintf(stderr, "a connection to a server that never answers was still waiting after a minute\n");
        std::_Exit(1);
    }
    return failure.get();
}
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

// A server that takes the connection and never answers is given up on in time: by default, by the setting, and by the
// URI's own connect_timeout (which wins over the setting) or PGCONNECT_TIMEOUT. The message names the host, never the
// password.
TEST(DatabaseUri, AServerThatNeverAnswersIsGivenUpOnInTime)
{
    const SilentServer silent;
    const std::string uri = "postgresql://ann:hunter2@127.0.0.1:" + std::to_string(silent.port) + "/world";
    const auto expectFailure = [](const Failure& failure, double least, double most) {
        EXPECT_THAT(failure.message,
                    testing::AllOf(testing::HasSubstr("cannot use the database"), testing::HasSubstr("127.0.0.1"),
                                   testing::HasSubstr("timeout"), testing::Not(testing::HasSubstr("hunter2"))));
        EXPECT_GE(failure.seconds, least) << failure.message;
        EXPECT_LE(failure.seconds, most) << failure.message;
    };

    // Alone, since the environment is the whole process's. libpq waits at least 2 s, whatever it is told.
    setenv("PGCONNECT_TIMEOUT", "2", 1);
    auto byVariable = Opening(uri, std::nullopt);
    expectFailure(Awaited(byVariable), 1, 8);
    unsetenv("PGCONNECT_TIMEOUT");

    auto byDefault = Opening(uri, std::nullopt);
    auto bySetting = Opening(uri, 2);
    auto byUri = Opening(uri + "?connect_timeout=2", 30);
    expectFailure(Awaited(bySetting), 1, 8);
    expectFailure(Awaited(byUri), 1, 8);
    expectFailure(Awaited(byDefault), Database::DefaultConnectSeconds - 1, Database::DefaultConnectSeconds + 10);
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
