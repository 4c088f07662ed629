/*
 * Checks how the player's state is read from and written to comma-separated texts, how gains and
 * spends change it, and how another player's texts become numbers and figures. The state lives in
 * the tables and in the objects of Main, so what a test sets through SelValue or a Load call shows
 * up in the next Create call. Several tests go round in full, from state to text and back, because
 * the same texts travel to the server and to other players.
 */
#include "engine/animation/Effect.h"
#include "engine/animation/Figure.h"
#include "game/battle/MyStat.h"
#include "game/growth/equipment/NewEquipManager.h"
#include "game/net/CharModelBuilder.h"
#include "game/net/FriendData.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "platform/Wire.h"
#include "server/requests/Saves.h"
#include "support/GameTest.h"

#include <climits>
#include <gmock/gmock.h>

using testing::StartsWith;

namespace
{
class PlayerState : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // Lets the game run a moment, so that the tests meet objects that have already been
        // through some frames.
        Run("wait 0.1");
    }

    static UserData& User() { return *Main::m_UserData; }
};
}

TEST_F(PlayerState, AListCoversTheShorterOfItselfAndTheTable)
{
    SelValue(2) = 3;
    UserData::LoadSelectedState("5,4");
    // The list is read in full before anything is stored: the 9 in front of the bad entry must not
    // replace the 5, as the comparison below shows. The third row keeps its 3, since neither list
    // reaches it.
    EXPECT_THROW(UserData::LoadSelectedState("9,x"), WireError);
    UserData::LoadSelectedState("");
    EXPECT_THAT(UserData::CreateSelectedState(), StartsWith("5,4,3,0,"));

    const std::string kills = Join(std::vector<std::string>(size_t(Tables().m_MKRT.size()), "1"), ',');
    // One entry more than the table has rows; the extra 2 is ignored.
    UserData::LoadMKRTGetState(kills + ",2");
    EXPECT_EQ(UserData::CreateMKRTGetState(), kills);

    // Four different values, so that a mix-up between the normal and the premium state, or between
    // the two tables, would change the joined text.
    UserData::LoadGRTNormalGetState("1");
    UserData::LoadGRTPremiumGetState("2");
    UserData::LoadSRTNormalGetState("3");
    UserData::LoadSRTPremiumGetState("4");
    EXPECT_EQ(Tables().m_GRT[0].m_ServerGetState[1], 2);
    EXPECT_EQ((std::string{UserData::CreateGRTNormalState()[0], UserData::CreateGRTPremiumState()[0],
                           UserData::CreateSRTNormalState()[0], UserData::CreateSRTPremiumState()[0]}),
              "1234");
}

TEST_F(PlayerState, StarterGearAndDefaultLevelsComeWithAListButNotWithTheEmptyText)
{
    // The empty text leaves the table alone, while any list brings the starter gear. Rows 32 and
    // 64 get level 1 although the list "7" ends at row 0.
    UserData::LoadWeaponCurLevelState("");
    EXPECT_EQ(Tables().m_WPT[32].m_CurLevel, 0);
    UserData::LoadWeaponCurLevelState("7");
    EXPECT_EQ(Tables().m_WPT[0].m_CurLevel, 7);
    EXPECT_EQ(Tables().m_WPT[32].m_CurLevel, 1);
    EXPECT_EQ(Tables().m_WPT[64].m_CurLevel, 1);

    for (int row : {0, 1, 2})
    {
        Tables().m_BUF[row].m_DefaultLevel = 2;
        Tables().m_BUF[row].m_iCurLevel = 0;
    }
    UserData::LoadBufLevelStateString("0,9");
    // Row 0 is listed with 0 and is raised to its default of 2, row 1 keeps its higher 9, and row
    // 2 stays at 0 because the list does not reach it.
    EXPECT_THAT(UserData::CreateBufLevelState(), StartsWith("2,9,0,"));
    // Defaults reach listed rows only, so the list of a new account has to be at least as long as
    // the table.
    EXPECT_LE(size_t(Tables().m_BUF.size()), NewAccountBuffLevels);
}

TEST_F(PlayerState, ASaveNeverHoldsARowThatTheLoginWouldRefuse)
{
    UserData::LoadSelectedState("99999,-4,0,3");
    // Values out of range are brought to the nearest limit while the text is written: 99999
    // becomes 25000, -4 becomes 0, and the 3 in the fourth place becomes 2.
    EXPECT_THAT(UserData::CreateSelectedState(), StartsWith("25000,0,0,2,"));
    // It is logged, so that every scenario fails whose play leads to such a value.
    EXPECT_THROW(driver.Step(), std::exception);
}

