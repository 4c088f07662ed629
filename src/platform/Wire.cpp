#include "platform/Wire.h"

#include "engine/core/Strings.h"

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

namespace
{
// An ordered object is searched member by member, so a huge one would take quadratic time.
constexpr size_t MaxMembers = 256;
}

std::string WireText(const FormatArg& value)
{
    switch (value.kind)
    {
    case FormatArg::Kind::Text: return std::string(value.text);
    case FormatArg::Kind::Integer: return std::to_string(value.integer);
    case FormatArg::Kind::Float:
        return fmt::to_string(float(std::clamp<double>(Finite(value.real), -FLT_MAX, FLT_MAX)));
    case FormatArg::Kind::Double: return fmt::to_string(Finite(value.real));
    case FormatArg::Kind::Big: return value.big->get_str();
    }
    return {};
}

namespace
{
// Whole UTF-8 by the rules of RFC 3629: no overlong form, no surrogate, nothing above U+10FFFF.
bool IsUtf8(std::string_view text)
{
    for (size_t at = 0; at < text.size();)
    {
        // Most of a request is plain ASCII, eight bytes of which are looked at together.
        if (uint64_t eight = 0; at + sizeof eight <= text.size())
        {
            std::memcpy(&eight, text.data() + at, sizeof eight);
            if ((eight & 0x8080808080808080) == 0)
            {
                at += sizeof eight;
                continue;
            }
        }
        const auto byte = [&](size_t offset) { return static_cast<unsigned char>(text[at + offset]); };
        const unsigned char lead = byte(0);
        const size_t length = lead < 0x80                    ? 1
                              : lead >= 0xC2 && lead <= 0xDF ? 2
                              : lead >= 0xE0 && lead <= 0xEF ? 3
                              : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                             : 0;
        if (length == 0 || at + length > text.size())
            return false;
        for (size_t next = 1; next < length; ++next)
        {
            if ((byte(next) & 0xC0) != 0x80)
                return false;
        }
        if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F) || (lead == 0xF0 && byte(1) < 0x90) ||
            (lead == 0xF4 && byte(1) > 0x8F))
            return false;
        at += length;
    }
    return true;
}

// As the JSON library writes a text, in a fraction of its time; it still writes those that are not whole UTF-8.
void AppendJsonText(std::string& json, std::string_view text)
{
    if (!IsUtf8(text))
    {
        json += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
    }
    json += '"';
    size_t plain = 0;
    for (size_t at = 0; at < text.size(); ++at)
    {
        // Eight bytes together while none of them needs an escape: none is below 0x20, a quote or a backslash.
        for (uint64_t eight = 0; at + sizeof eight <= text.size(); at += sizeof eight)
        {
            constexpr uint64_t Ones = 0x0101010101010101, Highs = 0x8080808080808080;
            std::memcpy(&eight, text.data() + at, sizeof eight);
            const auto zeroIn = [](uint64_t word) { return (word - Ones) & ~word & Highs; };
            if ((((eight & ~Highs) - 0x20 * Ones) & ~eight & Highs) != 0 || zeroIn(eight ^ ('"' * Ones)) != 0 ||
                zeroIn(eight ^ ('\\' * Ones)) != 0)
                break;
        }
        if (at == text.size())
            break;
        const auto letter = static_cast<unsigned char>(text[at]);
        if (letter >= 0x20 && letter != '"' && letter != '\\')
            continue;
        json.append(text, plain, at - plain);
        plain = at + 1;
        switch (letter)
        {
        case '"': json += "\\\""; break;
        case '\\': json += "\\\\"; break;
        case '\b': json += "\\b"; break;
        case '\f': json += "\\f"; break;
        case '\n': json += "\\n"; break;
        case '\r': json += "\\r"; break;
        case '\t': json += "\\t"; break;
        default: json += fmt::format("\\u{0:04x}", letter);
        }
    }
    json.append(text, plain);
    json += '"';
}
}

std::string WriteJson(const Fields& fields)
{
    // Of two members with one name, the later value goes in the earlier place.
    std::vector<const Field*> members;
    for (const Field& field : fields)
    {
        const auto same = std::ranges::find(members, field.key, &Field::key);
        if (same != members.end())
            *same = &field;
        else
            members.push_back(&field);
    }
    std::string json = "{";
    for (const Field* member : members)
    {
        if (json.size() > 1)
            json += ',';
        AppendJsonText(json, member->key);
        json += ':';
        if (member->value)
            AppendJsonText(json, *member->value);
        else
            json += "null";
    }
    return json + "}";
}

namespace
{
// Reads the usual request quickly: a flat object of texts and nulls, with no member twice, no \u escape and no byte
// order mark. Nothing when the text is anything else, which the library then reads, or refuses, as always.
class PlainJsonReader
{
public:
    explicit PlainJsonReader(std::string_view json) : m_json(json) {}

    std::optional<Fields> Read()
    {
        Fields fields;
        if (!Take('{'))
            return std::nullopt;
        if (Take('}'))
            return End() ? std::optional(std::move(fields)) : std::nullopt;
        do
        {
            std::optional<std::string> key = Text();
            if (!key || !Take(':') || fields.size() >= MaxMembers)
                return std::nullopt;
            if (std::ranges::any_of(fields, [&](const Field& field) { return field.key == *key; }))
                return std::nullopt;
            Blanks();
            if (m_json.substr(m_at).starts_with("null"))
            {
                m_at += 4;
                fields.emplace_back(std::move(*key), std::nullopt);
                continue;
            }
            std::optional<std::string> value = Text();
            if (!value)
                return std::nullopt;
            fields.emplace_back(std::move(*key), std::move(*value));
        } while (Take(','));
        return Take('}') && End() ? std::optional(std::move(fields)) : std::nullopt;
    }

private:
    void Blanks()
    {
        while (m_at < m_json.size() &&
               (m_json[m_at] == ' ' || m_json[m_at] == '\t' || m_json[m_at] == '\n' || m_json[m_at] == '\r'))
            ++m_at;
    }

