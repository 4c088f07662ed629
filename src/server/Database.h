#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The server's database: an SQLite file, or a PostgreSQL database named by a postgresql:// URI. Both run the same
// statements, written in what the two share, with `?` or `?N` for the bound values.

// What a database refused. A race that the database decided is `retryable`: the transaction was undone and may simply
// be run again.
class DatabaseError : public std::runtime_error
{
public:
    DatabaseError(const std::string& message, bool retryable = false)
        : std::runtime_error(message), retryable(retryable)
    {
    }

    bool retryable;
};

class Statement;

// One value of the row that a statement stands on. NULL reads as 0 and as an empty text.
class Column
{
public:
    int getInt() const { return int(getInt64()); }
    int64_t getInt64() const;
    double getDouble() const;
    const char* getText() const;
    std::string getString() const { return getText(); }
    bool isNull() const;

    operator int() const { return getInt(); }
    operator int64_t() const { return getInt64(); }
    operator double() const { return getDouble(); }
    operator std::string() const { return getString(); }

private:
    friend class Statement;
    Column(const Statement& statement, int index) : m_statement(statement), m_index(index) {}

    const Statement& m_statement;
    int m_index;
};

class Database
{
public:
    enum class Kind
    {
        SQLite,
        PostgreSQL
    };

    // What each kind does its own way. Everything else is the same text on both.
    struct Connection;

    // How long a connection to PostgreSQL may take, in seconds, unless the URI or PGCONNECT_TIMEOUT says otherwise.
    static constexpr int DefaultConnectSeconds = 10;

    // A file path, made when missing, or a postgresql:// (or postgres://) URI. Throws DatabaseError.
    // connectSeconds bounds the wait for a PostgreSQL server that does not answer: the URI's own connect_timeout wins
    // over it, and it wins over PGCONNECT_TIMEOUT; when none of the three is given, DefaultConnectSeconds holds.
    explicit Database(const std::string& location, std::optional<int> connectSeconds = std::nullopt);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    static bool IsUri(std::string_view location);
    // The location without a password, fit for a message.
    static std::string Shown(const std::string& location);

    Kind kind() const { return m_kind; }

    // Runs one or more statements without values; returns the rows that the last one changed.
    int exec(const std::string& sql);
    // Like exec, but an error is only reported as false.
    bool tryExec(const std::string& sql) noexcept;
    // The first column of the first row, or 0 when there is none.
    struct Value
    {
        int64_t number;
        int getInt() const { return int(number); }
        int64_t getInt64() const { return number; }
    };
    Value execAndGet(const std::string& sql);

    // A transaction that holds the right to write from the start: BEGIN IMMEDIATE on SQLite, SERIALIZABLE on
    // PostgreSQL, where a race between servers is undone with a retryable DatabaseError.
    void Begin();
    void Commit();
    void Rollback() noexcept;

    // What marks the database as the server's, read and written inside a transaction. On SQLite these are the
    // application id and the user version of the file; PostgreSQL keeps them in the table schema_mark.
    struct Mark
    {
        // No table at all.
        bool empty = true;
        int application = 0;
        int version = 0;
    };
    Mark ReadMark();
    void WriteMark(int application, int version);

    // Whether the statement's text is one that this database accepts, with the tables as they are; throws the reason.
    void Check(const char* sql);

    Connection& connection() { return *m_connection; }

private:
    Kind m_kind;
    std::unique_ptr<Connection> m_connection;
};

// A statement with its values, run one row at a time.
class Statement
{
public:
    struct Cursor;

    Statement(Database& database, const char* sql);
    Statement(Database& database, const std::string& sql) : Statement(database, sql.c_str()) {}
    Statement(Database& database, struct Sql sql);
    ~Statement();
    Statement(Statement&&) noexcept;
    Statement& operator=(Statement&&) = delete;

    // Counted from 1, as in the text.
    template <class Value>
    void bind(int index, const Value& value)
    {
        if constexpr (std::same_as<Value, std::nullptr_t>)
            BindNull(index);
        else if constexpr (std::same_as<Value, bool>)
            BindInt(index, value ? 1 : 0);
        else if constexpr (std::integral<Value> || std::is_enum_v<Value>)
            BindInt(index, int64_t(value));
        else if constexpr (std::floating_point<Value>)
            BindDouble(index, double(value));
        else
            BindText(index, std::string_view(value));
    }

    // Steps to the next row; false once there is none.
    bool executeStep();
    // Runs a statement that returns no rows; returns how many it changed.
    int exec();
    // Ready to run again, with the same values. It never throws.
    void reset();
    // Every value NULL again.
    void clearBindings();

    Column getColumn(int index) const { return {*this, index}; }

private:
    friend class Column;

    void BindNull(int index);
    void BindInt(int index, int64_t value);
    void BindDouble(int index, double value);
    void BindText(int index, std::string_view value);

    std::unique_ptr<Cursor> m_cursor;
};

// The text of a statement known when the program is built. Each is listed before main starts, so that a test can hand
// every statement of the server to both databases: "SELECT 1"_sql.
template <size_t Size>
struct SqlLiteral
{
    constexpr SqlLiteral(const char (&sql)[Size]) { std::copy_n(sql, Size, text); }
    char text[Size];
};

struct Sql
{
    const char* text;
};

// Every statement written as _sql, in no order.
const std::vector<const char*>& ListedSql();
bool ListSql(const char* text);

template <SqlLiteral Literal>
struct SqlListing
{
    static inline const bool listed = ListSql(Literal.text);
};

template <SqlLiteral Literal>
Sql operator""_sql()
{
    (void)SqlListing<Literal>::listed;
    return {Literal.text};
}
