/*
 * Takes the three PvP modes from the entry button to the result. Enter waits, then the player's
 * team is captured and the start request goes out; its reply fills in the opponent and loads the
 * stage. SpawnPvPChar builds the fighters from m_MyPvPData and m_EnemyPvPData, so both must be
 * ready by then. The end request reports the fight, and its reply counts the match and opens the
 * result window. What differs between the modes sits in three Mode constants, while the fighters
 * use the searches and health sums at the end.
 */
#include "game/modes/pvp/PvPManager.h"

#include "game/modes/dungeons/DungeonEnterWindow.h"
#include "game/modes/pvp/ClassPvPRankingWindow.h"
#include "game/modes/pvp/PvPDummyChar.h"
#include "game/modes/pvp/PvPEndWindows.h"
#include "game/net/PHPServerLayer.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/skills/procs/PvPSkillSlot.h"
#include "game/stage/StageManager.h"

COMPONENT(PvPManager, Component,
          FIELDS(m_PvPCharList, m_SkillSlot_Weapon_PvP, m_SkillSlot_Yongsa_PvP, m_SkillSlot_SuperSkillYongsa_PvP,
                 m_SkillSlot_BuffYongsa_PvP, m_AllyNameLabel, m_EnemyNameLabel, m_AllyBattlePointLabel,
                 m_EnemyBattlePointLabel));

// These names have to match the start and end names in the Mode constants below.
REPLY("startpvp", PvPManager, RES_StartPvP);
REPLY("startrandompvp", PvPManager, RES_StartRandomPvP);
REPLY("startclasspvp", PvPManager, RES_StartClassPvP);
REPLY("endpvp", PvPManager, RES_EndPvP);
REPLY("endrandompvp", PvPManager, RES_EndRandomPvP);
REPLY("endclasspvp", PvPManager, RES_EndClassPvP);

// What sets the three modes apart.
struct PvPManager::Mode
{
    StageType type;
    const char* searching;
    const char* start;
    const char* end;
    // The window that the search closes.
    Window* (*window)();
    // The SEL rows that each end counts, and the one that only a win counts.
    int playsRow, winsRow;
    void (*openResult)(bool won);
};

namespace
{
constexpr float SearchDelay = 2;
// Stands for a mode whose wins have no row of their own; Ended tests for it before it touches a
// SEL value.
constexpr int NoRow = -1;
// Longer names come from no client of ours.
constexpr size_t LongestNickName = 64;

// Enter and StartRequest tell the modes apart by the address of these constants, so a Mode has to
// be passed by reference or pointer; a copy would match none of them. They last as long as the
// program, so a delayed call may hold on to them.
const PvPManager::Mode Duel{StageType::PvP,
                            "PvP 대상 검색중입니다.",
                            "startpvp",
                            "endpvp",
                            [] { return Window::Of(Main::m_MainPvPRankingWindow); },
                            Sel::PvPPlays,
                            NoRow,
                            [](bool won) { Main::m_PvPEndWindow->OpenWindow(won); }};
const PvPManager::Mode Brawl{StageType::RandomPvP,
                             "랜덤 PvP 대상 검색중입니다.",
                             "startrandompvp",
                             "endrandompvp",
                             [] { return Window::Of(Main::m_MainRandomPvPRankingWindow); },
                             Sel::RandomPvPPlays,
                             Sel::RandomPvPWins,
                             [](bool won) { Main::m_RandomPvPEndWindow->OpenWindow(won); }};
const PvPManager::Mode Throne{StageType::ClassPvP,
                              "왕좌의 게임 입장중입니다.",
                              "startclasspvp",
                              "endclasspvp",
                              [] { return Window::Of(Main::m_ClassPvPRankingWindow); },
                              Sel::ClassPvPPlays,
                              NoRow,
                              [](bool won) { Main::m_ClassPvPEndWindow->OpenWindow(won); }};

// Gives 0 when no seat was chosen. It is read for the start and again for the end request, so
// m_EnterCLRT has to stay the same during a match.
std::string SeatKey()
{
    const ClassRankingTable* seat = Main::m_ClassPvPRankingWindow->m_EnterCLRT;
    return std::to_string(seat ? seat->m_Index : 0);
}

// In the game's own units, since whole digits of the stronger teams would not fit.
std::string PowerText(const FriendData& team)
{
    return Tr("전투력 : {0}", CommonFuctions::GetMoneyString(PvPManager::BattlePower(team)));
}
}

