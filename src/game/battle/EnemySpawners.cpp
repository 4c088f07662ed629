// The spawners: each kind of stage describes its groups of monsters, and one routine puts them on the field.

#include "game/battle/EnemyManager.h"

#include "engine/physics/Physics.h"
#include "game/battle/MonsterCharManager.h"
#include "game/battle/MyCharManager.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/stage/StageManager.h"
#include "game/stage/StageWindow.h"
#include "game/stage/map/BattleMapManager.h"

#include "engine/draw/Camera.h"

#include <algorithm>

// Monsters of one kind that are spawned together.
struct MonsterGroup
{
    // A group of MON row -1 is left out.
    int count = 1, monIndex = -1;
    double atk = 0, hp = 0;
    // The SST row that pays for a kill.
    int rewardRow = 0;
    // A rank of MonsterCharManager, which SearchBossTarget looks for.
    int isBoss = 0;
    float speed = 3, mass = 0, radius = 90;
    // These become the monster's m_AttackRange and m_AutoDetectEnemyRange.
    float range = 300, detection = 0;
    // The place of the group's n-th monster.
    std::function<Vec3(int n)> place;
    // The model is scaled by scale * (MON scale + scaleBonus).
    float scale = 1, scaleBonus = 0;
    bool growsIn = false, active = false;
    // A monster of the ranged kind sees and reaches everything.
    bool mayBeRanged = false;
};

