/*
 * Shows a town building's page and the windows reached from it, which place characters, hire staff
 * and raise the level. Each window holds a pointer to its building and draws from the fields that
 * TownTable::UpdateStat fills in. A change therefore goes to the saved cells first, then through
 * UpdateStat, and is drawn last. The list of characters and the level-up window report back to the
 * building's page through UpdateBuilding, and the page brings the town's total up to date when it
 * closes.
 */
#include "game/heroes/town/BuildingWindows.h"

#include "game/growth/PooledRows.h"
#include "game/growth/items/InvenListSlot.h"
#include "game/heroes/newchars/NewCharRules.h"
#include "game/heroes/town/MainTownWindow.h"
#include "game/heroes/town/TownRules.h"
#include "game/shell/Game.h"

COMPONENT(BuildingWindow, Window);
COMPONENT(LockBuildingWindow, BuildingWindow, FIELDS(m_BuildingNameLabel, m_NeedClassLabel, m_BuildSprite));
COMPONENT(TownCharListSlot, Component,
          FIELDS(m_iUnLockLevel, m_LockObj, m_UnLockObj, m_EmptyObj, m_CharFaceSprite, m_GetGoldPerSecLabel,
                 m_OpenLevelLabel),
          HANDLERS(ClickBtn));
COMPONENT(TownUpgradeWindow, BuildingWindow,
          FIELDS(m_TitleLabel, m_BuildingLevelLabel, m_BuildPerGoldLabel, m_CharGoldBonusLabel, m_MemberCntLabel,
                 m_BuildSprite, m_TownCharListSlot, m_NeedGold, m_LevelUpBtnObj),
          HANDLERS(ClickEmployBtn, ClickLevelUpBtn));
COMPONENT(TownExCharListSlot, NewCharCard,
          FIELDS(m_CharGoldBonusLabel, m_CurInBuildingNameLabel, m_INTLabel, m_CharExitBtnObj),
          HANDLERS(ClickBtn, ClickExitBtn));
COMPONENT(TownCharListWindow, BuildingWindow, FIELDS(m_Grid, m_NobodyObj));
COMPONENT(BuildingLevelUpWindow, BuildingWindow,
          FIELDS(m_BuildingNameLabel, m_CurMultipleXLabel, m_AfterMultipleXLabel, m_CurLevelLabel, m_AfterLevelLabel,
                 m_NeedEmployCntLabel, m_NeedEmployCntLabel2, m_CurBuildSprite, m_AfterBuildSprite, m_NeedEmployGauge,
                 m_NeedTownLevelUpTicket, m_NeedLevelUpGold),
          HANDLERS(ClickLevelUp));
COMPONENT(BuildingLevelUpCompleteWindow, BuildingWindow,
          FIELDS(m_AfterBuildSprite, m_BeforeGoldLabel, m_AfterGoldLabel, m_BeforeLevelLabel, m_AfterLevelLabel,
                 m_MessageText));

namespace
{
MainTownWindow& TownScreen()
{
    return *Main::m_MainTownWindow;
}

std::string PerSecond(int64_t gold)
{
    return Format("{0}/s", CommonFuctions::GetMoneyString(double(gold)));
}
}

void BuildingWindow::OpenWindow(TownTable& building)
{
    // Set before the drawing, since each UpdateWindow reads the building through this pointer.
    m_pTOWN = &building;
    UpdateWindow();
    Show();
}

void BuildingWindow::OpenWindow()
{
    OpenWindow(m_pTOWN ? *m_pTOWN : Tables().m_TOWN[0]);
}

void LockBuildingWindow::UpdateWindow()
{
    m_BuildingNameLabel->SetText(m_pTOWN->m_Name);
    m_BuildSprite->SetSprite(m_pTOWN->m_BuildingImageFileName);
    m_NeedClassLabel->SetText(Town::NeedClassText(m_pTOWN->m_iOpenClassIndex));
}

void TownCharListSlot::SetData(TownTable& building, int slotIndex)
{
    m_pTOWN = &building;
    m_iSlotIndex = slotIndex;
    const NewYongSaTable* worker = building.m_InNYST[slotIndex];
    // A place is locked, empty or taken, and one panel shows for each case. With an unlock level
    // of 5, a building at level 4 shows the lock even if a worker is recorded there.
    const bool open = building.m_iBuildingLevel >= m_iUnLockLevel;
    m_LockObj->SetActive(!open);
    m_EmptyObj->SetActive(open && !worker);
    m_UnLockObj->SetActive(open && worker);
    m_OpenLevelLabel->SetText(Format("Lv.{0}", m_iUnLockLevel));
    // The panels above are set for an empty place too; what follows reads the worker.
    if (!worker)
        return;
    m_CharFaceSprite->SetSprite(worker->m_IconFileName);
    m_GetGoldPerSecLabel->SetText(PerSecond(worker->m_iCharBuildingGoldPerSec));
}

