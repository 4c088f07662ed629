/*
 * Works the normal stage's HUD as a player would, by taps, named calls, touches and keys, and
 * checks what it shows and stores. Many tests change a table row or save cell first, then let the
 * HUD redraw or the stage reload, since several values are taken up only at that moment. Layout
 * tests measure the pixels that labels and icons really cover and sample them over time, in two
 * window sizes and both languages where widths matter. What a test changes in global state, such
 * as the window size or server address, is put back at its end.
 */
#include "StageTest.h"

#include "engine/draw/Screen.h"
#include "game/battle/DummyChar.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/FloatingText.h"
#include "game/battle/GoldTextManager.h"
#include "game/battle/MonsterCharManager.h"
#include "game/battle/MyStat.h"
#include "game/growth/blessings/BlessWindow.h"
#include "game/growth/weapons/MyWeaponWindow.h"
#include "game/modes/rankings/RankingListWindow.h"
#include "game/net/PHPServerLayer.h"
#include "game/net/UserData.h"
#include "game/shell/CommonFuctions.h"
#include "game/shell/MoveTrailManager.h"
#include "game/shell/widgets/InvenItem.h"
#include "game/shop/events/AttendanceWindow.h"
#include "game/shop/missions/Missions.h"
#include "game/shop/missions/StageMissionPanel.h"
#include "game/shop/tracks/BracketListWindow.h"
#include "game/shop/tracks/OnlineRewardWindow.h"
#include "game/skills/ActiveSkillSlot.h"
#include "game/skills/active/ActiveSkill.h"
#include "game/skills/active/SkillButton.h"
#include "game/stage/FeatureCalls.h"
#include "game/stage/decks/StageDeckWindow.h"
#include "game/stage/hud/Bars.h"
#include "game/stage/hud/NormalCharDamageSlot.h"
#include "game/stage/hud/NormalStageGetItemManager.h"
#include "game/stage/hud/StageCounters.h"
#include "game/stage/hud/StageGodModPanel.h"
#include "game/stage/hud/StageLeftTopPanel.h"
#include "game/stage/hud/StageMenus.h"
#include "game/stage/hud/StageTopPanel.h"
#include "game/stage/hud/UIJoystick.h"
#include "game/stage/map/BattleMapManager.h"
#include "game/stage/windows/GameOverWindow.h"
#include "game/stage/windows/SleepModeWindow.h"
#include "game/stage/windows/StageChangeWindow.h"
#include "platform/Links.h"

namespace
{
class StageHud : public StageTest
{
protected:
    static StageDeckWindow& Picker(DeckKind kind)
    {
        size_t index = 0;
        // The checked access throws when no window has this kind, where plain indexing would run
        // past the end.
        while (Hud().m_DeckWindow_NormalDungeon.at(index)->m_Kind != kind)
            ++index;
        return *Hud().m_DeckWindow_NormalDungeon[index];
    }
};
}

TEST_F(StageHud, PauseOverridesSpeedAndResumesAtNormalSpeed)
{
    // The second Speed press falls into the pause and the scale has to stay 0. Ending the pause
    // gives 1, not the 2 from before it.
    for (const auto& [button, scale] : {std::pair("Speed", 2), {"Pause", 0}, {"Speed", 0}, {"Pause", 1}})
    {
        Run(Format("tap Pace/{0}", button));
        EXPECT_EQ(Time::Scale(), scale);
    }
}

TEST_F(StageHud, AFeatureIsLockedUntilItsStage)
{
    // The open case comes first: its check wants the refusal absent, and a refusal from the locked
    // case could still be on the screen if the order were turned round.
    for (const auto& [highest, refusal] : {std::pair(200, "not "), {199, ""}})
    {
        SelValue(Sel::HighestStage) = highest;
        Run("call StageRightPanelWindow::ClickDPSDungeon\nwait 0.5");
        Run(Format("expect {0}text \"clearing stage {1}\"", refusal, CommonFuctions::GetStageName(200)));
    }
}

TEST_F(StageHud, AButtonCountsItsMissionEvenWhileItIsLocked)
{
    MissionTable& mission = Tables().m_MST[SelValue(Sel::StageMission)];
    // Nine are needed, so a single click cannot complete the mission and move the progress cell on
    // to another one.
    mission.m_SuccessCnt = 9;
    const std::pair<const char*, int> buttons[] = {
        {"ClickPvPBtn", 18}, {"ClickDPSDungeon", 20}, {"ClickFollowBtn", 21}, {"ClickInfinityDungeonBtn", 19}};
    for (const auto& [handler, type] : buttons)
    {
        mission.m_MissionType = type;
        SelValue(Sel::StageMissionProgress) = 0;
        // The lab button is pressed first and must add nothing, so the 1 belongs to the handler
        // under test.
        Run(Format("call StageRightPanelWindow::ClickLabBtn\ncall StageRightPanelWindow::{0}", handler));
        EXPECT_EQ(SelValue(Sel::StageMissionProgress), 1) << handler;
    }
    Run("expect closed MainDPSRankingWindow\nexpect open MainInfinityDungeonWindow");
}

