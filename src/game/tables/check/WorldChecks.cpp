/*
 * Checks the data behind battles, game modes and dialogue. Stages and areas come first, then
 * dungeons, which are held to a list of values fixed in the code, then the other modes, and
 * finally the talk. CheckSpawn and CheckScript are the shared tests for battles and scripts. SEL
 * rows are claimed, and tickets and drops go to Costs and Gives, so these tables are also judged
 * against what the Inspector collects from the other groups.
 */
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "game/tables/check/Inspector.h"

#include <algorithm>

namespace
{
// A spawn without monsters is never cleared.
void CheckSpawn(Inspector& check, int monster, int monsters, int boss, int bosses)
{
    // A side counts if its number is above 0 and its monster exists. With a count of 0 the
    // reference is not looked at, and -1 means an absent side without a fault of its own. Both
    // sides are evaluated, so two bad references give two faults.
    const bool hasMonsters = monsters > 0 && check.RefersOrNone(check.tables.m_MON, monster);
    const bool hasBosses = bosses > 0 && check.RefersOrNone(check.tables.m_MON, boss);
    check.Expect(hasMonsters || hasBosses, "the battle has no monsters");
}

void CheckScript(Inspector& check, const TalkScript& script)
{
    for (const std::string& line : script)
    {
        if (line.find("charindex") == line.npos)
            continue;
        // "charindex=12" becomes 12, which has to match some m_Index in m_TKT and not a row
        // position. Text that does not parse as a number fails as well.
        const auto speaker = Parse<int>(ReplaceAll(line, "charindex=", ""));
        check.Expect(speaker && std::ranges::count(check.tables.m_TKT, *speaker, &TalkTable::m_Index) > 0,
                     Format("\"{0}\" names no speaker", line));
    }
}

void CheckStages(Inspector& check)
{
    const GameTableManager& tables = check.tables;
    // Stages run from 0 to LastStage, hence one row more.
    check.RowCount(tables.m_SST, Sst::LastStage + 1);
    check.Each(tables.m_SST, [&](const StageTable& stage) {
        // Dungeons pay a thousand kills at once.
        constexpr int64_t most = std::numeric_limits<int64_t>::max() / 1000;
        check.Refers(tables.m_SNT, stage.m_SNTIndex);
        check.Expect(stage.m_NMonHP > 0 && stage.m_NMonATK > 0, "the monsters have no health or no attack");
        // The upper limit leaves room for that payout: 9223372036854775 times 1000 still fits in
        // int64_t, while one more would overflow.
        check.InRange("m_MobGold", stage.m_MobGold, 1, most);
        check.InRange("m_MobExp", stage.m_MobExp, 1, most);
        check.InRange("m_SpecialReward", stage.m_SpecialReward, 1, most);
        check.Expect(stage.m_NeedLevelUpExp > 0, "a level needs no experience");
    });
    check.Each(tables.m_SNT, [&](const StageNameTable& area) {
        check.Refers(tables.m_MON, area.m_iMonIndex);
        check.Refers(tables.m_BMT, area.m_iBgIndex);
        CheckSpawn(check, area.m_iDun1MonIndex, area.m_iDun1MonCnt, area.m_iDun1BossIndex, area.m_iDun1BossCnt);
        // The row is tested before it is read because m_DGT has not been checked yet;
        // CheckDungeons reports it if it is missing.
        if (tables.m_DGT.Has(Dgt::FirstDungeon))
        {
            // An area with 20 monsters and 4 bosses needs an m_MonCnt of 24 here.
            check.Expect(area.m_iDun1MonCnt + area.m_iDun1BossCnt == tables.m_DGT[Dgt::FirstDungeon].m_MonCnt,
                         "the first dungeon's gauge counts another number of monsters");
        }
    });
    check.RowCount(tables.m_MON, 49);
    check.Each(tables.m_MON,
               [&](const MonsterTable& monster) { check.Expect(monster.m_fScale > 0, "it has no size"); });
    check.RowCount(tables.m_BMT, 24);
}

void CheckDungeons(Inspector& check)
{
    // By row: the stage type, and the ticket and monster count where the code fixes them.
    const struct
    {
        // A ticket or monsters of 0 means that the column is not fixed, so {32, 0, 24} asks for
        // type 32 and 24 monsters and accepts any ticket. The stage type is compared even where it
        // is 0. Entries stand in row order, so one put in the middle shifts the rules of the rows
        // after it.
        int stageType, ticket = 0, monsters = 0;
    } fixed[] = {{31},
                 {32, 0, 24},
                 {33, 0, 45},
                 {34, 0, 90},
                 {35, 0, 10},
                 {36, 0, 25},
                 {37},
                 {38},
                 {0},
                 {43, Inv::PvPTicket},
                 {39},
                 {0},
                 {41, Inv::DpsTicket},
                 {42, Inv::InfinityTicket},
                 {45, Inv::StepTicket},
                 {46, Inv::PvPTicket},
                 {47},
                 {48},
                 {49, Inv::GateTicket}};

    const GameTableManager& tables = check.tables;
    check.RowCount(tables.m_DGT, std::size(fixed));
    check.EachNumbered(tables.m_DGT, [&](const DungeonTable& mode) {
        // Rows beyond the list get just the general checks below.
        if (check.Row() < std::ssize(fixed))
        {
            const auto [stageType, ticket, monsters] = fixed[check.Row()];
            check.Expect(mode.m_DungeonStageType == stageType, Format("the stage type must be {0}", stageType));
            check.Expect(!ticket || mode.m_NeedTicketINV == ticket, Format("the ticket must be {0}", ticket));
            check.Expect(!monsters || mode.m_MonCnt == monsters, Format("the dungeon spawns {0} monsters", monsters));
        }
        check.Expect(mode.m_DungeonStageType == 0 || mode.m_DungeonValue > 0, "it has no time limit");
        check.OwnsSel({mode.m_CurStage_Sel, mode.m_MaxStage_Sel, mode.m_iDeckIndex_Weapon, mode.m_iDeckIndex_Rune,
                       mode.m_iDeckIndex_FloatSword, mode.m_iDeckIndex_SkillYongsa, mode.m_iDeckIndex_Acc,
                       mode.m_iDeckIndex_StatYongsa, mode.m_iDeckIndex_SuperSkillYongsa});
        // Up to Dgt::Clan the ticket is passed on even when it is -1, so it is held against m_INV;
        // later rows may use -1 for no ticket.
        if (mode.m_NeedTicketINV != -1 || check.Row() <= Dgt::Clan)
            check.Costs(mode.m_NeedTicketINV);
        for (int drop : mode.m_DropInvenItem)
        {
            if (drop != -1)
                check.Gives(drop);
        }
        check.Refers(tables.m_BMT, mode.m_BgIndex);
        check.Refers(tables.m_MON, mode.m_MonIndex);
    });
}

void CheckModes(Inspector& check)
{
    const GameTableManager& tables = check.tables;
    check.Each(tables.m_STDT, [&](const StoryDungeonTable& chapter) {
        check.Refers(tables.m_SST, chapter.m_MonFloor);
        check.Refers(tables.m_BMT, chapter.m_BGIndex);
        check.InRange("m_BufGrade", chapter.m_BufGrade, 0, 7);
        check.Costs(chapter.m_NeedTicketType);
        check.OwnsSel({chapter.m_BufIndex_Sel, chapter.m_BufValue_Sel});
        CheckSpawn(check, chapter.m_MonIndex, chapter.m_MonCnt, chapter.m_BossIndex, chapter.m_BossCnt);
        CheckScript(check, chapter.StageIntroTalk[0]);
    });
    check.RowCount(tables.m_GATE, 1, 10);
    check.EachNumbered(tables.m_GATE, [&](const GateTable& castle) {
        check.OwnsSel(castle.m_Grade_SEL);
        // Eight consecutive rows: a start of 100 claims 100 to 107, so another castle that starts
        // at 107 is a fault.
        check.OwnsSel(castle.m_BufIndex_SEL, 8);
        check.OwnsSel(castle.m_BufValue_SEL, 8);
    });
    check.RowCount(tables.m_AZT, 1, 7);
    check.RowCount(tables.m_CLRT, 7);
    // Battle power is a double, so a band must begin where the one below it ends; the top one has no end.
    check.Each(tables.m_CLRT, [&](const ClassRankingTable& seat) {
        const int row = check.Row();
        check.Expect(seat.m_Index == row, "a seat's number must be its row");
        // Row 0 is the top band. If row 3 has an m_EnterMaxBP of 500, row 2 must have an
        // m_EnterMinBP of 500; the last row must begin at 0.
        const int64_t below = row + 1 < int(tables.m_CLRT.size()) ? tables.m_CLRT[row + 1].m_EnterMaxBP : 0;
        check.Expect(seat.m_EnterMinBP == below, "the band must begin where the one below it ends");
        check.Expect(row != 0 || seat.m_EnterMaxBP == std::numeric_limits<int64_t>::max(), "the top band has an end");
        check.Expect(seat.m_AttackGetRuby > 0 && seat.m_DayRuby > 0, "the seat pays nothing");
    });
    check.EachNumbered(tables.m_QST, [&](const QuestTable& quest) {
        check.InRange("m_Type", quest.m_Type, 0, 1);
        check.Refers(tables.m_SST, quest.m_iStartStageIndex);
        check.Refers(tables.m_QCT, quest.m_iNpcIndex);
        // The result is not needed: -1 means no background, and a bad row has already been
        // reported.
        check.RefersOrNone(tables.m_BMT, quest.m_BGIndex);
        // Quests of type 0 are not tested for monsters.
        if (quest.m_Type == 1)
            CheckSpawn(check, quest.m_SubMonIndex, quest.m_SubMonCnt, quest.m_BossMonIndex, quest.m_BossMonCnt);
    });
}

void CheckTalk(Inspector& check)
{
    const GameTableManager& tables = check.tables;
    check.Each(tables.m_STT, [&](const StoryTable& scene) {
        for (const TalkScript& script : scene.Talk)
            CheckScript(check, script);
    });
    check.RowCount(tables.m_CTT, 1);
    check.Each(tables.m_CTT, [&](const CharTalkTable& line) {
        check.Expect(!line.Talk[0].empty() && !line.Talk[1].empty(), "a language is missing");
    });
    check.Each(tables.m_BCT, [&](const BlaCharTable& who) { check.OwnsSel({who.m_BLAState_SEL, who.m_BLALine_SEL}); });
    check.RowCount(tables.m_CCT, 1);
    check.EachNumbered(tables.m_CCT, [&](const ChatCharTable& face) {
        // Types 1 to 3 pick YST, SYST or SSYST, hence the - 1 below; for another type m_SubIndex
        // is not checked.
        const TableBase* heroes[] = {&tables.m_YST, &tables.m_SYST, &tables.m_SSYST};
        if (face.m_Type >= 1 && face.m_Type <= 3)
            check.Refers(*heroes[face.m_Type - 1], face.m_SubIndex);
    });
}
}

void CheckWorldTables(Inspector& check)
{
    CheckStages(check);
    CheckDungeons(check);
    CheckModes(check);
    CheckTalk(check);
}
