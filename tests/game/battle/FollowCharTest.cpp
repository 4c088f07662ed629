#include "game/battle/FollowChar.h"
#include "game/modes/dungeons/DungeonEnterWindow.h"
#include "game/net/FriendData.h"
#include "game/skills/procs/SkillSlot.h"
#include "game/stage/StageWindow.h"
#include "game/stage/hud/DamageRankingWindow.h"
#include "support/ArenaTest.h"

namespace
{
class FollowCharTest : public ArenaTest
{
protected:
    void SetUp() override
    {
        ArenaTest::SetUp();
        Stage().m_StageType = StageType::Dungeon7;
        Main::m_DungeonEnterWindow->m_pDGT = &Tables().m_DGT[Dgt::Follow];
        Player().DisableChar();
        Player().m_DamageRankingSlot->SetMyData("Me");
    }

    // An ally that strikes every two seconds for 100, walks 32 a frame and never lands a critical.
    static std::shared_ptr<FriendData> Snapshot(const std::string& name, FixedArray<int, 3> weapons = {})
    {
        auto other = std::make_shared<FriendData>();
        other->m_UserName = name;
        other->m_CurATK = 100;
        other->m_MaxHP = 1000;
        other->m_HPRecSec = 10;
        other->m_AttackSpeed = other->m_CurMoveSpeed = 6500;
        other->m_CriPer = -1;
        other->m_CriDam = 150;
        other->m_iHeroWeapon012 = weapons;
        other->m_BattleInfoLoaded = true;
        return other;
    }