TEST_F(StageHud, EachOpeningRedrawsWhatTheFeaturesShowOnIt)
{
    // The stage ranking is built at load; the other rankings' hosts wait, and the HUD keeps their badges.
    ASSERT_EQ(Hud().m_RankingWindows.size(), 1u);
    ASSERT_EQ(Hud().m_RankingBadges.size(), 5u);
    ASSERT_EQ(Hud().m_AttendanceWindows.size(), 2u);
    std::vector<Ref<Node>> badges = {
        Hud().m_RankingWindows[0]->m_LobbyExistMarkObj, &Hud().m_RankingBadges[0]->GetNode(),
        Hud().m_AttendanceWindows[1]->m_LobbyExistMarkObj.at(0), Main::m_OnlineRewardWindow->m_LobbyExistMarkObj,
        Main::m_MonsterKillRewardWindow->m_LobbyExistMarkObj};
    for (const char* button : {"LevelRewardBtn", "StageRewardBtn", "CollectionBtn"})
        badges.emplace_back(Hud().GetNode().Find(button)->Find("Badge"));
    // This opening sets the badges as the features want them; the loop then takes that state as
    // the right one.
    Hud().OpenWindow();
    for (const Ref<Node>& badge : badges)
    {
        const bool lit = badge->ActiveSelf();
        // Turned to the wrong state on purpose. A badge that the next opening forgets would stay
        // wrong, whereas an untouched one would look right by chance.
        badge->SetActive(!lit);
        Hud().OpenWindow();
        EXPECT_EQ(badge->ActiveSelf(), lit) << badge->Path();
    }

    Tables().m_BUF[Tables().m_BLS[0].m_iBUFindex[0]].m_iCurLevel = 77;
    Hud().OpenWindow();
    EXPECT_THAT(Main::m_BlessWindow->m_StageWindowBlessLvLabel->Text(), testing::StartsWith("Lv.77,"));
}

TEST_F(StageHud, ACallByNameNeedsTheClassToListItsHandler)
{
    // An unknown class is passed over in silence, while a known class without the named handler
    // throws. The two are told apart by the exception.
    FeatureCalls::Call("NoSuchWindow", "OpenWindow");
    EXPECT_ANY_THROW(FeatureCalls::Call("TimeOverWindow", "OpenWindow", true));
    FeatureCalls::Call("TimeOverWindow", "ClickEnd");
    EXPECT_EQ(State(), "LOADING");
}

TEST_F(StageHud, TheSideMenuCanBeTakenAwayAndOpensItsCommunityPage)
{
    StageRightPanelWindow& menu = *Hud().m_StageRightPanelWindow;
    menu.m_CafeURL = "https://forum.invalid/";
    // The node is restarted after its address was replaced, so that what it does on starting sees
    // the new one.
    menu.GetNode().Restart();
    menu.CloseWindow();
    // After CloseWindow, Show alone must not bring the menu back; OpenWindow does.
    menu.Show();
    Run("wait 0.3\nexpect not shown CommunityBtn");
    menu.OpenWindow();
    Run("tap CommunityBtn\ntap CameraBtn");
    EXPECT_THAT(Links::Recorded(), testing::ElementsAre(menu.m_CafeURL));
    EXPECT_EQ(Main::m_BattleMapManager->m_CamMode, CamMode::Normal_Center);
}

TEST_F(StageHud, ACounterFloatsItsChangesEvenInAPause)
{
    GoldTextManager& texts = *Hud().GetNode().Find("RubyCounter")->GetInChildren<GoldTextManager>();
    Wait(3);
    // The next text takes 32000 as its sort order and the one after starts over at 101, so the
    // order stays within bounds however many texts have floated.
    texts.m_PanelSortCnt = 31999;
    for (const auto& [change, order] : {std::pair(70, 32000), {-30, 101}})
    {
        Time::SetScale(1);
        Main::m_UserData->AddInvenItem(Inv::Ruby, change, false);
        Wait(0.6f);
        const FloatingText& text = *texts.m_TextList.at(0);
        EXPECT_THAT(text.m_Label->Text(), testing::StartsWith(change > 0 ? "+70" : "-30"));
        EXPECT_EQ(text.GetNode().SortOrder(), order);
        // The text appeared in running time, but it must also finish while time stands still; two
        // more seconds in the pause see it switched off.
        Time::SetScale(0);
        Wait(2);
        EXPECT_FALSE(text.m_Enable);
    }
    texts.AddGoldText("+1", {});
    texts.Disable();
    EXPECT_FALSE(texts.m_TextList[0]->ActiveSelf());
}

// The box in pixels of what a node and the shown nodes below it draw.
Rect DrawnBox(const Node& root)
{
    // The layout is brought up to date first, because positions may have changed since the last
    // frame.
    Screen::Layout();
    // The box starts inside out, so the first thing drawn sets all four sides.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (const Screen::Placed& placed : Screen::Shown(true))
    {
        if (placed.over || !placed.node->IsBelow(root))
            continue;
        Label* label = placed.node->Get<Label>();
        // A label counts with the ink of its letters, which can be much smaller than the space
        // given to it; other nodes count with their bounds.
        const Rect box = label ? placed.transform.Bounds(label->InkBox()) : placed.Bounds();
        if (box.Empty() || (label && label->Text().empty()))
            continue;
        left = std::min(left, box.x), top = std::min(top, box.y);
        right = std::max(right, box.x + box.w), bottom = std::max(bottom, box.y + box.h);
    }
    // With nothing drawn the differences are negative and are cut to 0. The box is then empty and
    // overlaps nothing, so callers must make sure that what they measure is shown.
    return {left, top, std::max(right - left, 0.f), std::max(bottom - top, 0.f)};
}

