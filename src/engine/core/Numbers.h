#pragma once

#include <concepts>
#include <cstdint>
#include <gmpxx.h>
#include <limits>
#include <optional>
#include <string_view>

using BigInt = mpz_class;

// Conversions drop the fraction, stop at the ends of the target's range, and turn NaN into 0.
int ToInt(double value);
int ToInt(const BigInt& value);
int64_t ToInt64(double value);
int64_t ToInt64(const BigInt& value);
double ToDouble(const BigInt& value);
BigInt ToBigInt(double value);
// The largest finite double stands in for infinity, and 0 for NaN.
double Finite(double value);

template <std::signed_integral T>
T SaturatingAdd(T a, std::type_identity_t<T> b)
{
    T sum;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    return b < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

template <std::signed_integral T>
T SaturatingMul(T a, std::type_identity_t<T> b)
{
    T product;
    if (!__builtin_mul_overflow(a, b, &product))
        return product;
    return (a < 0) != (b < 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

// The whole text as a number, free of locale; nothing for any other text, an overflow, infinity or NaN.
// T is int, int64_t, float, double or BigInt.
template <class T>
std::optional<T> Parse(std::string_view text);
template <>
std::optional<BigInt> Parse<BigInt>(std::string_view text);
