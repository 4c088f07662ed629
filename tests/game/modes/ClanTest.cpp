/*
 * Checks the clan rules as plain functions and the clan windows through a signed-in session. The
 * fixture signs in, opens the clan screen and takes a battle snapshot to build server records
 * from. The screen tests switch tabs by script, hand replies straight to Dispatch as if the server
 * had sent them, and then read the windows, tables and user data that these replies changed.
 */
#include "game/modes/clans/ClanWindows.h"
#include "game/modes/clans/TerritoryWindows.h"
#include "game/net/PHPServerLayer.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/stage/StageManager.h"
#include "game/stage/decks/Decks.h"
#include "support/GameTest.h"

namespace
{
class ClanScreen : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        Run("signin\nset sel 0 30\nset sel 1 30\nopen MainClanWindow\nwait 1");
        // Taken only after the sign-in, so that it describes the player the script has just set
        // up.
        snapshot = UserData::CreateBattleInfo();
    }

    static MainClanWindow& Screen() { return *Main::m_MainClanWindow; }
    static ClanData& MyClan() { return Main::m_UserData->m_MyClanData; }

    static std::vector<std::string> Names(const FriendList& list)
    {
        std::vector<std::string> names;
        for (const auto& entry : list)
            names.push_back(entry->m_UserName);
        return names;
    }

    // A record of the other-player query of the kind.
    std::string Person(const std::string& name, int kind = 2) const
    {
        // A backtick parts the fields and "&" ends the record, so records can simply be joined.
        // The id is the name with a U in front: Ann becomes UAnn.
        return Format("U{0}`{0}`Lanterns`2025-01-06`0`{1}`0`120`0`0`0`{2}&", name, snapshot, kind);
    }

    std::string snapshot;
};
}

TEST(ClanRulesTest, TheJoinLimitComesBackFromTheSliderAsItWent)
{
    // Most of these products have no exact float form, so a conversion that merely cut off the
    // fraction could give 4998 for 4999.
    for (const int limit : {0, 1, 250, 500, 1000, 2500, 4999, 9999, 10000})
        EXPECT_EQ(ClanRules::LimitOfSlider(float(limit) * 0.0001f), limit) << limit;
    EXPECT_EQ(ClanRules::LimitOfSlider(1.5f), 10000);
    EXPECT_EQ(ClanRules::LimitOfSlider(-1), 0);
}

TEST(ClanRulesTest, AnOwnedTerritoryOpensTheShopTabOfItsGroup)
{
    // The cases stand at the edges of the groups: 0 and 2 give tab 1, 3 and 5 tab 2, 6 tab 3.
    // Outside them, -5, -1 and 7 give tab 0.
    const std::pair<int, int> cases[] = {{-1, 0}, {0, 1}, {2, 1}, {3, 2}, {5, 2}, {6, 3}, {7, 0}, {-5, 0}};
    for (const auto& [territory, tab] : cases)
        EXPECT_EQ(ClanShopWindow::OpenedTab(territory), tab) << territory;
}

TEST(ClanRulesTest, TheConquestOfABossWithoutHealthIsNothing)
{
    // Dividing 0 by 0 would give NaN. Otherwise the result is the share already taken: 25 left of
    // 100 is 0.75.
    EXPECT_EQ(TerritoryRules::Conquered(0, 0), 0);
    EXPECT_DOUBLE_EQ(TerritoryRules::Conquered(25, 100), 0.75);
    // Both ends belong to the war: the first second, 1000, and the last, 2000.
    EXPECT_EQ(TerritoryRules::CountdownText(1000, 1000, 2000), Tr("점령전 진행중"));
    EXPECT_EQ(TerritoryRules::CountdownText(2000, 1000, 2000), Tr("점령전 진행중"));
    EXPECT_EQ(TerritoryRules::CountdownText(1000 - 3661, 1000, 2000), "01:01:01");
}

TEST_F(ClanScreen, TheWholeMemberListReplacesWhatIsHeldAndAnEmptyOneEmptiesTheTab)
{
    ClanMemberListWindow& members = *Screen().m_ClanMemberListWindow;
    Run("call MainClanWindow::ClickTab2\nwait 1");
    auto stale = std::make_shared<FriendData>();
    stale->m_UserID = "Ugone";
    stale->m_UserName = "gone";
    members.Add(stale);

    // The clan dungeon's load of the whole list drops one who left.
    Run("call MainClanWindow::ClickTab3\nwait 1");
    // Ann comes twice and is held once, at the place of her later record, hence Bob before Ann.
    Main::m_PHPServerLayer->Dispatch("otheruserinfo?1&" + Person("Ann") + Person("Bob") + Person("Ann"));
    EXPECT_EQ(Names(members.m_List), (std::vector<std::string>{"Bob", "Ann"}));
    EXPECT_EQ(members.m_CountLabel->Text(), "2 / 15");

    // The player is no ally, and the others are all there for the spawn to take as many as it has places.
    Main::m_UserData->m_NickName = "Ann";
    EXPECT_EQ(Names(MainClanWindow::Allies()), std::vector<std::string>{"Bob"});

    // A successful reply without records is an empty list, not a failure to be ignored.
    Main::m_PHPServerLayer->Dispatch("otheruserinfo?1&");
    EXPECT_TRUE(members.m_List.empty());
    EXPECT_EQ(members.m_CountLabel->Text(), "0 / 15");
}

