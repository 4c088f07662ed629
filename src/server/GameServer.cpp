#include "server/GameServer.h"

#include "server/KeptStatements.h"
#include "server/Request.h"
#include "server/Snapshots.h"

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

// Holds the write lock from the start, since another program may have the file open.
class Transaction
{
public:
    explicit Transaction(SQLite::Database& database) : m_database(database) { m_database.exec("BEGIN IMMEDIATE"); }
    ~Transaction()
    {
        if (!m_committed)
            m_database.tryExec("ROLLBACK");
    }

    void Commit()
    {
        m_database.exec("COMMIT");
        m_committed = true;
    }

private:
    SQLite::Database& m_database;
    bool m_committed = false;
};

// Looks through a connection that cannot write. Returns whether the database is still empty.
bool CheckDatabase(const std::string& path)
{
    SQLite::Database database(path, SQLite::OPEN_READONLY, BusyMilliseconds);
    if (database.execAndGet("PRAGMA quick_check(1)").getString() != "ok")
        throw std::runtime_error("it is damaged");
    if (database.execAndGet("SELECT count(*) FROM sqlite_master").getInt() == 0)
        return true;
    if (database.execAndGet("PRAGMA application_id").getInt() != ApplicationId)
        throw std::runtime_error("it belongs to another program");
    if (database.execAndGet("PRAGMA user_version").getInt() > SchemaVersion)
        throw std::runtime_error("it was written by a newer version of Tessbrook");
    return false;
}

std::unique_ptr<SQLite::Database> OpenDatabase(const std::string& path)
{
    // It holds sign-in ids and account codes, so only its owner may read it.
    if (const int file = open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600); file >= 0)
        close(file);
    const bool empty = CheckDatabase(path);

    auto database = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE, BusyMilliseconds);
    // With no rollback journal on the way there, a kill leaves nothing that the read-only check could not read past.
    if (empty)
        database->exec("PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY");
    database->exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL");
    Transaction transaction(*database);
    if (empty)
        database->exec(Format("PRAGMA application_id = {0}; PRAGMA user_version = {1}", ApplicationId, SchemaVersion));
    for (const RequestArea* area : RequestArea::All())
        database->exec(area->tables);
    for (const RequestArea* area : RequestArea::All())
    {
        if (area->seed)
            area->seed(*database);
    }
    transaction.Commit();
    return database;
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
        return request
            .QueryInt("SELECT number FROM accounts WHERE user_id = ? AND server = ? AND login_key = ?", userId,
                      request.ServerName(), request.Int("LoginKey"))
            .value_or(0);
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
    const std::string path = std::filesystem::absolute(m_settings.database).string();
    try
    {
        m_database = OpenDatabase(path);
        m_kept = std::make_unique<KeptStatements>(*m_database);
    }
    catch (const std::exception& error)
    {
        throw std::runtime_error(Format("cannot use the database {0}: {1}. It was left as it is.", path, error.what()));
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
    const std::lock_guard lock(m_mutex);
    Request request{{}, *m_database, m_secrets, Calendar(m_settings.clock ? m_settings.clock() : std::time(nullptr))};
    Transaction transaction(*m_database);
    work(request);
    transaction.Commit();
}

void GameServer::Serve(const std::vector<Job*>& batch)
{
    try
    {
        Transaction transaction(*m_database);
        for (Job* job : batch)
            job->reply = Handle(job->request, job->refused);
        transaction.Commit();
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
