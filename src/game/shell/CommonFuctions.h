#pragma once

#include "engine/core/Numbers.h"

#include <string>
#include <string_view>

class Node;
struct BuffTable;

// The game's number, time and grade texts, and the open and close effects of its windows.
class CommonFuctions
{
public:
    // "1234.5만" and "1234만 5678 ". Both truncate.
    static std::string GetMoneyString(double value);
    static std::string GetMoneyString2(double value);
    template <std::same_as<BigInt> Big>
    static std::string GetMoneyString(const Big& value)
    {
        return GetMoneyString(ToDouble(value));
    }
    template <std::same_as<BigInt> Big>
    static std::string GetMoneyString2(const Big& value)
    {
        return GetMoneyString2(ToDouble(value));
    }

    // "01:05:09" and "01시 05분 09초 ". A negative time counts as none.
    static std::string GetLeftTimeText(int seconds);
    static std::string GetLeftTimeText2(int seconds);
    static std::string GetLastConnectTimeString(int serverSeconds);
    // A server date such as "2025-01-06 21:00:00", which is Korean time, as seconds since 1970; 0 for any other text.
    static int strToTime(std::string_view date);
    static int GetRealTimeSec();

    static std::string GradeColorText(int grade);
    static std::string GetSkillGradeText(int grade);
    // Sprite names. A grade outside the range gets the nearest one.
    static std::string GetGradeBG(int grade);
    static std::string GetGradeStar(int grade);
    static std::string GetBuffTextAndValueType0(const BuffTable& buff);
    static std::string GetBuffTextAndValueType1_CustomValue(const BuffTable& buff, double value);
    // -1 is the current stage.
    static std::string GetStageName(int stage = -1);

    // Step `step` of `steps` on a curve from start to end whose every step is the same factor, as a whole number.
    static double CalculateLogValue(int64_t start, int64_t end, int steps, int step);
    static bool isContainBadMent(std::string_view text);

    static void ShowWindowEffect(Node& owner, Node* background, Node& window);
    static void HideWindowEffect(Node& owner, Node* background, Node& window);
};
