// A plain player who does a table of chores through the screen, and the diary by which the game's pace is judged.

#include "drive/Targets.h"
#include "drive/autoplay/Chores.h"
#include "drive/autoplay/Hands.h"
#include "game/battle/MyStat.h"
#include "game/shell/Game.h"
#include "game/stage/StageManager.h"

#include <algorithm>
#include <iostream>

namespace
{
// Only these stages get an entry in the diary, so a `reached` condition that names any other stage
// stays false.
constexpr int StageMarks[] = {10, 20, 30, 50, 100, 150, 200, 300, 500, 750, 1000, 1250, 2500, 5000, 10000, 25000};
constexpr double Minute = 60, Hour = 3600;
// The seconds between two looks at the screen, and between two tries at a mission.
constexpr double Glance = 2, MissionPause = 15;
// Visits grow rarer as the hours go by, down to this many times a newcomer's pause.
constexpr double MostPatience = 12;

// Hours are not wrapped at a day: 90061 seconds reads 25:01:01.
std::string TimeText(double seconds)
{
    const int whole = ToInt(seconds);
    return Format("{0}:{1:D2}:{2:D2}", whole / 3600, whole / 60 % 60, whole % 60);
}

// The longest time for which a number stood still.
struct Standstill
{
    // A negative number means that there is nothing to time: it ends the running spell but is not
    // recorded as the longest. Looks that see 0 at second 10, 0 at 25 and 3 at 30 leave a longest
    // of 15 at number 0, because a spell is measured at the last look that still saw the number.
    void Watch(int now, double time)
    {
        if (std::exchange(value, now) != now)
            since = time;
        if (now >= 0 && time - since > longest)
            longest = time - since, longestAt = now;
    }

    int value = -1, longestAt = 0;
    double since = 0, longest = 0;
};

// It lives in the scene, so that one `autoplay` goes on where the last one stopped.
class Player : public Component
{
public:
    // The end is checked between the chores of a round as well as between rounds, but a chore that
    // has begun is finished, so a long fight can overrun it.
    void Play(Driver& driver, double hours)
    {
        // The hands are made once and kept, so what they have paid still counts in a later
        // `autoplay`.
        if (!m_hands)
            m_hands.emplace(driver);
        for (const double end = Now() + hours * Hour; Now() < end; driver.Wait(Glance))
        {
            FollowMission();
            // Patience adds one newcomer's pause for every two hours: when the clock reads 4 hours
            // it is 1 + 4 / 2 = 3, so a 5-minute chore waits for 15 minutes. From 22 hours on it
            // stays at 12.
            for (size_t i = 0; i < m_chores.size() && Now() < end; ++i)
                if (const double patience = std::min(1 + Now() / Hour / 2, MostPatience);
                    SelValue(Sel::HighestStage) >= m_chores[i].fromStage &&
                    Now() - m_logs[i].visited >= m_chores[i].minutes * Minute * patience)
                    Do(i);
        }
        Report();
    }

    // The diary is kept here and not in Play, so time that passes inside a chore, a wait or a
    // fight is measured too.
    void OnUpdate() override
    {
        const int highest = SelValue(Sel::HighestStage), mission = SelValue(Sel::StageMission);
        const bool boss = Main::m_StageManager->m_StageType == StageType::Normal_Boss;
        // This must run before the Watch below, while `hold.value` is still the previous stage. A
        // leap from 18 to 31 notes 20 and 30 together, and Note ignores the marks that were
        // reached before.
        if (highest != hold.value)
            for (const int mark : StageMarks)
                if (highest >= mark)
                    Note(Format("stage {0}", mark));
        hold.Watch(highest, Now());
        // Watch has just restarted `since` if the stage is new, so a new stage begins at 0 and
        // does not inherit the time of the last one.
        holds[highest] = std::max(holds[highest], Now() - hold.since);
        // Outside a boss fight -1 breaks the spell, so going back to the same boss starts a new
        // one.
        m_bossFight.Watch(boss ? SelValue(Sel::CurrentStage) : -1, Now());
        m_mission.Watch(Tables().m_MST.Has(mission) ? mission : -1, Now());
        if (!m_chainDone && (m_chainDone = !Tables().m_MST.Has(mission)))
            Note("last mission");
        const bool lost = Main::m_StageManager->m_StageState == STAGESTATE::GAMEOVER;
        // GAMEOVER can last for many updates, and only the first of them counts as a defeat.
        if (lost && !m_lost)
            ++(boss ? m_bossDefeats : m_waveDefeats);
        m_lost = lost;
    }

    // When each stage mark was reached, and when each chore first bought something.
    std::map<std::string, double> reached;
    Standstill hold;
    // The longest time spent as the highest stage, for each stage that was.
    std::map<int, double> holds;

private:
    struct ChoreLog
    {
        // A visit so far in the past makes a chore due as soon as its stage is reached.
        double visited = -1e9, rubies = 0;
    };

    double Now() const { return Time::UnscaledNow(); }

    // Only the first time counts, since emplace leaves an existing entry as it is and nothing is
    // printed then.
    void Note(const std::string& mark)
    {
        if (reached.emplace(mark, Now()).second)
            std::cout << TimeText(Now()) << "  " << mark << std::endl;
    }

