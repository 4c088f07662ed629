/*
 * Carries the player from the saved next quest to its reward. The map window picks a quest from
 * the row in Sel::NextQuest onwards and gives it to one icon, whose click passes giver and quest
 * to the enter window. A talk quest is paid there at once, while a battle quest is loaded as a
 * stage and paid by the end window on a win. Both payments move Sel::NextQuest forward, which is
 * what lets the next search find another quest. The windows share table rows by raw pointer, so
 * those rows must stay in place while a window holds them.
 */
#include "engine/scene/Binding.h"
#include "game/battle/MyCharManager.h"
#include "game/growth/items/InvenListSlot.h"
#include "game/modes/quests/MainQuestWindow.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/stage/StageManager.h"

COMPONENT(QuestIcon, Component, FIELDS(m_NameLabel, m_ShortText, m_FaceSprite), HANDLERS(ClickBtn));
COMPONENT(QuestMapWindow, Window, FIELDS(m_QuestIcons, m_NoQuestObj));
COMPONENT(MainQuestWindow, Window, FIELDS(m_QuestMapWindow), HANDLERS(ClickTab0, ClickTab1));
COMPONENT(QuestEnterWindow, Window,
          FIELDS(m_TitleName, m_NameLabel, m_TextLabel, m_RecomStageLabel, m_BGSprite, m_CharSprite, m_InvenListSlot),
          HANDLERS(ClickOk));
COMPONENT(QuestEndWindow, Window, FIELDS(m_DungeonNameLabel, m_InvenListSlot, m_WinRoot, m_LoseRoot),
          HANDLERS(OpenWindow, ClickClose));

namespace
{
// Compared with m_Type of a quest row, so the numbers must stay equal to those in the table.
enum QuestType
{
    Talk = 0,
    Battle = 1
};

constexpr Color Unreached = Color::Hex(0xff0000), Reached{0, 0.49019608f, 1, 1};

bool InQuestBattle()
{
    return Main::m_StageManager->m_StageType == StageType::QuestBattle;
}
}

void QuestIcon::SetData(QuestCharTable& giver)
{
    m_pQCT = &giver;
    m_NameLabel->SetText(giver.m_PlaceName);
    m_FaceSprite->SetSprite(giver.m_FaceIconFileName);
}

void QuestIcon::UpdateWindow()
{
    m_ShortText->SetText(m_pQST ? m_pQST->m_Name : std::string());
}

// An icon without a quest ignores the click, since UpdateWindow of the map resets m_pQST to null.
void QuestIcon::ClickBtn()
{
    if (m_pQCT && m_pQST)
        Main::m_QuestEnterWindow->OpenWindow(*m_pQCT, *m_pQST);
}

void QuestMapWindow::OpenWindow()
{
    if (std::exchange(m_FirstOpen, false))
    {
        // Icons are filled in the order of the giver table; at() throws if the table has more rows
        // than the scene has icons.
        size_t icon = 0;
        for (QuestCharTable& giver : Tables().m_QCT)
            m_QuestIcons.at(icon++)->SetData(giver);
    }
    // The search comes first because UpdateWindow draws from pCurQST.
    SetCurQuest();
    UpdateWindow();
    Show();
}

void QuestMapWindow::SetCurQuest()
{
    // The battle's quest stays until its result has paid it.
    if (InQuestBattle())
        return;
    pCurQST = nullptr;
    // Takes the first row whose start stage is reached, not simply the next row. With NextQuest 5,
    // highest stage 25, and rows 5 and 6 starting at 30 and 20, row 6 is chosen. A negative saved
    // value starts at row 0, and running out of rows leaves pCurQST null.
    for (int row = std::max(SelValue(Sel::NextQuest), 0); Tables().m_QST.Has(row); ++row)
    {
        QuestTable& quest = Tables().m_QST[row];
        if (quest.m_iStartStageIndex <= SelValue(Sel::HighestStage))
        {
            pCurQST = &quest;
            break;
        }
    }
}

