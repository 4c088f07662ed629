/*
 * Builds the texts that the game shows for amounts, times, grades, buffs and stages, and adds date
 * parsing, a word filter and the open and close effects of windows. The two money texts share
 * NumberText, and the two countdowns share TimeSpan. The functions keep no state of their own
 * apart from the word list, which is read once.
 */
#include "game/shell/CommonFuctions.h"

#include "engine/core/Assets.h"
#include "engine/core/Checks.h"
#include "engine/core/Strings.h"
#include "game/shell/Game.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace
{
// The index is the power of 10000: 1 is 만 for 10^4 and 2 is 억 for 10^8, with the letters following
// 극. Index 0 is a space, for the lowest group, which has no unit.
constexpr std::u32string_view Units = U" 만억조경해자양구간정재극ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr const char* BeyondLastUnit = "9999Z+";
constexpr int Minute = 60, Hour = 3600, Day = 86400;

std::string Unit(size_t index)
{
    return EncodeUtf8(Units.substr(index, 1));
}

// The two number texts differ only in how they write the two highest groups of four digits.
std::string NumberText(double value, std::string (*write)(int high, int next, size_t unit))
{
    if (value < 0)
        return "-" + NumberText(-value, write);
    // Each round takes the lowest four digits, so the last two taken are the highest. For 12345678
    // the rounds yield 5678 and then 1234, and write gets high 1234, next 5678 and unit 1.
    int high = 0, next = 0;
    size_t groups = 0;
    for (; value >= 1; value /= 10000)
    {
        // Amounts from about 10^156 have more groups than there are units. Infinity has to stop
        // here too, as its fmod is NaN, which cannot be converted to an int.
        if (++groups > Units.size() || std::isinf(value))
            return BeyondLastUnit;
        next = std::exchange(high, int(std::fmod(value, 10000)));
    }
    return groups < 2 ? std::to_string(high) : write(high, next, groups - 1);
}

struct TimeSpan
{
    explicit TimeSpan(int total)
    {
        total = std::max(total, 0);
        days = total / Day;
        hours = total % Day / Hour;
        minutes = total % Hour / Minute;
        seconds = total % Minute;
    }

    int days, hours, minutes, seconds;
};

const std::vector<std::string>& ForbiddenWords()
{
    // Read on the first call and kept, so later edits of the file show only after a restart. Blank
    // lines must be skipped: an empty word would be found in every text.
    static const auto words = [] {
        const std::string file = ReadFile(Assets::Folder() / "text" / "ForbiddenWords.txt");
        std::vector<std::string> found;
        for (std::string_view line : Split(file, '\n'))
            if (!Trim(line).empty() && !line.starts_with('#'))
                found.emplace_back(Trim(line));
        return found;
    }();
    return words;
}

void CheckForbiddenWords(Checks::Faults& faults)
{
    if (ForbiddenWords().empty())
        faults.push_back("text/ForbiddenWords.txt: the list is empty");
}
REGISTER_CHECK(CheckForbiddenWords);
}

std::string CommonFuctions::GetMoneyString(double value)
{
    return NumberText(value, [](int high, int next, size_t unit) {
        // The one decimal is cut, not rounded: 19999 gives "1.9만", and 10500 gives "1만" because
        // its next group is only 500.
        return next < 1000 ? Format("{0}{1}", high, Unit(unit)) : Format("{0}.{1}{2}", high, next / 1000, Unit(unit));
    });
}

std::string CommonFuctions::GetMoneyString2(double value)
{
    return NumberText(value, [](int high, int next, size_t unit) {
        // Groups below the two highest are dropped: 123456789 gives "1억 2345만".
        return next <= 0 ? Format("{0}{1}", high, Unit(unit))
                         : Format("{0}{1} {2}{3}", high, Unit(unit), next, Unit(unit - 1));
    });
}

std::string CommonFuctions::GetLeftTimeText(int seconds)
{
    const TimeSpan span(seconds);
    const std::string clock = Format("{0:D2}:{1:D2}:{2:D2}", span.hours, span.minutes, span.seconds);
    return span.days > 0 ? Format("{0}Day {1}", span.days, clock) : clock;
}

std::string CommonFuctions::GetLeftTimeText2(int seconds)
{
    const TimeSpan span(seconds);
    if (span.days > 0)
        return Format("{0}일 {1:D2}시 {2:D2}분 {3:D2}초", span.days, span.hours, span.minutes, span.seconds);
    // Parts that are 0 are left out, so 3605 seconds give "01시 05초 " and 0 gives an empty text.
    const auto piece = [](const char* pattern, int value) { return value > 0 ? Format(pattern, value) : ""; };
    return piece("{0:D2}시 ", span.hours) + piece("{0:D2}분 ", span.minutes) + piece("{0:D2}초 ", span.seconds);
}

std::string CommonFuctions::GetLastConnectTimeString(int serverSeconds)
{
    // A time ahead of the server's clock makes the age negative, which ends as "방금전".
    const int64_t age = ToInt64(Main::m_ServerTime) - serverSeconds;
    if (age >= Day)
        return Format(ErrorList::GetErrorText("{0}일전"), age / Day);
    if (age >= Hour)
        return Format(ErrorList::GetErrorText("{0}시전"), age / Hour);
    return age >= Minute ? Format(ErrorList::GetErrorText("{0}분전"), age / Minute) : ErrorList::GetErrorText("방금전");
}

