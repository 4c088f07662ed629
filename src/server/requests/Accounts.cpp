#include "platform/Device.h"
#include "platform/LoginRecord.h"
#include "server/NickNames.h"
#include "server/Request.h"
#include "server/requests/ClanMembers.h"
#include "server/requests/DayMissions.h"
#include "server/requests/Saves.h"
#include "server/requests/World.h"

#include <climits>

namespace
{
// The numbers below it are the computer rivals'.
constexpr int FirstAccountNumber = 1001;
// Eight digits, which leaves room for the counters that seeded draws add to the code.
constexpr int LowestCode = 10'000'000, CodeLimit = 100'000'000;
constexpr size_t MaxSignInIdSize = 256;
constexpr int MaxCreateAttempts = 100;
// A sender may miss five times in 15 minutes, whichever accounts it tries. An account missed 20 times in a day, by
// whomever, then takes one try a day from each sender that has missed it, so that strangers slow a guess down without
// locking out an owner whose own address has not missed.
constexpr int MaxWrongCodesPerSender = 5, MaxWrongCodesPerAccount = 20;
constexpr int64_t SenderSeconds = 15 * 60, AccountSeconds = 24 * 60 * 60;
constexpr const char* LowestVersion = "1.0";

// Names that look alike count as one, whatever their bytes. A name kept from before skeletons, which may have lost
// its skeleton to a lookalike, still holds its letters in any case.
bool IsNickNameTaken(const Request& request, const std::string& name)
{
    return request
               .QueryInt("SELECT 1 FROM accounts WHERE server = ? AND lower(nickname) = lower(?) AND number != ?"_sql,
                         request.ServerName(), name, request.account)
               .has_value() ||
           request
               .QueryInt("SELECT 1 FROM nickname_skeletons WHERE server = ? AND skeleton = ? AND account != ?"_sql,
                         request.ServerName(), NickNames::Skeleton(name), request.account)
               .has_value();
}

void KeepSkeleton(const Request& request, const std::string& name)
{
    request.Run("INSERT INTO nickname_skeletons VALUES (?, ?, ?) ON CONFLICT (account) DO UPDATE "
                "SET server = excluded.server, skeleton = excluded.skeleton"_sql,
                request.account, request.ServerName(), NickNames::Skeleton(name));
}

// Accounts named before names were compared by their skeletons keep their names, even those that look alike.
void KeepEverySkeleton(Database& database)
{
    Statement unkept(database, "SELECT number, server, nickname FROM accounts WHERE number NOT IN "
                               "(SELECT account FROM nickname_skeletons)"_sql);
    while (unkept.executeStep())
    {
        Statement keep(database, "INSERT INTO nickname_skeletons VALUES (?, ?, ?) ON CONFLICT DO NOTHING"_sql);
        keep.bind(1, unkept.getColumn(0).getInt());
        keep.bind(2, unkept.getColumn(1).getString());
        keep.bind(3, NickNames::Skeleton(unkept.getColumn(2).getString()));
        keep.exec();
    }
}

std::string FirstNickName(const Request& request)
{
    std::string wanted = NickNames::Clean(request.Text("UserNickName"));
    if (wanted.empty())
        wanted = "NoName";
    std::string name = wanted;
    for (int number = request.account; IsNickNameTaken(request, name); ++number)
    {
        const std::string suffix = std::to_string(number);
        name = NickNames::Clean(wanted, NickNames::MaxLength - suffix.size()) + suffix;
    }
    return name;
}

void FindOrCreateAccount(Request& request)
{
    const std::string &server = request.ServerName(), &signInId = request.Text("GoogleID");
    if (server != "Varnex" && server != "Varnex_Global")
        throw WireError("no such server");
    if (signInId.empty() || signInId.size() > MaxSignInIdSize || signInId.find_first_of("&`") != signInId.npos)
        throw WireError("unusable sign-in id");
    if (const auto found =
            request.QueryInt("SELECT number FROM accounts WHERE server = ? AND sign_in_id = ?"_sql, server, signInId))
    {
        request.account = *found;
        return;
    }
    // Another process may make an account at the same moment: the one that writes first keeps the number and the
    // name, and this one takes the next, or the account itself when it was the same sign-in id's.
    for (int attempt = 0;; ++attempt)
    {
        request.account =
            std::max(*request.QueryInt("SELECT coalesce(max(number) + 1, 0) FROM accounts"_sql), FirstAccountNumber);
        const std::string nickName = FirstNickName(request);
        if (request.Run("INSERT INTO accounts (number, user_id, server, sign_in_id, code, nickname) "
                        "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING"_sql,
                        request.account, UserIdOf(request.account), server, signInId,
                        request.secrets.Number(LowestCode, CodeLimit), nickName))
        {
            KeepSkeleton(request, nickName);
            return;
        }
        if (const auto found = request.QueryInt("SELECT number FROM accounts WHERE server = ? AND sign_in_id = ?"_sql,
                                                server, signInId))
        {
            request.account = *found;
            return;
        }
        if (attempt == MaxCreateAttempts)
            throw std::runtime_error("no free account number");
    }
}

int IssueLoginKey(Request& request)
{
    // It never repeats the key before it, not even in a seeded run.
    for (;;)
    {
        const int key = request.secrets.Number(1, INT_MAX);
        if (request.Run(
                "UPDATE accounts SET login_key = ?1, login_at = ?2 WHERE number = ?3 AND login_key IS DISTINCT FROM ?1"_sql,
                key, request.now.seconds, request.account))
            return key;
    }
}

Reply Login(Request& request)
{
    FindOrCreateAccount(request);
    World::LockAccount(request);
    std::vector<std::string> record = SavedLoginRecord(request);
    record[LoginField::DayMissions] = DayMissions::SignIn(request);
    const auto set = [&](size_t field, const FormatArg& value) { record[field] = WireText(value); };
    set(LoginField::LoginKey, IssueLoginKey(request));

    Statement account = request.Query("SELECT code, nickname FROM accounts WHERE number = ?"_sql, request.account);
    account.executeStep();
    set(LoginField::AccountNumber, request.account);
    set(LoginField::AccountCode, account.getColumn(0).getInt());
    set(LoginField::NickName, account.getColumn(1).getString());
    set(LoginField::UserId, UserIdOf(request.account));
    set(LoginField::ClanIndex, ClanMembers::ClanOf(request, request.account));

    // The notices stay empty, because the game quits after showing one.
    set(LoginField::ServerState, 1);
    set(LoginField::LowestVersion, LowestVersion);
    set(LoginField::StoreVersionAndroid, AppInfo::Version());
    set(LoginField::StoreVersionIos, AppInfo::Version());

    const Calendar& now = request.now;
    set(LoginField::ServerTime, now.seconds);
    set(LoginField::MondayCount, now.week);
    set(LoginField::Week, now.week);
    set(LoginField::WeekEnd, now.weekEnd);
    set(LoginField::DayEnd, now.dayEnd);
    set(LoginField::WeekDay, now.weekDay);
    set(LoginField::Year, now.year);
    set(LoginField::Month, now.month);
    set(LoginField::Day, now.day);
    set(LoginField::YMD, now.date);
    set(LoginField::Hour, now.hour);
    return request.Answer().Add(record);
}

Reply GetSecurityCode(Request& request)
{
    const int number = Parse<int>(request.Text("id")).value_or(0);
    Statement account = request.Query("SELECT code, sign_in_id FROM accounts WHERE number = ? AND server = ?"_sql,
                                      number, request.ServerName());
    if (!account.executeStep())
        return request.Answer("2");

    // Guesses at one account, through whichever processes, are counted one after the other.
    request.Run("UPDATE accounts SET code = code WHERE number = ?"_sql, number);
    const int64_t now = request.now.seconds;
    request.Run("DELETE FROM code_misses WHERE at <= ?"_sql, now - AccountSeconds);
    const bool senderSpent = *request.QueryInt("SELECT count(*) FROM code_misses WHERE sender = ? AND at > ?"_sql,
                                               request.sender, now - SenderSeconds) >= MaxWrongCodesPerSender;
    const bool accountGuarded =
        *request.QueryInt("SELECT count(*) FROM code_misses WHERE account = ?"_sql, number) >=
            MaxWrongCodesPerAccount &&
        request.QueryInt("SELECT 1 FROM code_misses WHERE account = ? AND sender = ?"_sql, number, request.sender);
    if (senderSpent || accountGuarded)
        return {"error", "0", "잠시 후 다시 시도해 주세요. Too many wrong codes. Try again later."};
    if (Parse<int>(request.Text("code")) != account.getColumn(0).getInt())
    {
        request.Run("INSERT INTO code_misses VALUES (?, ?, ?)"_sql, number, request.sender, now);
        return request.Answer("2");
    }
    return request.Answer().AddRecord(number, account.getColumn(1).getString());
}

Reply ResetData(Request& request)
{
    // Without a login key, no save that is still on its way can bring the old progress back.
    if (request.Int("id") != request.account ||
        !request.Run("UPDATE accounts SET login_key = NULL WHERE number = ? AND code = ?"_sql, request.account,
                     request.Int("code")))
        return request.Answer("3");
    for (const RequestArea* area : RequestArea::All())
    {
        if (area->forget)
            area->forget(request);
    }
    return request.Answer();
}

Reply ChangeNickName(Request& request)
{
    const std::string& name = request.Text("NickName");
    if (!NickNames::IsValid(name))
        return {"error", "0",
                "사용할 수 없는 닉네임입니다.\nA nickname has up to 12 characters, no blank at either end, "
                "and none of & ` , | ["};
    if (IsNickNameTaken(request, name))
        return request.Answer("2");
    request.Run("UPDATE accounts SET nickname = ? WHERE number = ?"_sql, name, request.account);
    KeepSkeleton(request, name);
    return request.Answer().AddRecord(UserIdOf(request.account), name);
}

const RequestArea area(R"(
    CREATE TABLE IF NOT EXISTS accounts (
        number INTEGER PRIMARY KEY, user_id TEXT NOT NULL UNIQUE, server TEXT NOT NULL, sign_in_id TEXT NOT NULL,
        code INTEGER NOT NULL, nickname TEXT NOT NULL, login_key INTEGER, login_at BIGINT,
        UNIQUE (server, sign_in_id), UNIQUE (server, nickname));
    CREATE INDEX IF NOT EXISTS accounts_by_folded_nickname ON accounts (server, lower(nickname));
    CREATE TABLE IF NOT EXISTS nickname_skeletons (
        account INTEGER PRIMARY KEY, server TEXT NOT NULL, skeleton TEXT NOT NULL, UNIQUE (server, skeleton));
    CREATE TABLE IF NOT EXISTS code_misses (account INTEGER NOT NULL, sender TEXT NOT NULL, at BIGINT NOT NULL);
    CREATE INDEX IF NOT EXISTS code_misses_of_sender ON code_misses (sender, at);
    CREATE INDEX IF NOT EXISTS code_misses_of_account ON code_misses (account, sender))",
                       {{.name = "login", .handler = Login, .needsLogin = false},
                        {.name = "getsecuritycode", .handler = GetSecurityCode, .needsLogin = false},
                        {"resetdata", ResetData},
                        {"changenickname", ChangeNickName}},
                       nullptr, KeepEverySkeleton);
}