    void FollowMission()
    {
        if (Main::m_StageManager->m_isTalking)
            m_hands->BackTo(nullptr);
        const int type = OpenMission();
        // NoMission stands both for a finished chain and for a fulfilled mission whose reward is
        // waiting, and the table tells the two apart. The type is not read again after the tap, so
        // the next mission is taken up in the next round.
        if (type == Chore::NoMission && Tables().m_MST.Has(SelValue(Sel::StageMission)))
            m_hands->Tap("ClickGetMissionReward");
        // A mission overrides the chore's first stage and its patience, and only the short pause
        // between tries still applies.
        for (size_t i = 0; i < m_chores.size(); ++i)
            if (std::ranges::count(m_chores[i].missions, type) && Now() - m_logs[i].visited >= MissionPause)
                Do(i);
    }

    void Do(size_t index)
    {
        const Chore& chore = m_chores[index];
        ChoreLog& log = m_logs[index];
        Hands& hands = *m_hands;
        // This lookup also makes the ruby entry, so it has to come before the copy that is
        // compared at the end.
        const double rubiesBefore = hands.paid[Inv::Ruby];
        const std::map<int, double> paidBefore = hands.paid;
        // Rubies paid plus rubies in hand stand for all that were earned. With 2000 paid, 1000 in
        // hand, a share of 0.1 and 250 already spent by this chore, 0.1 * 3000 - 250 = 50 may go
        // now. A negative result blocks ruby prices until the earnings catch up.
        hands.rubyAllowance = chore.rubyShare * (rubiesBefore + ToDouble(InvCount(Inv::Ruby))) - log.rubies;
        hands.BackTo(nullptr);
        // The first step that fails ends the route, so the work never runs on the wrong page. The
        // visit is logged all the same, and the chore waits out its full pause.
        if (std::ranges::all_of(chore.route, [&](const std::string& step) { return hands.Tap(step); }))
        {
            chore.work(hands);
            if (Targets::FrontPopUp() && !chore.route.empty())
                hands.ClaimBadges();
        }
        hands.BackTo(nullptr);
        hands.Tap("SideMenu/Outside");
        log.visited = Now();
        log.rubies += hands.paid[Inv::Ruby] - rubiesBefore;
        if (hands.paid != paidBefore)
            Note(chore.name);
    }

    void Report()
    {
        MyStat& stat = *Main::m_MyStat;
        std::cout.precision(2);
        stat.MeasureWithoutTimedBuffs([&] {
            std::cout << TimeText(Now()) << "  at stage " << SelValue(Sel::HighestStage) << ", level "
                      << SelValue(Sel::PlayerLevel) << ": attack " << stat.m_CurATK << ", health " << stat.m_MaxHP
                      << ", recovery " << stat.m_HPRecSec << '\n';
        });
        const auto longest = [](const char* what, const Standstill& still) {
            return Format("{0} {1} (at {2})", what, TimeText(still.longest), still.longestAt);
        };
        std::cout << Format("  longest {0}, {1}, {2}; fell to {3} waves and {4} bosses\n", longest("hold", hold),
                            longest("boss fight", m_bossFight), longest("mission", m_mission), m_waveDefeats,
                            m_bossDefeats);
        std::cout << "  visits short of:";
        // Emptying the tally makes a report cover only the visits since the one before.
        for (const auto& [item, visits] : std::exchange(m_hands->shortOf, {}))
            std::cout << ' ' << Tables().m_INV[item].m_Name.Get() << ' ' << visits << ';';
        std::cout << std::endl;
    }

    // The logs take their size from this list and share its indexes, so it has to be declared
    // before them.
    const std::vector<Chore> m_chores = AllChores();
    std::vector<ChoreLog> m_logs{m_chores.size()};
    std::optional<Hands> m_hands;
    Standstill m_bossFight, m_mission;
    int m_waveDefeats = 0, m_bossDefeats = 0;
    bool m_lost = false, m_chainDone = false;
};

// A condition that is asked before the first `autoplay` also makes the player, and the diary
// starts then.
Player& ThePlayer()
{
    Player* player = Scene::Root().Get<Player>();
    return player ? *player : Scene::Root().Add<Player>();
}

const DriveCommand autoplay("autoplay", 1, 1, [](Driver& driver, Args args) {
    driver.Run("signin");
    ThePlayer().Play(driver, NumberArg(args[0]));
});

// It takes a diary mark, such as `stage 50` or the name of a chore, and a limit in minutes. A mark
// that was not reached fails.
const DriveCondition reached("reached", 2, [](Args args) {
    const auto mark = ThePlayer().reached.find(args[0]);
    return mark != ThePlayer().reached.end() && mark->second <= NumberArg(args[1]) * Minute;
});

const DriveCondition held("held", 1, [](Args args) { return ThePlayer().hold.longest > NumberArg(args[0]) * Minute; });

// The map is sorted by stage and lower_bound stops at the first one that is not below the limit:
// for 100, a hold at 99 counts and a hold at 100 does not.
const DriveCondition heldBefore("held-before", 2, [](Args args) {
    const auto& holds = ThePlayer().holds;
    return std::any_of(holds.begin(), holds.lower_bound(ToInt(NumberArg(args[0]))),
                       [&](const auto& stage) { return stage.second > NumberArg(args[1]) * Minute; });
});
}
