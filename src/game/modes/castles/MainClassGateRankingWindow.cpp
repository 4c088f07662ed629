#include "game/modes/castles/MainClassGateRankingWindow.h"

#include "game/modes/dungeons/DungeonEnterWindow.h"
#include "game/net/PHPServerLayer.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"

COMPONENT(ClassGateRankingWindow, RankingListWindow, FIELDS(m_SpriteIcon, m_CastleNameLabel), HANDLERS(ClickEnterBtn));
COMPONENT(MainClassGateRankingWindow, TabHostWindow, FIELDS(m_ClassGateRankingWindow));
REPLY("gateranking", ClassGateRankingWindow, RES_ranking);

namespace
{
int ChosenCastle()
{
    return Main::m_MainClassGateRankingWindow->m_ClassGateRankingWindow->m_CurGateIndex;
}

RankingKind::Standing LoadStanding(const UserData& user)
{
    return {user.m_iMyGateDPS_Max[ChosenCastle()], user.m_iMyGateDPSRanking[ChosenCastle()]};
}

void StoreStanding(UserData& user, RankingKind::Standing own)
{
    user.m_iMyGateDPS_Max[ChosenCastle()] = own.score;
    user.m_iMyGateDPSRanking[ChosenCastle()] = own.rank;
}

constexpr RankingKind CastleRanking{
    .request = "gateranking", .score = RankingKind::Score::Amount, .load = LoadStanding, .store = StoreStanding};
}

ClassGateRankingWindow::ClassGateRankingWindow() : RankingListWindow(CastleRanking) {}

void ClassGateRankingWindow::OpenWindow(int gateIndex)
{
    const GateTable& castle = Tables().m_GATE[gateIndex];
    m_CurGateIndex = gateIndex;
    m_SpriteIcon->SetSprite(castle.m_IconFileName);
    m_CastleNameLabel->SetText(castle.m_Name.Get());
    RankingListWindow::OpenWindow();
}

void ClassGateRankingWindow::ClickEnterBtn()
{
    Main::m_DungeonEnterWindow->OpenWindow(Tables().m_DGT[Dgt::Gate]);
}

void MainClassGateRankingWindow::OpenTab(int tab)
{
    TabHostWindow::OpenTab(tab);
    m_ClassGateRankingWindow->CloseWindow();
}
