/*
 * Draws the pub's two tabs and carries out what is bought on them. An offer slot keeps just its
 * index and reads the offer from PieceShop's saved cells at each draw and click, while a scouting
 * entry holds on to its character. Both kinds of purchase run in the same order: refuse what is
 * already bought or can't be afforded, pay, write the saved cells, then redraw from them. Manual
 * refreshes are counted in a saved cell, which decides whether the next one is free, paid or
 * refused.
 */
#include "game/heroes/pub/MainNewCharPubWindow.h"

#include "game/growth/PooledRows.h"
#include "game/growth/items/InvenListSlot.h"
#include "game/heroes/newchars/MainNewCharWindow.h"
#include "game/heroes/newchars/NewCharInfoWindow.h"
#include "game/heroes/newchars/NewCharRules.h"
#include "game/heroes/pub/PieceShop.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"

#include <algorithm>

COMPONENT(NewCharPieceListSlot, NewCharCard, FIELDS(m_PieceCntLabel, m_NeedCnt, m_SoldOutObj),
          HANDLERS(ClickScoutBtn, ClickInDeckBtn));
COMPONENT(MainNewCharPieceWindow, Window,
          FIELDS(m_Grid, m_ReflashLeftTimeLabel, m_LeftReflashCntLabel, m_ReflashNeedJewel), HANDLERS(ClickReflashBtn));
COMPONENT(NewCharScoutListSlot, NewCharCard,
          FIELDS(m_LockObj, m_SoldOutObj, m_UnLockObj, m_ScoutEffectObj, m_LeftBuyCntLabel, m_NeedClassLabel,
                 m_NeedCnt),
          HANDLERS(ClickBtn, ClickLockObjScoutBtn, ClickUnLockObjScoutBtn));
COMPONENT(MainNewCharScoutWindow, Window, FIELDS(m_Grid));
COMPONENT(MainNewCharPubWindow, TabHostWindow);

void NewCharPieceListSlot::SetData(int slotIndex)
{
    m_SlotIndex = slotIndex;
    const PieceShop::Offer offer = PieceShop::OfferAt(slotIndex);
    ShowCharacter(*offer.character);
    GetNode().name = Format("Offer{0}", slotIndex);
    m_PieceCntLabel->SetText(Format("{0}", offer.cards));
    m_NeedCnt->SetData(offer.priceItem, offer.price);
    m_SoldOutObj->SetActive(offer.bought);
}

void NewCharPieceListSlot::ClickScoutBtn()
{
    const PieceShop::Offer offer = PieceShop::OfferAt(m_SlotIndex);
    // The bought flag is tested first, so a sold-out offer never reaches the check of the player's
    // means.
    if (offer.bought || !m_NeedCnt->EnoughValueCheck(true))
        return;
    m_NeedCnt->Pay();
    Main::m_UserData->AddInvenItem(offer.character->m_Card_INV, offer.cards, true);
    // Has to be set before the redraw below, which reads this cell to show the offer as sold out.
    SelValue(Sel::PieceOfferBought + m_SlotIndex) = 1;
    // Every price shows what is left to spend.
    GetNode().GetInParents<MainNewCharPieceWindow>()->UpdateWindow();
}

void NewCharPieceListSlot::ClickInDeckBtn()
{
    Main::m_MainNewCharWindow->SetMember(*m_pNYST, true);
}

void MainNewCharPieceWindow::OpenWindow()
{
    // Comes before the drawing, so that offers whose time has run out are replaced before they are
    // shown.
    PieceShop::CatchUp();
    UpdateWindow();
    Show();
}

void MainNewCharPieceWindow::UpdateWindow()
{
    int index = 0;
    for (NewCharPieceListSlot* slot : m_Grid->Show<NewCharPieceListSlot>(Sel::PieceOfferCount))
        slot->SetData(index++);
    UpdateReflashPanel();
}

void MainNewCharPieceWindow::UpdateReflashPanel()
{
    const int refreshes = SelValue(Sel::PieceShopRefreshes);
    const bool free = refreshes < PieceShop::FreeRefreshes;
    m_ReflashNeedJewel->SetActive(!free && refreshes < PieceShop::MaxRefreshes);
    m_ReflashNeedJewel->SetData(Inv::Ruby, PieceShop::RefreshPrice(refreshes));
    m_ReflashLeftTimeLabel->SetText(CommonFuctions::GetLeftTimeText(PieceShop::SecondsLeft()));
    // The limit shown moves once the free refreshes are used up: 3 reads 3/10 with no price, 10
    // reads 10/30 with a price, and 30 reads 30/30 with the price hidden again.
    m_LeftReflashCntLabel->SetText(
        Format("{0}/{1}", refreshes, free ? PieceShop::FreeRefreshes : PieceShop::MaxRefreshes));
}

