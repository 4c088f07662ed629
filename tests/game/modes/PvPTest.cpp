#include "engine/animation/Figure.h"
#include "game/modes/dungeons/DungeonEnterWindow.h"
#include "game/modes/pvp/PvPDummyChar.h"
#include "game/modes/pvp/PvPEndWindows.h"
#include "game/modes/pvp/PvPManager.h"
#include "game/net/PHPServerLayer.h"
#include "game/skills/procs/PvPSkillSlot.h"
#include "platform/Files.h"
#include "support/ArenaTest.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <gmock/gmock.h>

namespace
{
using testing::ElementsAre;

// Two teams of fixed figures, set up without the server. The main characters stand at x -460 and 460.
class PvPFight : public ArenaTest
{
protected:
    static PvPManager& Match() { return *Main::m_PvPManager; }
    static PvPDummyChar& Fighter(int entry) { return *Match().m_PvPCharList.at(size_t(entry)); }
    static PvPDummyChar& Mine() { return Fighter(6); }
    static PvPDummyChar& Theirs() { return Fighter(13); }

    // A main character with no heroes and weapons without skills.
    static FriendData Team(double attack, double health, double regen = 0)
    {
        FriendData team;
        team.m_CurATK_PvP = attack;
        team.m_MaxHP_PvP = health;
        team.m_HPRecSec_PvP = regen;
        team.m_AttackSpeed = 6500;
        team.m_CurMoveSpeed = 6500;
        team.m_CriPer = -1;
        team.m_CriDam = 200;
        return team;
    }

    void Fight(const FriendData& mine, const FriendData& theirs, StageType type = StageType::PvP)
    {
        SelValue(Sel::PlayerLevel) = 50;
        Main::m_DungeonEnterWindow->m_pDGT = &Tables().m_DGT[Dgt::PvP];
        Match().m_MyPvPData = mine;
        Match().m_EnemyPvPData = theirs;
        Stage().LoadStage(type);
        Run("until state SPAWN_PVPCHAR");
        // The fight starts with the next frame.
        while (Stage().m_StageState != STAGESTATE::PLAYING)
            Scene::Step();
    }