TEST_F(StageHud, AGoldGainOfAnyWidthFloatsClearOfItsCountAndTheMissionCard)
{
    Node& gold = *Hud().GetNode().Find("GoldCounter");
    GoldTextManager& texts = *gold.GetInChildren<GoldTextManager>();
    const Node& count = gold.GetInChildren<InvenItem>()->m_Label->GetNode();
    const Node& mission = *Hud().GetNode().Find("HudMission");
    Wait(3);
    for (const auto& [width, height] : {std::pair(1280, 720), {1920, 1080}})
        for (const char* language : {"korean", "english"})
        {
            Screen::SetSize(width, height);
            Run(Format("language {0}\nwait 0.1", language));
            // An undrawn mission card would have an empty box and let the overlap checks pass
            // without meaning.
            ASSERT_FALSE(DrawnBox(mission).Empty());
            // Earlier texts are switched off so that the new one takes the first place in the
            // list, which the next lines read.
            texts.Disable();
            texts.AddGoldText("+9999.9해", {});
            const FloatingText& line = *texts.m_TextList.at(0);
            // Looks every 0.05 seconds until the text has ended, so that its whole flight is
            // covered and not just its start.
            for (int step = 0; line.m_Enable; ++step)
            {
                const Rect gain = DrawnBox(line.GetNode());
                for (const Node* other : {&count, &mission})
                    ASSERT_TRUE(gain.Intersection(DrawnBox(*other)).Empty())
                        << language << " at " << width << "x" << height << ", " << step * 0.05f << " s in, over "
                        << other->Path();
                Wait(0.05f);
            }
        }
    Screen::SetSize(1280, 720);
}

// The texts drawn below a node, each as its ink box in pixels.
std::vector<Rect> TextBoxes(const Node& root)
{
    Screen::Layout();
    // One box for each text rather than one around them: the gaps between the texts count as free
    // space.
    std::vector<Rect> boxes;
    for (const Screen::Placed& placed : Screen::Shown(true))
        if (Label* label = placed.node->Get<Label>(); label && !label->Text().empty() && placed.node->IsBelow(root))
            boxes.push_back(placed.transform.Bounds(label->InkBox()));
    return boxes;
}

// True as soon as the box shares some area with one of the others; an empty list gives false.
bool Meets(const Rect& box, const std::vector<Rect>& others)
{
    return std::ranges::any_of(others, [&](const Rect& other) { return !box.Intersection(other).Empty(); });
}

TEST_F(StageHud, ARewardFliesToItsCounterAndFadesBesideItsCountNotOverIt)
{
    for (const auto& [width, height] : {std::pair(1280, 720), {1920, 1080}})
        for (const char* language : {"korean", "english"})
        {
            Screen::SetSize(width, height);
            Run(Format("language {0}\nwait 0.1", language));
            for (const auto& [trails, counter] : {std::pair(Main::m_MoveTrailManager_Jewel, "RubyCounter"),
                                                  {Main::m_MoveTrailManager_Gold, "GoldCounter"}})
            {
                const Node& count = Hud().GetNode().Find(counter)->GetInChildren<InvenItem>()->m_Label->GetNode();
                // The flight starts at the mission card, so the labels have a real way to go to
                // either counter.
                trails->Show(3, 17500, Hud().GetNode().Find("HudMission")->WorldPosition());
                // Each label waits, flies for a second, and fades for two where it landed.
                Wait(2.6f);
                // Eight looks 0.2 seconds apart cover the time from 2.6 to 4.0 seconds, when the
                // labels stand by the counter and fade. Entries of the list that are not in use
                // are skipped.
                for (int step = 0; step < 8; ++step, Wait(0.2f))
                    for (const Ref<MoveTrail>& trail : trails->m_MoveTrailList)
                    {
                        if (trail->m_Enable)
                        {
                            ASSERT_FALSE(Meets(DrawnBox(trail->GetNode()), TextBoxes(count)))
                                << counter << " in " << language << " at " << width << "x" << height;
                        }
                    }
            }
        }
    Screen::SetSize(1280, 720);
}

