// The weekly rankings and the hosts whose tabs they are.

#include "game/modes/rankings/RankingListWindow.h"
#include "game/net/PHPServerLayer.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shell/OptionWindow.h"
#include "game/shell/TabHostWindow.h"
#include "game/shop/tracks/BracketListWindow.h"
#include "game/stage/StageWindow.h"
#include "game/stage/hud/StageLeftTopPanel.h"
#include "game/stage/map/BattleMapManager.h"

namespace
{
using Score = RankingKind::Score;
using Standing = RankingKind::Standing;

// A ranking whose own figures are two fields of UserData.
template <auto ScoreField, int UserData::*RankField>
constexpr RankingKind Weekly(const char* request, Score score, int claimRow, int tallyRow, bool snapshots = false)
{
    // The lambdas capture nothing, so they convert to the plain function pointers of RankingKind
    // and the whole value can be constexpr. That is why the two fields arrive as template
    // arguments. claimsNothing is not set here and keeps its default of false.
    return {.request = request,
            .score = score,
            .claimRow = claimRow,
            .tallyRow = tallyRow,
            .snapshots = snapshots,
            .load =
                [](const UserData& user) {
                    return Standing{double(user.*ScoreField), user.*RankField};
                },
            .store =
                [](UserData& user, Standing own) {
                    // The standing carries its score as a double. An int field gets it through
                    // ToInt, while a field of another type takes it as it is; the untaken branch
                    // is dropped at compile time.
                    if constexpr (std::is_same_v<decltype(ScoreField), int UserData::*>)
                        user.*ScoreField = ToInt(own.score);
                    else
                        user.*ScoreField = own.score;
                    user.*RankField = own.rank;
                }};
}

// The request text has two uses: the window sends it, and the RANKING line below registers the
// reply handler under it. Badges name their ranking by it as well.
constexpr RankingKind DpsRanking = Weekly<&UserData::m_iMyDPS_Max, &UserData::m_iMyDPSRanking>(
    "dpsranking", Score::Amount, Sel::DpsRankingWeek, Sel::RubyFromDpsRanking);
constexpr RankingKind InfinityRanking = Weekly<&UserData::m_iMyInfinityFloor_Max, &UserData::m_iMyInfinityRanking>(
    "infinityranking", Score::Count, Sel::InfinityRankingWeek, Sel::RubyFromInfinityRanking);
constexpr RankingKind StepRanking = Weekly<&UserData::m_iMyStep_Max, &UserData::m_iMyStepRanking>(
    "stepranking", Score::Amount, Sel::StepRankingWeek, Sel::RubyFromStepRanking);
// The last argument says that the looks in this list are battle snapshots, which ReadLook parses
// with UserData::LoadBattleInfo. The wrong setting would have it read the text in the other
// format.
constexpr RankingKind PvPRanking = Weekly<&UserData::m_CurMyPvPServerBP, &UserData::m_iMyPvPRanking>(
    "pvpranking", Score::Amount, Sel::PvPRankingWeek, Sel::RubyFromPvPRanking, true);
constexpr RankingKind RandomPvPRanking =
    Weekly<&UserData::m_CurMyRandomPvPServerWinCnt, &UserData::m_iMyRandomPvPRanking>(
        "randompvpranking", Score::Count, Sel::RandomPvPRankingWeek, Sel::RubyFromRandomPvPRanking, true);
// Written out because its score is not a field of UserData: load takes the highest stage from the
// SEL row instead.
constexpr RankingKind StageRanking{.request = "stageranking",
                                   .score = Score::Stage,
                                   .claimRow = Sel::StageRankingWeek,
                                   .tallyRow = Sel::RubyFromStageRanking,
                                   .claimsNothing = true,
                                   .load =
                                       [](const UserData& user) {
                                           return Standing{double(SelValue(Sel::HighestStage)), user.m_iMyStageRanking};
                                       },
                                   .store =
                                       [](UserData& user, Standing own) {
                                           // own.score is left unused on purpose, since
                                           // ReadStanding fills in 0 for a stage ranking. Storing
                                           // it would wipe out real progress.
                                           user.m_iMyStageRanking = own.rank;
                                           // The panel shows the rank outside this window, so it
                                           // is told here as soon as a reply has been read.
                                           Main::m_StageWindow->m_StageLeftTopPanel->SetRanking(own.rank);
                                       }};

// Named searches this list alone. A new kind has to be added here, or a badge that names it would
// get a null pointer.
constexpr const RankingKind* Kinds[] = {&DpsRanking, &InfinityRanking,  &StepRanking,
                                        &PvPRanking, &RandomPvPRanking, &StageRanking};

// The kind is a reference parameter, so it must be an object with static storage. The base class
// keeps that reference, which therefore stays valid for the window's whole life.
template <const RankingKind& Kind>
class RankingWindowOf : public RankingListWindow
{
public:
    RankingWindowOf() : RankingListWindow(Kind) {}
};

using DPSRankingWindow = RankingWindowOf<DpsRanking>;
using InfinityRankingWindow = RankingWindowOf<InfinityRanking>;
using StepRankingWindow = RankingWindowOf<StepRanking>;
using PvPRankingWindow = RankingWindowOf<PvPRanking>;
using RandomPvPRankingWindow = RankingWindowOf<RandomPvPRanking>;

// The ranking by highest stage. Leaving it lets a held battle go on.
class StageRankingWindow : public RankingWindowOf<StageRanking>
{
public:
    void CloseWindow() override
    {
        // A close can reach a window that is not open. Without this check it would release the
        // battle although this window was not holding it up.
        if (!m_isVisible)
            return;
        // While the option window is still shown the battle stays held, and closing the ranking
        // must not set it going underneath.
        if (!Window::IsShown(Main::m_OptionWindow))
            Main::m_BattleMapManager->BattleTimeRelease();
        RankingListWindow::CloseWindow();
    }
};
}

