#pragma once

#include "platform/Secrets.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>

namespace SQLite
{
class Database;
}

// Answers requests from one database file, one at a time, each as one durable transaction.
class GameServer
{
public:
    struct Settings
    {
        std::filesystem::path database;
        // Unix seconds; the system's clock when empty. It is called from the threads that answer.
        std::function<int64_t()> clock;
        // Makes codes and login keys repeat, for scripted runs only.
        std::optional<int64_t> seed;
    };

    // Throws, leaving the file as it is, when the database is damaged, another program's or from a newer version.
    explicit GameServer(Settings settings);
    ~GameServer();

    // The reply text to a request's JSON text; nothing when it is no request at all.
    std::optional<std::string> Answer(std::string_view json);

    // For tests, and only while no request is being answered.
    SQLite::Database& Database() { return *m_database; }

private:
    Settings m_settings;
    Secrets m_secrets;
    std::mutex m_mutex;
    std::unique_ptr<SQLite::Database> m_database;
};