TEST_F(StageHud, TheNewcomersArrowStandsClearOfTheVitalsFigures)
{
    StageMissionPanel& panel = *Hud().m_StageMissionPanel;
    const Node& vitals = *Hud().GetNode().Find("Vitals");
    const Node& arrow = *panel.m_GuideArrowObj;
    std::set<std::string_view> buttons;
    for (const MissionTable& mission : Tables().m_MST)
    {
        const std::string_view button = Missions::ButtonOf(mission.m_MissionType);
        // Many missions share a button. The set lets each button through once, which keeps the
        // waiting below short.
        if (!buttons.insert(button).second)
            continue;
        SelValue(Sel::StageMission) = mission.m_Index;
        SelValue(Sel::StageMissionProgress) = 0;
        panel.UpdateMissionPanel();
        // A hidden arrow draws nothing and would pass the overlap check, so it has to be shown
        // first.
        ASSERT_TRUE(arrow.ActiveInHierarchy()) << button;
        // Over a whole bob, up and down again.
        for (int step = 0; step < 10; ++step, Wait(0.1f))
            ASSERT_FALSE(Meets(DrawnBox(arrow), TextBoxes(vitals))) << "over " << button;
    }
    // Proves that the walk through the table reached real buttons and did not end with nothing
    // tested.
    EXPECT_TRUE(buttons.contains("DungeonBtn"));
}

TEST_F(StageHud, APauseSaysSoOverTheFieldInEitherLanguage)
{
    for (const auto& [language, text] : {std::pair("english", "Paused"), {"korean", "일시 정지"}})
    {
        // The first tap pauses and the last one resumes, so each language starts from running
        // time.
        Run(Format("language {0}\nwait 0.1\ntap Pace/Pause", language));
        Run(Format("expect shown Hud/Paused\nexpect text \"{0}\"\nlint\ntap Pace/Pause\nexpect not shown Hud/Paused",
                   text));
    }
}

TEST_F(StageHud, AManualSaveThatFailsSaysSo)
{
    Wait(1);
    // The server is exchanged for a local address that gives no answer, and the old one is kept
    // for the last line. The message may take up to 12 seconds, as the attempt has to fail first.
    const std::string url = std::exchange(Main::m_PHPServerLayer->url, "http://127.0.0.1:1/");
    Hud().m_StageRightPanelWindow->ClickSaveBtn();
    Run("until text \"not responding\" 12\nexpect not text \"is saved\"");
    Main::m_PHPServerLayer->url = url;
}

TEST_F(StageHud, TheMenuButtonShowsABadgeFromInside)
{
    StageRightPanelWindow& menu = *Hud().m_StageRightPanelWindow;
    // Existing badges are renamed because the menu finds them by name; otherwise one of them could
    // light the button in place of the badge made here.
    for (Node* node : menu.m_MainPanel->Subtree())
        if (node->name == "Badge")
            node->name = "Ignored";
    Node& badge = menu.m_MainPanel->Find("SaveBtn/Icon")->CreateChild("Badge");
    for (const bool lit : {true, false})
    {
        // Lit and then dark, so the button is seen both to pick the mark up and to drop it again.
        badge.SetActive(lit);
        Wait(1.1f);
        EXPECT_EQ(menu.m_NoticeObj->ActiveSelf(), lit);
    }
}

TEST_F(StageHud, TheBerserkerRunsRefillsAndComesBackByItself)
{
    StageGodModPanel& panel = *Hud().m_StageGodModPanel;
    // A reference to the live flag and not a copy, so every check below reads the present state.
    const bool& active = Main::m_UserData->m_GodmodeActive;
    Main::m_EnemyManager->RemoveInstant();
    for (BuffTable& buff : Tables().m_BUF)
        if (buff.m_iWindowType == BuffWindow::GodMode && buff.m_BuffType == BuffType::AttackPercent)
            buff.m_iCurLevel = 10;
    // Measured after the buffs were raised but before the run starts, so the difference is the
    // berserker's own.
    const double calm = Main::m_MyStat->GetRealAttackStr();
    Tables().m_BUF[Buf::GodCool].m_CurValue = 3000;
    panel.m_GodModeToggle->SetValue(true);
    panel.ClickAuto();
    EXPECT_EQ(SelValue(Sel::AutoGodMode), 1);
    EXPECT_GT(Main::m_MyStat->GetRealAttackStr(), calm);
    // The run lasts about ten seconds: it is still on at 9.8 and over at 10.2.
    Wait(9.8f);
    EXPECT_TRUE(active);
    Wait(0.4f);
    // A press while it is still refilling must not start it.
    panel.ClickActiveGodMode();
    EXPECT_FALSE(active);
    EXPECT_EQ(Main::m_MyStat->GetRealAttackStr(), calm);
    // Counted from the end at about ten seconds, it is still refilling at 7.3 and back at 7.8,
    // with no press in between.
    Wait(7.1f);
    EXPECT_FALSE(active);
    Wait(0.5f);
    EXPECT_TRUE(active);
}

TEST_F(StageHud, SwitchingAutoOffFiresTheBerserker)
{
    Hud().m_StageGodModPanel->m_GodModeToggle->SetValue(true, false);
    // Auto is switched on through its cell, so the tap is the one that turns it off, and the run
    // starts all the same.
    Run("set sel 1310 1\ntap Berserker/Auto\nexpect sel 1310 == 0");
    EXPECT_TRUE(Main::m_UserData->m_GodmodeActive);
}

