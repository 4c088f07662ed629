/*
 * Keeps every account's mails in one table, where PostMail adds a row, GetMailList shows it and
 * GetMailboxReward deletes it. The deletion is itself the claim: no separate mark records it, and
 * the reply carries the ids rather than what the mails pay. Ids are shared by all accounts, so a
 * claim must match the account as well as the id.
 */
#include "server/requests/Mails.h"

#include "engine/core/Strings.h"
#include "server/Request.h"

namespace
{
// Counted in bytes and for each text separately: 400 bytes hold 133 Korean syllables in UTF-8.
constexpr size_t MaxMailText = 400;
constexpr int MaxMailsListed = 200;
constexpr size_t MaxClaimedAtOnce = 1000;
// Accounts below this number are the computer rivals'.
constexpr int FirstPlayer = 1001;

// Refuses a bad text instead of cutting or escaping it, so a mail is stored exactly as given or
// not at all.
void CheckText(const std::string& text)
{
    if (text.size() > MaxMailText)
        throw WireError("a mail text is too long");
    if (text.find_first_of("&`\n\r") != std::string::npos)
        throw WireError("a mail text holds a delimiter");
}

void Forget(Request& request)
{
    request.Run("DELETE FROM mails WHERE account = ?"_sql, request.account);
}

Reply GetMailList(Request& request)
{
    // Oldest first. Of 230 mails the last 30 stay hidden until earlier ones are claimed.
    Statement mail = request.Query("SELECT sender, sent_at, kind, temp, value, id, message FROM mails "
                                   "WHERE account = ? ORDER BY id LIMIT ?"_sql,
                                   request.account, MaxMailsListed);
    Reply reply = request.Answer();
    const std::string to = UserIdOf(request.account);
    while (mail.executeStep())
        reply.AddRecord(mail.getColumn(0).getString(), to, Calendar(mail.getColumn(1).getInt64()).Text(),
                        mail.getColumn(2).getString(), mail.getColumn(3).getString(), mail.getColumn(4).getString(),
                        mail.getColumn(5).getInt(), mail.getColumn(6).getString());
    return reply;
}

// Only the signed-in account's own mails go, and the reply names those that really went.
Reply GetMailboxReward(Request& request)
{
    const std::vector<std::string_view> ids = Split(request.Text("MailUniqueIndexArray"), ',');
    // Checked before the first deletion, so an overlong list claims nothing.
    if (ids.size() > MaxClaimedAtOnce)
        throw WireError("too many mails at once");
    std::vector<std::string> claimed;
    for (const std::string_view text : ids)
    {
        const std::optional<int> id = Parse<int>(text);
        // The number of deleted rows decides. For "7,7" the second deletion finds no row, so 7 is
        // named once, and another account's mail is left alone and unnamed.
        if (id && *id > 0 &&
            request.Run("DELETE FROM mails WHERE id = ? AND account = ?"_sql, *id, request.account) > 0)
            claimed.push_back(std::to_string(*id));
    }
    if (claimed.empty())
        return request.Answer("2");
    return request.Answer().AddRecord(claimed.size(), Join(claimed, ','));
}

const RequestArea area(R"(
    CREATE TABLE IF NOT EXISTS mails (
        id INTEGER PRIMARY KEY, account INTEGER NOT NULL, sender TEXT NOT NULL, sent_at BIGINT NOT NULL,
        kind TEXT NOT NULL, temp TEXT NOT NULL, value TEXT NOT NULL, message TEXT NOT NULL);
    CREATE INDEX IF NOT EXISTS mails_by_account ON mails (account, id))",
                       {{"getmaillist", GetMailList}, {"getmailboxreward", GetMailboxReward}}, Forget);
}

void PostMail(const Request& request, int account, const Mail& mail)
{
    for (const std::string* text : {&mail.from, &mail.kind, &mail.temp, &mail.value, &mail.message})
        CheckText(*text);
    // The new id is one above the highest still in the table, which keeps the order of ids the
    // order of posting. An id can return once the newest mail is gone.
    request.Run("INSERT INTO mails (id, account, sender, sent_at, kind, temp, value, message) VALUES ((SELECT "
                "coalesce(max(id), 0) + 1 FROM mails), ?, ?, ?, ?, ?, ?, ?)"_sql,
                account, mail.from, request.now.seconds, mail.kind, mail.temp, mail.value, mail.message);
}

int PostOperatorMail(const Request& request, const std::string& server, const std::string& userId, const Mail& mail)
{
    // The numbers are gathered first, so that no mail is inserted while the query is still being
    // read. A rival's user id matches nothing here and gives 0.
    std::vector<int> accounts;
    Statement account = request.Query(
        "SELECT number FROM accounts WHERE server = ? AND number >= ? AND (? = '' OR user_id = ?) ORDER BY number"_sql,
        server, FirstPlayer, userId, userId);
    while (account.executeStep())
        accounts.push_back(account.getColumn(0).getInt());
    for (const int number : accounts)
        PostMail(request, number, mail);
    return int(accounts.size());
}