const RankingKind* RankingKind::Named(std::string_view request)
{
    // The string_view makes this a comparison of characters, not of addresses, so a name read from
    // a scene matches the literal.
    for (const RankingKind* kind : Kinds)
        if (kind->request == request)
            return kind;
    return nullptr;
}

// Registers the window class and routes the reply of its request to RES_ranking. The aliases above
// give the macro a plain class name to work with instead of a template with arguments.
#define RANKING(Class, request)                                                                                        \
    COMPONENT(Class, RankingListWindow);                                                                               \
    REPLY(request, Class, RES_ranking)

RANKING(DPSRankingWindow, DpsRanking.request);
RANKING(InfinityRankingWindow, InfinityRanking.request);
RANKING(StepRankingWindow, StepRanking.request);
RANKING(PvPRankingWindow, PvPRanking.request);
RANKING(RandomPvPRankingWindow, RandomPvPRanking.request);
RANKING(StageRankingWindow, StageRanking.request);

// The stage ranking and the daily reward for the highest stage.
class MainRankingWindow : public TabHostWindow
{
public:
    // A new day may begin at any time, and the pages get no steps while the host is shut.
    void OnUpdate() override
    {
        // The login test stands first, so the countdown is not asked before there is a player. The
        // second tab must be a BracketListWindow: at(1) throws when there is no such tab, and the
        // cast to a reference throws std::bad_cast for another type.
        if (LoggedIn() && m_noticeRefresh.Due())
            dynamic_cast<BracketListWindow&>(*m_TabWindows.at(1)).UpdateLobbyNotice();
    }

private:
    Countdown m_noticeRefresh;
};
COMPONENT(MainRankingWindow, TabHostWindow);

// The other hosts differ only in their scenes; each is a class so that the registry can name it.
#define TAB_HOST(Class)                                                                                                \
    class Class : public TabHostWindow                                                                                 \
    {                                                                                                                  \
    };                                                                                                                 \
    COMPONENT(Class, TabHostWindow)

// A host that needs steps of its own, as MainRankingWindow does for its notice, has to be written
// out as a class instead.
TAB_HOST(MainDPSRankingWindow);
TAB_HOST(MainInfinityDungeonWindow);
TAB_HOST(MainStepRankingWindow);
TAB_HOST(MainPvPRankingWindow);
TAB_HOST(MainRandomPvPRankingWindow);
