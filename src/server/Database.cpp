#include "server/Database.h"

#include "engine/core/Library.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <libpq-fe.h>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <unordered_map>

namespace
{
constexpr int BusyMilliseconds = 3000;
// Held by a server that makes or upgrades the tables, so that two starting at once do not trip over each other.
constexpr int64_t SchemaLock = 0x54657373;

std::mutex& ListingMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<const char*>& Listing()
{
    static std::vector<const char*> listing;
    return listing;
}

// A whole number of a value written as text: digits, a boolean's t or f, or a real number, cut toward zero.
int64_t WholeOf(const char* text)
{
    if (text[0] == 't' && text[1] == 0)
        return 1;
    if (text[0] == 'f' && text[1] == 0)
        return 0;
    char* end = nullptr;
    errno = 0;
    const long long number = std::strtoll(text, &end, 10);
    if (*end == 0 && errno == 0)
        return number;
    const double real = std::strtod(text, nullptr);
    return std::isfinite(real) ? int64_t(real) : 0;
}
}

const std::vector<const char*>& ListedSql()
{
    return Listing();
}

bool ListSql(const char* text)
{
    const std::lock_guard lock(ListingMutex());
    Listing().push_back(text);
    return true;
}

struct Statement::Cursor
{
    virtual ~Cursor() = default;
    virtual void BindNull(int index) = 0;
    virtual void BindInt(int index, int64_t value) = 0;
    virtual void BindDouble(int index, double value) = 0;
    virtual void BindText(int index, std::string_view value) = 0;
    virtual bool Step() = 0;
    virtual int Exec() = 0;
    virtual void Reset() = 0;
    virtual void ClearBindings() = 0;
    virtual bool IsNull(int index) const = 0;
    virtual int64_t Int(int index) const = 0;
    virtual double Double(int index) const = 0;
    virtual const char* Text(int index) const = 0;
};

struct Database::Connection
{
    virtual ~Connection() = default;
    virtual int Exec(const std::string& sql) = 0;
    virtual std::unique_ptr<Statement::Cursor> Prepare(const char* sql) = 0;
    virtual void Begin() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() noexcept = 0;
    virtual Mark ReadMark() = 0;
    virtual void WriteMark(int application, int version) = 0;
    virtual void Check(const char* sql) = 0;
};

namespace
{
// SQLite, through SQLiteCpp.
class SqliteCursor final : public Statement::Cursor
{
public:
    SqliteCursor(SQLite::Database& database, const char* sql)
        : m_statement(database, sql), m_texts(size_t(m_statement.getBindParameterCount()))
    {
    }

    void BindNull(int index) override { m_statement.bind(index); }
    void BindInt(int index, int64_t value) override { m_statement.bind(index, value); }
    void BindDouble(int index, double value) override { m_statement.bind(index, value); }
    // Copied into the cursor's own text for that value, whose room a kept statement uses again on the next run.
    void BindText(int index, std::string_view value) override
    {
        if (index < 1 || size_t(index) > m_texts.size())
            throw SQLite::Exception("no such value in the statement", SQLITE_RANGE);
        std::string& text = m_texts[size_t(index) - 1];
        text.assign(value);
        m_statement.bindNoCopy(index, text);
    }
    bool Step() override { return m_statement.executeStep(); }
    int Exec() override { return m_statement.exec(); }
    // An error of the last step was reported by that step already.
    void Reset() override { m_statement.tryReset(); }
    void ClearBindings() override { m_statement.clearBindings(); }
    bool IsNull(int index) const override { return m_statement.isColumnNull(index); }
    int64_t Int(int index) const override { return m_statement.getColumn(index).getInt64(); }
    double Double(int index) const override { return m_statement.getColumn(index).getDouble(); }
    const char* Text(int index) const override { return m_statement.getColumn(index).getText(); }

private:
    mutable SQLite::Statement m_statement;
    // Sized once, so that no text moves while SQLite points at it.
    std::vector<std::string> m_texts;
};

class SqliteConnection final : public Database::Connection
{
public:
    explicit SqliteConnection(const std::string& path) : m_database(path, SQLite::OPEN_READWRITE, BusyMilliseconds) {}

