#include "server/GameServer.h"

#include "server/KeptStatements.h"
#include "server/Request.h"
#include "server/Snapshots.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <chrono>
#include <random>
#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace
{
// Raise it when a table changes in a way that an older server would harm; a new table needs no new version.
constexpr int SchemaVersion = 1;
constexpr int ApplicationId = 0x54657373;
constexpr int BusyMilliseconds = 3000;
// How often a transaction that lost a race to another server is run again before it fails.
constexpr int RaceRetries = 8;
constexpr auto RacePatience = std::chrono::seconds(3);
// Tenths of a second that a start waits for another server that is making the same new file.
constexpr int StartRetries = 100;

class Transaction
{
public:
    explicit Transaction(::Database& database) : m_database(database) { m_database.Begin(); }
    ~Transaction()
    {
        if (!m_committed)
            m_database.Rollback();
    }

    void Commit()
    {
        m_database.Commit();
        m_committed = true;
    }

private:
    ::Database& m_database;
    bool m_committed = false;
};

// Runs the work in one transaction, again while another server's transaction wins a race with it.
template <class Work>
void InTransaction(::Database& database, const Work& work)
{
    const auto start = std::chrono::steady_clock::now();
    for (int attempt = 0;; ++attempt)
    {
        try
        {
            Transaction transaction(database);
            work();
            transaction.Commit();
            return;
        }
        catch (const DatabaseError& error)
        {
            // Many servers that write the same rows at once may each lose a few times: each tries at least
            // RaceRetries times, and for RacePatience.
            if (!error.retryable || (attempt >= RaceRetries && std::chrono::steady_clock::now() - start > RacePatience))
                throw;
        }
        // Apart by a little chance too, so that two servers that collided do not meet again in step.
        thread_local std::minstd_rand chance(std::random_device{}());
        usleep(useconds_t((1000 << std::min(attempt, 5)) + chance() % 1000));
    }
}

// Returns whether the database is still empty; throws when it is not the server's or is newer.
bool CheckMark(const ::Database::Mark& mark)
{
    if (mark.empty)
        return true;
    if (mark.application != ApplicationId)
        throw std::runtime_error("it belongs to another program");
    if (mark.version > SchemaVersion)
        throw std::runtime_error("it was written by a newer version of Tessbrook");
    return false;
}

// Looks through a connection that cannot write. Returns whether the database is still empty.
bool CheckFile(const std::string& path)
{
    SQLite::Database database(path, SQLite::OPEN_READONLY, BusyMilliseconds);
    if (database.execAndGet("PRAGMA quick_check(1)").getString() != "ok")
        throw std::runtime_error("it is damaged");
    return CheckMark({.empty = database.execAndGet("SELECT count(*) FROM sqlite_master").getInt() == 0,
                      .application = database.execAndGet("PRAGMA application_id").getInt(),
                      .version = database.execAndGet("PRAGMA user_version").getInt()});
}

std::unique_ptr<::Database> OpenDatabaseOnce(const std::string& location, const GameServer::Settings& settings)
{
    std::unique_ptr<::Database> database;
    if (::Database::IsUri(location))
        database = std::make_unique<::Database>(location, settings.connectSeconds);
    else
    {
        // It holds sign-in ids and account codes, so only its owner may read it.
        if (const int file = open(location.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600); file >= 0)
            close(file);
        const bool empty = CheckFile(location);
        database = std::make_unique<::Database>(location);
        // With no rollback journal on the way there, a kill leaves nothing that the read-only check could not read
        // past.
        if (empty)
            database->exec("PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY");
        database->exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA cache_size = -" +
                       std::to_string(std::max(settings.cacheKiB, 1)));
    }
    InTransaction(*database, [&] {
        // Read again inside the transaction: on PostgreSQL, this is the only look, and it waits for another server
        // that is making the tables.
        if (const ::Database::Mark mark = database->ReadMark(); CheckMark(mark) || mark.version < SchemaVersion)
            database->WriteMark(ApplicationId, SchemaVersion);
        for (const RequestArea* area : RequestArea::All())
            database->exec(area->tables);
        for (const RequestArea* area : RequestArea::All())
        {
            if (area->seed)
                area->seed(*database);
        }
    });
    return database;
}