void TownCharListSlot::ClickBtn()
{
    if (m_pTOWN->m_iBuildingLevel < m_iUnLockLevel)
        return Toast("점포 Lv.{0}에서 해제", m_iUnLockLevel);
    TownScreen().m_TownCharListWindow->OpenWindow(*m_pTOWN, m_iSlotIndex);
}

void TownUpgradeWindow::CloseWindow()
{
    // Hires, placements and raised levels change the output while this page is open, so the total
    // is brought up to date on leaving it.
    TownScreen().UpdateTotal();
    Hide();
}

void TownUpgradeWindow::UpdateWindow()
{
    TownTable& building = *m_pTOWN;
    m_TitleLabel->SetText(building.m_Name);
    m_BuildSprite->SetSprite(Town::PictureAt(building, building.m_iBuildingLevel));
    m_BuildingLevelLabel->SetText(Format("Lv.{0}", building.m_iBuildingLevel));
    m_BuildPerGoldLabel->SetText(PerSecond(building.m_iBuildingGoldPerSec));
    // The page needs a slot bound for each of the building's places, as at() throws when one is
    // lacking.
    for (int slot = 0; slot < building.m_InNYST.size(); ++slot)
        m_TownCharListSlot.at(slot)->SetData(building, slot);
    m_CharGoldBonusLabel->SetText(Format("+{0}%", building.m_iCharGoldBonus));
    m_MemberCntLabel->SetText(Format("{0}", building.m_iEmployCnt));
    m_NeedGold->SetData(Inv::Gold, ToInt64(building.m_iNeedEmployCost));
    m_LevelUpBtnObj->SetActive(building.m_iBuildingLevel < Town::TopLevel);
}

void TownUpgradeWindow::UpdateBuilding()
{
    // The page has no building until it is first opened, and the other windows call this without
    // checking.
    if (!m_pTOWN)
        return;
    // Has to come first: the drawing reads the computed fields, not the saved cells.
    m_pTOWN->UpdateStat();
    UpdateWindow();
}

void TownUpgradeWindow::ClickEmployBtn()
{
    if (!m_NeedGold->EnoughValueCheck(true))
        return;
    m_NeedGold->Pay();
    int& hires = SelValue(m_pTOWN->m_iEmployCnt_SEL);
    // Stops at the largest int instead of wrapping round to a negative staff.
    hires = SaturatingAdd(hires, 1);
    UpdateBuilding();
    PlaySfx("Upgrade");
}

void TownUpgradeWindow::ClickLevelUpBtn()
{
    TownScreen().m_BuildingLevelUpWindow->OpenWindow(*m_pTOWN);
}

void TownExCharListSlot::SetData(NewYongSaTable& character)
{
    ShowCharacter(character);
    m_CharGoldBonusLabel->SetText(Format("+ {0}%", character.m_iGoldBonus));
    m_INTLabel->SetText(Format("INT {0}", character.m_INT));
    // The saved cell holds the building's index plus one, so a cell of 0 gives -1 here, for no
    // building, and a cell of 3 gives building 2.
    const int worksIn = character.m_InBuildingIndex;
    m_CurInBuildingNameLabel->SetText(worksIn != -1 ? Tr("현재 파견 : {0}", Tables().m_TOWN[worksIn].m_Name.Get())
                                                    : "");
    // The exit button shows just for those who work in the building that the list was opened for.
    // The list must therefore have its building before its entries are drawn.
    m_CharExitBtnObj->SetActive(worksIn == TownScreen().m_TownCharListWindow->m_pTOWN->m_Index);
}

void TownExCharListSlot::ClickBtn()
{
    TownCharListWindow& list = *TownScreen().m_TownCharListWindow;
    // The entry knows the character; the building and the slot come from the list, as they were
    // when it was opened.
    Town::Place(*m_pNYST, *list.m_pTOWN, list.m_CurSlotIndexIndex);
    list.Finish();
}

void TownExCharListSlot::ClickExitBtn()
{
    Town::Dismiss(*m_pNYST);
    TownScreen().m_TownCharListWindow->Finish();
}

void TownCharListWindow::OpenWindow(TownTable& building, int slotIndex)
{
    // While the list is showing, a further call is ignored, so the slot being filled can't change
    // under the player.
    if (m_isVisible)
        return;
    m_CurSlotIndexIndex = slotIndex;
    OpenWindow(building);
}

