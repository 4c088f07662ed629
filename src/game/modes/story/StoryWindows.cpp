// The story dungeon: its menu, the chapters, the end of a chapter and the choice of its lasting option.

#include "engine/scene/Binding.h"
#include "game/battle/MyCharManager.h"
#include "game/battle/MyStat.h"
#include "game/growth/items/InvenListSlot.h"
#include "game/growth/summons/SeededDraw.h"
#include "game/modes/dungeons/DungeonEnterWindow.h"
#include "game/modes/story/MainStoryDungeonWindow.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shell/widgets/BtnNeedItem.h"
#include "game/stage/StageManager.h"

COMPONENT(StoryDungeonChapterSlot, Component,
          FIELDS(m_IndexLabel, m_SubTitleLabel, m_BuffLabel, m_LockRootObj, m_UnLockRootObj, m_ClearRoot, m_Gauge),
          HANDLERS(ClickEnterBtn));
COMPONENT(StoryDungeonWindow, Window, FIELDS(m_StoryDungeonChapterSlot));
COMPONENT(StoryListSlot, ListCell, HANDLERS(ClickBtn));
COMPONENT(StoryListWindow, Window, FIELDS(m_Grid), HANDLERS(ClickAreaBoss, ClickBossKing));
COMPONENT(StoryDungeonOptionSlot, Component, FIELDS(m_IconSprite, m_BuffLabel, m_Gauge, m_EffectObj),
          HANDLERS(ClickBtn));
COMPONENT(StoryDungeonOptionSelectWindow, Window, FIELDS(m_StoryDungeonOptionSlot, m_NeedTicketLabel),
          HANDLERS(ClickReOpenBtn));
COMPONENT(StoryDungeonEndWindow, Window, FIELDS(m_NameLabel, m_GetRewardSlot, m_WinRoot, m_LoseRoot),
          HANDLERS(OpenWindow, ClickClose));
COMPONENT(MainStoryDungeonWindow, Window,
          FIELDS(m_MenuRootObj, m_StoryDungeonWindow, m_StoryShopWindow, m_StoryDay14RewardWindow, m_StoryRewardWindow,
                 m_CurMainStoryIndex),
          HANDLERS(ClickLobby, ClickStoryBtn, ClickShopBtn, ClickStempBtn, ClickMissionBtn, ClickTab0));

namespace
{
constexpr int GoodGradeAbove = 5;
// Matched by position with StoryOptions::Candidates, so both need the same length and order.
constexpr const char* Frames[] = {"ui_story1_frame4", "ui_story1_frame5", "ui_story1_frame6"};

std::string GradeTag(int grade)
{
    const GradeTable& row = Tables().m_GRD[grade];
    return Format("[{0}][{1}]", row.m_GradeColorCode, row.m_GradeText.Get());
}

float Share(int value, int most)
{
    return most > 0 ? float(value) / float(most) : 0;
}

StoryRewardWindow& Missions()
{
    return *Main::m_MainStoryDungeonWindow->m_StoryRewardWindow;
}
}

StoryOptions::Offer StoryOptions::Draw(const StoryDungeonTable& chapter, int& counter)
{
    // The counter is the seed and is raised once for each offer, so the same stored counter yields
    // the same offer from the same tables. The draws of row, grades and value must keep their
    // order, or a counter would give another offer.
    Rng draw = SeededDraw(counter);
    counter = SaturatingAdd(counter, 1);
    Offer offer;
    offer.row = Candidates[draw.Range(0, 3)];
    const int top = chapter.m_BufGrade;
    offer.grade = top;
    // Grades are tried from the chapter's own downward, each with a chance of one in its
    // m_StoryDungeonOptionPer, and the first hit wins. With a top of 6, a miss at 6 and a hit at 5
    // give grade 5, which is not marked good. Without a hit the grade stays at the top.
    for (int grade = top; grade >= 0; --grade)
        if (draw.Range(0, Tables().m_GRD[grade].m_StoryDungeonOptionPer) == 0)
        {
            offer.grade = grade;
            offer.good = top > GoodGradeAbove && grade == top;
            break;
        }
    const JewelEquipRandomBuff& option = Tables().m_JER[offer.row];
    // Range leaves out its upper end, so 1 is added to let the maximum itself be drawn: 5 to 8
    // becomes Range(5, 9).
    offer.value = draw.Range(option.m_iMinValue[size_t(offer.grade)], option.m_iMaxValue[size_t(offer.grade)] + 1);
    return offer;
}