void PvPManager::ClickEnterPvPBtn()
{
    Enter(Duel);
}

void PvPManager::ClickEnterRandomPvPBtn()
{
    Enter(Brawl);
}

void PvPManager::ClickEnterClassPvPBtn()
{
    Enter(Throne);
}

void PvPManager::Enter(const Mode& mode)
{
    Toast(mode.searching);
    // A second press starts the wait again, so one search goes out.
    Tween::Cancel(GetNode());
    Tween::Call(GetNode(), SearchDelay, [this, &mode] {
        if (&mode == &Duel)
            EnterPvP();
        else if (&mode == &Brawl)
            EnterRandomPvP();
        else
            EnterClassPvP();
    });
}

void PvPManager::EnterPvP()
{
    // The team is captured before the request goes out, because the fight and the end request use
    // this copy. The other two modes keep the same order.
    SetPvPBattleMyInfo();
    Start(REQ_StartPvP());
    if (Window* window = Duel.window())
        window->CloseWindow();
}

void PvPManager::EnterRandomPvP()
{
    SetPvPBattleMyInfo();
    Start(REQ_StartRandomPvP());
    if (Window* window = Brawl.window())
        window->CloseWindow();
}

void PvPManager::EnterClassPvP()
{
    SetPvPBattleMyInfo();
    Start(REQ_StartClassPvP());
    if (Window* window = Throne.window())
        window->CloseWindow();
}

void PvPManager::SetPvPBattleMyInfo()
{
    const UserData& user = *Main::m_UserData;
    m_AllyNameLabel->SetLiteral(user.m_NickName);
    // The player's own team is written to text and read back, so it goes through the same loading
    // as the opponent's. The text is kept, since EndRequest sends it.
    m_MyPvPBattleInfo = UserData::CreateBattleInfo();
    FriendData mine;
    UserData::LoadBattleInfo(mine, m_MyPvPBattleInfo);
    m_MyPvPData = mine;
    m_AllyBattlePointLabel->SetText(PowerText(m_MyPvPData));
}

bool PvPManager::SetPvPBattleEnemyInfo(const std::string& enemyID, const std::string& enemyName,
                                       const std::string& enemyBattleInfo)
{
    // Each match reads its opponent afresh, so that nothing of the last one stays.
    FriendData enemy;
    // The checks come before the first assignment, so a refused opponent leaves every member and
    // label as it was.
    if (enemyName.empty() || enemyName.size() > LongestNickName || !UserData::LoadBattleInfo(enemy, enemyBattleInfo))
        return false;
    m_EnemyUserID = enemyID;
    m_EnemyNickName = enemyName;
    m_EnemyPvPBattleInfo = enemyBattleInfo;
    m_EnemyPvPData = enemy;
    m_EnemyNameLabel->SetLiteral(enemyName);
    m_EnemyBattlePointLabel->SetText(PowerText(m_EnemyPvPData));
    return true;
}

Task PvPManager::StartRequest(const Mode* mode)
{
    // Started sets this flag when the reply brings a usable opponent, and it is read after the
    // wait. Without the reset, the last match's success would hide a failed search.
    m_matchStarted = false;
    co_await Main::m_PHPServerLayer->Send(mode->start, [mode] {
        // The duel sends the player's battle power, the class match its seat, and the random match
        // no fields.
        if (mode == &Duel)
            return Fields{{"BP", Main::m_UserData->m_CurMyPvPBP}};
        return mode == &Throne ? Fields{{"Class", SeatKey()}} : Fields{};
    });
    // A search that finds nobody, or no answer, would leave the stage as the entry stopped it.
    if (!m_matchStarted)
        Main::m_StageManager->LodingNormalStage();
}

