#pragma once

#include "engine/core/Numbers.h"

#include <initializer_list>
#include <string>
#include <string_view>

// One argument of Format. It refers to the caller's value and must not outlive the call.
struct FormatArg
{
    enum class Kind
    {
        Text,
        Integer,
        Float,
        Double,
        Big
    };

    FormatArg(const char* value) : text(value) {}
    FormatArg(const std::string& value) : text(value) {}
    FormatArg(std::string_view value) : text(value) {}
    template <std::integral T>
    FormatArg(T value) : kind(Kind::Integer), integer(int64_t(value))
    {
    }
    FormatArg(float value) : kind(Kind::Float), real(value) {}
    FormatArg(double value) : kind(Kind::Double), real(value) {}
    FormatArg(const BigInt& value) : kind(Kind::Big), big(&value) {}

    Kind kind = Kind::Text;
    std::string_view text;
    int64_t integer = 0;
    double real = 0;
    const BigInt* big = nullptr;
};

std::string FormatList(std::string_view pattern, std::initializer_list<FormatArg> args);

// Fills `{0}`, `{0:N0}`, `{0:D2}`, `{0:F1}`, `{0:00}`, `{0:0.##}`, `{0:#,0}` and the like, free of locale, with halves
// rounded away from zero. It never throws: a brace that is no placeholder stays as it is.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args)
{
    return FormatList(pattern, {FormatArg(args)...});
}