bool StoryOptions::Cleared(const StoryDungeonTable& chapter)
{
    // Zero stands for no kept option, so an option whose m_Index is 0 could not be told from none.
    return SelValue(chapter.m_BufIndex_Sel) != 0;
}

void StoryDungeonChapterSlot::SetData(StoryDungeonTable& chapter)
{
    m_pSTDT = &chapter;
    UpdateWindow();
}

// A cleared chapter shows its kept option and returns early. Any other starts out as locked, and
// the one whose m_SubIndex equals the window's m_CurOpenSlotIndex is then switched to open, so
// that index must be set before the slot is updated.
void StoryDungeonChapterSlot::UpdateWindow()
{
    const StoryDungeonTable& chapter = *m_pSTDT;
    m_IndexLabel->SetText(Format("{0}", chapter.m_SubIndex + 1));
    m_SubTitleLabel->SetText(chapter.m_SubTitle[0]);
    if (StoryOptions::Cleared(chapter))
    {
        m_ClearRoot->SetActive(true);
        const JewelEquipRandomBuff& option = Tables().m_JER[SelValue(chapter.m_BufIndex_Sel)];
        const int value = SelValue(chapter.m_BufValue_Sel);
        m_BuffLabel->SetText(
            GradeTag(chapter.m_BufGrade) + " " +
            CommonFuctions::GetBuffTextAndValueType1_CustomValue(Tables().m_BUF[option.m_BufIndex], value));
        m_Gauge->SetValue(Share(value, option.m_iMaxValue[size_t(chapter.m_BufGrade)]));
        m_Gauge->SetActive(true);
        m_LockRootObj->SetActive(false);
        m_UnLockRootObj->SetActive(true);
        return;
    }
    m_BuffLabel->SetText({});
    m_Gauge->SetActive(false);
    m_LockRootObj->SetActive(true);
    m_UnLockRootObj->SetActive(false);
    if (Main::m_MainStoryDungeonWindow->m_StoryDungeonWindow->m_CurOpenSlotIndex == chapter.m_SubIndex)
    {
        m_LockRootObj->SetActive(false);
        m_UnLockRootObj->SetActive(true);
        m_ClearRoot->SetActive(false);
    }
}

void StoryDungeonChapterSlot::ClickEnterBtn()
{
    const StoryDungeonWindow& list = *Main::m_MainStoryDungeonWindow->m_StoryDungeonWindow;
    // A cleared chapter can be entered again, and so can the open one; the rest get the toast.
    if (StoryOptions::Cleared(*m_pSTDT) || list.m_CurOpenSlotIndex == m_pSTDT->m_SubIndex)
        return Main::m_MainStoryDungeonWindow->m_StoryDungeonWindow->ClickEnterStoryDungeon(*m_pSTDT);
    Toast("이전 스토리를 클리어 하셔야 합니다.");
}

void StoryDungeonWindow::OpenWindow(int storyIndex)
{
    m_storyIndex = storyIndex;
    Show();
    for (const Ref<StoryDungeonChapterSlot>& slot : m_StoryDungeonChapterSlot)
        slot->SetActive(false);
    // Looks for the first uncleared chapter before any row is updated, because the rows read
    // m_CurOpenSlotIndex. When all are cleared the old index stays, and cleared rows do not need
    // it.
    for (const StoryDungeonTable& chapter : Tables().m_STDT)
        if (chapter.m_StoryIndex == storyIndex && !StoryOptions::Cleared(chapter))
        {
            m_CurOpenSlotIndex = chapter.m_Index;
            break;
        }
    size_t slot = 0;
    for (StoryDungeonTable& chapter : Tables().m_STDT)
        if (chapter.m_StoryIndex == storyIndex && slot < m_StoryDungeonChapterSlot.size())
        {
            StoryDungeonChapterSlot& row = *m_StoryDungeonChapterSlot[slot++];
            row.m_pSTDT = &chapter;
            row.UpdateWindow();
            row.SetActive(true);
        }
}

void StoryDungeonWindow::ClickEnterStoryDungeon(StoryDungeonTable& chapter)
{
    // During a run the chapter stays the one being played; the entry window then refuses.
    if (Main::m_StageManager->m_StageType == StageType::Normal)
        m_pSTDT = &chapter;
    Main::m_DungeonEnterWindow->OpenWindow(Tables().m_DGT[Dgt::Story]);
}

void StoryListSlot::SetData(StageTable& stage)
{
    m_isUse = true;
    m_pSST = &stage;
}

void StoryListWindow::OpenWindow()
{
    if (m_isVisible)
        return;
    UpdateBossStageList();
    Show();
}