Task PvPManager::REQ_StartPvP()
{
    return StartRequest(&Duel);
}

Task PvPManager::REQ_StartRandomPvP()
{
    return StartRequest(&Brawl);
}

Task PvPManager::REQ_StartClassPvP()
{
    return StartRequest(&Throne);
}

std::string PvPManager::Started(const Mode& mode, const std::string& result, const std::string& payload)
{
    if (!PHPServerLayer::Succeeded(result))
        return result;
    for (const Record& record : Records(payload, "tttt"))
    {
        // An opponent that cannot be read ends the reply with m_matchStarted still false, so
        // StartRequest returns to the normal stage. The data must be in place before the stage
        // loads.
        if (!SetPvPBattleEnemyInfo(record.Text(1), record.Text(2), record.Text(3)))
            return result;
        m_matchStarted = true;
        Main::m_StageManager->LoadStage(mode.type);
        Main::m_DungeonEnterWindow->CloseWindow();
    }
    return result;
}

std::string PvPManager::RES_StartPvP(const std::string& result, const std::string& payload)
{
    return Started(Duel, result, payload);
}

std::string PvPManager::RES_StartRandomPvP(const std::string& result, const std::string& payload)
{
    return Started(Brawl, result, payload);
}

std::string PvPManager::RES_StartClassPvP(const std::string& result, const std::string& payload)
{
    return Started(Throne, result, payload);
}

Task PvPManager::EndRequest(const Mode& mode, Fields fields)
{
    // The fields shared by all three modes go in front of the mode's own.
    fields.insert(fields.begin(), {Field("isWin", m_isWin == 1 ? "1" : "0"), Field("EnemyID", m_EnemyUserID),
                                   Field("PvPBattleInfo", m_MyPvPBattleInfo)});
    // The fields are captured by value, because the parameter is gone once this method returns,
    // while the task may still need them.
    return Main::m_PHPServerLayer->Send(mode.end, [fields] { return fields; });
}

Task PvPManager::REQ_EndPvP()
{
    return EndRequest(Duel, {{"BP", Main::m_UserData->m_CurMyPvPBP}});
}

Task PvPManager::REQ_EndRandomPvP()
{
    return EndRequest(Brawl, {});
}

Task PvPManager::REQ_EndClassPvP()
{
    return EndRequest(Throne, {{"BP", Main::m_UserData->m_CurMyPvPBP}, {"Class", SeatKey()}});
}

std::string PvPManager::Ended(const Mode& mode, const std::string& result, const std::string& payload)
{
    if (!PHPServerLayer::Succeeded(result))
        return result;
    for (const Record& record : Records(payload, "ti"))
    {
        // The outcome is taken from the reply and not from m_isWin, so the counts and the result
        // window follow the server's answer.
        const bool won = record.Int(1) == 1;
        SelValue(mode.playsRow) = SaturatingAdd(SelValue(mode.playsRow), 1);
        // Of the three modes, the random match alone has a row for wins.
        if (won && mode.winsRow != NoRow)
            SelValue(mode.winsRow) = SaturatingAdd(SelValue(mode.winsRow), 1);
        mode.openResult(won);
    }
    return result;
}

std::string PvPManager::RES_EndPvP(const std::string& result, const std::string& payload)
{
    return Ended(Duel, result, payload);
}

std::string PvPManager::RES_EndRandomPvP(const std::string& result, const std::string& payload)
{
    return Ended(Brawl, result, payload);
}

std::string PvPManager::RES_EndClassPvP(const std::string& result, const std::string& payload)
{
    return Ended(Throne, result, payload);
}

void PvPManager::SpawnPvPChar()
{
    for (int entry = 0; entry < int(m_PvPCharList.size()); ++entry)
    {
        PvPDummyChar& fighter = *m_PvPCharList[size_t(entry)];
        // The list has to hold the player's seven fighters first and the opponent's seven after
        // them, each in deck order: entry 9 becomes team 1, slot 2.
        fighter.SetData(entry / TeamSize, entry % TeamSize);
    }
    UpdatePvPSkillUI();
}