TEST_F(StageHud, WeaponsAreCardsAndNoPickerWithAProcOfItsOwnCloses)
{
    StageDeckWindow& weapons = Picker(DeckKind::Weapon);
    SelValue(Sel::WeaponDeck + 1) = 33;
    // The stored 200 reads as level 199 on the card.
    Tables().m_WPT[33].m_CurLevel = 200;
    Tables().m_WPT[33].m_CurEnchantCnt = 10;
    weapons.UpdateDeckList();
    EXPECT_EQ(weapons.m_WeaponSlot.at(1)->m_LevelLabel->Text(), "Lv.199");
    EXPECT_EQ(weapons.m_WeaponSlot.at(1)->m_EnchantLabel->Text(), "+10");
    Run("tap DeckUp\nlint");

    for (const DeckKind kind : {DeckKind::Weapon, DeckKind::Rune, DeckKind::SkillHero, DeckKind::SuperSkillHero})
    {
        Picker(kind).CloseWindow();
        // CloseWindow is called on each, yet of these four the rune picker alone goes away.
        EXPECT_EQ(Picker(kind).m_MainPanel->ActiveSelf(), kind != DeckKind::Rune);
    }
}

TEST_F(StageHud, TheNormalStageKeepsItsOwnPresets)
{
    const DungeonTable& normal = Tables().m_DGT[Dgt::NormalStage];
    // Cell 4 of deck 2 gets sword 3 and its neighbour stays empty, so the two icons show that the
    // right deck and cell were read.
    SelValue(Sel::FloatSwordDeck + 2 * Sel::FloatSwordDeckStride + 4) = 3;
    Picker(DeckKind::FloatSword).ClickDeck(2);
    EXPECT_EQ(SelValue(Sel::FloatSwordPreset), 2);
    // The choice is written twice: to the preset in use and to the normal stage's own cell, from
    // which it is restored later.
    EXPECT_EQ(SelValue(normal.m_iDeckIndex_FloatSword), 2);
    EXPECT_EQ(Picker(DeckKind::FloatSword).m_DeckSlot[3]->m_IconSprite->sprite, "empty");
    EXPECT_EQ(Picker(DeckKind::FloatSword).m_DeckSlot[4]->m_IconSprite->sprite, Tables().m_FST[3].m_IconFileName);

    // A weapon choice fills its empty slots at once, but goes into use only with the next load.
    Picker(DeckKind::Weapon).ClickDeck(1);
    EXPECT_EQ(SelValue(Sel::WeaponDeck + Sel::WeaponDeckStride + 2), 64);
    EXPECT_EQ(SelValue(Sel::WeaponPreset), 0);

    // The preset in use is changed behind the stage's back. The dungeon leaves the 1 alone, and
    // loading the normal stage brings back its own 2.
    SelValue(Sel::FloatSwordPreset) = 1;
    PlayDungeon(2);
    EXPECT_EQ(SelValue(Sel::FloatSwordPreset), 1);
    PlayNormal(1);
    EXPECT_EQ(SelValue(Sel::FloatSwordPreset), 2);
    EXPECT_EQ(SelValue(Sel::WeaponPreset), 1);

    SelValue(normal.m_iDeckIndex_Rune) = 3;
    // A stored rune preset of 3 is not taken over; opening the picker puts 0 into use.
    Picker(DeckKind::Rune).OpenWindow(normal);
    EXPECT_EQ(SelValue(Sel::RunePreset), 0);
}

TEST_F(StageHud, OnlyAFilledHeroSlotHasADamageCounter)
{
    // The deck cell takes effect when the stage loads, so it is written before PlayNormal. Slot 1
    // alone gets a hero.
    SelValue(Sel::SkillHeroDeck + 1) = 2;
    PlayNormal(1);
    for (int slot = 0; slot < 3; ++slot)
    {
        NormalCharDamageSlot& counter = *Main::m_MyCharManager->m_SkillYongSa[slot]->m_DPSCharDamageSlot;
        counter.AddDamage(30, 12);
        // The filled slot keeps 30 + 12 = 42, while the others take the same call and stay at 0.
        EXPECT_EQ(counter.m_NormalDamage + counter.m_SkillDamage, slot == 1 ? 42 : 0);
    }
}

TEST_F(StageHud, TheJoystickFollowsAFingerAndTheKeys)
{
    UIJoystick& stick = *Hud().m_Joystick;
    // Remembered before the touch, since the stick moves to where the finger lands and has to
    // return afterwards.
    const Vec3 home = stick.widget->position;
    const auto step = [&] { Wait(0.1f); };
    Input::PostTouch(true, {200, 500});
    step();
    EXPECT_EQ(stick.position, Vec2());
    // The finger goes 200 to the right and 200 up. Screen y grows downwards, so moving from 500 to
    // 300 makes the stick's y positive; at length 1 each axis is 0.707.
    Input::PostMove({400, 300});
    step();
    EXPECT_NEAR(stick.position.x, 0.707, 0.01);
    EXPECT_NEAR(stick.position.y, 0.707, 0.01);
    // Without normalizing, each axis may reach 1 by itself, so a diagonal is longer than a
    // straight push.
    stick.isNormalize = false;
    step();
    EXPECT_EQ(stick.position, Vec2(1, 1));
    Input::PostTouch(false, {400, 300});
    step();
    EXPECT_EQ(stick.position, Vec2());
    EXPECT_EQ(stick.widget->position, home);

    Input::PostKey(Key::D, true);
    step();
    EXPECT_EQ(stick.position, Vec2(1, 0));
    Input::PostKey(Key::D, false);
    step();
    EXPECT_EQ(stick.position, Vec2());
}

