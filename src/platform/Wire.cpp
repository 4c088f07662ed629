#include "platform/Wire.h"

#include "engine/core/Strings.h"

#include <cfloat>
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

std::string WriteJson(const Fields& fields)
{
    Json object = Json::object();
    for (const Field& field : fields)
        object[field.key] = field.value ? Json(*field.value) : Json();
    return object.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Fields ReadJson(std::string_view json)
{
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