void PvPManager::UpdatePvPSkillUI()
{
    const GameTableManager& tables = Tables();
    // Hero rows start at 1, so 0 or a row the table lacks gives null, which SetData receives for
    // an empty place. Weapons below are tested with Has alone, so their row 0 can count.
    const auto rowOf = [](const auto& table, int row) { return row > 0 && table.Has(row) ? &table[row] : nullptr; };
    for (int team = 0; team < 2; ++team)
    {
        const FriendData& data = team == 0 ? m_MyPvPData : m_EnemyPvPData;
        for (int weapon = 0; weapon < 3; ++weapon)
        {
            // Three weapon slots per team, the player's first: the opponent's weapon 2 is slot 5.
            const int row = data.m_iHeroWeapon012[weapon];
            m_SkillSlot_Weapon_PvP.at(size_t(3 * team + weapon))
                ->SetData(tables.m_WPT.Has(row) ? &tables.m_WPT[row] : nullptr);
        }
        for (int hero = 0; hero < 2; ++hero)
        {
            // Two slots per team in each hero list, so the opponent's second hero is slot 3.
            const size_t slot = size_t(2 * team + hero);
            SkillSlot_Yongsa_PvP& skill = *m_SkillSlot_Yongsa_PvP.at(slot);
            skill.SetData(rowOf(tables.m_SYST, data.m_iSkillYongSaIndex[hero]));
            skill.iYongSaGrade = data.m_iSkillYongSaGrade[hero];
            SkillSlot_SuperSkillYongsa_PvP& super = *m_SkillSlot_SuperSkillYongsa_PvP.at(slot);
            super.SetData(rowOf(tables.m_SSYST, data.m_iSuperSkillYongSaIndex[hero]));
            super.iYongSaGrade = data.m_iSuperSkillYongSaGrade[hero];
            m_SkillSlot_BuffYongsa_PvP.at(slot)->SetData(rowOf(tables.m_YST, data.m_iYongSaIndex[hero]));
        }
    }
}

void PvPManager::PvPBattleEndIdleAni()
{
    for (const Ref<PvPDummyChar>& fighter : m_PvPCharList)
        if (!fighter->isDie())
            fighter->SetAnimation("idle");
}

bool PvPManager::isHPMyWin() const
{
    double health[2] = {0, 0};
    // The test for the fallen matters for empty deck slots too, since Disable leaves their m_CurHP
    // from an earlier match in place.
    for (const Ref<PvPDummyChar>& fighter : m_PvPCharList)
        if (!fighter->isDie())
            health[fighter->m_TeamIndex] += fighter->m_CurHP;
    // Equal sums do not count as a win: 500 against 500 gives false.
    return health[0] > health[1];
}

PvPDummyChar* PvPManager::SearchNearTarget(int team, const Node& base, float range) const
{
    PvPDummyChar* nearest = nullptr;
    float nearestDistance = range;
    for (const Ref<PvPDummyChar>& fighter : m_PvPCharList)
    {
        if (fighter->isDie() || fighter->m_TeamIndex == team)
            continue;
        const float distance = Distance(fighter->GetNode().position, base.position);
        // The second test lets in a first candidate that stands exactly at the range. After that a
        // fighter must be strictly nearer, so of two at the same distance the earlier in the list
        // is kept. Null means that nobody is in range.
        if (distance < nearestDistance || (!nearest && distance <= range))
        {
            nearest = fighter.Get();
            nearestDistance = distance;
        }
    }
    return nearest;
}

bool PvPManager::isAllDie(int team) const
{
    // Empty deck slots count as fallen, so a team of three is beaten once those three are down.
    return std::ranges::none_of(m_PvPCharList, [team](const Ref<PvPDummyChar>& fighter) {
        return fighter->m_TeamIndex == team && !fighter->isDie();
    });
}

double PvPManager::BattlePower(const FriendData& team)
{
    // A plain sum: attack 300, health 5000 and recovery 20 make 5320.
    return team.m_CurATK_PvP + team.m_MaxHP_PvP + team.m_HPRecSec_PvP;
}