TEST_F(StageHud, ALossPopsUpAndTheTrailFollowsIt)
{
    Main::m_EnemyManager->RemoveInstant();
    MyHPBar& bar = *Main::m_MyHPBar;
    Main::m_MyStat->m_MaxHP = Main::m_MyStat->m_CurHP = 1000;
    // Brings the bars to the new health without counting the change as a gain or a loss.
    bar.Reset();
    EXPECT_EQ(bar.m_MinLabel->Text(), "");
    Wait(0.1f);
    Main::m_MyStat->AddHP(-500);
    // Exactly one frame: the front bar jumps to 0.5 at once, while the trail has covered 0.05, a
    // tenth of the gap, and stands at 0.95.
    Scene::Step();
    EXPECT_FLOAT_EQ(bar.m_Bar->Value(), 0.5f);
    EXPECT_FLOAT_EQ(bar.m_BarLerp->Value(), 0.95f);
    Wait(0.5f);
    EXPECT_THAT(bar.m_MinLabel->Text(), testing::StartsWith("-500"));
    EXPECT_EQ(bar.m_MinPanel->alpha, 1);
    Wait(0.8f);
    EXPECT_EQ(bar.m_MinPanel->alpha, 0);

    // A shown bar without a monster has to get through half a second of updates.
    Main::m_MonsterHPBar->Init(nullptr);
    Main::m_MonsterHPBar->SetActive(true);
    Wait(0.5f);
}

// The monster's bar shows its target's health as it changes, and again when the target is taken up after a reset.
TEST_F(StageHud, TheMonstersBarShowsItsTargetsHealthAsItChanges)
{
    Wait(1);
    ASSERT_FALSE(Main::m_EnemyManager->m_EnemyCharList.empty());
    MonsterCharManager& monster = *Main::m_EnemyManager->m_EnemyCharList[0];
    MonsterHPBar& bar = *Main::m_MonsterHPBar;
    const auto shown = [&] { return bar.m_LeftHPLabel->Text(); };
    monster.m_Stat->m_MaxHP = 4000;
    monster.m_Stat->m_CurHP = 3000;
    bar.Init(&monster);
    EXPECT_EQ(shown(), CommonFuctions::GetMoneyString(3000));
    Wait(0.1f);
    monster.m_Stat->m_CurHP = 1500;
    Wait(0.1f);
    EXPECT_EQ(shown(), CommonFuctions::GetMoneyString(1500));
    // 1500 of 4000.
    EXPECT_FLOAT_EQ(bar.m_FrontHPBar->Value(), 0.375f);
    bar.Reset();
    EXPECT_EQ(shown(), "");
    bar.Init(&monster);
    EXPECT_EQ(shown(), CommonFuctions::GetMoneyString(1500));
}

TEST_F(StageHud, GainLinesStackFadeAndAreReusedDuringAPause)
{
    NormalStageGetItemManager& list = *Main::m_NormalStageGetItemManager;
    Hud().ClickPauseBtn();
    for (const int count : {1, 12, 3})
        list.AddMessage(Inv::Gold, count);
    Wait(0.5f);
    const auto& lines = list.m_MessageTextList;
    // Three lines stand 34 apart, with the oldest on top at 68 and the newest at 0.
    EXPECT_EQ(lines[0]->GetNode().position, Vec3(0, 68));
    EXPECT_EQ(lines[2]->GetNode().position, Vec3(0, 0));
    // A single piece shows the name alone; the count is added from more than one.
    EXPECT_EQ(lines[0]->m_MessageLabel->Text(), "Gold");
    EXPECT_THAT(lines[1]->m_MessageLabel->Text(), testing::StartsWith("Gold x12"));
    Wait(2.2f);
    list.AddMessage(Inv::Gold, 1);
    // The first three lines have faded by now, so the new one takes over a free line and the list
    // does not grow.
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_FALSE(lines[1]->ActiveSelf());
}