    int Exec(const std::string& sql) override { return m_database.exec(sql); }
    std::unique_ptr<Statement::Cursor> Prepare(const char* sql) override
    {
        return std::make_unique<SqliteCursor>(m_database, sql);
    }
    // Holds the write lock from the start, since another program may have the file open.
    void Begin() override { m_database.exec("BEGIN IMMEDIATE"); }
    void Commit() override { m_database.exec("COMMIT"); }
    void Rollback() noexcept override { m_database.tryExec("ROLLBACK"); }

    Database::Mark ReadMark() override
    {
        return {.empty = m_database.execAndGet("SELECT count(*) FROM sqlite_master").getInt() == 0,
                .application = m_database.execAndGet("PRAGMA application_id").getInt(),
                .version = m_database.execAndGet("PRAGMA user_version").getInt()};
    }
    void WriteMark(int application, int version) override
    {
        m_database.exec("PRAGMA application_id = " + std::to_string(application) +
                        "; PRAGMA user_version = " + std::to_string(version));
    }
    void Check(const char* sql) override { SQLite::Statement(m_database, sql); }

private:
    SQLite::Database m_database;
};

// PostgreSQL, through libpq. Every value goes as text; whole numbers are typed bigint and real ones double precision,
// texts are left for the statement to type, as a literal would be.
constexpr Oid BigIntType = 20;
constexpr Oid DoubleType = 701;

// The client library and what it brings are a score of files that only a world on PostgreSQL needs, so it is opened
// with the first connection to one rather than by the loader at every start.
struct PqFunctions
{
    decltype(&PQclear) clear;
    decltype(&PQcmdTuples) cmdTuples;
    decltype(&PQconnectdbParams) connectdbParams;
    decltype(&PQerrorMessage) errorMessage;
    decltype(&PQexec) exec;
    decltype(&PQexecPrepared) execPrepared;
    decltype(&PQfinish) finish;
    decltype(&PQgetisnull) getisnull;
    decltype(&PQgetvalue) getvalue;
    decltype(&PQnfields) nfields;
    decltype(&PQntuples) ntuples;
    decltype(&PQprepare) prepare;
    decltype(&PQreset) reset;
    decltype(&PQresultErrorField) resultErrorField;
    decltype(&PQresultStatus) resultStatus;
    decltype(&PQsetNoticeProcessor) setNoticeProcessor;
    decltype(&PQstatus) status;
    decltype(&PQtransactionStatus) transactionStatus;
};

template <class Function>
void Take(void* library, const char* name, Function& function)
{
    Library::Take<DatabaseError>(library, name, function, "the PostgreSQL library");
}

const PqFunctions& Pq()
{
    static const PqFunctions functions = [] {
        void* library = Library::Open("libpq.so.5");
        if (!library)
            throw DatabaseError("cannot open the PostgreSQL library: " + Library::Error());
        PqFunctions loaded;
        Take(library, "PQclear", loaded.clear);
        Take(library, "PQcmdTuples", loaded.cmdTuples);
        Take(library, "PQconnectdbParams", loaded.connectdbParams);
        Take(library, "PQerrorMessage", loaded.errorMessage);
        Take(library, "PQexec", loaded.exec);
        Take(library, "PQexecPrepared", loaded.execPrepared);
        Take(library, "PQfinish", loaded.finish);
        Take(library, "PQgetisnull", loaded.getisnull);
        Take(library, "PQgetvalue", loaded.getvalue);
        Take(library, "PQnfields", loaded.nfields);
        Take(library, "PQntuples", loaded.ntuples);
        Take(library, "PQprepare", loaded.prepare);
        Take(library, "PQreset", loaded.reset);
        Take(library, "PQresultErrorField", loaded.resultErrorField);
        Take(library, "PQresultStatus", loaded.resultStatus);
        Take(library, "PQsetNoticeProcessor", loaded.setNoticeProcessor);
        Take(library, "PQstatus", loaded.status);
        Take(library, "PQtransactionStatus", loaded.transactionStatus);
        return loaded;
    }();
    return functions;
}

// The text with `?` and `?N` written as PostgreSQL's `$N`, outside quotes and comments, and the count of values.
std::pair<std::string, int> Numbered(const char* sql)
{
    std::string text;
    int count = 0;
    char quote = 0;
    for (const char* at = sql; *at; ++at)
    {
        if (quote)
        {
            text += *at;
            if (*at == quote)
                quote = 0;
        }
        else if (*at == '\'' || *at == '"')
        {
            quote = *at;
            text += *at;
        }
        else if (at[0] == '-' && at[1] == '-')
        {
            while (*at && *at != '\n')
                text += *at++;
            if (!*at)
                break;
            text += *at;
        }
        else if (*at == '?')
        {
            int number = 0;
            while (at[1] >= '0' && at[1] <= '9')
                number = number * 10 + (*++at - '0');
            if (number == 0)
                number = count + 1;
            count = std::max(count, number);
            text += '$' + std::to_string(number);
        }
        else
            text += *at;
    }
    return {std::move(text), count};
}

class PgResult
{
public:
    explicit PgResult(PGresult* result = nullptr) : m_result(result) {}
    PgResult(PgResult&& other) noexcept : m_result(std::exchange(other.m_result, nullptr)) {}
    PgResult& operator=(PgResult&& other) noexcept
    {
        std::swap(m_result, other.m_result);
        return *this;
    }
    ~PgResult()
    {
        if (m_result)
            Pq().clear(m_result);
    }
    PGresult* get() const { return m_result; }

private:
    PGresult* m_result;
};

// A data exception's message may quote the value at fault, which could be a player's; the code alone is kept.
DatabaseError ErrorOf(PGconn* connection, const PGresult* result)
{
    const char* state = result ? Pq().resultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const std::string code = state ? state : "";
    std::string message;
    if (code.starts_with("22"))
        message = "a value does not fit";
    else if (const char* primary = result ? Pq().resultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr)
        message = primary;
    else
        message = Pq().errorMessage(connection);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    if (message.empty())
        message = "the database gave no answer";
    return DatabaseError(code.empty() ? message : code + ": " + message, code == "40001" || code == "40P01");
}

class PgConnection;

class PgCursor final : public Statement::Cursor
{
public:
    PgCursor(PgConnection& connection, const char* sql) : m_connection(connection), m_sql(sql) {}

