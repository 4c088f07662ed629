/*
 * Fills a pattern's placeholders, working on numbers as decimal text. FormatList scans the pattern
 * and hands each placeholder's argument, with the style after the colon, to ArgumentText. That
 * answers texts and non-finite numbers at once and sends a number without a usable style to
 * PlainText. For other styles it loads the output of Digits into a Decimal, whose Text rounds,
 * pads and groups it. No state is kept between calls.
 */
#include "engine/core/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace
{
using Kind = FormatArg::Kind;

// A number as decimal digits, so that rounding works on what the player would read and not on binary fractions.
struct Decimal
{
    bool negative = false;
    std::string whole;
    std::string fraction;

    explicit Decimal(std::string_view text) : negative(text.starts_with('-'))
    {
        text.remove_prefix(negative);
        const size_t point = std::min(text.find('.'), text.size());
        whole = text.substr(0, point);
        fraction = text.substr(std::min(point + 1, text.size()));
    }

    // Cuts or pads the fraction to `places` digits. 9.995 at two places becomes 99 with a carry,
    // which turns both nines and the whole 9 to 0 and then puts a 1 in front: 10.00.
    void Round(size_t places)
    {
        // Must be read before the resize, which cuts off the digit that decides.
        bool carry = fraction.size() > places && fraction[places] >= '5';
        fraction.resize(places, '0');
        for (std::string* digits : {&fraction, &whole})
            for (auto digit = digits->rbegin(); carry && digit != digits->rend(); ++digit)
            {
                carry = *digit == '9';
                *digit = carry ? '0' : char(*digit + 1);
            }
        if (carry)
            whole.insert(0, "1");
    }

    std::string Text(size_t leastWhole, size_t leastPlaces, size_t mostPlaces, bool grouped)
    {
        Round(mostPlaces);
        while (fraction.size() > leastPlaces && fraction.back() == '0')
            fraction.pop_back();
        // A whole part of zeros alone is erased completely, so 0.5 with no least whole digits
        // prints as .5.
        whole.erase(0, whole.find_first_not_of('0'));
        // Judged after rounding, so that -0.001 at two places gives 0.00 without a minus sign.
        const bool zero = whole.empty() && fraction.find_first_not_of('0') == fraction.npos;
        whole.insert(0, leastWhole - std::min(leastWhole, whole.size()), '0');
        // Works from the right, so earlier commas don't shift the later places: 1234567 becomes
        // 1234,567 and then 1,234,567. Stopping at 3 avoids a leading comma.
        for (size_t at = whole.size(); grouped && at > 3; at -= 3)
            whole.insert(at - 3, ",");
        return (negative && !zero ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
    }
};

std::string RealText(const FormatArg& arg, std::chars_format style)
{
    // Fixed style can need over 300 characters, as 5e-324 does.
    char buffer[400];
    // A Float is narrowed back first, so that 0.1f gives 0.1 and not the longer digits of its
    // double value.
    const auto end = arg.kind == Kind::Float ? std::to_chars(buffer, std::end(buffer), float(arg.real), style)
                                             : std::to_chars(buffer, std::end(buffer), arg.real, style);
    return {buffer, end.ptr};
}

// The shortest digits that read back as the same number, without an exponent.
std::string Digits(const FormatArg& arg)
{
    if (arg.kind == Kind::Integer)
        return std::to_string(arg.integer);
    if (arg.kind == Kind::Big)
        return arg.big->get_str();
    if (std::abs(arg.real) < 1e7)
        return RealText(arg, std::chars_format::fixed);
    const std::string text = RealText(arg, std::chars_format::scientific);
    const size_t mark = text.find('e');
    // At least 7 here, because smaller numbers have returned above, so the cast never sees a
    // negative exponent.
    const size_t exponent = size_t(std::stoi(text.substr(mark + 1)));
    Decimal number(text.substr(0, mark));
    number.fraction.resize(std::max(exponent, number.fraction.size()), '0');
    // Moves the point right by the exponent: 1.23456785e+07 has the fraction 23456785, the point
    // goes in after seven digits, and the result is 12345678.5.
    if (number.fraction.size() > exponent)
        number.fraction.insert(exponent, ".");
    return (number.negative ? "-" : "") + number.whole + number.fraction;
}

std::string PlainText(const FormatArg& arg)
{
    const double size = std::abs(arg.real);
    // Integer and Big arguments leave `real` at 0, so they come through here and never get an
    // exponent. A real of 1e15 does, as 1E+15.
    if (size == 0 || (size >= 1e-4 && size < 1e15))
        return Digits(arg);
    std::string text = RealText(arg, std::chars_format::scientific);
    std::ranges::replace(text, 'e', 'E');
    return text;
}

std::string ArgumentText(const FormatArg& arg, std::string_view style)
{
    if (arg.kind == Kind::Text)
        return std::string(arg.text);
    if (!std::isfinite(arg.real))
        return std::isnan(arg.real) ? "NaN" : arg.real < 0 ? "-Infinity" : "Infinity";
    if (style.empty())
        return PlainText(arg);

    Decimal number(Digits(arg));
    // Clearing this bit makes a letter upper case, so "n2" works as "N2".
    const char letter = char(style[0] & ~0x20);
    if (letter == 'N' || letter == 'F' || letter == 'D')
    {
        // A missing or unreadable count means two places, or one digit for D.
        const size_t count = size_t(std::clamp(Parse<int>(style.substr(1)).value_or(letter == 'D' ? 1 : 2), 0, 99));
        return letter == 'D' ? number.Text(std::max<size_t>(count, 1), 0, 0, false)
                             : number.Text(1, count, count, letter == 'N');
    }
    const size_t first = style.find_first_of("0#.");
    if (first == style.npos)
        return PlainText(arg);
    // The picture runs from the first to the last of these characters, and the text around it is
    // copied as it is. In "0.##" one whole digit is required and up to two places are allowed, so
    // 1.50 prints as 1.5.
    const std::string_view picture = style.substr(first, style.find_last_of("0#.") + 1 - first);
    const std::string_view whole = picture.substr(0, picture.find('.'));
    const std::string_view places = picture.substr(std::min(whole.size() + 1, picture.size()));
    return std::string(style.substr(0, first)) +
           number.Text(size_t(std::ranges::count(whole, '0')), size_t(std::ranges::count(places, '0')), places.size(),
                       whole.find(',') != whole.npos) +
           std::string(style.substr(first + picture.size()));
}
}

std::string FormatList(std::string_view pattern, std::initializer_list<FormatArg> args)
{
    std::string result;
    for (size_t at = 0; at < pattern.size(); ++at)
    {
        const size_t close = pattern[at] == '{' ? pattern.find('}', at) : pattern.npos;
        if (close != pattern.npos)
        {
            const std::string_view inside = pattern.substr(at + 1, close - at - 1);
            const size_t colon = std::min(inside.find(':'), inside.size());
            const auto index = Parse<int>(inside.substr(0, colon));
            // A negative index turns into a huge size_t, so this one comparison rejects it too.
            if (index && size_t(*index) < args.size())
            {
                result += ArgumentText(args.begin()[*index], inside.substr(std::min(colon + 1, inside.size())));
                at = close;
                continue;
            }
        }
        // Only one character is copied before the scan goes on, so "{{0}" with 5 gives "{5".
        result += pattern[at];
    }
    return result;
}