TEST_F(StageHud, CountersAndTallies)
{
    Main::m_UserData->m_CurMonsterKillCnt = 30;
    Hud().m_StageTopPanel->UpdateGauge();
    // 30 kills make half, so this stage asks for 60.
    EXPECT_EQ(Hud().m_StageTopPanel->m_ProgressLabel->Text(), "50%");

    for (int row = Sel::RubyTallyFirst; row <= Sel::RubyTallyLast; ++row)
        SelValue(row) = 0;
    // Each cell fits into 32 bits but their sum of 4,000,000,000 does not, so the total has to be
    // added up in a wider type.
    SelValue(Sel::RubyTallyLast) = SelValue(Sel::RubyFromLetters) = 2'000'000'000;
    Hud().m_StageLeftTopPanel->ClickGetRubyTypeShow();
    EXPECT_THAT(Hud().m_StageLeftTopPanel->m_RubyGetLabel->Text(), testing::EndsWith("Total 4000000000\n"));

    // The first and the last day on which the button shows, each with its neighbour outside, so
    // both ends belong to the period.
    for (const auto& [day, shown] : {std::pair(241222, false), {241223, true}, {250115, true}, {250116, false}})
    {
        Main::m_UserData->m_iServerYMD = day;
        Hud().OpenWindow();
        EXPECT_EQ(Hud().m_CristMasEventBtnObj->ActiveSelf(), shown) << day;
    }

    // Counted before the dungeon is entered. It is missing from the sum below, so entering starts
    // the count again.
    Hud().m_StageDPSWindow->AddDPS(5);
    PlayDungeon(Dgt::Dps);
    EXPECT_EQ(Hud().m_StageTopPanel->m_ProgressLabel->Text(), "") << "the last stage's share means nothing here";
    Hud().m_StageDPSWindow->AddDPS(123450000);
    Hud().m_StageDPSWindow->AddDPS(6789);
    // Nine digits are more than a float can keep, so this fails if the sum passes through one.
    EXPECT_EQ(Hud().m_StageDPSWindow->m_CurDPS, 123456789);
    PlayDungeon(Dgt::Step);
    Hud().m_StageStepWindow->AddStep(7);
    EXPECT_EQ(Hud().m_StageStepWindow->m_CurStepLabel->Text(), "7");
}

TEST_F(StageHud, ATimedSkillHoldsAnIndicatorWhileItRuns)
{
    SkillTable skill;
    skill.m_LifeTime = 1;
    // One cast more than there are indicators, so the last one has to cope with finding them all
    // taken.
    for (size_t cast = 0; cast <= Hud().m_ActiveSkillSlot.size(); ++cast)
        Hud().AddActiveSkill(&skill);
    EXPECT_TRUE(Hud().m_ActiveSkillSlot.back()->ActiveInHierarchy());
    Wait(1.2f);
    EXPECT_FALSE(Hud().m_ActiveSkillSlot.back()->m_pSKT);
    Hud().AddActiveSkill(&skill);
    Hud().ResetActiveSkill();
    EXPECT_FALSE(Hud().m_ActiveSkillSlot.front()->ActiveSelf());
}

TEST_F(StageHud, AFullSkillDeckKeepsItsNamesOnOneLineAndClearOfTheBarsPops)
{
    // The six longest names of either language, with and without a timed skill's indicator below them.
    std::vector<const SkillTable*> skills;
    for (const SkillTable& skill : Tables().m_SKT)
        if (skill.m_isUse)
            skills.push_back(&skill);
    UserData& user = *Main::m_UserData;
    MyStat& stat = *Main::m_MyStat;
    const Node& keys = *Hud().GetNode().Find("HudSkills");
    const Node& indicators = *Hud().GetNode().Find("TimedSkills");
    SkillTable timed;
    timed.m_LifeTime = 60;
    for (int language : {Language::Korean, Language::English})
    {
        std::ranges::sort(skills, std::greater{},
                          [&](const SkillTable* skill) { return skill->m_Name[language].size(); });
        // A deck's cells start at ten times its index, and six of them are filled.
        for (size_t cell = 0; cell < 6; ++cell)
            user.m_SkillDeckList[int(10 * user.m_SelectedSkillDeckIndex + cell)] = skills[cell]->m_Index;
        Main::m_MyStageSkillManager->UpdateWindow();
        Run(language == Language::Korean ? "language korean" : "language english");
        for (const bool withIndicator : {false, true})
        {
            Hud().ResetActiveSkill();
            if (withIndicator)
                Hud().AddActiveSkill(&timed);
            stat.m_MaxHP = stat.m_MaxMP = 1e9;
            for (const double sign : {1., -1.})
            {
                // Half of the maximum, so that neither a gain nor a loss of 123,456,789 is cut off
                // at an end.
                stat.m_CurHP = stat.m_CurMP = 5e8;
                Main::m_MyHPBar->Reset();
                Main::m_MyMPBar->Reset();
                Wait(0.1f);
                stat.AddHP(sign * 123456789);
                // Mana goes the opposite way to health. Over the two signs, both bars show their
                // gain and their loss.
                stat.AddMP(-sign * 123456789);
                for (int step = 0; step < 8; ++step, Wait(0.05f))
                    for (const PlayerBar* bar : {static_cast<PlayerBar*>(Main::m_MyHPBar.Get()),
                                                 static_cast<PlayerBar*>(Main::m_MyMPBar.Get())})
                        for (const Node* pop : {bar->m_AddPanel.Get(), bar->m_MinPanel.Get()})
                        {
                            const Rect box = DrawnBox(*pop);
                            // A faded pop still has a box, so only one with some opacity left
                            // counts as an overlap.
                            ASSERT_FALSE(pop->alpha > 0 &&
                                         (Meets(box, TextBoxes(keys)) || Meets(box, TextBoxes(indicators))))
                                << "language " << language << (withIndicator ? ", with an indicator" : "");
                        }
            }
        }
        for (const Ref<SkillButton>& button : Main::m_MyStageSkillManager->m_Buttons)
        {
            Label& name = *button->m_SkillNameLabel;
            ASSERT_TRUE(button->ActiveInHierarchy());
            EXPECT_FALSE(name.CutOff()) << name.Text();
            // A second line would make the ink about twice the font size, so 1.5 separates one
            // line from two.
            EXPECT_LT(name.InkBox().h, name.fontSize * 1.5f) << name.Text() << " takes more than a line";
        }
    }
    // The indicators were given a row that is local to this test, so they are reset before it goes
    // away.
    Hud().ResetActiveSkill();
}

