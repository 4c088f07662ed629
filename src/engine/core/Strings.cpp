/*
 * Splits, trims and replaces text, converts between UTF-8 and code points, and reads whole files.
 * Split, Words and Trim return views and copy nothing, so the caller's text must outlive their
 * results.
 */
#include "engine/core/Strings.h"

#include <algorithm>
#include <bit>
#include <fstream>
#include <stdexcept>

namespace
{
constexpr std::string_view Blanks = " \t\r\n";
}

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    // "a,,b" gives "a", "" and "b", and an empty text gives one empty piece.
    for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1))
        pieces.push_back(text.substr(0, end));
    pieces.push_back(text);
    return pieces;
}

std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    // The trimmed text starts with the word just stored, so cutting off that word's length moves
    // past it.
    for (text = Trim(text); !text.empty(); text = Trim(text.substr(words.back().size())))
        words.push_back(text.substr(0, text.find_first_of(Blanks)));
    return words;
}

std::string_view Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(Blanks);
    return first == text.npos ? std::string_view{} : text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string result;
    // An empty `from` would match at 0 forever. Text already put in is not searched again.
    for (size_t at; !from.empty() && (at = text.find(from)) != text.npos; text.remove_prefix(at + from.size()))
        result.append(text.substr(0, at)).append(to);
    return result.append(text);
}

std::u32string DecodeUtf8(std::string_view text)
{
    // The least code that needs each length, so that overlong forms such as C0 80 are refused.
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    std::u32string result;
    for (size_t at = 0; at < text.size();)
    {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The leading one bits give the length: E2 has three, so E2 82 AC is read as one
        // character, U+20AC. A stray continuation byte has a single one, which the next line
        // rejects.
        const size_t length = std::max(1, std::countl_one(lead));
        bool valid = (lead < 0x80 || length > 1) && length <= 4 && at + length <= text.size();
        char32_t code = lead < 0x80 ? lead : lead & (0x7f >> length);
        for (size_t i = 1; valid && i < length; ++i)
        {
            valid = (text[at + i] & 0xc0) == 0x80;
            code = code << 6 | (text[at + i] & 0x3f);
        }
        valid = valid && code >= smallest[length] && code <= 0x10ffff && (code < 0xd800 || code > 0xdfff);
        result += valid ? code : U'\uFFFD';
        // After a fault only one byte is passed over, so a good character right behind it is still
        // read.
        at += valid ? length : 1;
    }
    return result;
}

std::string EncodeUtf8(std::u32string_view text)
{
    constexpr unsigned leads[] = {0, 0xc0, 0xe0, 0xf0};
    std::string result;
    for (const char32_t code : text)
    {
        // The number of continuation bytes: 2 for U+20AC, whose lead is then E0 | 2.
        int rest = (code >= 0x80) + (code >= 0x800) + (code >= 0x10000);
        result += char(leads[rest] | code >> 6 * rest);
        while (rest-- > 0)
            result += char(0x80 | (code >> 6 * rest & 0x3f));
    }
    return result;
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    std::string text(error ? 0 : size, '\0');
    std::ifstream file(path, std::ios::binary);
    // Catches a failed open and a short read alike, while an empty file reads zero bytes and
    // succeeds.
    if (error || !file.read(text.data(), std::streamsize(text.size())))
        throw std::runtime_error("cannot read " + path.string());
    return text;
}