int CommonFuctions::strToTime(std::string_view date)
{
    constexpr int KoreanOffset = 9 * Hour;
    int year = 0;
    unsigned month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Parts that are not found keep their 0. A date alone therefore means midnight, while a text
    // without a date fails the calendar test below.
    std::sscanf(std::string(date).c_str(), "%4d%*1[-/.]%2u%*1[-/.]%2u%*1[ T]%2u:%2u:%2u", &year, &month, &day, &hour,
                &minute, &second);
    const auto calendar = std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day);
    if (!calendar.ok() || hour > 23 || minute > 59 || second > 59)
        return 0;
    // The date is read as Korean time, nine hours ahead of UTC: "1970-01-02" gives 86400 - 32400 =
    // 54000. The sum is a double because dates after January 2038 exceed an int.
    const double days = double(std::chrono::sys_days(calendar).time_since_epoch().count());
    return ToInt(days * Day + hour * Hour + minute * Minute + second - KoreanOffset);
}

int CommonFuctions::GetRealTimeSec()
{
    return ToInt(double(std::time(nullptr)));
}

std::string CommonFuctions::GradeColorText(int grade)
{
    const GradeTable& row = Tables().m_GRD[grade];
    return Format("[{0}]{1}[-]", row.m_GradeColorCode, row.m_GradeText.Get());
}

std::string CommonFuctions::GetSkillGradeText(int grade)
{
    static constexpr const char* Texts[] = {"[AA9D8E]C급[-] ", "[F89A4C]B급[-] ", "[FFEF59]A급[-] ", "[FF5959]S급[-] ",
                                            "[59E6FF]SS급[-] "};
    // An unknown grade gives no text here, whereas GetGradeBG and GetGradeStar clamp it, so they
    // always return a name.
    return grade >= 1 && grade <= 5 ? Texts[grade - 1] : "";
}

std::string CommonFuctions::GetGradeBG(int grade)
{
    static constexpr const char* Frames[] = {"inframe1_light", "inframe1_water", "inframe1_wind", "inframe1_fire",
                                             "inframe1_dark"};
    return Frames[std::clamp(grade, 1, 5) - 1];
}

std::string CommonFuctions::GetGradeStar(int grade)
{
    return Format("grade_{0}", std::clamp(grade, 1, 10));
}

std::string CommonFuctions::GetBuffTextAndValueType0(const BuffTable& buff)
{
    if (buff.m_isPercent == 1)
        return Format("{0} {1:0.##}%", buff.m_ShowText.Get(), buff.m_CurValue);
    return Format("{0} {1}", buff.m_ShowText.Get(), GetMoneyString2(buff.m_CurValue));
}

// Amounts use the shorter money text: 15000 reads "+1.5만" here, but "1만 5000" in
// GetBuffTextAndValueType0.
std::string CommonFuctions::GetBuffTextAndValueType1_CustomValue(const BuffTable& buff, double value)
{
    if (buff.m_isPercent == 1)
        return Format("{0} +{1:0.##}%", buff.m_ShowText.Get(), value);
    return Format("{0} +{1}", buff.m_ShowText.Get(), GetMoneyString(value));
}

std::string CommonFuctions::GetStageName(int stage)
{
    const StageTable& row = Tables().m_SST[stage == -1 ? SelValue(Sel::CurrentStage) : stage];
    const StageNameTable& area = Tables().m_SNT[row.m_SNTIndex];
    return Format("{0}-{1} {2}", area.m_Index + 1, row.m_StageSubIndex, area.m_StageName.Get());
}

double CommonFuctions::CalculateLogValue(int64_t start, int64_t end, int steps, int step)
{
    // The steps are evenly spaced in the logarithm: from 10 to 1000 in 3 steps gives 10, 100 and
    // 1000. It needs a start and end above 0 and at least 2 steps, as steps - 1 divides.
    const double first = std::log10(double(start)), last = std::log10(double(end));
    return std::nearbyint(std::pow(10.0, first + (last - first) * double(step) / double(steps - 1)));
}

bool CommonFuctions::isContainBadMent(std::string_view text)
{
    // A word also matches inside a longer one, and case counts.
    return std::ranges::any_of(ForbiddenWords(), [&](const std::string& word) { return text.find(word) != text.npos; });
}

void CommonFuctions::ShowWindowEffect(Node& owner, Node* background, Node& window)
{
    // A close effect that is still running would shrink the window again.
    Tween::Cancel(window);
    // The tween outlives this call, so it holds Refs and not the raw arguments.
    const auto setAlpha = [background = Ref<Node>(background), window = Ref<Node>(&window)](float alpha) {
        if (background)
            background->alpha = alpha;
        window->alpha = alpha;
    };
    setAlpha(0);
    window.scale = {1.2f, 1.2f, 1};
    Tween::Scale(window, {1, 1, 1}, 0.5f).Ease(Ease::OutQuart).Unscaled();
    Tween::Value(owner, 0, 1, 0.5f, setAlpha).Ease(Ease::OutQuart).Unscaled();
}

void CommonFuctions::HideWindowEffect(Node& owner, Node* background, Node& window)
{
    // An open effect that is still running would outlast this one.
    Tween::Cancel(window);
    // Nothing is deactivated here: the window ends at scale 0 and the background at alpha 0, both
    // of which ShowWindowEffect sets anew.
    Tween::Scale(window, {0, 0, 0}, 0.25f).Ease(Ease::InBack).Unscaled();
    if (!background)
        return;
    const auto setAlpha = [background = Ref<Node>(background)](float alpha) { background->alpha = alpha; };
    Tween::Value(owner, 1, 0, 0.25f, setAlpha).Ease(Ease::OutQuart).Unscaled();
}