    // Frames until the fighter's health changes, at most `limit`.
    static int FramesUntilHurt(const PvPDummyChar& fighter, int limit)
    {
        const double before = fighter.m_CurHP;
        for (int frame = 1; frame <= limit; ++frame)
        {
            Scene::Step();
            if (fighter.m_CurHP != before)
                return frame;
        }
        return -1;
    }
};

TEST_F(PvPFight, TheMainCharactersWalkEngageAndStrikeOnTheClipsHit)
{
    Fight(Team(100, 10000), Team(30, 10000));
    for (int entry = 0; entry < 14; ++entry)
        EXPECT_EQ(Fighter(entry).isDie(), entry % 7 != 6) << "an empty hero slot is out: " << entry;
    EXPECT_EQ(Mine().m_CurMoveSpeed, 48);
    EXPECT_EQ(Mine().m_AttackSpeed, 2);

    // Each walks 48 a frame straight at the other, and stops once within its range of 500.
    const auto gap = [] { return Theirs().GetNode().position.x - Mine().GetNode().position.x; };
    EXPECT_GT(gap(), 600);
    while (gap() > 500)
    {
        const float before = gap();
        Scene::Step();
        // In the last step the second to move may already stand within its range.
        EXPECT_TRUE(gap() == before - 96 || (gap() == before - 48 && gap() <= 500)) << before;
    }
    const float engaged = gap();
    Scene::Step();
    EXPECT_EQ(gap(), engaged);
    EXPECT_EQ(Mine().GetNode().position.y, 80) << "the walk is straight";
    EXPECT_EQ(Mine().m_CurTarget.Get(), &Theirs());
    EXPECT_EQ(Mine().m_AttackDistance, 550) << "an engaged fighter holds on until range + 50";

    // The first blow lands on the clip's hit event, not when the attack starts.
    EXPECT_EQ(Mine().m_LastAniName.substr(0, 6), "attack");
    const int untilHit = FramesUntilHurt(Theirs(), 30);
    EXPECT_GT(untilHit, 3);
    EXPECT_LT(untilHit, 15);
    EXPECT_EQ(Theirs().m_CurHP, 10000 - 100);
    EXPECT_EQ(Mine().m_fNormalDamage, 100);
    EXPECT_EQ(Mine().m_fSkillDamage, 0);
    // The timer reloads with 2 and runs at twice the clock: one blow a second.
    EXPECT_NEAR(FramesUntilHurt(Theirs(), 40), 30, 1);
    EXPECT_EQ(Theirs().m_CurHP, 10000 - 200);
    EXPECT_EQ(Theirs().m_fNormalDamage, 10000 - Mine().m_CurHP) << "what one takes the other has dealt";
}

TEST_F(PvPFight, HealthFollowsTheLocalLevelAndComesBackEverySecond)
{
    Fight(Team(0, 4000, 7), Team(500, 2000));
    EXPECT_EQ(Mine().m_MaxHP, 4000);
    EXPECT_EQ(Theirs().m_MaxHP, 2000);
    FramesUntilHurt(Mine(), 60);
    const double hurt = Mine().m_CurHP;
    EXPECT_EQ(hurt, 3500);
    // The countdown of a second started with the match, so the first regeneration comes within 30 frames.
    double healed = hurt;
    for (int frame = 0; frame < 30 && healed == hurt; ++frame)
    {
        Scene::Step();
        healed = Mine().m_CurHP;
    }
    EXPECT_EQ(healed, 3507);

    for (const auto& [level, factor] : {std::pair(100, 2.0), std::pair(25, 0.5), std::pair(0, double(1 / 50.0f))})
    {
        SelValue(Sel::PlayerLevel) = level;
        Mine().SetData(0, 6);
        Theirs().SetData(1, 6);
        EXPECT_DOUBLE_EQ(Mine().m_MaxHP, 4000 * factor) << level;
        EXPECT_DOUBLE_EQ(Theirs().m_MaxHP, 2000 * factor) << level;
    }
    // A record without health still gives a bar that divides.
    Match().m_EnemyPvPData.m_MaxHP_PvP = 0;
    Theirs().SetData(1, 6);
    EXPECT_GT(Theirs().m_MaxHP, 0);
}

TEST_F(PvPFight, TheLastFighterDownOrTheClockDecides)
{
    Fight(Team(5000, 10000), Team(1, 4000));
    Run("until state WinPvP 10\nwait 0.1");
    EXPECT_TRUE(Theirs().isDie());
    EXPECT_EQ(Theirs().m_CurHP, 0) << "a blow larger than the health leaves exactly 0";
    EXPECT_TRUE(Theirs().m_DamageSlot->m_XMark->ActiveSelf());
    EXPECT_EQ(Match().m_isWin, 1);

    Fight(Team(1, 4000), Team(5000, 10000), StageType::RandomPvP);
    Run("until state LoseRandomPvP 10\nwait 0.1");
    EXPECT_EQ(Match().m_isWin, 0);

    // At the time limit only strictly more health left wins.
    for (const auto& [mine, theirs, verdict] :
         {std::tuple(5000.0, 5000.0, STAGESTATE::LoseClassPvP), std::tuple(5001.0, 5000.0, STAGESTATE::WinClassPvP)})
    {
        Fight(Team(0, mine), Team(0, theirs), StageType::ClassPvP);
        Stage().TimeRanOut();
        EXPECT_EQ(Stage().m_StageState, verdict) << mine;
    }
}

TEST_F(PvPFight, ANearerEnemyIsTakenAndTiesGoToTheEarlierFighter)
{
    FriendData theirs = Team(0, 1000);
    theirs.m_iYongSaIndex = {1, 2, 0};
    Fight(Team(0, 1000), theirs);
    Fighter(7).GetNode().position = {0, 80};
    Fighter(8).GetNode().position = {0, 80};
    Fighter(13).GetNode().position = {900, 80};
    EXPECT_EQ(Match().SearchNearTarget(0, Mine().GetNode(), 10000), &Fighter(7));
    EXPECT_EQ(Match().SearchNearTarget(0, Mine().GetNode(), 100), nullptr);
    EXPECT_EQ(Match().SearchNearTarget(1, Fighter(7).GetNode(), 10000), &Mine());
    Fighter(7).Die();
    EXPECT_EQ(Match().SearchNearTarget(0, Mine().GetNode(), 10000), &Fighter(8));
    EXPECT_FALSE(Match().isAllDie(1));
    Fighter(8).Die();
    Theirs().Die();
    EXPECT_TRUE(Match().isAllDie(1)) << "the empty hero slots count as down";
}

// A weapon's proc fires on the hit, passes its roll at most its chance, and hits half a second later.
TEST_F(PvPFight, AWeaponProcFiresOnlyOnTheHitAndStrikesLater)
{
    WeaponTable& weapon = Tables().m_WPT[1];
    weapon.m_iHaveSkill = 1;
    weapon.m_iSkillType = 1;
    weapon.m_SkillDamage = 300;
    FriendData mine = Team(100, 100000);
    mine.m_iHeroWeapon012 = {1, 0, 0};
    Fight(mine, Team(0, 100000));
    SkillSlot_Weapon_PvP& slot = *Match().m_SkillSlot_Weapon_PvP[0];
    EXPECT_EQ(slot.m_PvPDummyChar.Get(), &Mine());
    EXPECT_TRUE(slot.ActiveSelf());
    EXPECT_EQ(Match().m_SkillSlot_Weapon_PvP[1]->m_SkillSprite->sprite, "empty") << "a weapon without a skill";

    // No roll is made while the fighter only walks.
    Random.Seed(0);
    for (int frame = 0; frame < 5; ++frame)
        Scene::Step();
    EXPECT_LE(slot.m_fLeftCoolTime, 0) << "no proc before the first hit";
    ASSERT_EQ(Mine().m_CurTarget.Get(), &Theirs());
    for (const Ref<PvPDummyChar>& fighter : Match().m_PvPCharList)
        fighter->m_AttackSpeed = fighter->m_CurMoveSpeed = 0;

    for (const auto& [roll, fires] : {std::pair(10, true), std::pair(11, false)})
    {
        int seed = 0;
        while (Rng(seed).Range(0, 100) != roll)
            ++seed;
        Random.Seed(seed);
        slot.m_fLeftCoolTime = 0;
        const double dealt = Mine().m_fSkillDamage;
        slot.SkillAttack();
        EXPECT_EQ(slot.m_fLeftCoolTime > 0, fires) << roll;
        for (int frame = 0; frame < 13; ++frame)
            Scene::Step();
        EXPECT_EQ(Mine().m_fSkillDamage, dealt);
        for (int frame = 0; frame < 4; ++frame)
            Scene::Step();
        EXPECT_EQ(Mine().m_fSkillDamage, dealt + (fires ? 300 : 0)) << roll;
    }

    // Without a target, the rules that need one have nothing to strike; the first four need none.
    const auto firesOnZero = [&slot] {
        int seed = 0;
        while (Rng(seed).Range(0, 100) != 0)
            ++seed;
        Random.Seed(seed);
        slot.m_fLeftCoolTime = 0;
        slot.SkillAttack();
        return slot.m_fLeftCoolTime > 0;
    };
    for (const auto& [rule, fires] : {std::pair(0, false), std::pair(1, false), std::pair(2, true)})
    {
        weapon.m_iSkillType = rule;
        slot.SetData(&weapon);
        Mine().m_CurTarget = nullptr;
        EXPECT_EQ(firesOnZero(), fires) << rule;
    }
    EXPECT_EQ(slot.m_SkillAttackMonsterList.size(), 1u) << "the one enemy within 1200";
    // Without an owner it has nobody to strike for.
    slot.m_PvPDummyChar = nullptr;
    EXPECT_FALSE(firesOnZero());
    slot.m_PvPDummyChar = &Mine();
}

// The hero procs by their form: chance, grade factor and the chain's second list.
TEST_F(PvPFight, HeroProcsRollAndStrikeByTheirForm)
{
    FriendData mine = Team(100, 100000), theirs = Team(0, 100000);
    mine.m_iSkillYongSaIndex = {1, 0, 0};
    mine.m_iSuperSkillYongSaIndex = {1, 0, 0};
    mine.m_iYongSaIndex = {1, 0, 0};
    theirs.m_iYongSaIndex = {1, 2, 0};
    Tables().m_SYST[1].m_iSkillType = 1;
    Tables().m_SYST[1].m_SkillDamage = 100;
    Tables().m_SSYST[1].m_iSkillType = 3;
    Tables().m_SSYST[1].m_SkillDamage = 100;
    Tables().m_YST[1].m_iSkillType = 1;
    Tables().m_YST[1].m_SkillDamage = 100;
    Fight(mine, theirs);
    // They stand still and strike only through the procs fired here.
    for (const Ref<PvPDummyChar>& fighter : Match().m_PvPCharList)
        fighter->m_AttackSpeed = fighter->m_CurMoveSpeed = 0;

    // Theirs: stat heroes 100 and 1200 from the owners, the main character 1400 away but within 300 of the second.
    // Every hit pushes its fighter back, so they are put in place again before each proc.
    const auto place = [] {
        Fighter(7).GetNode().position = {0, 80};
        Fighter(8).GetNode().position = {1100, 80};
        Theirs().GetNode().position = {1300, 80};
        for (const int entry : {0, 2, 4})
        {
            Fighter(entry).GetNode().position = {-100, 80};
            Fighter(entry).m_CurTarget = &Fighter(7);
        }
    };
    PvPSkillSlot& skill = *Match().m_SkillSlot_Yongsa_PvP[0];
    PvPSkillSlot& super = *Match().m_SkillSlot_SuperSkillYongsa_PvP[0];
    PvPSkillSlot& stat = *Match().m_SkillSlot_BuffYongsa_PvP[0];
    const struct
    {
        PvPSkillSlot& slot;
        int grade, chance;
        double damage;
    } cases[] = {{skill, 2, 40, 100}, {skill, 3, 40, 200}, {skill, 7, 60, 200},
                 {stat, 0, 40, 100},  {super, 3, 40, 300}, {super, 7, 60, 300}};
    for (const auto& [slot, grade, chance, damage] : cases)
    {
        slot.iYongSaGrade = grade;
        for (const int roll : {chance, chance + 1})
        {
            int seed = 0;
            while (Rng(seed).Range(0, 100) != roll)
                ++seed;
            Random.Seed(seed);
            place();
            slot.m_fLeftCoolTime = 0;
            const double dealt = slot.m_PvPDummyChar->m_fSkillDamage;
            slot.SkillAttack();
            for (int frame = 0; frame < 17; ++frame)
                Scene::Step();
            const double expected = roll == chance ? damage : 0;
            const size_t hit =
                &slot == &super ? slot.m_SkillAttackMonsterList.size() + slot.m_SkillAttackMonsterList2.size() : 1;
            EXPECT_EQ(slot.m_PvPDummyChar->m_fSkillDamage - dealt, roll == chance ? expected * double(hit) : 0)
                << grade << " " << roll;
        }
    }
    // The chain marks the two within 1200 of its owner, and adds the one near the second of them.
    EXPECT_EQ(super.m_SkillAttackMonsterList.size(), 2u);
    ASSERT_EQ(super.m_SkillAttackMonsterList2.size(), 1u);
    EXPECT_EQ(super.m_SkillAttackMonsterList2[0].Get(), &Theirs());
}
}