void MainNewCharPieceWindow::ClickReflashBtn()
{
    // A reference to the saved cell, so the increment below is what records the refresh.
    int& refreshes = SelValue(Sel::PieceShopRefreshes);
    if (refreshes >= PieceShop::MaxRefreshes)
        return Toast("내일 가능합니다.");
    if (refreshes >= PieceShop::FreeRefreshes)
    {
        if (!m_ReflashNeedJewel->EnoughValueCheck(true))
            return;
        m_ReflashNeedJewel->Pay();
    }
    ++refreshes;
    // Drawing by hand leaves the saved refresh time alone, so the three-hour countdown runs on as
    // before.
    PieceShop::DrawOffers();
    UpdateWindow();
    PlaySfx("Merge");
}

void MainNewCharPieceWindow::OnUpdate()
{
    if (m_MainPanel->ActiveInHierarchy() && m_fUpdateTime.Due())
        UpdateReflashPanel();
}

void NewCharScoutListSlot::SetData(NewYongSaTable& character)
{
    ShowCharacter(character);
    const bool scouted = character.m_ScoutState == 1;
    // Exactly one of the three panels shows. For a character who asks for rank 5, rank 4 shows the
    // lock and rank 5 the scout button; once scouted, the rank no longer matters.
    const bool rankReached = SelValue(Sel::ClassRank) >= character.m_iScoutClassIndex;
    m_SoldOutObj->SetActive(scouted);
    m_LockObj->SetActive(!scouted && !rankReached);
    m_UnLockObj->SetActive(!scouted && rankReached);
    m_ScoutEffectObj->SetActive(false);
    m_LeftBuyCntLabel->SetText(Tr("나머지{0}/1", 1 - character.m_ScoutState));
    m_NeedClassLabel->SetText(Tables().m_CLS[character.m_iScoutClassIndex].m_NameText);
    const GradeTable& grade = Tables().m_GRD[character.m_iGrade];
    m_NeedCnt->SetData(grade.m_NeedScoutTicketType, grade.m_NeedScoutTicketCnt);
}

void NewCharScoutListSlot::ClickBtn()
{
    Main::m_NewCharInfoWindow->OpenWindow(*m_pNYST, true);
}

void NewCharScoutListSlot::ClickLockObjScoutBtn()
{
    Toast("{0}에서 해제", Tables().m_CLS[m_pNYST->m_iScoutClassIndex].m_NameText);
}

void NewCharScoutListSlot::ClickUnLockObjScoutBtn()
{
    NewYongSaTable& character = *m_pNYST;
    if (SelValue(character.m_iScoutState_SEL) == 1 || !m_NeedCnt->EnoughValueCheck(true))
        return;
    m_NeedCnt->Pay();
    SelValue(character.m_iScoutState_SEL) = 1;
    // A character at level 0 is unlocked at level 1. One who already has a level gives cards
    // instead, as many as unlocking would have cost.
    if (int& level = SelValue(character.m_Level_Sel); level == 0)
        level = 1;
    else
        Main::m_UserData->AddInvenItem(character.m_Card_INV, NewChars::CardPrice(character), true);
    // Copies the saved cells into the character's fields. The redraw below reads m_ScoutState from
    // there, and would still offer the character without this.
    character.UpdateStat();

    // The entries are redrawn where they stand, so that nothing moves under the finger.
    for (NewCharScoutListSlot* entry : GetNode().Parent()->GetAllInChildren<NewCharScoutListSlot>())
        entry->SetData(*entry->m_pNYST);
    // Follows the loop because SetData switches the effect off on each entry, this one included.
    m_ScoutEffectObj->Restart();
    PlaySfx("LevelUp");
}

void MainNewCharScoutWindow::OpenWindow()
{
    std::vector<NewYongSaTable*> characters = NewChars::Roster();
    std::erase_if(characters, [](const NewYongSaTable* character) { return character->m_InDeck == 1; });
    // The sort point is the class rank asked for, plus 100 once scouted, so a scouted 2 counts as
    // 102 and lands behind an open 7. Equal points keep the table order.
    std::ranges::stable_sort(characters, {}, &NewYongSaTable::m_ScoutSortPoint);
    ShowRecords<NewCharScoutListSlot>(*m_Grid, characters);
    Show();
}
