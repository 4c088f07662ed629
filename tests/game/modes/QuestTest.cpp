/*
 * Drives the quest hub through its windows and checks which quest the map offers, which one a
 * battle pays and which ones it refuses. The tests write progress straight into the saved values,
 * then open the hub so that the map chooses again. The quest on the map and the quest in the enter
 * window are held separately, and the battle test depends on that difference.
 */
#include "game/modes/quests/MainQuestWindow.h"
#include "game/stage/StageTest.h"

namespace
{
class Quests : public StageTest
{
protected:
    static QuestMapWindow& Map() { return *Main::m_MainQuestWindow->m_QuestMapWindow; }
    static QuestTable& Quest(int row) { return Tables().m_QST[row]; }
};
}

TEST_F(Quests, TheMapOffersTheFirstReachedQuestFromTheNextOne)
{
    // Next quest, highest stage, the quest that the map offers (-1 for none).
    const std::tuple<int, int, int> cases[] = {{0, 0, 0},      {1, 4, -1},     {1, 5, 1},       {3, 10000, 3},
                                               {11, 1199, -1}, {11, 1200, 11}, {12, 25000, -1}, {-5, 0, 0}};
    for (const auto& [next, stage, offered] : cases)
    {
        SelValue(Sel::NextQuest) = next;
        SelValue(Sel::HighestStage) = stage;
        Main::m_MainQuestWindow->OpenWindow();
        ASSERT_EQ(Map().pCurQST ? Map().pCurQST->m_Index : -1, offered) << next << " " << stage;
        // With no offer each icon must be hidden. Testing offered >= 0 first also keeps Quest(-1)
        // from being read.
        for (const Ref<QuestIcon>& icon : Map().m_QuestIcons)
            ASSERT_EQ(icon->GetNode().ActiveSelf(),
                      offered >= 0 && icon->m_pQCT->m_Index == Quest(offered).m_iNpcIndex);
        ASSERT_EQ(Map().m_NoQuestObj->ActiveSelf(), offered < 0);
        Main::m_MainQuestWindow->CloseWindow();
    }
}

TEST_F(Quests, AQuestBattlePaysTheQuestItFoughtWhateverTheMapShowsMeanwhile)
{
    SelValue(Sel::NextQuest) = 1;
    SelValue(Sel::HighestStage) = 5;
    Main::m_MainQuestWindow->OpenWindow();
    Main::m_QuestEnterWindow->OpenWindow(Tables().m_QCT[0], Quest(1));
    Main::m_QuestEnterWindow->ClickOk();
    Run("until state PLAYING 5");

    // The hub and the shortcut may both be opened on another quest during the fight.
    SelValue(Sel::NextQuest) = 6;
    SelValue(Sel::HighestStage) = 500;
    Main::m_MainQuestWindow->OpenWindow();
    Main::m_MainQuestWindow->CloseWindow();
    Run("call StageBottomRightPanel::ClickQuestShortCutBtn");
    EXPECT_EQ(Main::m_QuestEnterWindow->m_pQST, &Quest(6));
    Main::m_QuestEnterWindow->CloseWindow();
    // The enter window moved on to quest 6, but the map must still hold the quest being fought.
    EXPECT_EQ(Map().pCurQST, &Quest(1));

    const int rubies = SelValue(Sel::RubyFromQuestBattle);
    Stage().SetState(STAGESTATE::CLEAR_QUESTDUNGEON);
    Run("wait 0.2\nexpect open QuestEndWindow\nexpect text \"Gummed Gears\"");
    // Payment advances from the fought quest, so the next quest is 2 and not 7.
    EXPECT_EQ(SelValue(Sel::NextQuest), 2);
    EXPECT_EQ(SelValue(Sel::RubyFromQuestBattle), rubies + Quest(1).m_iReward);
}

TEST_F(Quests, AQuestOfAnotherTypeDoesNothing)
{
    Quest(0).m_Type = 2;
    Main::m_QuestEnterWindow->OpenWindow(Tables().m_QCT[5], Quest(0));
    Main::m_QuestEnterWindow->ClickOk();
    EXPECT_TRUE(Main::m_QuestEnterWindow->m_isVisible);
    EXPECT_EQ(SelValue(Sel::NextQuest), 0);
    EXPECT_EQ(Stage().m_StageType, StageType::Normal);
}