    void BindNull(int index) override { Set(index, std::nullopt, 0); }
    void BindInt(int index, int64_t value) override { Set(index, std::to_string(value), BigIntType); }
    void BindDouble(int index, double value) override
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", value);
        Set(index, std::string(text), DoubleType);
    }
    // PostgreSQL's texts end at a NUL, so one inside would quietly cut the text short.
    void BindText(int index, std::string_view value) override
    {
        if (value.find('\0') != value.npos)
            throw DatabaseError("a text holds a NUL character");
        Set(index, std::string(value), 0);
    }

    bool Step() override
    {
        if (!m_result.get())
            Run(PGRES_TUPLES_OK);
        return ++m_row < Pq().ntuples(m_result.get());
    }
    int Exec() override
    {
        Run(PGRES_COMMAND_OK);
        const int changed = std::atoi(Pq().cmdTuples(m_result.get()));
        Reset();
        return changed;
    }
    void Reset() override
    {
        m_result = PgResult();
        m_row = -1;
    }
    void ClearBindings() override
    {
        m_values.assign(m_values.size(), std::nullopt);
        m_types.assign(m_types.size(), 0);
    }

    bool IsNull(int index) const override { return !Valid(index) || Pq().getisnull(m_result.get(), m_row, index); }
    int64_t Int(int index) const override { return WholeOf(Text(index)); }
    double Double(int index) const override
    {
        const char* text = Text(index);
        if (text[0] == 't' && text[1] == 0)
            return 1;
        const double real = std::strtod(text, nullptr);
        return std::isfinite(real) ? real : 0;
    }
    const char* Text(int index) const override
    {
        if (!Valid(index))
            throw DatabaseError("no such column or row");
        return Pq().getvalue(m_result.get(), m_row, index);
    }

private:
    bool Valid(int index) const
    {
        return m_result.get() && m_row >= 0 && m_row < Pq().ntuples(m_result.get()) && index >= 0 &&
               index < Pq().nfields(m_result.get());
    }

