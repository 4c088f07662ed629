// What the ranked dungeons tell the server when a run ends.

#include "game/stage/StageReports.h"
#include "game/modes/castles/MainClassGateRankingWindow.h"
#include "game/modes/dungeons/ResultWindows.h"
#include "game/net/PHPServerLayer.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/stage/StageManager.h"
#include "game/stage/StageWindow.h"
#include "game/stage/hud/StageCounters.h"

// Each name here must match the one that its request sends below, since the name is what ties a
// reply to its handler.
REPLY("enddps", StageManager, RES_EndDPS);
REPLY("endgate", StageManager, RES_EndGATE);
REPLY("endinfinity", StageManager, RES_EndInfinity);

using StageReports::Report;

// `run` is not called here but inside the callback given to Send, so the figures are read when the
// message is built. Whatever `run` captures must live until then.
Task StageReports::Report(std::string name, std::function<Fields()> run)
{
    return Main::m_PHPServerLayer->Send(std::move(name), [run] {
        Fields fields = run();
        fields.emplace_back("CostumeState", UserData::CreateRankingCostumeString());
        return fields;
    });
}

// A failed reply changes no figure and opens no window. A successful one without records does the
// same, and with several the last record's figures stay. Field 0 of a record is not read.
std::string StageReports::ShowCountedResult(const std::string& result, const std::string& payload, int& rank, int& best,
                                            int& last, Window& window)
{
    if (!PHPServerLayer::Succeeded(result))
        return result;
    for (const Record& record : Records(payload, "tiii"))
    {
        rank = record.Int(1);
        best = record.Int(2);
        last = record.Int(3);
        window.OpenWindow();
    }
    return result;
}

namespace
{
// A castle's result goes into the figures of the DPS dungeon.
std::string ShowDamageResult(const std::string& result, const std::string& payload, int playsRow, Window& window)
{
    if (!PHPServerLayer::Succeeded(result))
        return result;
    UserData& user = *Main::m_UserData;
    for (const Record& record : Records(payload, "tidd"))
    {
        // The play is counted when the reply's record arrives, so a failed report uses none up.
        // The saturating sum stops at the type's limit instead of wrapping round.
        SelValue(playsRow) = SaturatingAdd(SelValue(playsRow), 1);
        user.m_iMyDPSRanking = record.Int(1);
        user.m_iMyDPS_Max = record.Double(2);
        user.m_iMyDPS_Cur = record.Double(3);
        window.OpenWindow();
    }
    return result;
}
}

Task StageManager::REQ_EndDPS()
{
    return Report("enddps", [] { return Fields{{"DPS", Main::m_StageWindow->m_StageDPSWindow->m_CurDPS}}; });
}

Task StageManager::REQ_EndGATE()
{
    return Report("endgate", [] {
        return Fields{{"GateIndex", Main::m_MainClassGateRankingWindow->m_ClassGateRankingWindow->m_SiegeGateIndex},
                      {"DPS", Main::m_StageWindow->m_StageGATEWindow->m_CurDPS}};
    });
}

Task StageManager::REQ_EndInfinity()
{
    return Report("endinfinity", [this] {
        // Stored while the report is being built, so the step reached is kept even if the server
        // never answers.
        SelValue(Sel::LastInfinityStep) = m_InfinityDungeonCurStep;
        return Fields{{"Floor", m_InfinityDungeonCurStep}};
    });
}

std::string StageManager::RES_EndDPS(const std::string& result, const std::string& payload)
{
    return ShowDamageResult(result, payload, Sel::DpsPlays, *Main::m_DPSEndWindow);
}

// Differs from the DPS reply only in the play counter and the window; both write the same three
// ranking figures, so the later reply replaces the earlier one's.
std::string StageManager::RES_EndGATE(const std::string& result, const std::string& payload)
{
    return ShowDamageResult(result, payload, Sel::GatePlays, *Main::m_GATEEndWindow);
}

std::string StageManager::RES_EndInfinity(const std::string& result, const std::string& payload)
{
    UserData& user = *Main::m_UserData;
    return StageReports::ShowCountedResult(result, payload, user.m_iMyInfinityRanking, user.m_iMyInfinityFloor_Max,
                                           user.m_iMyInfinityFloor_Last, *Main::m_InfinityEndWindow);
}