namespace
{
// Each wave lies this much further to the right: wave 2 is shifted by 12000.
constexpr float WaveDistance = 6000;
constexpr int WaveSize = 20;
constexpr int FirstRankingBoss = 42;
// The stage whose monsters fill the modes that have none of their own.
constexpr int PlainStage = 1;

// Takes 64 bits so that callers can multiply a step by its rows without overflow before the clamp.
// A row of -5 becomes 0, and one past the end becomes the last stage.
int StageRow(int64_t row)
{
    return int(std::clamp<int64_t>(row, 0, Sst::LastStage));
}

// The SST row names its area by index, so several stages can share one.
const StageNameTable& Area(int stageRow)
{
    return Tables().m_SNT[Tables().m_SST[stageRow].m_SNTIndex];
}

double Atk(int stageRow)
{
    return Tables().m_SST[stageRow].m_NMonATK;
}

double HP(int stageRow)
{
    return Tables().m_SST[stageRow].m_NMonHP;
}

// Monsters grow by 6 % in a thousand stages.
float Growth(int stage)
{
    // Stage 1000 gives 1 + 0.1 * 0.6 = 1.06, and stage 10000 gives 1.6.
    return 1 + float(stage) / 10000 * 0.6f;
}

// A whole number from `min` up to, and without, `max`.
float Roll(int min, int max)
{
    return float(Random.Range(min, max));
}

// Anywhere in a box, without its upper edges.
auto Within(int minX, int maxX, int minY, int maxY)
{
    // The bounds are copied into the function and rolled at each call, so monsters of one group
    // spread out. Within(2000, 2001, 77, 87) pins x to 2000 and leaves y between 77 and 86.
    return [=](int) { return Vec3{Roll(minX, maxX), Roll(minY, maxY)}; };
}

auto At(float x, float y)
{
    return [=](int) { return Vec3{x, y}; };
}

// Read inside the place functions, so it is the camera's position at the moment of spawning that
// counts.
float CameraX()
{
    return Main::m_BattleMapManager->m_BattleCamera->GetNode().position.x;
}

void CentrePlayer()
{
    // The dungeons that call this spread their monsters to both sides of x = 0, so the player has
    // to stand in the middle.
    Main::m_MyCharManager->GetNode().position = {0, 100, 0};
}

// The area's monster of a stage row, with that row's strength and reward.
MonsterGroup OfStage(int stageRow, int count, std::function<Vec3(int)> place)
{
    // Whatever is not named here keeps the defaults of MonsterGroup, such as speed 3 and attack
    // range 300. The other builders start from this and change single fields.
    return {.count = count,
            .monIndex = Area(stageRow).m_iMonIndex,
            .atk = Atk(stageRow),
            .hp = HP(stageRow),
            .rewardRow = stageRow,
            .place = std::move(place)};
}

int DungeonStage(const DungeonTable& dungeon)
{
    return SelValue(dungeon.m_CurStage_Sel);
}

int DungeonStageRow(const DungeonTable& dungeon)
{
    // Widened before the multiplication, so a high dungeon stage ends on the last row instead of
    // overflowing.
    return StageRow(int64_t(DungeonStage(dungeon)) * Sst::RowsPerDungeonStep);
}

MonsterGroup OfDungeon(const DungeonTable& dungeon, int count, std::function<Vec3(int)> place)
{
    MonsterGroup group = OfStage(DungeonStageRow(dungeon), count, std::move(place));
    // The size follows the dungeon's own stage, not the SST row derived from it.
    group.scale = Growth(DungeonStage(dungeon));
    return group;
}

// Weak monsters that come for the player from anywhere on the field.
MonsterGroup Swarm(const DungeonTable& dungeon, std::function<Vec3(int)> place)
{
    MonsterGroup group = OfDungeon(dungeon, 24, std::move(place));
    group.atk *= 0.2f;
    group.detection = 9000;
    group.growsIn = group.mayBeRanged = true;
    return group;
}

// The dungeon's own monster, far stronger than those of its stage row.
MonsterGroup Guardians(const DungeonTable& dungeon, int count, double hpFactor, float range,
                       std::function<Vec3(int)> place)
{
    MonsterGroup group = OfDungeon(dungeon, count, std::move(place));
    group.monIndex = dungeon.m_MonIndex;
    group.atk *= 10;
    group.hp *= hpFactor;
    // One value for both, so a guardian notices the player no sooner than it can reach him.
    group.range = group.detection = range;
    return group;
}

// Fast monsters that charge at once, from all over the field.
MonsterGroup Raiders(int stageRow, int monIndex, int count)
{
    MonsterGroup group = OfStage(stageRow, count, Within(-2800, 2800, -100, 100));
    group.monIndex = monIndex;
    group.speed = 12;
    group.range = 600;
    group.detection = 500;
    // They are placed up to 2800 from the middle but notice only within 500, so they have to start
    // out active.
    group.active = true;
    return group;
}

MonsterGroup RaidLeaders(int stageRow, int monIndex, int count)
{
    // Leaders keep the raiders' speed, ranges and attack. They differ by 200 times the health, a
    // narrower box and a larger model.
    MonsterGroup group = Raiders(stageRow, monIndex, count);
    group.hp *= 200;
    group.place = Within(-700, 700, -100, 100);
    group.scale = 1.2f;
    return group;
}

// One giant that waits to the right of the player.
MonsterGroup Giant(int monIndex, double atk, double hp, int rewardRow, float scale)
{
    // The count stays at its default of 1, and the strength is passed in because the callers draw
    // it from different tables.
    return {.monIndex = monIndex,
            .atk = atk,
            .hp = hp,
            .rewardRow = rewardRow,
            .range = 1000,
            .detection = 500,
            .place = Within(2000, 2001, 77, 87),
            .scale = scale};
}

MonsterGroup StageBoss(int stageRow, std::function<Vec3(int)> place)
{
    MonsterGroup group = OfStage(stageRow, 1, std::move(place));
    group.hp *= 200;
    group.isBoss = MonsterCharManager::StageBoss;
    group.mass = 100;
    group.radius = 40;
    group.active = true;
    return group;
}

// A throng of small, quick monsters.
MonsterGroup Throng(int count, bool active, std::function<Vec3(int)> place)
{
    // Strength, reward and monster kind come from the plain stage, whatever stage the player has
    // reached.
    MonsterGroup group = OfStage(PlainStage, count, std::move(place));
    group.speed = 6;
    group.radius = 30;
    group.detection = 2000;
    group.active = active;
    return group;
}

// Puts the values of a group on one monster, where `n` is its number within the group. The slot
// may have served another monster before, so the fields are written even where the group keeps its
// defaults. The scale and the ranged kind are read from the monster after Spawn_Monster has
// received its MON row, so that call has to come first.
void Tune(MonsterCharManager& monster, const MonsterGroup& group, int n)
{
    monster.m_MobRewardStageIndex = group.rewardRow;
    monster.m_isBoss = group.isBoss;
    monster.Spawn_Monster(group.monIndex, group.atk, group.hp);
    monster.m_MoveSpeed = group.speed;
    monster.m_CircleCollider2D->mass = group.mass;
    monster.m_CircleCollider2D->radius = group.radius;
    monster.m_AttackRange = group.range;
    monster.m_AutoDetectEnemyRange = group.detection;
    monster.m_Activate = group.active;
    monster.GetNode().position = group.place(n);
    // With a group scale of 1.06, a MON scale of 1 and a bonus of 2.5, the model is scaled by 1.06
    // * 3.5 = 3.71.
    monster.SetModelScale(group.scale * (monster.m_pMon->m_fScale + group.scaleBonus));
    if (group.mayBeRanged && monster.m_ArmyType == MonsterCharManager::Ranged)
    {
        monster.m_AttackRange = monster.m_AutoDetectEnemyRange = 99999;
        // They can all reach the player at once, so random first waits keep them from firing
        // together.
        monster.m_Stat->m_LeftAttackInterval = Random.Range(0.f, 2.f);
    }
    if (group.growsIn)
    {
        // This is the scale of the node, apart from the one given to SetModelScale, so growing to
        // 1 ends at the model's intended size.
        monster.GetNode().scale = {};
        Tween::Scale(monster.GetNode(), {1, 1, 1}, 0.25f);
    }
}
}