    void Set(int index, std::optional<std::string> value, Oid type)
    {
        if (index < 1 || index > 999)
            throw DatabaseError("no such value in the statement");
        if (size_t(index) > m_values.size())
        {
            m_values.resize(index);
            m_types.resize(index, 0);
        }
        m_values[index - 1] = std::move(value);
        m_types[index - 1] = type;
    }

    void Run(ExecStatusType wanted);

    PgConnection& m_connection;
    const char* m_sql;
    std::vector<std::optional<std::string>> m_values;
    std::vector<Oid> m_types;
    PgResult m_result;
    int m_row = -1;
};

class PgConnection final : public Database::Connection
{
public:
    PgConnection(const std::string& uri, std::optional<int> connectSeconds) : m_connection(Connect(uri, connectSeconds))
    {
        if (!m_connection || Pq().status(m_connection) != CONNECTION_OK)
        {
            // libpq names the host and port that it tried, and never the password.
            const std::string message = m_connection ? Pq().errorMessage(m_connection) : "out of memory";
            if (m_connection)
                Pq().finish(m_connection);
            throw DatabaseError(Trimmed(message));
        }
        // IF NOT EXISTS is noted each time a table is already there.
        Pq().setNoticeProcessor(
            m_connection, [](void*, const char*) {}, nullptr);
    }
    ~PgConnection() override { Pq().finish(m_connection); }

    int Exec(const std::string& sql) override
    {
        const PgResult result(Pq().exec(m_connection, sql.c_str()));
        const ExecStatusType status = result.get() ? Pq().resultStatus(result.get()) : PGRES_FATAL_ERROR;
        if (status == PGRES_EMPTY_QUERY)
            return 0;
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            throw ErrorOf(m_connection, result.get());
        return std::atoi(Pq().cmdTuples(result.get()));
    }

    std::unique_ptr<Statement::Cursor> Prepare(const char* sql) override
    {
        return std::make_unique<PgCursor>(*this, sql);
    }

    void Begin() override
    {
        // A connection lost between transactions is made again; what it had prepared went with it.
        if (Pq().status(m_connection) != CONNECTION_OK)
        {
            Pq().reset(m_connection);
            m_prepared.clear();
        }
        Exec("BEGIN ISOLATION LEVEL SERIALIZABLE");
    }
    void Commit() override
    {
        // A failed transaction answers COMMIT with a quiet rollback, which must not pass for success.
        if (Pq().transactionStatus(m_connection) != PQTRANS_INTRANS)
            throw DatabaseError("the transaction failed before its end");
        Exec("COMMIT");
    }
    void Rollback() noexcept override { Pq().clear(Pq().exec(m_connection, "ROLLBACK")); }

    Database::Mark ReadMark() override
    {
        Exec("SELECT pg_advisory_xact_lock(" + std::to_string(SchemaLock) + ")");
        Database::Mark mark;
        mark.empty =
            Number("SELECT count(*) FROM information_schema.tables WHERE table_schema = current_schema()") == 0;
        if (Number("SELECT count(*) FROM information_schema.tables WHERE table_schema = current_schema() AND "
                   "table_name = 'schema_mark'") > 0)
        {
            mark.application = int(Number("SELECT application_id FROM schema_mark"));
            mark.version = int(Number("SELECT version FROM schema_mark"));
        }
        return mark;
    }
    void WriteMark(int application, int version) override
    {
        Exec("CREATE TABLE IF NOT EXISTS schema_mark (only_row INTEGER PRIMARY KEY, application_id INTEGER NOT NULL, "
             "version INTEGER NOT NULL)");
        Exec("INSERT INTO schema_mark VALUES (1, " + std::to_string(application) + ", " + std::to_string(version) +
             ") ON CONFLICT (only_row) DO UPDATE SET application_id = excluded.application_id, version = "
             "excluded.version");
    }