TEST_F(StageHud, HandlersThatThePlayersHudLeavesOut)
{
    PlayDungeon(Dgt::Infinity);
    Hud().ClickAllKillBtn();
    // Killing all moves the dungeon on to its second step, and the retry goes back to the first.
    EXPECT_EQ(Stage().m_InfinityDungeonCurStep, 2);
    EXPECT_EQ(Main::m_EnemyManager->m_CurMonCnt, 3);
    Hud().ClickRetry();
    Run("until state PLAYING 2");
    EXPECT_EQ(Stage().m_InfinityDungeonCurStep, 1);

    SelValue(Sel::CurrentStage) = 1;
    Hud().ClickTimeOverNormalStageBtn();
    EXPECT_EQ(Stage().m_StageType, StageType::Normal);
    for (const char* window : {"GameOverWindow", "TimeOverWindow"})
    {
        PlayDungeon(2);
        Run(Format("open {0}\nwait 1.2\nlint\ntap {0}::ClickEnd\nexpect closed {0}\nwait 1", window));
        EXPECT_EQ(Stage().m_StageType, StageType::Normal);
    }

    Run("until state PLAYING 2");
    SelValue(Sel::NextQuest) = 1;
    Run("call StageBottomRightPanel::ClickQuestShortCutBtn");
    // Addresses are compared, so it must be the very row of the table and not one with equal
    // contents.
    EXPECT_EQ(&StageManager::EnteredQuest(), &Tables().m_QST[1]);
    // One past the last quest, so there is no row left to enter and the player is told so.
    SelValue(Sel::NextQuest) = Tables().m_QST.size();
    Run("call StageBottomRightPanel::ClickQuestShortCutBtn\nuntil text \"There are no quests left.\" 1");
}

TEST_F(StageHud, ThePickerReachesEveryStageAndNoOther)
{
    StageChangeWindow& picker = *Main::m_StageChangeWindow;
    picker.OpenWindow();
    picker.ClickAdd1();
    // Before any progress there is no stage to go up to, and the step is refused.
    EXPECT_EQ(picker.m_CurStageIndex, 0);

    for (const int highest : {29, 1000, Sst::LastStage})
    {
        SelValue(Sel::HighestStage) = highest;
        picker.OpenWindow();
        // Climbs one stage at a time, so a stage that the button skips or cannot reach is named by
        // the assertion.
        for (int stage = 1; stage <= highest; ++stage)
        {
            picker.ClickAdd1();
            ASSERT_EQ(picker.m_CurStageIndex, stage);
        }
        picker.ClickAdd10();
        picker.ClickMin10();
        // At the top the two clicks together end 20 lower, for example at 9 from 29 and at 980
        // from 1000.
        EXPECT_EQ(picker.m_CurStageIndex, highest - 20);
    }

    // Its stage wins over a reload that is on its way.
    Stage().PlayerDied();
    Wait(2);
    picker.EnterStage();
    Wait(0.5f);
    // The reload after the death was waiting on the stage's node. Were it still running, it would
    // replace the stage just chosen.
    EXPECT_FALSE(Tween::Running(Stage().GetNode()));
    EXPECT_EQ(SelValue(Sel::CurrentStage), Sst::LastStage - 20);
}

TEST_F(StageHud, PowerSaveTalliesOnlyWhatIsGainedUnderIt)
{
    SleepModeWindow& screen = *Main::m_SleepModeWindow;
    SleepModeGetItemInfoWindow& gains = *Main::m_SleepModeGetItemInfoWindow;
    for (int opening = 0; opening < 2; ++opening)
    {
        // Gained before the screen opens, so the ruby must not get a row of its own: the list
        // below has one entry, the gold.
        Main::m_UserData->AddInvenItem(Inv::Ruby, 5, false);
        screen.OpenWindow();
        for (const int gold : {100, 100, 50})
            Main::m_UserData->AddInvenItem(Inv::Gold, gold, false);
        ASSERT_EQ(gains.m_AddList.size(), 1u);
        // 100 + 100 + 50 in one row. The second opening shows 250 again and not 500, so each one
        // starts afresh.
        EXPECT_EQ(gains.m_AddList[0]->m_iShowAddValue, 250);

        // The fade of the first closing must not hide the second opening.
        Wait(1.2f);
        // At 0.95 the slider does not unlock yet; at 0.96 it does.
        screen.m_UnLockSlider->SetValue(0.95f);
        EXPECT_TRUE(screen.m_MainPanel->ActiveSelf() && screen.m_isVisible);
        screen.m_UnLockSlider->SetValue(0.96f);
        EXPECT_FALSE(screen.m_isVisible);
    }
}
