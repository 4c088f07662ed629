#pragma once

#include "platform/Secrets.h"

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

struct Request;
class KeptStatements;

class Database;

// Answers requests from one database, one batch at a time. Each is applied whole or not at all, and is on the disk
// before it is answered.
class GameServer
{
public:
    struct Settings
    {
        // A file, or a postgresql:// URI of a database whose tables the server makes in its schema.
        std::filesystem::path database;
        // Unix seconds; the system's clock when empty. It is called from the threads that answer.
        std::function<int64_t()> clock;
        // Makes codes and login keys repeat, for scripted runs only.
        std::optional<int64_t> seed;
        // Seconds that a connection to PostgreSQL may take; see Database.
        std::optional<int> connectSeconds;
        // The most that SQLite keeps of the file in memory, in KiB. A lone player's database is some 130 pages, most
        // of them the first page of a table or an index that no request of the game reads; the pages that its
        // requests read fit in this, and the rare one that has to be read again comes from the system's cache. A world
        // of many players on one file keeps more (WorldCacheKiB). PostgreSQL has a cache of its own.
        int cacheKiB = LonePlayerCacheKiB;
    };
    static constexpr int LonePlayerCacheKiB = 256, WorldCacheKiB = 2048;

    // Throws, leaving the file as it is, when the database is damaged, another program's or from a newer version.
    explicit GameServer(Settings settings);
    ~GameServer();

    // The reply text to a request's JSON text; nothing when it is no request at all.
    // The sender is the address it came from, for the limits that hold per sender.
    std::optional<std::string> Answer(std::string_view json, std::string_view sender = {});

    // Runs work of whoever runs the server in one transaction, as a request of no account at the server's time. It
    // takes its turn on the database as a batch of requests does, so that the two never run at once.
    // Throws, having written nothing, what the work throws.
    void Operate(const std::function<void(Request&)>& work);

    // For tests, and only while no request is being answered.
    ::Database& Database() { return *m_database; }

private:
    struct Job;

    void Serve(const std::vector<Job*>& batch);

    Settings m_settings;
    Secrets m_secrets;
    std::unique_ptr<::Database> m_database;
    // Made for m_database, so they go before it.
    std::unique_ptr<KeptStatements> m_kept;

    std::mutex m_mutex;
    std::condition_variable m_idle;
    std::vector<Job*> m_waiting;
    bool m_serving = false;
};
