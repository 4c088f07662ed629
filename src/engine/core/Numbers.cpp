/*
 * Converts between doubles, big integers and text, with limits or an empty result for values that
 * don't fit.
 */
#include "engine/core/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace
{
template <class T>
T Truncate(double value)
{
    using Limits = std::numeric_limits<T>;
    if (std::isnan(value))
        return 0;
    // Tested before the cast, which is undefined out of range. For int64_t the limit as a double
    // rounds up to 2^63, itself out of range, hence >= and not >.
    if (value >= double(Limits::max()))
        return Limits::max();
    return value <= double(Limits::min()) ? Limits::min() : T(value);
}
}

int ToInt(double value)
{
    return Truncate<int>(value);
}

int ToInt(const BigInt& value)
{
    // A double holds every int exactly, and Truncate stops larger values at the limits.
    return ToInt(ToDouble(value));
}

int64_t ToInt64(double value)
{
    return Truncate<int64_t>(value);
}

int64_t ToInt64(const BigInt& value)
{
    return value.fits_slong_p() ? value.get_si() : value < 0 ? INT64_MIN : INT64_MAX;
}

double ToDouble(const BigInt& value)
{
    if (mpz_sizeinbase(value.get_mpz_t(), 2) > size_t(std::numeric_limits<double>::max_exponent))
        return sgn(value) * std::numeric_limits<double>::max();
    return value.get_d();
}

BigInt ToBigInt(double value)
{
    // GMP cannot represent infinity or NaN, so Finite must come first.
    return BigInt(Finite(value));
}

double Finite(double value)
{
    constexpr double top = std::numeric_limits<double>::max();
    return std::isnan(value) ? 0 : std::clamp(value, -top, top);
}

template <class T>
std::optional<T> Parse(std::string_view text)
{
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars also accepts "inf" and "nan", which the last test turns away.
    if (error != std::errc{} || stop != end || !std::isfinite(double(value)))
        return std::nullopt;
    return value;
}

// The template's body is visible only here, so each further type needs its own line.
template std::optional<int> Parse(std::string_view);
template std::optional<int64_t> Parse(std::string_view);
template std::optional<float> Parse(std::string_view);
template std::optional<double> Parse(std::string_view);

template <>
std::optional<BigInt> Parse<BigInt>(std::string_view text)
{
    const std::string_view digits = text.substr(text.starts_with('-') ? 1 : 0);
    // Checked beforehand because the mpz_class constructor throws on malformed text. A lone "-"
    // has no digits and gives nothing.
    if (digits.empty() || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return BigInt(std::string(text), 10);
}