// Puts the groups on the field in the order given and starts the monster counts afresh. Groups of
// 10 and 2 set both counts to 12; if the second has MON row -1, both are 10. Monsters still
// standing from an earlier spawn are not removed here and not counted.
void EnemyManager::Spawn(std::initializer_list<MonsterGroup> groups)
{
    m_MaxMonCnt = 0;
    for (const MonsterGroup& group : groups)
        for (int n = 0; group.monIndex != -1 && n < group.count; ++n)
        {
            MonsterCharManager& monster = GetEmptyEnemyChar();
            monster.GetNode().name = std::to_string(iMonsterIndex++);
            Tune(monster, group, n);
            m_MaxMonCnt += 1;
        }
    m_CurMonCnt = m_MaxMonCnt;
    Main::m_StageWindow->UpdateLeftMonsterCntLabel();
}

// Goes round the spawn points and starts over after the last. With three points the calls give 0,
// 1, 2, 0; a call with `fix` 1 gives point 1, and the next gives point 2. An index outside the
// list, or an empty list, makes at() throw.
Vec3 EnemyManager::GetNextMonSpawnPos(int fix)
{
    const auto& points = Main::m_StageManager->m_MonSpwanPos;
    if (fix != -1)
        m_LastMonSpawnPosListIndex = fix;
    else if (++m_LastMonSpawnPosListIndex >= int(points.size()))
        m_LastMonSpawnPosListIndex = 0;
    return points.at(m_LastMonSpawnPosListIndex)->position;
}

void EnemyManager::CreateNormalMonster(bool warmActivate)
{
    const int stage = SelValue(Sel::CurrentStage);
    // Each monster of the wave takes the next spawn point, so with five points each point receives
    // four of the twenty. The rolls keep those from standing on top of each other, and the round
    // carries on into the next wave.
    MonsterGroup wave = OfStage(stage, WaveSize, [this](int) {
        const Vec3 point = GetNextMonSpawnPos();
        return Vec3{point.x + Roll(-200, 200) + float(Main::m_StageManager->m_CurWave) * WaveDistance,
                    point.y + Roll(-100, 100)};
    });
    wave.detection = 900;
    wave.scale = Growth(stage);
    wave.growsIn = wave.mayBeRanged = true;
    wave.active = warmActivate;
    Spawn({wave});
}

void EnemyManager::CreateNormalBossMonster()
{
    const int stage = SelValue(Sel::CurrentStage);
    MonsterGroup boss = StageBoss(stage, At(1700, 200));
    boss.range = 30000;
    boss.scale = Growth(stage);
    boss.scaleBonus = 2.5f;
    Spawn({boss});
}