TEST_F(PvPFight, EveryRivalBringsAFullTeamThatFitsTheTables)
{
    SQLite::Database database((Files::DataFolder() / "tessbrook.db").string());
    SQLite::Statement rival(database, "SELECT battle_info FROM pvp_teams JOIN accounts ON number = account "
                                      "WHERE nickname LIKE '[CPU] %'");
    int count = 0;
    for (; rival.executeStep(); ++count)
    {
        FriendData team;
        ASSERT_TRUE(UserData::LoadBattleInfo(team, rival.getColumn(0).getString())) << rival.getColumn(0);
        const GameTableManager& tables = Tables();
        for (int slot = 0; slot < 2; ++slot)
            for (const std::string* model : {&tables.m_YST[team.m_iYongSaIndex[slot]].m_ModelFileName,
                                             &tables.m_SYST[team.m_iSkillYongSaIndex[slot]].m_ModelFileName,
                                             &tables.m_SSYST[team.m_iSuperSkillYongSaIndex[slot]].m_ModelFileName})
                EXPECT_TRUE(Figure::Exists(*model)) << *model;
        EXPECT_GE(team.m_CriDam, 100) << "a critical outdoes a plain hit";
    }
    EXPECT_EQ(count, 120);
}

TEST_F(PvPFight, TheEndShowsTheServersVerdictAndCountsItsMode)
{
    struct Case
    {
        const char* reply;
        int playsRow, winsRow;
        bool won;
    };
    const Case cases[] = {{"endpvp?1&0`0&", Sel::PvPPlays, -1, false},
                          {"endrandompvp?1&0`1&", Sel::RandomPvPPlays, Sel::RandomPvPWins, true},
                          {"endrandompvp?1&0`0&", Sel::RandomPvPPlays, -1, false},
                          {"endclasspvp?1&0`1&", Sel::ClassPvPPlays, -1, true}};
    for (const Case& end : cases)
    {
        // The local fight said otherwise.
        Match().m_isWin = end.won ? 0 : 1;
        const int plays = SelValue(end.playsRow), wins = SelValue(Sel::RandomPvPWins);
        Main::m_PHPServerLayer->Dispatch(end.reply);
        EXPECT_EQ(SelValue(end.playsRow), plays + 1) << end.reply;
        EXPECT_EQ(SelValue(Sel::RandomPvPWins), wins + (end.winsRow == -1 ? 0 : 1)) << end.reply;
    }
    EXPECT_FALSE(Main::m_PvPEndWindow->m_isWin);
    EXPECT_FALSE(Main::m_RandomPvPEndWindow->m_isWin);
    EXPECT_TRUE(Main::m_ClassPvPEndWindow->m_isWin);

    // A refusal or a reply without its verdict counts nothing.
    const int plays = SelValue(Sel::PvPPlays);
    for (const char* reply : {"endpvp?0&", "endpvp?2&0`1&", "endpvp?1&0&", "endpvp?1&0`x&"})
        Main::m_PHPServerLayer->Dispatch(reply);
    EXPECT_EQ(SelValue(Sel::PvPPlays), plays);
}