void TownCharListWindow::UpdateWindow()
{
    // A copy, since the roster itself must keep its order and its members. Level 0 marks a
    // character who isn't owned yet.
    std::vector<NewYongSaTable*> owned = NewChars::Roster();
    std::erase_if(owned, [](const NewYongSaTable* character) { return character->m_Level <= 0; });
    ShowRecords<TownExCharListSlot>(*m_Grid, owned);
    m_NobodyObj->SetActive(owned.empty());
}

void TownCharListWindow::Finish()
{
    CloseWindow();
    TownScreen().m_TownUpgradeWindow->UpdateBuilding();
    PlaySfx("Equip");
}

void BuildingLevelUpWindow::UpdateWindow()
{
    const TownTable& building = *m_pTOWN;
    const int level = building.m_iBuildingLevel;
    // At the top level the next row is held at the current one, so the lookup stays inside the
    // table and both sides show the same figures.
    const TownLeveUpTable &current = Tables().m_TLT[level], &next = Tables().m_TLT[std::min(level + 1, Town::TopLevel)];
    m_BuildingNameLabel->SetText(building.m_Name);
    m_CurBuildSprite->SetSprite(Town::PictureAt(building, level));
    m_AfterBuildSprite->SetSprite(Town::PictureAt(building, level + 1));
    m_CurMultipleXLabel->SetText(Tr("x{0}배", current.m_iGoldX));
    m_AfterMultipleXLabel->SetText(Tr("x{0}배", next.m_iGoldX));
    m_CurLevelLabel->SetText(Format("{0}", current.m_Index));
    m_AfterLevelLabel->SetText(Format("{0}", next.m_Index));
    m_NeedEmployCntLabel->SetText(Tr("필요한 직원 수 {0}", next.m_iNeedEmployCnt));
    m_NeedEmployCntLabel2->SetText(Format("{0} / {1}", building.m_iEmployCnt, next.m_iNeedEmployCnt));
    m_NeedEmployGauge->SetRatio(building.m_iEmployCnt, next.m_iNeedEmployCnt);
    m_NeedLevelUpGold->SetData(Inv::Gold, next.m_iNeedGoldCnt);
    m_NeedTownLevelUpTicket->SetData(Inv::BuildingMaterial, next.m_iNeedTicketCnt);
}

void BuildingLevelUpWindow::ClickLevelUp()
{
    // A reference to the saved level. All the checks come before the first payment, so a refusal
    // costs nothing, and the check for the top level also keeps the lookup of level + 1 within the
    // table.
    int& level = SelValue(m_pTOWN->m_iLevel_SEL);
    if (level >= Town::TopLevel)
        return Toast("최대 레벨 입니다.");
    if (!m_NeedLevelUpGold->EnoughValueCheck(true) || !m_NeedTownLevelUpTicket->EnoughValueCheck(true))
        return;
    if (m_pTOWN->m_iEmployCnt < Tables().m_TLT[level + 1].m_iNeedEmployCnt)
        return Toast("직원 수 가 부족합니다.");
    m_NeedLevelUpGold->Pay();
    m_NeedTownLevelUpTicket->Pay();
    ++level;
    // Computed here as well as through the page, because UpdateBuilding does nothing when the page
    // has no building, and the completion window reads the new figures.
    m_pTOWN->UpdateStat();
    TownScreen().m_TownUpgradeWindow->UpdateBuilding();
    CloseWindow();
    TownScreen().m_BuildingLevelUpCompleteWindow->OpenWindow(*m_pTOWN, true);
}

void BuildingLevelUpCompleteWindow::OpenWindow(TownTable& building, bool upgrade)
{
    // Set before the window opens, as the drawing picks its message by it.
    m_upgrade = upgrade;
    OpenWindow(building);
    PlaySfx("LevelUp");
}

void BuildingLevelUpCompleteWindow::UpdateWindow()
{
    const TownTable& building = *m_pTOWN;
    m_MessageText->SetText(m_upgrade ? Tr("업그레이드 완료!") : Tr("건설 완료!"));
    m_AfterBuildSprite->SetSprite(Town::PictureAt(building, building.m_iBuildingLevel));
    // Both figures use today's staff, characters and bonus, and differ just in the level's factor,
    // so the gap between them is what the new level brings.
    m_BeforeGoldLabel->SetText(PerSecond(building.m_iBuildingGoldPerSec_BeforeLevel));
    m_AfterGoldLabel->SetText(PerSecond(building.m_iBuildingGoldPerSec));
    m_BeforeLevelLabel->SetText(Format("{0}", building.m_iBuildingLevel - 1));
    m_AfterLevelLabel->SetText(Format("{0}", building.m_iBuildingLevel));
}