// Two servers that start on one new file at the same moment may find it locked while the other makes it theirs,
// before any busy timeout applies: the later one looks again, and then finds the tables there.
std::unique_ptr<::Database> OpenDatabase(const std::string& location, const GameServer::Settings& settings)
{
    for (int attempt = 0;; ++attempt)
    {
        try
        {
            return OpenDatabaseOnce(location, settings);
        }
        catch (const SQLite::Exception& error)
        {
            if (error.getErrorCode() != SQLITE_BUSY || attempt == StartRetries)
                throw;
        }
        usleep(100'000);
    }
}

const RequestArea::Route* FindRoute(std::string_view name)
{
    for (const RequestArea* area : RequestArea::All())
    {
        for (const RequestArea::Route& route : area->routes)
        {
            if (name == route.name)
                return &route;
        }
    }
    return nullptr;
}

// The account that the request's user id and login key open, or 0.
int Authenticate(const Request& request)
{
    try
    {
        const std::string& userId = request.Text("UserIDLoginKey");
        if (request.Text("UserID") != userId)
            return 0;
        const Kept account(request,
                           "SELECT number FROM accounts WHERE user_id = ? AND server = ? AND login_key = ?"_sql, userId,
                           request.ServerName(), request.Int("LoginKey"));
        return account->executeStep() ? account->getColumn(0).getInt() : 0;
    }
    catch (const WireError&)
    {
        return 0;
    }
}

Reply Handle(Request& request, bool refused)
{
    const RequestArea::Route* route = FindRoute(request.Text("select"));
    if (!route)
        return {"error", "0", "This server does not know that request."};
    if (route->needsLogin && (request.account = Authenticate(request)) == 0)
        return {"keyerror", "0", ""};
    return refused ? request.Answer("0") : route->handler(request);
}
}

// A request and, once what it wrote is on the disk, its reply.
struct GameServer::Job
{
    Request request;
    Reply reply;
    bool answered = false;
    // Its route's check refused it.
    bool refused = false;
};

GameServer::GameServer(Settings settings) : m_settings(std::move(settings)), m_secrets(m_settings.seed)
{
    // The bounds of what a save may hold, read before the first request.
    Snapshots::ShippedTables();
    const std::string location = ::Database::IsUri(m_settings.database.string())
                                     ? m_settings.database.string()
                                     : std::filesystem::absolute(m_settings.database).string();
    try
    {
        m_database = OpenDatabase(location, m_settings);
        m_kept = std::make_unique<KeptStatements>(*m_database);
    }
    catch (const std::exception& error)
    {
        throw std::runtime_error(Format("cannot use the database {0}: {1}. It was left as it is.",
                                        ::Database::Shown(location), error.what()));
    }
}

GameServer::~GameServer() = default;

std::optional<std::string> GameServer::Answer(std::string_view json, std::string_view sender)
{
    const Calendar now(m_settings.clock ? m_settings.clock() : std::time(nullptr));
    Job job{{{}, *m_database, m_secrets, now, 0, std::string(sender), {}, m_kept.get()}};
    try
    {
        job.request.fields = ReadJson(json);
        job.request.Text("select");
    }
    catch (const WireError&)
    {
        return std::nullopt;
    }
    if (const RequestArea::Route* route = FindRoute(job.request.Text("select"));
        route && (route->check || route->prepare))
    {
        try
        {
            if (route->check)
                route->check(job.request);
            if (route->prepare)
                route->prepare(job.request);
        }
        catch (const std::exception& error)
        {
            // As below, no value of the request is part of this line.
            std::fprintf(stderr, "server: a request was refused: %s\n", error.what());
            job.refused = true;
        }
    }

    // Requests that come while the disk is busy go to it together, served by whichever of their threads wakes first.
    std::unique_lock lock(m_mutex);
    m_waiting.push_back(&job);
    m_idle.wait(lock, [&] { return !m_serving || job.answered; });
    if (!job.answered)
    {
        const std::vector<Job*> batch = std::exchange(m_waiting, {});
        m_serving = true;
        lock.unlock();
        Serve(batch);
        lock.lock();
        m_serving = false;
        for (Job* served : batch)
            served->answered = true;
        m_idle.notify_all();
    }
    return job.reply.Write();
}

void GameServer::Operate(const std::function<void(Request&)>& work)
{
    // It takes its turn on the connection as a batch does, so that no batch runs while it does, nor it during one.
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [&] { return !m_serving; });
    m_serving = true;
    lock.unlock();
    struct Done
    {
        GameServer& server;
        ~Done()
        {
            const std::lock_guard lock(server.m_mutex);
            server.m_serving = false;
            server.m_idle.notify_all();
        }
    } done{*this};
    Request request{{}, *m_database, m_secrets, Calendar(m_settings.clock ? m_settings.clock() : std::time(nullptr))};
    InTransaction(*m_database, [&] { work(request); });
}

void GameServer::Serve(const std::vector<Job*>& batch)
{
    try
    {
        InTransaction(*m_database, [&] {
            for (Job* job : batch)
                job->reply = Handle(job->request, job->refused);
        });
    }
    catch (const std::exception& error)
    {
        // Nothing was written. Each is tried alone, so that only the one at fault fails.
        if (batch.size() > 1)
        {
            for (Job* job : batch)
                Serve({job});
            return;
        }
        // Not through Log, which belongs to the game's thread. No value of the request is ever part of this line.
        std::fprintf(stderr, "server: a request failed: %s\n", error.what());
        batch[0]->reply = batch[0]->request.Answer("0");
    }
}
