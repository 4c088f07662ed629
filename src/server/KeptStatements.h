#pragma once

#include "server/Request.h"

#include <memory>
#include <optional>
#include <unordered_map>

// The statements that every save runs, each made once for the connection and kept while it is open: making one costs
// more than running it. Only the thread that holds the database uses them.
class KeptStatements
{
public:
    explicit KeptStatements(Database& database) : m_database(database) {}

    // The statement of a literal, reset and without values; nothing while it is in use already.
    Statement* Take(const char* sql);
    void Give(const char* sql);

private:
    struct Entry
    {
        std::unique_ptr<Statement> statement;
        bool inUse = false;
    };

    Database& m_database;
    // By the literal's address: each text is written in one place.
    std::unordered_map<const char*, Entry> m_kept;
};

// A statement of the request's with its values bound, as Request::Query makes it, but taken from the kept ones when the
// request has them. It is reset when it goes.
class Kept
{
public:
    template <class... Values>
    Kept(const Request& request, Sql sql, const Values&... values)
        : m_kept(request.kept), m_sql(sql.text), m_statement(m_kept ? m_kept->Take(m_sql) : nullptr)
    {
        if (!m_statement)
            m_statement = &m_own.emplace(request.database, m_sql);
        [[maybe_unused]] int index = 0;
        (m_statement->bind(++index, values), ...);
    }
    template <size_t Size, class... Values>
    Kept(const Request& request, const char (&sql)[Size], const Values&... values) : Kept(request, Sql{sql}, values...)
    {
    }
    Kept(const Kept&) = delete;
    Kept& operator=(const Kept&) = delete;
    ~Kept();

    Statement& operator*() const { return *m_statement; }
    Statement* operator->() const { return m_statement; }

    // Returns how many rows it changed.
    int Run() const { return m_statement->exec(); }

private:
    KeptStatements* m_kept;
    const char* m_sql;
    std::optional<Statement> m_own;
    Statement* m_statement;
};
