#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A moment as the server counts it: Unix seconds, with days and weeks that turn in UTC+9, the weeks on Monday.
struct Calendar
{
    explicit Calendar(int64_t unixSeconds);

    // The Unix seconds of a time of this calendar written as 2025-01-06T12:00. Throws for any other text.
    static int64_t ParseDate(std::string_view text);

    int64_t seconds;
    int year, month, day, hour, minute;
    // 0 is Sunday.
    int weekDay;
    // YYMMDD.
    int date;
    // Mondays since 1970, so no two weeks share a number.
    int week;
    int dayEnd, weekEnd;

    // As players read it, such as 2025-01-06 12:00.
    std::string Text() const;
};
