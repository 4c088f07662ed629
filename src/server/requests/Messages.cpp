/*
 * Stores each message a player sends and then trims that account's older ones, so the table holds
 * a bounded number per account.
 */
#include "server/Request.h"

namespace
{
constexpr size_t MaxMessageSize = 8192;
constexpr int KeptPerAccount = 100;

// Keeps a player's message for whoever runs the server.
Reply SendMessage(Request& request)
{
    const std::string& text = request.Text("Message");
    if (text.size() > MaxMessageSize)
        throw WireError("the message is too long");
    request.Run("INSERT INTO messages (id, account, sent_at, text) VALUES "
                "((SELECT coalesce(max(id), 0) + 1 FROM messages), ?, ?, ?)"_sql,
                request.account, request.now.seconds, text);
    // Offset 100 from the newest finds the 101st, which goes along with all older ones. With 100
    // or fewer the inner query is null, and nothing is deleted.
    request.Run("DELETE FROM messages WHERE account = ?1 AND id <= "
                "(SELECT id FROM messages WHERE account = ?1 ORDER BY id DESC LIMIT 1 OFFSET ?2)"_sql,
                request.account, KeptPerAccount);
    return request.Answer().AddRecord(UserIdOf(request.account));
}

const RequestArea area(R"(
    CREATE TABLE IF NOT EXISTS messages (
        id INTEGER PRIMARY KEY, account INTEGER NOT NULL, sent_at BIGINT NOT NULL, text TEXT NOT NULL))",
                       {{"sendmessage", SendMessage}});
}