TEST_F(PlayerState, GainsAndSpendsKeepTheTotals)
{
    User().AddInvenItem(Inv::Gold, 100, false);
    User().AddInvenItem(Inv::Gold, -130);
    EXPECT_EQ(InvCount(Inv::Gold), 0);
    // The count stops at zero, but the totals keep the full amounts: 100 gained and 130 spent give
    // a sum of -30.
    EXPECT_EQ(std::tuple(User().m_InvenGoldSum, User().m_GetGold, User().m_UseGold), std::tuple(-30, 100, -130));

    // The named source holds for one gain. Spending 5 does not use it up, the 20 are booked under
    // mail, and the 3 that follow fall back to the other sources.
    User().m_GetRubyMethod = Sel::RubyFromMail;
    User().AddInvenItem(Inv::Ruby, -5);
    User().AddInvenItem(Inv::Ruby, 20, false);
    User().AddInvenItem(Inv::Ruby, 3, false);
    EXPECT_EQ(std::tuple(SelValue(Sel::RubyFromMail), SelValue(Sel::RubyFromOther), User().m_UseRuby),
              std::tuple(20, 3, -5));

    User().AddInvenItem(Inv::TapCharge, 150, false);
    EXPECT_EQ(InvCount(Inv::TapCharge), 99);
    // The count is capped at 99, while the sum still records all 150.
    EXPECT_EQ(User().m_InvenOtherSum, 150);

    // The count is a BigInt and grows past 64 bits, to the 23 from before plus the new amount. The
    // two totals are plain integers and stop at their largest value instead of wrapping round.
    User().AddInvenItem(Inv::Ruby, INT64_MAX, false);
    EXPECT_EQ(InvCount(Inv::Ruby), BigInt(INT64_MAX) + 23);
    EXPECT_EQ(User().m_GetRuby, INT64_MAX);
    EXPECT_EQ(SelValue(Sel::RubyFromOther), INT_MAX);
}

TEST_F(PlayerState, ExperienceAboveTheNeedLevelsUpAHundredTimesAtMost)
{
    for (StageTable& stage : Tables().m_SST)
        stage.m_NeedLevelUpExp = 10;
    // With 10 experience nothing happens, as the need of 10 must be exceeded. With 30, one level
    // takes 10 and leaves 20, which does not exceed the 20 that row 1 asks for next.
    Tables().m_SST[1].m_NeedLevelUpExp = 20;
    SelValue(Sel::PlayerLevel) = 7;
    User().AddInvenItem(Inv::Exp, 10, false);
    EXPECT_EQ(SelValue(Sel::PlayerLevel), 7);
    User().AddInvenItem(Inv::Exp, 20, false);
    EXPECT_EQ(SelValue(Sel::PlayerLevel), 8);

    SelValue(Sel::PlayerLevel) = 1'000'000;
    // The 20 left over and the new 2500 make 2520. A hundred levels at 10 each take 1000, and the
    // other 1520 stay, although they would pay for more levels.
    User().AddInvenItem(Inv::Exp, 2500, false);
    EXPECT_EQ(SelValue(Sel::PlayerLevel), 1'000'100);
    EXPECT_EQ(InvCount(Inv::Exp), 1520);
    EXPECT_EQ(InvCount(Inv::LevelPoint), 101);
}

TEST_F(PlayerState, NewEquipmentComesOnePieceForEachUnitGained)
{
    const auto kind = std::ranges::find(Tables().m_INV, Inv::TypeNewEquip, &InvenTable::m_iType);
    ASSERT_NE(kind, Tables().m_INV.end());
    // A change of 0 makes no piece, 3 makes three, and -1 takes none away.
    for (const int change : {0, 3, -1})
        User().AddInvenItem(kind->m_Index, change, false);
    EXPECT_EQ(Main::m_NewEquipManager->m_NewEquipInven.size(), 3u);
}

TEST_F(PlayerState, TheSnapshotCarriesTheChosenDecksAndNoGodMode)
{
    Run("signin");
    SelValue(Sel::Job) = 2;
    SelValue(Sel::WornRightWeapon) = 81;
    SelValue(Sel::FloatSwordPreset) = 1;
    // A deck of swords has five slots, so this is the last slot of preset 1. Skill decks have
    // three slots, which makes the other one the middle slot of preset 2.
    SelValue(Sel::FloatSwordDeck + 5 + 4) = 3;
    SelValue(Sel::SkillHeroPreset) = 2;
    SelValue(Sel::SkillHeroDeck + 6 + 1) = 4;
    SelValue(Tables().m_SYST[4].m_GradeSelIndex) = 5;
    const std::string snapshot = UserData::CreateBattleInfo();
    const Record values(snapshot, ',');
    ASSERT_EQ(values.Size(), 37u);
    EXPECT_EQ((std::array{values.Int(10), values.Int(13), values.Int(21), values.Int(26), values.Int(32)}),
              (std::array{2, 81, 3, 4, 5}));
    EXPECT_EQ(UserData::CreateRankingCostumeString(), "2,0,0,81,0,0,0,0,3");

    FriendData other;
    ASSERT_TRUE(UserData::LoadBattleInfo(other, snapshot));
    // The snapshot leaves timed buffs out, so the player's own attack has to be measured without
    // them before the two can be compared.
    Main::m_MyStat->MeasureWithoutTimedBuffs([&] { EXPECT_EQ(other.m_CurATK, Main::m_MyStat->m_CurATK); });
    EXPECT_EQ(Appearance::Of(other).Write(), "2,0,0,81,0,0,0,0,3");

    Main::m_MyStat->SetActiveBuff(BuffWindow::GodMode);
    EXPECT_EQ(UserData::CreateBattleInfo(), snapshot);
}