void QuestMapWindow::UpdateWindow()
{
    for (const Ref<QuestIcon>& icon : m_QuestIcons)
    {
        // Clearing all icons first removes the previous quest, which may have belonged to another
        // giver.
        icon->m_pQST = nullptr;
        icon->SetActive(false);
    }
    m_NoQuestObj->SetActive(!pCurQST);
    if (!pCurQST)
        return;
    // m_iNpcIndex counts in the order of m_QuestIcons, which is the order of the giver table.
    QuestIcon& giver = *m_QuestIcons.at(size_t(pCurQST->m_iNpcIndex));
    giver.m_pQST = pCurQST;
    giver.UpdateWindow();
    giver.SetActive(true);
}

void MainQuestWindow::OpenWindow()
{
    m_FirstOpen = false;
    if (m_LastClickTab == 0)
        m_QuestMapWindow->OpenWindow();
    Show();
}

void MainQuestWindow::CloseWindow()
{
    if (m_isVisible)
        Hide();
}

void MainQuestWindow::ClickTab0()
{
    m_QuestMapWindow->OpenWindow();
    m_LastClickTab = 0;
}

void QuestEnterWindow::OpenWindow(QuestCharTable& giver, QuestTable& quest)
{
    m_pQCT = &giver;
    m_pQST = &quest;
    m_FirstOpen = false;
    RedrawTexts();
    Show();
}

void QuestEnterWindow::RedrawTexts()
{
    // A redraw can be asked for before a quest has been handed over.
    if (!m_pQCT || !m_pQST)
        return;
    m_TitleName->SetText(m_pQST->m_Name);
    m_NameLabel->SetText(m_pQCT->m_PlaceName);
    m_TextLabel->SetText(m_pQST->m_Explain);
    m_BGSprite->SetSprite(m_pQCT->m_BGFileName);
    m_CharSprite->SetSprite(m_pQCT->m_CharFileName);
    m_RecomStageLabel->SetText(Tr("{0} 이상 클리어 추천", CommonFuctions::GetStageName(m_pQST->m_iStartStageIndex)));
    // Equality counts as reached: highest stage 20 with start stage 20 gives the Reached colour.
    m_RecomStageLabel->color = SelValue(Sel::HighestStage) < m_pQST->m_iStartStageIndex ? Unreached : Reached;
    m_InvenListSlot.at(0)->SetData(Inv::Ruby, m_pQST->m_iReward);
}

void QuestEnterWindow::ClickOk()
{
    if (!m_pQST)
        return;
    UserData& user = *Main::m_UserData;
    if (m_pQST->m_Type == Talk)
    {
        user.m_GetRubyMethod = Sel::RubyFromQuestTalk;
        user.AddInvenItem(Inv::Ruby, m_pQST->m_iReward, true);
        // Paying quest 7 stores 8, so the next search begins behind it.
        SelValue(Sel::NextQuest) = m_pQST->m_Index + 1;
    }
    else if (m_pQST->m_Type == Battle)
    {
        // The battle fights this quest, whatever the map or the shortcut held.
        Main::m_MainQuestWindow->m_QuestMapWindow->pCurQST = m_pQST;
        Main::m_StageManager->LoadStage(StageType::QuestBattle);
    }
    else
        return;
    // Reached after a talk or a battle quest; a row of another type has returned above with both
    // windows left open.
    CloseWindow();
    Main::m_MainQuestWindow->CloseWindow();
}

void QuestEndWindow::OpenWindow(bool isWin)
{
    m_isWin = isWin;
    Main::m_MyCharManager->BattleEndIdleAni();
    const QuestTable& quest = StageManager::EnteredQuest();
    m_DungeonNameLabel->SetText(quest.m_Name);
    m_WinRoot->SetActive(isWin);
    m_LoseRoot->SetActive(!isWin);
    m_InvenListSlot->SetActive(isWin);
    // A defeat leaves Sel::NextQuest as it was, so the same quest can be offered again.
    if (isWin)
    {
        m_InvenListSlot->SetData(Inv::Ruby, quest.m_iReward);
        SelValue(Sel::NextQuest) = quest.m_Index + 1;
        Main::m_UserData->m_GetRubyMethod = Sel::RubyFromQuestBattle;
        Main::m_UserData->AddInvenItem(Inv::Ruby, quest.m_iReward, true);
    }
    PlaySfx(isWin ? "Victory" : "Defeat");
    Show();
}

void QuestEndWindow::ClickClose()
{
    Tween::Cancel(GetNode());
    Hide();
    Main::m_StageManager->LodingNormalStage();
}
