#pragma once

#include "platform/Secrets.h"
#include "platform/Wire.h"
#include "server/Calendar.h"

#include "server/Database.h"

#include <any>

class KeptStatements;

// One request being answered, inside a transaction. Whatever a handler throws undoes all it wrote and is answered
// with result "0". A handler may be run again after such an undoing, so it changes nothing but the database.
struct Request
{
    Fields fields;
    ::Database& database;
    Secrets& secrets;
    Calendar now;
    // The number of the account whose login key was checked; 0 in a request that is open to anyone.
    int account = 0;
    // Where the request came from, as the listener counts senders; empty when nobody said.
    std::string sender;
    // What the route's prepare step made of the fields before the request waited for the database; empty without one.
    std::any prepared;
    // The statements that the server keeps made for the connection, while it answers; none elsewhere.
    KeptStatements* kept = nullptr;

    // These throw WireError for a member that is missing or no such number.
    const std::string& Text(std::string_view key) const;
    int Int(std::string_view key) const;
    double Double(std::string_view key) const;
    const std::string& ServerName() const { return Text("ServerName"); }

    // A statement with its values bound. Its text must be a literal, so that outside text never becomes SQL. Written
    // as "..."_sql, it is also among the statements that the tests hand to both databases.
    template <class... Values>
    Statement Query(Sql sql, const Values&... values) const
    {
        Statement statement(database, sql.text);
        [[maybe_unused]] int index = 0;
        (statement.bind(++index, values), ...);
        return statement;
    }
    template <size_t Size, class... Values>
    Statement Query(const char (&sql)[Size], const Values&... values) const
    {
        return Query(Sql{sql}, values...);
    }

    // Returns how many rows it changed.
    template <class Text, class... Values>
    int Run(const Text& sql, const Values&... values) const
    {
        return Query(sql, values...).exec();
    }

    // The first column of the first row, or nothing.
    template <class Text, class... Values>
    std::optional<int> QueryInt(const Text& sql, const Values&... values) const
    {
        Statement statement = Query(sql, values...);
        return statement.executeStep() ? std::optional(statement.getColumn(0).getInt()) : std::nullopt;
    }

    // A reply under the request's own name.
    Reply Answer(std::string result = "1") const { return {Text("select"), std::move(result), ""}; }
};

// A group of requests with the tables they keep. Defining one at namespace scope is all it takes to serve it.
struct RequestArea
{
    struct Route
    {
        const char* name;
        Reply (*handler)(Request&);
        bool needsLogin = true;
        // Runs before the request waits for the database, beside the others, and reads only the request's fields. What
        // it throws answers "0" once the login key was checked, without the handler.
        void (*check)(const Request&) = nullptr;
        // Runs after the check, beside the others too, and also reads only the fields: the work that needs no database
        // (parsing, serialising what is stored) goes here and into `prepared`, so that the handler, which runs one at a
        // time, only writes. What it throws refuses the request as the check does.
        void (*prepare)(Request&) = nullptr;
    };

    // `tables` runs at every start, so it says IF NOT EXISTS. `forget` drops an account's progress when it is reset.
    // `seed` runs at every start too, once the tables of all areas are there.
    RequestArea(const char* tables, std::vector<Route> routes, void (*forget)(Request&) = nullptr,
                void (*seed)(::Database&) = nullptr);

    static const std::vector<const RequestArea*>& All();

    const char* tables;
    std::vector<Route> routes;
    void (*forget)(Request&);
    void (*seed)(::Database&);
};

// The id that other players see. It tells nothing of the sign-in id.
std::string UserIdOf(int account);
