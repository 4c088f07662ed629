#pragma once

#include "engine/core/Format.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// What the game and its server say to each other, before encryption. docs/server.md describes it.

// Thrown for a request or a reply that is not of the expected form.
struct WireError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// A text or a number as it travels. A number that is not finite travels as the nearest one that is.
std::string WireText(const FormatArg& value);

// One member of a request.
struct Field
{
    Field(std::string name, const FormatArg& content) : key(std::move(name)), value(WireText(content)) {}
    Field(std::string name, std::nullopt_t) : key(std::move(name)) {}

    std::string key;
    std::optional<std::string> value;
};
using Fields = std::vector<Field>;

// A compact JSON object of texts and nulls, in the order given.
std::string WriteJson(const Fields& fields);
// Throws WireError for anything but such an object.
Fields ReadJson(std::string_view json);

// The texts joined by the separator.
std::string Join(const std::vector<std::string>& texts, char separator);

// One record of a reply. It points into the payload, and throws WireError for a field that is missing or no such
// number.
class Record
{
public:
    explicit Record(std::string_view text, char separator = '`');

    size_t Size() const { return m_fields.size(); }
    std::string Text(size_t field) const;
    int Int(size_t field) const;
    int64_t Int64(size_t field) const;
    float Float(size_t field) const;
    double Double(size_t field) const;
    BigInt Big(size_t field) const;

    // One letter for each leading field: t text, i integer, l 64-bit integer, f float, d double, b big integer;
    // a capital letter stands for a list of them joined by ",", which may be empty.
    void Check(std::string_view shape) const;

private:
    template <class T>
    T Number(size_t field) const;
    // Each piece of a list joined by "," as the kind's small letter says.
    static void CheckList(std::string_view list, char kind);

    std::vector<std::string_view> m_fields;
};

// The records before the payload's last "&". All are checked against the shape first, so a handler that loops over
// them never applies half of a bad reply: `for (const Record& record : Records(payload, "tid"))`.
std::vector<Record> Records(std::string_view payload, std::string_view shape = "");

// A reply: its name, "?", its result, "&" and its payload.
struct Reply
{
    std::string name;
    std::string result;
    std::string payload;

    static std::optional<Reply> Read(std::string_view text);
    std::string Write() const { return name + "?" + result + "&" + payload; }

    // Throws WireError for a field that holds a separator, since nothing is escaped.
    Reply& Add(const std::vector<std::string>& record);
    template <class... Values>
    Reply& AddRecord(const Values&... values)
    {
        return Add({WireText(values)...});
    }
};