TEST_F(PlayerState, AnotherPlayersUnsoundTextsAreRefused)
{
    const auto snapshot = [](size_t size, size_t at, const char* value) {
        std::vector<std::string> values(size, "1");
        values[at] = value;
        return Join(values, ',');
    };
    FriendData other;
    // Lists of 31 and of 37 values are accepted, and lengths below or between are not. The single
    // faults cover infinity, a negative number, one too large for a float, and indexes outside
    // their tables.
    for (const std::string& bad :
         {std::string(), snapshot(30, 0, "1"), snapshot(34, 0, "1"), snapshot(37, 1, "inf"), snapshot(37, 2, "-1"),
          snapshot(37, 6, "1e39"), snapshot(37, 10, "99"), snapshot(37, 21, "-1"), snapshot(37, 36, "999")})
        EXPECT_FALSE(UserData::LoadBattleInfo(other, bad)) << bad;
    // Every bad list began with a sound value, so a zero here shows that nothing is stored until
    // the whole list has passed.
    EXPECT_EQ(other.m_CurATK, 0);
    EXPECT_TRUE(UserData::LoadBattleInfo(other, snapshot(31, 0, "2.5")));
    EXPECT_EQ(other.m_CurATK, 2.5);
    // The short list ends before the skill grades, which then stay at zero even though every other
    // value but the first is 1.
    EXPECT_EQ(other.m_iSkillYongSaGrade[0], 0);

    for (const char* bad : {"", "0,0,0,0,0,0,0,0", "99,0,0,0,0,0,0,0,0", "0,0,0,999,0,0,0,0,0", "0,0,0,0,0,0,0,0,x"})
        EXPECT_FALSE(Appearance::Read(bad)) << bad;
}

TEST_F(PlayerState, TheModelWearsItsAppearanceAndReplacesTheOneBefore)
{
    Node& root = Scene::Root().CreateChild();
    CharModelBuilder::Build(root, Appearance::Read("1,0,0,0,1,1,1,1,1").value());
    Figure* body = CharModelBuilder::Build(root, Appearance::Read("1,3,31,0,2,0,0,0,0").value());
    // An unknown job yields no model and must leave the one built before it in place.
    EXPECT_EQ(CharModelBuilder::Build(root, Appearance{.job = 99}), nullptr);
    Run("wait 0.1");
    ASSERT_EQ(root.Children().size(), 1u);
    EXPECT_EQ(body->figure, Tables().m_COS[3].m_ModelFileName);
    EXPECT_TRUE(body->unscaled);

    // The weapon costume hangs below the weapon's own node, whose figure is switched off, so that
    // only the costume is drawn.
    Node& hand = *body->Mount("lweapon")->Children().at(0);
    EXPECT_FALSE(hand.Get<Figure>()->Enabled());
    EXPECT_EQ(hand.Children().back()->Get<Figure>()->figure, Tables().m_COS[31].m_ModelFileName);
    EXPECT_EQ(hand.GetInChildren<Effect>()->effect, Format("SwordEffect{0}", Tables().m_COS[31].m_iEffectIndex));
    EXPECT_EQ(body->Mount("rweapon")->GetInChildren<Effect>(), nullptr);
    // The first sword of the list goes to the mount weapon5, and the empty slots leave their
    // mounts bare.
    EXPECT_EQ(body->Mount("weapon5")->GetInChildren<Figure>()->figure, Tables().m_FST[2].m_ModelFileName);
    EXPECT_TRUE(body->Mount("weapon1")->Children().empty());

    // The same weapon and sword as before, but this build shows neither the glow nor the floating
    // sword, and the body takes the job's plain model and normal scaling.
    body = CharModelBuilder::Build(root, Appearance::Read("1,0,31,0,2,0,0,0,0").value(),
                                   {CharModelBuilder::Mode::Battle, false, false});
    EXPECT_EQ(body->figure, Tables().m_JOB[1].m_JobModelingFileName);
    EXPECT_FALSE(body->unscaled);
    EXPECT_EQ(body->GetNode().GetInChildren<Effect>(), nullptr);
    EXPECT_TRUE(body->Mount("weapon5")->Children().empty());

    EXPECT_NE(CharModelBuilder::BuildCostume(root, 31)->GetNode().GetInChildren<Effect>(), nullptr);
}