void StoryListWindow::CloseWindow()
{
    if (m_isVisible)
        HideWithEffect();
}

void StoryListWindow::ClickAreaBoss()
{
    m_BossStageType = 0;
    UpdateBossStageList();
}

void StoryListWindow::ClickBossKing()
{
    m_BossStageType = 1;
    UpdateBossStageList();
}

void StoryListWindow::UpdateBossStageList()
{
    // The filter accepts every stage, so m_BossStageType does not affect the rows; a tab click
    // fills the list anew and returns it to the top.
    FillList(*m_Grid, Tables().m_SST, [](const StageTable&) { return true; });
    m_Grid->ScrollToRow(0);
}

// Each call uses up a draw and moves the stored counter on. Code that just needs fresh texts must
// call UpdateWindow, as RedrawTexts does, or the offers would change.
void StoryDungeonOptionSlot::SetData(StoryDungeonTable& chapter)
{
    m_pSTDT = &chapter;
    OptionChange();
    UpdateWindow();
}

void StoryDungeonOptionSlot::OptionChange()
{
    const StoryOptions::Offer offer = StoryOptions::Draw(*m_pSTDT, SelValue(Sel::StoryOptionDraws));
    if (offer.good)
        Main::m_StoryDungeonOptionSelectWindow->m_GetGoodOption = true;
    // The position picks the frame: row 11 is found at position 1 and gets the second one.
    const auto kind = std::ranges::find(StoryOptions::Candidates, offer.row) - std::begin(StoryOptions::Candidates);
    m_IconSprite->SetSprite(Frames[kind]);
    // This m_Index is later used as a position in m_JER, here and in the chapter slot, so a row's
    // m_Index must equal its place in the table.
    m_iBufIndex = Tables().m_JER[offer.row].m_Index;
    m_iBufValue = offer.value;
    m_EffectObj->Restart();
}

void StoryDungeonOptionSlot::UpdateWindow()
{
    // The drawn grade is not kept. Label and gauge go by the chapter's grade, so with a maximum of
    // 20 at that grade a value of 5 fills a quarter.
    const int grade = m_pSTDT->m_BufGrade;
    const JewelEquipRandomBuff& option = Tables().m_JER[m_iBufIndex];
    m_BuffLabel->SetText(Format("{0}\n{1}\n+{2:0.##}%", GradeTag(grade),
                                Tables().m_BUF[option.m_BufIndex].m_ShowText.Get(), m_iBufValue));
    m_Gauge->SetValue(Share(m_iBufValue, option.m_iMaxValue[size_t(grade)]));
}

void StoryDungeonOptionSlot::ClickBtn()
{
    // Storing the index is what makes the chapter count as cleared. Both values are stored before
    // CloseWindow, which may show only its notice; the window then stays, and another click
    // replaces the choice.
    SelValue(m_pSTDT->m_BufIndex_Sel) = m_iBufIndex;
    SelValue(m_pSTDT->m_BufValue_Sel) = m_iBufValue;
    Main::m_MyStat->ShowBPAddWindow();
    Main::m_StoryDungeonOptionSelectWindow->CloseWindow();
}

void StoryDungeonOptionSelectWindow::OpenWindow(StoryDungeonTable& chapter)
{
    Show();
    m_pSTDT = &chapter;
    m_NeedTicketLabel->SetData(chapter.m_NeedTicketType, chapter.m_NeedTicketCnt);
    DrawOffers();
}

// The story coins of a won chapter are paid here, together with its first offers; the end window
// only displays them.
void StoryDungeonOptionSelectWindow::DrawOffers()
{
    for (const Ref<StoryDungeonOptionSlot>& slot : m_StoryDungeonOptionSlot)
        slot->SetData(*m_pSTDT);
    Main::m_UserData->AddInvenItem(Inv::StoryCoin, m_pSTDT->m_GetStoryCoinCnt, false);
}

void StoryDungeonOptionSelectWindow::RedrawTexts()
{
    for (const Ref<StoryDungeonOptionSlot>& slot : m_StoryDungeonOptionSlot)
        if (slot->m_pSTDT)
            slot->UpdateWindow();
}

void StoryDungeonOptionSelectWindow::CloseWindow()
{
    // After a good offer the first close only clears the flag and shows the notice; the next one
    // hides the window.
    if (std::exchange(m_GetGoodOption, false))
        return ShowNotice(TrEach("좋은 옵션입니다. 확인바랍니다."));
    Hide();
}