void EnemyManager::CreateSpecialBossMonster()
{
    // Its level counts as a stage row.
    const SpecialBossTable* special = Main::m_StageManager->m_CurSBT;
    // Without a special boss the plain stage supplies both the strength and the area's monster.
    // With one, the stage row sets only strength and reward, and the kind is replaced below.
    MonsterGroup boss = StageBoss(special ? StageRow(special->m_CurClearLevel) : PlainStage, At(188, -2));
    if (special)
        boss.monIndex = special->m_SpawnBossIndex;
    Spawn({boss});
}

void EnemyManager::CreateRankingBossMonster()
{
    // Seven bosses take turns by week: week 9 leaves 2 and picks MON row 44, and week 14 is back
    // at row 42.
    Spawn({Giant(Main::m_UserData->m_iWeek % 7 + FirstRankingBoss, 100, 100, 0, 1)});
}

void EnemyManager::CreateRubyDungeonMonster(bool warmActivate)
{
    // They surround the middle and leave it free.
    const auto aside = [] {
        // The offset is pushed outwards in its own direction: a roll of 50 becomes 350, and one of
        // -200 becomes -500.
        const float offset = Roll(-200, 200);
        return offset == 0 ? 0 : offset + std::copysign(300.f, offset);
    };
    // Capturing `aside` by reference holds because Spawn calls the place function before it
    // returns.
    Spawn({Throng(30, warmActivate, [&](int) { return Vec3{aside(), aside()}; })});
}

void EnemyManager::CreateRuby(bool warmActivate)
{
    MonsterGroup heap = Throng(20, warmActivate, At(100, 100));
    heap.speed = heap.range = heap.detection = 0;
    Spawn({heap});
}

void EnemyManager::CreateDefenceTowerMonster(bool warmActivate)
{
    // They appear from 1200 to 1799 to the right of the camera.
    Spawn({Throng(60, warmActivate, [](int) { return Vec3{CameraX() + 600 + Roll(600, 1200), Roll(-350, 350)}; })});
}

void EnemyManager::CreateInfinityDungeonMonster(bool warmActivate)
{
    const int step = Main::m_StageManager->m_InfinityDungeonCurStep;
    const int stageRow = StageRow(int64_t(step) * Sst::RowsPerInfinityStep);
    // Each step lies 1000 further on: step 3 places its monsters around x = 4000, give or take
    // 200.
    MonsterGroup group = OfStage(stageRow, 3, [step](int) {
        return Vec3{Roll(-200, 200) + float(step) * 1000 + 1000, Roll(-100, 100)};
    });
    group.range = group.detection = 4000;
    group.scale = Growth(stageRow);
    group.growsIn = true;
    group.active = warmActivate;
    Spawn({group});
}

void EnemyManager::SpawnDamageTarget(int dungeonRow)
{
    // Both damage targets take their health from the DPS dungeon's row, at 100 times its value.
    // They differ only in the monster that their dungeon row names.
    Spawn({Giant(Tables().m_DGT[dungeonRow].m_MonIndex, 1, HP(Sst::DpsDungeon) * 100, 0, 2)});
}

void EnemyManager::CreateDPSMonster()
{
    SpawnDamageTarget(Dgt::Dps);
}

void EnemyManager::CreateGATEMonster()
{
    SpawnDamageTarget(Dgt::Gate);
}

void EnemyManager::CreateDungeon1_Monster(const DungeonTable& dungeon)
{
    CentrePlayer();
    const int stageRow = DungeonStageRow(dungeon);
    const StageNameTable& area = Area(stageRow);
    Spawn({Raiders(stageRow, area.m_iDun1MonIndex, area.m_iDun1MonCnt),
           RaidLeaders(stageRow, area.m_iDun1BossIndex, area.m_iDun1BossCnt)});
}

void EnemyManager::CreateDungeon2_Monster(const DungeonTable& dungeon)
{
    CentrePlayer();
    Spawn({Swarm(dungeon, Within(-1000, 1000, -500, 500))});
}

void EnemyManager::CreateDungeon3_Monster(const DungeonTable& dungeon)
{
    MonsterGroup ranks = OfDungeon(dungeon, 45, [](int n) {
        // Forty-five monsters form three ranks of 15, at 1200, 2400 and 3600 to the right of the
        // camera. Monster 20 is in rank 1 and stands 2410 to 2419 away.
        const int rank = n / 15;
        return Vec3{CameraX() + float(1200 * (rank + 1)) + Roll(10, 20), Roll(-200, 100) + 80};
    });
    ranks.detection = 500;
    Spawn({ranks});
}

