/*
 * Takes a posted body through unescaping, decryption, the server's answer and encryption, in that
 * order. A step that yields nothing ends the chain, and the caller gets nothing. No state is kept
 * here between calls.
 */
#include "server/FormPost.h"

#include "platform/Post.h"
#include "server/GameServer.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace
{
// The HTTP library's own form reader stops at 8 KB, which is less than one save.
std::optional<std::string> ReadDataField(std::string_view form)
{
    constexpr std::string_view prefix = "data=";
    if (!form.starts_with(prefix))
        return std::nullopt;
    // In "data=ab&x=1" the '&' is at 7, so 7 - 5 = 2 characters remain. Without an '&', npos less
    // 5 is still huge and substr stops at the end.
    form = form.substr(prefix.size(), form.find('&', prefix.size()) - prefix.size());
    // Decoding never lengthens the text, so this size is enough for the raw writes through out.
    std::string value(form.size(), '\0');
    char* out = value.data();
    // Runs of plain bytes are copied whole: in a save, a run ends about every 30 bytes.
    for (size_t at = 0; at < form.size();)
    {
        const auto* escape = static_cast<const char*>(std::memchr(form.data() + at, '%', form.size() - at));
        const size_t plain = escape ? size_t(escape - form.data()) : form.size();
        // Only plain runs swap '+' for a space, so a plus sent as "%2B" stays a plus.
        out = std::replace_copy(form.data() + at, form.data() + plain, out, '+', ' ');
        if ((at = plain) == form.size())
            break;
        unsigned char byte = 0;
        const char* digits = form.data() + at + 1;
        // "%4" at the end is too short, and "%4G" stops the parse after one digit; both reject the
        // whole form.
        if (form.size() - at < 3 || std::from_chars(digits, digits + 2, byte, 16).ptr != digits + 2)
            return std::nullopt;
        *out++ = char(byte);
        at += 3;
    }
    value.resize(size_t(out - value.data()));
    return value;
}
}

std::optional<std::string> FormPost::Answer(GameServer& server, const Cipher& cipher, std::string_view body,
                                            std::string_view sender)
{
    if (body.size() > Post::MaxSize)
        return std::nullopt;
    const auto data = ReadDataField(body);
    const auto json = data ? cipher.Decrypt(*data) : std::nullopt;
    const auto reply = json ? server.Answer(*json, sender) : std::nullopt;
    if (!reply)
        return std::nullopt;
    return cipher.Encrypt(*reply);
}