void StoryDungeonOptionSelectWindow::ClickReOpenBtn()
{
    // The notice also holds back the first redraw, before a ticket is spent. Clearing the flag
    // lets the next click draw, and those draws may raise it again.
    if (std::exchange(m_GetGoodOption, false))
        return ShowNotice(TrEach("좋은 옵션입니다. 확인바랍니다."));
    if (!m_pSTDT || !m_NeedTicketLabel->EnoughValueCheck(true))
        return;
    for (const Ref<StoryDungeonOptionSlot>& slot : m_StoryDungeonOptionSlot)
        slot->SetData(*m_pSTDT);
    Main::m_UserData->AddInvenItem(m_pSTDT->m_NeedTicketType, -int64_t(m_pSTDT->m_NeedTicketCnt), true);
    Main::m_UserData->AddInvenItem(Inv::StoryCoin, m_pSTDT->m_GetStoryCoinCnt, false);
}

void StoryDungeonEndWindow::OpenWindow(bool isWin)
{
    m_isWin = isWin;
    Main::m_MyCharManager->BattleEndIdleAni();
    StoryDungeonTable& chapter = StageManager::EnteredStory();
    m_NameLabel->SetText(chapter.m_SubTitle[0]);
    m_GetRewardSlot->SetData(Inv::StoryCoin, chapter.m_GetStoryCoinCnt);
    m_WinRoot->SetActive(isWin);
    m_LoseRoot->SetActive(!isWin);
    Show();
    PlaySfx(isWin ? "Victory" : "Defeat");
    if (isWin)
    {
        // The 1 is ChapterWon in StoryRewards.cpp. The progress is the chapter's number and not a
        // count of wins: an m_SubIndex of 2 sets 3, capped by the goal.
        Missions().AddMissionCnt_Set(1, chapter.m_SubIndex + 1);
        Main::m_StoryDungeonOptionSelectWindow->OpenWindow(chapter);
    }
}

void StoryDungeonEndWindow::CloseWindow()
{
    // Without this test a second close would open the story menu again.
    if (!m_isVisible)
        return;
    Hide();
    Main::m_MainStoryDungeonWindow->OpenWindow();
}

void StoryDungeonEndWindow::ClickClose()
{
    Tween::Cancel(GetNode());
    CloseWindow();
    Main::m_StageManager->LodingNormalStage();
}

void MainStoryDungeonWindow::OpenWindow()
{
    m_FirstOpen = false;
    // Comes first so that the counters belong to the current season before a sub-window shows
    // them.
    ChangeMainStory();
    Show();
    ClickLobby();
    // The menu's stamp card tells of a stamp that waits.
    m_StoryDay14RewardWindow->UpdateLobbyNotice();
}

void MainStoryDungeonWindow::ClickLobby()
{
    m_MenuRootObj->SetActive(true);
    m_StoryDungeonWindow->CloseWindow();
    m_StoryDay14RewardWindow->CloseWindow();
    m_StoryShopWindow->CloseWindow();
    m_StoryRewardWindow->CloseWindow();
}

void MainStoryDungeonWindow::ClickStoryBtn()
{
    m_MenuRootObj->SetActive(false);
    m_StoryDungeonWindow->OpenWindow(0);
}

void MainStoryDungeonWindow::ClickShopBtn()
{
    m_MenuRootObj->SetActive(false);
    m_StoryShopWindow->OpenWindow();
}

void MainStoryDungeonWindow::ClickStempBtn()
{
    m_MenuRootObj->SetActive(false);
    m_StoryDay14RewardWindow->OpenWindow();
}

void MainStoryDungeonWindow::ClickMissionBtn()
{
    m_MenuRootObj->SetActive(false);
    m_StoryRewardWindow->OpenWindow();
}

// Starts the counters afresh when the saved season differs from this window's, and does nothing
// otherwise. Zero empties the stamp card, restarts the sequence of option draws, clears the
// purchase counts and turns taken missions back to no progress. The options kept for chapters are
// not touched here.
void MainStoryDungeonWindow::ChangeMainStory()
{
    if (SelValue(Sel::MainStory) == m_CurMainStoryIndex)
        return;
    SelValue(Sel::MainStory) = m_CurMainStoryIndex;
    for (const int row : {Sel::Attendance14Day, Sel::Attendance14Taken, Sel::StoryOptionDraws})
        SelValue(row) = 0;
    for (const StoryShopTable& offer : Tables().m_STST)
        SelValue(offer.m_iBuyLimit_SEL) = 0;
    for (const StoryMissionTable& mission : Tables().m_SMST)
        SelValue(mission.m_GetState_Sel) = 0;
}