    void Check(const char* sql) override
    {
        const PgResult result(Pq().prepare(m_connection, "", Numbered(sql).first.c_str(), 0, nullptr));
        if (!result.get() || Pq().resultStatus(result.get()) != PGRES_COMMAND_OK)
            throw ErrorOf(m_connection, result.get());
    }

    // Runs a statement through its prepared form, made once for each text and types of values.
    PgResult Run(const char* sql, const std::vector<std::optional<std::string>>& values, const std::vector<Oid>& types)
    {
        std::string key = sql;
        key.append(reinterpret_cast<const char*>(types.data()), types.size() * sizeof(Oid));
        auto found = m_prepared.find(key);
        if (found == m_prepared.end())
        {
            auto [text, count] = Numbered(sql);
            std::vector<Oid> typed = types;
            typed.resize(std::max<size_t>(count, typed.size()), 0);
            const std::string name = "s" + std::to_string(++m_named);
            const PgResult made(
                Pq().prepare(m_connection, name.c_str(), text.c_str(), int(typed.size()), typed.data()));
            if (!made.get() || Pq().resultStatus(made.get()) != PGRES_COMMAND_OK)
                throw ErrorOf(m_connection, made.get());
            found = m_prepared.emplace(std::move(key), Prepared{name, count}).first;
        }
        const Prepared& prepared = found->second;
        std::vector<const char*> pointers(std::max<size_t>(prepared.count, values.size()), nullptr);
        for (size_t index = 0; index < values.size(); ++index)
            pointers[index] = values[index] ? values[index]->c_str() : nullptr;
        return PgResult(Pq().execPrepared(m_connection, prepared.name.c_str(), int(pointers.size()), pointers.data(),
                                          nullptr, nullptr, 0));
    }

    PGconn* get() const { return m_connection; }

private:
    struct Prepared
    {
        std::string name;
        int count;
    };

    // A server that takes the connection and never answers would otherwise be waited for without end. The URI is
    // expanded after the bound, so that its own connect_timeout replaces it.
    static PGconn* Connect(const std::string& uri, std::optional<int> connectSeconds)
    {
        const char* variable = std::getenv("PGCONNECT_TIMEOUT");
        std::string seconds;
        if (connectSeconds)
            seconds = std::to_string(std::max(*connectSeconds, 1));
        else if (!variable || !*variable)
            seconds = std::to_string(Database::DefaultConnectSeconds);
        const char* keywords[] = {"connect_timeout", "dbname", nullptr};
        const char* values[] = {seconds.c_str(), uri.c_str(), nullptr};
        return seconds.empty() ? Pq().connectdbParams(keywords + 1, values + 1, 1)
                               : Pq().connectdbParams(keywords, values, 1);
    }

    static std::string Trimmed(std::string text)
    {
        while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
            text.pop_back();
        return text;
    }

    int64_t Number(const char* sql)
    {
        const PgResult result(Pq().exec(m_connection, sql));
        if (!result.get() || Pq().resultStatus(result.get()) != PGRES_TUPLES_OK)
            throw ErrorOf(m_connection, result.get());
        return Pq().ntuples(result.get()) > 0 && !Pq().getisnull(result.get(), 0, 0)
                   ? WholeOf(Pq().getvalue(result.get(), 0, 0))
                   : 0;
    }

    PGconn* m_connection;
    std::unordered_map<std::string, Prepared> m_prepared;
    int m_named = 0;
};

void PgCursor::Run(ExecStatusType wanted)
{
    m_result = m_connection.Run(m_sql, m_values, m_types);
    m_row = -1;
    const ExecStatusType status = m_result.get() ? Pq().resultStatus(m_result.get()) : PGRES_FATAL_ERROR;
    if (status != wanted && status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
    {
        const DatabaseError error = ErrorOf(m_connection.get(), m_result.get());
        m_result = PgResult();
        throw error;
    }
}
}