void EnemyManager::CreateDungeon4_Monster(const DungeonTable& dungeon)
{
    CentrePlayer();
    MonsterGroup horde = OfDungeon(dungeon, 90, Within(-7000, 7000, -500, 300));
    horde.speed = 24;
    // More than the distance from the box's far corners to the middle, so the whole horde notices
    // the centred player at once.
    horde.detection = 9000;
    horde.growsIn = true;
    Spawn({horde});
}

void EnemyManager::CreateDungeon5_Monster(const DungeonTable& dungeon)
{
    Spawn({Guardians(dungeon, 10, 100, 3000, Within(-2400, 2400, -120, 280))});
}

void EnemyManager::CreateDungeon6_Monster(const DungeonTable& dungeon)
{
    MonsterGroup boss = Guardians(dungeon, 1, 1000, 1200, Within(2000, 2001, -20, 180));
    // Added after the growth factor: at dungeon stage 1000 the scale is 1.06 + 0.5 = 1.56, still
    // to be multiplied by the MON scale.
    boss.scale += 0.5f;
    Spawn({boss, Swarm(dungeon, Within(1700, 1900, 190, 200))});
}

void EnemyManager::CreateFollowDungeon_Monster(const DungeonTable& dungeon)
{
    // The dungeon's row sets the strength, while the reward follows the highest stage the player
    // has reached.
    const int stageRow = DungeonStageRow(dungeon);
    Spawn({Giant(dungeon.m_MonIndex, Atk(stageRow) * 10, HP(stageRow) * 1000, SelValue(Sel::HighestStage),
                 Growth(DungeonStage(dungeon)))});
}

void EnemyManager::CreateAzitDungeon_Monster(const TerritoryBoss& boss)
{
    Spawn({Giant(Tables().m_DGT[Dgt::Territory].m_MonIndex, Tables().m_AZT[boss.azitIndex].m_BossATK, boss.maxHP,
                 SelValue(Sel::HighestStage), 1.5f)});
    // Exactly one giant was spawned, so the last spawn number handed out is the boss's. Its health
    // is lowered only now, after it was spawned with the full maximum, so the damage already done
    // shows as missing health.
    for (const Ref<MonsterCharManager>& monster : m_EnemyCharList)
        if (monster->m_Index == m_SpawnMonsterIndexCnt)
            monster->m_Stat->m_CurHP = boss.leftHP;
}

void EnemyManager::CreateQuestDungeon_Monster(const QuestTable& quest)
{
    // The quest's stage index is used directly as an SST row without a clamp, so it has to be a
    // valid one.
    Spawn({Raiders(quest.m_iStartStageIndex, quest.m_SubMonIndex, quest.m_SubMonCnt),
           RaidLeaders(quest.m_iStartStageIndex, quest.m_BossMonIndex, quest.m_BossMonCnt)});
}

void EnemyManager::CreateStoryDungeon_Monster(const StoryDungeonTable& chapter)
{
    const int floor = chapter.m_MonFloor;
    const int rewardRow = Tables().m_SST[floor].m_SNTIndex;
    // The bosses come first with 1000 times the floor's strength, and their escort with 20 times.
    // The escort stands nearer, at x 1700 to 1899 against the bosses' 2100.
    Spawn({{.count = chapter.m_BossCnt,
            .monIndex = chapter.m_BossIndex,
            .atk = Atk(floor) * 1000,
            .hp = HP(floor) * 1000,
            .rewardRow = rewardRow,
            .speed = 12,
            .range = 500,
            .detection = 3000,
            .place = Within(2100, 2101, -20, 180)},
           {.count = chapter.m_MonCnt,
            .monIndex = chapter.m_MonIndex,
            .atk = Atk(floor) * 20,
            .hp = HP(floor) * 20,
            .rewardRow = rewardRow,
            .speed = 12,
            .detection = 9000,
            .place = Within(1700, 1900, 90, 100),
            .growsIn = true,
            .mayBeRanged = true}});
}