    static FollowChar& Ally(int slot = 0) { return *Player().m_FollowChar.at(size_t(slot)); }
    static DamageRankingSlot& Row(int slot = 0) { return *Ally(slot).m_pDamageRankingSlot; }
};

TEST_F(FollowCharTest, ThereIsASlotForEveryMemberOfAClanEachWithItsOwnMeterRow)
{
    ASSERT_GE(Player().m_FollowChar.size(), 15u);
    for (const Ref<FollowChar>& ally : Player().m_FollowChar)
    {
        EXPECT_EQ(ally->m_pDamageRankingSlot->m_SkillSlot_Weapon_FollowDungeon.size(), 3u);
        for (const Ref<FollowChar>& other : Player().m_FollowChar)
            EXPECT_TRUE(ally == other || ally->m_pDamageRankingSlot != other->m_pDamageRankingSlot);
    }
}

TEST_F(FollowCharTest, AnAllyWalksUpStrikesOnItsTimerHealsAndFalls)
{
    const auto snapshot = Snapshot("[CPU] Heron");
    FollowChar& ally = Ally();
    ally.SetData(snapshot);
    // Clear of the player, who stands at the origin.
    const Vec3 start(-1600, -100);
    ally.GetNode().position = start;
    MonsterCharManager& monster = Dummy(start + Vec3(1000, 0), 1e9);
    EXPECT_EQ(ally.m_CurHP, 1000);
    EXPECT_TRUE(Row().ActiveSelf());

    // 32 a frame until it is within 400, then it stands and strikes at once, and again every two seconds.
    Steps(10);
    EXPECT_FLOAT_EQ(ally.GetNode().position.x, start.x + 320);
    EXPECT_EQ(ally.m_LastAniName, "run");
    Steps(9);
    EXPECT_FLOAT_EQ(ally.GetNode().position.x, start.x + 608);
    std::vector<int> blows;
    for (int frame = 0; frame < 60 * 4; ++frame)
    {
        const double hp = monster.m_Stat->m_CurHP;
        Steps(1);
        if (monster.m_Stat->m_CurHP != hp)
            blows.push_back(frame);
    }
    EXPECT_FLOAT_EQ(ally.GetNode().position.x, start.x + 608);
    ASSERT_EQ(blows.size(), 4u);
    for (size_t i = 1; i < blows.size(); ++i)
        EXPECT_EQ(blows[i] - blows[i - 1], 61) << "two seconds, and the frame on which the countdown falls below 0";
    const double dealt = 1e9 - monster.m_Stat->m_CurHP;
    EXPECT_EQ(dealt, 400);
    EXPECT_EQ(Row().m_TotalDamage, dealt);

    // A target that steps back stays in reach up to 450; past that the ally follows it.
    monster.GetNode().position.x += 40;
    Steps(30);
    EXPECT_FLOAT_EQ(ally.GetNode().position.x, start.x + 608);
    monster.GetNode().position.x += 20;
    Steps(1);
    EXPECT_FLOAT_EQ(ally.GetNode().position.x, start.x + 640);

    // Criticals land in full, but the meter counts the base attack.
    ally.m_CurTarget = &monster;
    const double before = monster.m_Stat->m_CurHP, counted = Row().m_TotalDamage;
    const_cast<FriendData&>(*snapshot).m_CriPer = 100;
    ally.AttackEvent();
    EXPECT_EQ(before - monster.m_Stat->m_CurHP, 150);
    EXPECT_EQ(Row().m_TotalDamage - counted, 100);

    // It heals its rate once a second, up to its maximum.
    ally.m_CurHP = 500;
    Steps(30);
    EXPECT_EQ(ally.m_CurHP, 510);
    ally.m_CurHP = 995;
    Steps(30);
    EXPECT_EQ(ally.m_CurHP, 1000);

    // It falls; the stage goes on while the player stands, and ends once both are down.
    ally.AddDamage(999);
    EXPECT_EQ(ally.m_CurHP, 1);
    ally.AddDamage(5);
    EXPECT_TRUE(ally.m_isDie);
    EXPECT_FALSE(ally.IsLive());
    EXPECT_EQ(ally.m_LastAniName, "die");
    EXPECT_FALSE(ally.m_HPBar->ActiveSelf());
    EXPECT_TRUE(Stage().IsPlaying());
    const double hp = monster.m_Stat->m_CurHP;
    Steps(90);
    EXPECT_EQ(monster.m_Stat->m_CurHP, hp) << "the fallen do not strike";
    EXPECT_EQ(ally.m_CurHP, 0) << "nor heal";
    Player().AddDamage(1e300, false, nullptr, 0);
    EXPECT_EQ(Stage().m_StageState, STAGESTATE::TIMEOVER_DUNGEON7);
}

TEST_F(FollowCharTest, TheThreeWeaponsOfAnAllyFireThroughItsMeterRow)
{
    // One target, four targets, one target: 400, 280 and 550 per cent of the attack.
    FollowChar& ally = Ally(3);
    ally.SetData(Snapshot("Juniper", {{4, 6, 8}}));
    MonsterCharManager& monster = Dummy(ally.GetNode().position + Vec3(300, 0), 1e9);
    ally.m_CurTarget = &monster;

    const auto& procs = Row(3).m_SkillSlot_Weapon_FollowDungeon;
    const auto fired = [&] {
        return std::all_of(procs.begin(), procs.end(), [](const auto& proc) { return proc->m_fLeftCoolTime > 0; });
    };
    const double mana = Stat().m_CurMP;
    int blows = 0;
    for (; blows < 1000 && !fired(); ++blows)
        ally.AttackEvent();
    ASSERT_TRUE(fired());
    // Its own swings would add to the count.
    ally.m_LeftAttackInterval = 1e9f;
    Steps(17);
    // The shares are single-precision, as the table's per cent is turned into a factor.
    EXPECT_NEAR(Row(3).m_TotalDamage, blows * 100 + 400 + 280 + 550, 0.01);
    EXPECT_NEAR(1e9 - monster.m_Stat->m_CurHP, Row(3).m_TotalDamage, 0.01);
    EXPECT_EQ(Stat().m_CurMP, mana) << "an ally's weapons cost the player no MP";
    EXPECT_EQ(Player().m_DamageRankingSlot->m_TotalDamage, 0);

    // In the territory war the allies deal nothing and their rows stay.
    Stage().m_StageType = StageType::AzitBattle;
    const double total = Row(3).m_TotalDamage;
    for (const auto& proc : procs)
        proc->m_fLeftCoolTime = 0;
    for (int i = 0; i < 200; ++i)
        ally.AttackEvent();
    Steps(17);
    EXPECT_EQ(Row(3).m_TotalDamage, total);
    EXPECT_NEAR(1e9 - monster.m_Stat->m_CurHP, total, 0.01);

    // There an ally starts from what it did in the clan's registered war, and from nothing after another war.
    Main::m_UserData->m_MyClanData.m_CurRegAzitBattleUniqueIndex = 12;
    for (const auto& [war, start] : {std::pair{12, 5e6}, {11, 0.}})
    {
        const auto veteran = Snapshot("Veteran");
        veteran->m_LastEnterAzitBattleUniqueIndex = war;
        veteran->m_AzitBattleMaxAttackPoint = 5e6;
        veteran->m_CurATK_PvP = 7;
        Ally(4).SetData(veteran);
        EXPECT_EQ(Row(4).m_TotalDamage, start) << war;
        EXPECT_EQ(Ally(4).m_CurATK, 7) << "the war takes the PvP figures";
    }
}

TEST_F(FollowCharTest, TheMeterRanksTheRowsOfThisBattleAndSharesTies)
{
    // A row kept from an earlier, larger battle does not rank.
    Ally(5).SetData(Snapshot("Gone"));
    Row(5).AddDamage(1e6);
    Ally(5).Disable();
    const auto a = Snapshot("A"), b = Snapshot("B"), c = Snapshot("C");
    Ally(0).SetData(a);
    Ally(1).SetData(b);
    Ally(2).SetData(c);
    DamageRankingSlot& mine = *Player().m_DamageRankingSlot;

    const struct
    {
        double me, a, b, c;
        std::array<int, 4> ranks;
    } cases[] = {{0, 0, 0, 0, {1, 1, 1, 1}},
                 {10, 50, 50, 20, {4, 1, 1, 3}},
                 {90, 50, 50, 20, {1, 2, 2, 4}},
                 {20, 50, 10, 20, {2, 1, 4, 2}}};
    for (const auto& c : cases)
    {
        mine.m_TotalDamage = c.me;
        Row(0).m_TotalDamage = c.a;
        Row(1).m_TotalDamage = c.b;
        Row(2).m_TotalDamage = c.c;
        Main::m_StageWindow->m_DamageRankingWindow->UpdateList();
        EXPECT_EQ((std::array{mine.Rank(), Row(0).Rank(), Row(1).Rank(), Row(2).Rank()}), c.ranks) << c.me;
        EXPECT_EQ(Row(0).m_RankingLabel->Text(), std::to_string(c.ranks[1]));
    }
    EXPECT_EQ(Row(0).m_DamageLabel->Text(), CommonFuctions::GetMoneyString(50));

    // Open, the meter ranks every row again once a second.
    DamageRankingWindow& meter = *Main::m_StageWindow->m_DamageRankingWindow;
    FriendList party{a, b, c};
    meter.OpenWindow(party);
    Steps(31);
    Row(2).m_TotalDamage = 1000;
    Steps(31);
    EXPECT_EQ(Row(0).m_RankingLabel->Text(), "2");
    EXPECT_EQ(mine.m_RankingLabel->Text(), "3");
}

TEST_F(FollowCharTest, OnlyEnabledLivingAlliesAreTargetsAndTheLastFallEndsTheDungeon)
{
    FollowChar& ally = Ally();
    ally.SetData(Snapshot("Pike"));
    ally.GetNode().position = {900, 0};
    MonsterCharManager& monster = Dummy({1000, 0});
    ally.Disable();
    EXPECT_EQ(monster.GetEnemyPos(), Vec3());

    ally.SetData(Snapshot("Pike"));
    ally.GetNode().position = {900, 0};
    ally.m_CurHP = 1;
    EXPECT_EQ(monster.GetEnemyPos(), ally.GetNode().position);
    Player().AddDamage(1e300, false, nullptr, 0);
    EXPECT_TRUE(Stage().IsPlaying());

    monster.m_AttackRange = 100;
    monster.DelayAttack();
    EXPECT_EQ(Stage().m_StageState, STAGESTATE::TIMEOVER_DUNGEON7);
}
}
