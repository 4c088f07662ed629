/*
 * Drives the HUD's feature buttons from one table that ties a handler name to a window, an unlock
 * stage and a stage mission. The table is expanded into one handler per row, and a press runs Open
 * with that row: it counts the mission, refuses if the stage is too low, and otherwise opens or
 * toggles the window. A FeatureButton finds the same row through its button's click targets, then
 * hides itself if the window is missing and shows or clears its lock as the highest stage changes.
 */
#include "game/stage/hud/FeatureMenu.h"

#include "game/shell/Game.h"
#include "game/shell/Refusals.h"
#include "game/shop/missions/Missions.h"
#include "game/shop/missions/StageMissionPanel.h"
#include "game/stage/StageWindow.h"

namespace
{
constexpr int NoMission = -1;

struct Feature
{
    std::string_view handler, window;
    // The highest stage must be at least this.
    int unlockStage = 0;
    // The type of stage mission that a press counts for, locked or not.
    int mission = NoMission;
    // A second press closes the window.
    bool toggles = false;
};

// The values are handler, window, unlock stage and mission, in that order; a stage of 0 means no
// lock. A window may stand in several rows with different limits, as MainClanWindow does with 30
// and with none. Handler names must differ, since FeatureOf takes the first match.
constexpr Feature Features[] = {
    // The bottom row.
    {"ClickMainCharBtn", "MainCharWindow"},
    {"ClickMainYongsaBtn", "MainYongsaWindow", 20},
    {"ClickMainGearBtn", "MainGearWindow"},
    {"ClickDungeonBtn", "DunGeonWindow"},
    {"ClickClanBtn", "MainClanWindow", 30},
    {"ClickSummonBtn", "SummonWindow"},
    {"ClickShopBtn", "CommonShopWindow"},
    {"ClickDayMissionBtn", "DayMissionWindow"},
    {"ClickQuestBtn", "MainQuestWindow"},
    {"ClickTownBtn", "MainTownWindow"},
    {"ClickNewCharBtn", "MainNewCharWindow"},
    {"ClickClassBtn", "MyClassWindow"},
    {"ClickPubBtn", "MainNewCharPubWindow"},
    // The side menu.
    {"ClickSleepModeBtn", "SleepModeWindow"},
    {"ClickEventBtn", "CommonEventWindow"},
    {"ClickInfinityDungeonBtn", "MainInfinityDungeonWindow", 0, MissionType::Infinity},
    {"ClickDPSDungeon", "MainDPSRankingWindow", 200, MissionType::Dps},
    {"ClickMainArtifactBtn", "MainArtifactWindow", 50},
    {"ClickFollowBtn", "MainFollowWindow", 250, MissionType::Follow},
    {"ClickOptionBtn", "OptionWindow"},
    {"ClickMailBtn", "MailBoxWindow"},
    {"ClickRankingBtn", "MainRankingWindow", 200},
    {.handler = "ClickChatBtn", .window = "MainChatWindow", .toggles = true},
    {"ClickPvPBtn", "MainPvPRankingWindow", 500, MissionType::PvP},
    {"ClickRandomPvPBtn", "MainRandomPvPRankingWindow", 1000},
    {"ClickClassPvPBtn", "ClassPvPRankingWindow", 1000},
    {"ClickAzitBattleBtn", "MainClanWindow"},
    {"ClickStepDungeonBtn", "MainStepRankingWindow"},
    {"ClickChangeBtn", "TicketChangeWindow", 300},
    {"ClickStoryDungeonBtn", "MainStoryDungeonWindow", 100},
    {"ClickLabBtn", "MainLabWindow", 200},
    {"ClickCastleBtn", "MainClassGateRankingWindow", 200},
    {"ClickChristmasBtn", "ChristMasEventWindow"},
    // The shortcuts.
    {"ClickBlessBtn", "BlessWindow"},
    {"ClickOnlineRewardBtn", "OnlineRewardWindow"},
    {"ClickLevelRewardBtn", "LevelRewardWindow"},
    {"ClickNewMissionBtn", "NewMissionWindow"},
    {"ClickStatDustBtn", "StarDustWindow"},
    {"ClickGetRewardBtn", "GetRewardWindow"},
    {"ClickStageRewardBtn", "StageRewardWindow"},
    {"ClickInventoryBtn", "InventoryWindow"},
    {"ClickBlaBlaBtn", "BlaBlaWindow"},
    {"ClickMonsterKillRewardBtn", "MonsterKillRewardWindow"},
    {"ClickAchievementBtn", "AchieveWindow"},
};

// Null also when the node found is not a Window, because of the cast. Callers must test for it.
Window* WindowOf(const Feature& feature)
{
    return dynamic_cast<Window*>(Scene::Find(feature.window, false));
}

void Open(const Feature& feature)
{
    if (feature.mission != NoMission)
        Main::m_StageWindow->m_StageMissionPanel->AddMissionCnt(feature.mission, 1);
    // The refusal is built once to test it, and again through InEachLanguage so that the toast has
    // its text for each language.
    if (const std::string refusal = StageRefusal(feature.unlockStage); !refusal.empty())
        return ToastText(InEachLanguage([&] { return StageRefusal(feature.unlockStage); }));
    // The comma expression runs Scene::Ready and then yields true, so it is reached only for a
    // window that was found, and it runs before m_isVisible is read or the window opens.
    if (Window* window = WindowOf(feature); window && (Scene::Ready(window), true))
        feature.toggles && window->m_isVisible ? window->CloseWindow() : window->OpenWindow();
}

// Compares the end of the target's name, so a target "FeatureMenu::ClickMailBtn" gives the
// MailBoxWindow row. The "::" in front keeps a handler from matching a longer name that merely
// ends the same way. A button with no matching target throws, so a FeatureButton may sit only on a
// button wired to a row of the table.
const Feature& FeatureOf(const Button& button)
{
    for (const Event::Target& target : button.onClick.Targets())
        for (const Feature& feature : Features)
            if (target.name.ends_with(Format("::{0}", feature.handler)))
                return feature;
    throw std::logic_error("The button opens no feature");
}

// Row stands for 0, 1, 2 and so on up to the last row, at compile time. Each lambda therefore has
// its row built in and captures nothing, and a new line in Features gets its handler with no other
// change.
template <size_t... Row>
ComponentType MenuType(std::index_sequence<Row...>)
{
    return ComponentType(
        "FeatureMenu", "Component", typeid(FeatureMenu), CreateComponent<FeatureMenu>,
        {Member{.name = Features[Row].handler, .call = [](Component&, int) { Open(Features[Row]); }}...});
}

const ComponentType FeatureMenuType = MenuType(std::make_index_sequence<std::size(Features)>());
}

COMPONENT(FeatureButton, Component, FIELDS(m_LockObj));

// Finds the row once and keeps its stage, since OnUpdate asks Locked again and again.
void FeatureButton::OnAwake()
{
    const Feature& feature = FeatureOf(*GetNode().Get<Button>());
    m_unlockStage = feature.unlockStage;
    if (!WindowOf(feature))
        SetActive(false);
}

void FeatureButton::OnEnable()
{
    OnUpdate();
}

void FeatureButton::OnUpdate()
{
    const bool locked = Locked();
    // The lock object's own state serves as the memory of the last result, so the walk through the
    // subtree runs only when the lock changes.
    if (locked == m_LockObj->ActiveSelf())
        return;
    m_LockObj->SetActive(locked);
    // Nothing behind a lock can be claimed yet.
    for (Node* node : GetNode().Subtree())
        if (node->name == "Badge")
            node->alpha = locked ? 0 : 1;
}

// With an unlock stage of 200, a highest stage of 199 is locked and 200 is open.
bool FeatureButton::Locked() const
{
    return m_unlockStage > 0 && SelValue(Sel::HighestStage) < m_unlockStage;
}