TEST_F(ClanScreen, ATimedEffectRunsFromNowOrFromItsEndAndCostsClanCoins)
{
    Run("call MainClanWindow::ClickTab4\nwait 0.5");
    const GuildShopTable& offer = Tables().m_GST[0];
    const int now = ServerSeconds();
    // The effect ended 100 seconds ago, so a purchase that added to the old end would fall short
    // by 100, well outside the tolerance of 2.
    SelValue(offer.m_iEndTimeSel) = now - 100;
    // The coins pay for exactly two purchases, so the third tap below must be refused.
    Run(Format("set inv {0} {1}\ntap ClanOffer/Buy#0", Inv::ClanCoin, offer.m_iNeedGuildCoinCnt * 2));
    EXPECT_NEAR(SelValue(offer.m_iEndTimeSel), now + offer.m_iMin * 60, 2);
    Run("tap ClanOffer/Buy#0");
    EXPECT_NEAR(SelValue(offer.m_iEndTimeSel), now + offer.m_iMin * 120, 2);
    EXPECT_EQ(InvCount(Inv::ClanCoin), 0);
    const int end = SelValue(offer.m_iEndTimeSel);
    Run("tap ClanOffer/Buy#0");
    EXPECT_EQ(SelValue(offer.m_iEndTimeSel), end) << "without coins nothing changes";
}

TEST_F(ClanScreen, TheOwnClansRecordOfATerritoryFillsItsBarAndTheBattleTakesTheWarsDecks)
{
    Main::m_UserData->m_MyClanIndex = 12;
    MyClan().m_ClanIndex = 12;
    Run("call MainClanWindow::ClickTab5\nwait 1");
    MyClan().m_CurRegAzitBattleUniqueIndex = 7;
    MyClan().m_CurRegAttackAzitIndex = 2;
    AzitMapWindow& map = *Screen().m_AzitMapWindow;
    AzitInfoWindow& info = *map.m_AzitInfoWindow;
    map.m_AzitBattleUniqueIndex = 7;
    info.OpenWindow(Tables().m_AZT[2]);
    Run("wait 0.5");

    // A registration with no boss yet: the bar shows nothing conquered, not NaN.
    Main::m_PHPServerLayer->Dispatch(
        "getazitinfo?1&2`1`2025-01-06 10:00:00`2025-01-06 23:59:59`-1``1``12`Lanterns`Ann`1`1`1`0`0`0&");
    EXPECT_TRUE(info.m_MyClanHPBarObj->ActiveSelf());
    EXPECT_EQ(info.m_AzitHPPercent->Text(), "0.00000% (0)");

    // Clan 9 comes first with 5 of 10 left, which would show 50%. The bar must take the record of
    // clan 12: 2.5 of 10 billion left makes 75% conquered. Both figures are beyond a 32-bit int.
    Main::m_PHPServerLayer->Dispatch("getazitinfo?1&2`1`2025-01-06 10:00:00`2025-01-06 23:59:59`-1``2``9`Other`X`1`1`"
                                     "1`5`10`1&12`Lanterns`Ann`1`1`1`2500000000`10000000000`3&");
    EXPECT_DOUBLE_EQ(MyClan().m_CurRegAttackAzitLeftHP, 2500000000);
    EXPECT_DOUBLE_EQ(MyClan().m_CurRegAttackAzitMaxHP, 10000000000);
    EXPECT_EQ(info.m_AzitHPPercent->Text(), "75.00000% (3)");
    EXPECT_EQ(Tables().m_AZT[2].m_RegClanCnt, 2);

    // The decks chosen for the war go into use when the battle starts.
    const DungeonTable& war = Tables().m_DGT[Dgt::Territory];
    // The two rows start out different, so the 2 read after the start can only have come from the
    // war's choice.
    SelValue(Decks::PresetRowOf(war, DeckKind::Weapon)) = 2;
    SelValue(Decks::CurrentPresetRow(DeckKind::Weapon)) = 0;
    Run(Format("set inv 1 {0}", Tables().m_AZT[2].m_EnterNeedRuby));
    Main::m_PHPServerLayer->Dispatch("startazit?1&");
    EXPECT_EQ(SelValue(Decks::CurrentPresetRow(DeckKind::Weapon)), 2);
    EXPECT_EQ(Main::m_StageManager->m_StageType, StageType::AzitBattle);
    EXPECT_EQ(InvCount(Inv::Ruby), 0);
    EXPECT_FALSE(Screen().m_isVisible);
}
