#include "server/Calendar.h"

#include "engine/core/Numbers.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace chrono = std::chrono;

namespace
{
constexpr int64_t Hour = 3600, Day = 24 * Hour, ZoneOffset = 9 * Hour;
// The first of January 1970 was a Thursday.
constexpr int64_t DaysFromMonday = 3;

int StartOfDay(int64_t days)
{
    return ToInt(double(days * Day - ZoneOffset));
}
}

Calendar::Calendar(int64_t unixSeconds) : seconds(unixSeconds)
{
    const int64_t local = seconds + ZoneOffset, days = local / Day;
    const chrono::sys_days today{chrono::days(days)};
    const chrono::year_month_day civil(today);
    year = int(civil.year());
    month = int(unsigned(civil.month()));
    day = int(unsigned(civil.day()));
    hour = int(local % Day / Hour);
    minute = int(local % Hour / 60);
    weekDay = int(chrono::weekday(today).c_encoding());
    date = year % 100 * 10000 + month * 100 + day;
    week = int((days + DaysFromMonday) / 7);
    dayEnd = StartOfDay(days + 1);
    weekEnd = StartOfDay((week + 1) * int64_t(7) - DaysFromMonday);
}

std::string Calendar::Text() const
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", year, month, day, hour, minute);
    return text;
}

int64_t Calendar::ParseDate(std::string_view text)
{
    // The seconds may follow, as in 2025-01-06T09:59:50.
    const bool withSeconds = text.size() == 19 && text[16] == ':';
    if ((text.size() == 16 || withSeconds) && text[4] == '-' && text[7] == '-' && text[10] == 'T' && text[13] == ':')
    {
        const auto number = [&](size_t at, size_t digits) { return Parse<int>(text.substr(at, digits)).value_or(-1); };
        const auto civil = chrono::year(number(0, 4)) / number(5, 2) / number(8, 2);
        const int hours = number(11, 2), minutes = number(14, 2), seconds = withSeconds ? number(17, 2) : 0;
        if (civil.ok() && int(civil.year()) > 1970 && hours >= 0 && hours < 24 && minutes >= 0 && minutes < 60 &&
            seconds >= 0 && seconds < 60)
            return chrono::sys_days(civil).time_since_epoch().count() * Day + hours * Hour + minutes * 60 + seconds -
                   ZoneOffset;
    }
    throw std::runtime_error("a date is written like 2025-01-06T12:00 or 2025-01-06T12:00:30");
}
