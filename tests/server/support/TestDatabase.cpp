#include "server/support/TestDatabase.h"

#include "server/Database.h"

#include <atomic>
#include <cstdlib>
#include <random>
#include <unistd.h>

TestDatabase::TestDatabase(Backing backing, const std::filesystem::path& folder) : location(folder / "db")
{
    if (backing == Backing::SQLite)
        return;
    const char* base = std::getenv("TESSBROOK_TEST_POSTGRES");
    if (!OnPostgres())
    {
        missing = "TESSBROOK_TEST_POSTGRES names no PostgreSQL database to run on (./test.sh starts one)";
        return;
    }
    static std::atomic<int> made = 0;
    m_schema = "test_" + std::to_string(getpid()) + "_" + std::to_string(++made) + "_" +
               std::to_string(std::random_device()() % 1000000);
    Database(base).exec("CREATE SCHEMA " + m_schema);
    const std::string uri = base;
    location = uri + (uri.find('?') == uri.npos ? "?" : "&") + "options=-csearch_path%3D" + m_schema;
}

TestDatabase::~TestDatabase()
{
    if (!m_schema.empty())
        Database(std::getenv("TESSBROOK_TEST_POSTGRES")).tryExec("DROP SCHEMA " + m_schema + " CASCADE");
}

bool OnPostgres()
{
    const char* base = std::getenv("TESSBROOK_TEST_POSTGRES");
    return base && *base;
}

std::string BackingName(const testing::TestParamInfo<Backing>& info)
{
    return info.param == Backing::SQLite ? "SQLite" : "PostgreSQL";
}