int64_t Column::getInt64() const
{
    return m_statement.m_cursor->IsNull(m_index) ? 0 : m_statement.m_cursor->Int(m_index);
}

double Column::getDouble() const
{
    return m_statement.m_cursor->IsNull(m_index) ? 0 : m_statement.m_cursor->Double(m_index);
}

const char* Column::getText() const
{
    return m_statement.m_cursor->IsNull(m_index) ? "" : m_statement.m_cursor->Text(m_index);
}

bool Column::isNull() const
{
    return m_statement.m_cursor->IsNull(m_index);
}

Database::Database(const std::string& location, std::optional<int> connectSeconds)
    : m_kind(IsUri(location) ? Kind::PostgreSQL : Kind::SQLite)
{
    try
    {
        if (m_kind == Kind::PostgreSQL)
            m_connection = std::make_unique<PgConnection>(location, connectSeconds);
        else
            m_connection = std::make_unique<SqliteConnection>(location);
    }
    catch (const DatabaseError&)
    {
        throw;
    }
    catch (const std::exception& error)
    {
        throw DatabaseError(error.what());
    }
}

Database::~Database() = default;

bool Database::IsUri(std::string_view location)
{
    return location.starts_with("postgresql://") || location.starts_with("postgres://");
}

std::string Database::Shown(const std::string& location)
{
    if (!IsUri(location))
        return location;
    // postgresql://user:password@host/...: the password goes, and so does one given as a parameter.
    std::string shown = location;
    const size_t start = shown.find("://") + 3, at = shown.find('@', start), slash = shown.find('/', start);
    if (at != shown.npos && (slash == shown.npos || at < slash))
    {
        if (const size_t colon = shown.find(':', start); colon != shown.npos && colon < at)
            shown.replace(colon + 1, at - colon - 1, "***");
    }
    for (size_t found = shown.find("password="); found != shown.npos; found = shown.find("password=", found + 1))
    {
        const size_t end = shown.find('&', found);
        shown.replace(found + 9, (end == shown.npos ? shown.size() : end) - found - 9, "***");
    }
    return shown;
}

int Database::exec(const std::string& sql)
{
    return m_connection->Exec(sql);
}

bool Database::tryExec(const std::string& sql) noexcept
{
    try
    {
        m_connection->Exec(sql);
        return true;
    }
    catch (...)
    {
        return false;
    }
}

Database::Value Database::execAndGet(const std::string& sql)
{
    Statement statement(*this, sql);
    return {statement.executeStep() ? statement.getColumn(0).getInt64() : 0};
}

void Database::Begin()
{
    m_connection->Begin();
}

void Database::Commit()
{
    m_connection->Commit();
}

void Database::Rollback() noexcept
{
    m_connection->Rollback();
}

Database::Mark Database::ReadMark()
{
    return m_connection->ReadMark();
}

void Database::WriteMark(int application, int version)
{
    m_connection->WriteMark(application, version);
}

void Database::Check(const char* sql)
{
    m_connection->Check(sql);
}

Statement::Statement(Database& database, const char* sql) : m_cursor(database.connection().Prepare(sql)) {}
Statement::Statement(Database& database, Sql sql) : Statement(database, sql.text) {}
Statement::~Statement() = default;
Statement::Statement(Statement&&) noexcept = default;

bool Statement::executeStep()
{
    return m_cursor->Step();
}

int Statement::exec()
{
    return m_cursor->Exec();
}

void Statement::reset()
{
    m_cursor->Reset();
}

void Statement::clearBindings()
{
    m_cursor->ClearBindings();
}

void Statement::BindNull(int index)
{
    m_cursor->BindNull(index);
}

void Statement::BindInt(int index, int64_t value)
{
    m_cursor->BindInt(index, value);
}

void Statement::BindDouble(int index, double value)
{
    m_cursor->BindDouble(index, value);
}

void Statement::BindText(int index, std::string_view value)
{
    m_cursor->BindText(index, value);
}