    bool Take(char wanted)
    {
        Blanks();
        if (m_at >= m_json.size() || m_json[m_at] != wanted)
            return false;
        ++m_at;
        return true;
    }

    bool End()
    {
        Blanks();
        return m_at == m_json.size();
    }

    std::optional<std::string> Text()
    {
        if (!Take('"'))
            return std::nullopt;
        std::string text;
        for (;;)
        {
            size_t plain = m_at;
            bool control = false;
            for (; plain < m_json.size() && m_json[plain] != '"' && m_json[plain] != '\\'; ++plain)
                control |= static_cast<unsigned char>(m_json[plain]) < 0x20;
            if (plain == m_json.size() || control)
                return std::nullopt;
            const std::string_view run = m_json.substr(m_at, plain - m_at);
            if (!IsUtf8(run))
                return std::nullopt;
            text.append(run);
            m_at = plain + 1;
            if (m_json[plain] == '"')
                return text;
            if (m_at >= m_json.size())
                return std::nullopt;
            const char escaped = m_json[m_at++];
            const size_t known = std::string_view("\"\\/bfnrt").find(escaped);
            if (known == std::string_view::npos)
                return std::nullopt;
            text.push_back("\"\\/\b\f\n\r\t"[known]);
        }
    }

    std::string_view m_json;
    size_t m_at = 0;
};
}

Fields ReadJson(std::string_view json)
{
    if (std::optional<Fields> plain = PlainJsonReader(json).Read())
        return *std::move(plain);
    size_t members = 0;
    const auto onlyFlat = [&](int depth, Json::parse_event_t event, Json&) {
        if (depth > 1 || (event == Json::parse_event_t::key && ++members > MaxMembers))
            throw WireError("not a flat object");
        return true;
    };
    const Json object = Json::parse(json, onlyFlat, false);
    if (!object.is_object())
        throw WireError("not a JSON object");
    Fields fields;
    for (const auto& [key, value] : object.items())
    {
        if (value.is_string())
            fields.emplace_back(key, value.get_ref<const std::string&>());
        else if (value.is_null())
            fields.emplace_back(key, std::nullopt);
        else
            throw WireError("a member is not a text");
    }
    return fields;
}

std::string Join(const std::vector<std::string>& texts, char separator)
{
    std::string joined;
    for (const std::string& text : texts)
        joined.append(text).push_back(separator);
    if (!joined.empty())
        joined.pop_back();
    return joined;
}

Record::Record(std::string_view text, char separator) : m_fields(Split(text, separator)) {}

template <class T>
T Record::Number(size_t field) const
{
    auto number = field < Size() ? Parse<T>(m_fields[field]) : std::nullopt;
    if (!number)
        throw WireError(Format("field {0} is not the number it should be", field));
    return *std::move(number);
}

std::string Record::Text(size_t field) const
{
    if (field >= Size())
        throw WireError(Format("field {0} is missing", field));
    return std::string(m_fields[field]);
}

int Record::Int(size_t field) const
{
    return Number<int>(field);
}

int64_t Record::Int64(size_t field) const
{
    return Number<int64_t>(field);
}

float Record::Float(size_t field) const
{
    return Number<float>(field);
}

double Record::Double(size_t field) const
{
    return Number<double>(field);
}

BigInt Record::Big(size_t field) const
{
    return Number<BigInt>(field);
}

void Record::Check(std::string_view shape) const
{
    for (size_t field = 0; field < shape.size(); ++field)
    {
        const char kind = shape[field];
        switch (kind)
        {
        case 't': Text(field); break;
        case 'i': Int(field); break;
        case 'l': Int64(field); break;
        case 'f': Float(field); break;
        case 'd': Double(field); break;
        case 'b': Big(field); break;
        default:
            if (kind < 'A' || kind > 'Z')
                throw std::logic_error("unknown letter in a record's shape");
            if (const std::string text = Text(field); !text.empty())
            {
                const Record list(text, ',');
                list.Check(std::string(list.Size(), char(kind - 'A' + 'a')));
            }
        }
    }
}

std::vector<Record> Records(std::string_view payload, std::string_view shape)
{
    std::vector<Record> records;
    for (size_t end; (end = payload.find('&')) != payload.npos; payload.remove_prefix(end + 1))
        records.emplace_back(payload.substr(0, end)).Check(shape);
    return records;
}

std::optional<Reply> Reply::Read(std::string_view text)
{
    const size_t end = text.find('&');
    const auto head = Split(text.substr(0, end), '?');
    if (end == text.npos || head.size() != 2)
        return std::nullopt;
    return Reply{std::string(head[0]), std::string(head[1]), std::string(text.substr(end + 1))};
}

Reply& Reply::Add(const std::vector<std::string>& record)
{
    for (const std::string& field : record)
    {
        if (field.find_first_of("&`") != field.npos)
            throw WireError("a field holds a separator");
    }
    payload += Join(record, '`') + "&";
    return *this;
}
