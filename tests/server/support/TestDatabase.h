#pragma once

#include "platform/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

// The kinds of database that the server runs on. Each server test runs on both.
enum class Backing
{
    SQLite,
    PostgreSQL
};

// Where one test's server keeps its data: a file in the test's folder, or a schema of its own in the PostgreSQL
// database that TESSBROOK_TEST_POSTGRES names (a URI), made for the test and dropped after it.
class TestDatabase
{
public:
    TestDatabase(Backing backing, const std::filesystem::path& folder);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // A file or a URI, for GameServer::Settings and --db. A file when the test cannot run.
    std::string location;
    // Why the test cannot run here; empty when it can.
    std::string missing;

private:
    std::string m_schema;
};

// Whether TESSBROOK_TEST_POSTGRES names a database.
bool OnPostgres();

std::string BackingName(const testing::TestParamInfo<Backing>& info);
inline void PrintTo(Backing backing, std::ostream* out)
{
    *out << (backing == Backing::SQLite ? "SQLite" : "PostgreSQL");
}

// A fixture that runs each of its tests on both databases, skipping PostgreSQL when none is given.
class OnBothDatabases : public testing::TestWithParam<Backing>
{
protected:
    void SetUp() override
    {
        if (!database.missing.empty())
            GTEST_SKIP() << database.missing;
    }

    TempFolder folder;
    TestDatabase database{GetParam(), folder.Path()};
};

#define ON_BOTH_DATABASES(Fixture)                                                                                     \
    INSTANTIATE_TEST_SUITE_P(, Fixture, testing::Values(Backing::SQLite, Backing::PostgreSQL), BackingName)
