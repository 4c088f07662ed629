/*
 * Shows the formation beside the characters outside it. Both sides are rebuilt from
 * NewChars::Roster, one keeping the members and the other dropping them, so a move in or out must
 * redraw both, as SetMember does. Clicking a free place reopens the list with m_ShowInDeckBtn set;
 * the first owned card drawn takes that flag and offers the button that calls SetMember.
 */
#include "game/heroes/newchars/MainNewCharWindow.h"

#include "game/growth/PooledRows.h"
#include "game/heroes/newchars/NewCharInfoWindow.h"
#include "game/heroes/newchars/NewCharRules.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"

#include <algorithm>

COMPONENT(NewCharDeckListSlot, NewCharCard, FIELDS(m_UnLockObj, m_EmptyObj, m_LockObj, m_OpensAtLabel),
          HANDLERS(ClickBtn));
COMPONENT(NewCharInvenListSlot, NewCharCard,
          FIELDS(m_UnLockObj, m_LockObj, m_InDeckBtnObj, m_CardGauge, m_CardCntLabel),
          HANDLERS(ClickBtn, ClickInDeckBtn));
COMPONENT(NewCharInvenListWindow, Window, FIELDS(m_Grid));
COMPONENT(MainNewCharWindow, Window, FIELDS(m_Grid, m_NewCharInvenListWindow, m_DeckBPLabel, m_DeckInCharCntLabel));

namespace
{
NewCharInvenListWindow& OwnedList()
{
    return *Main::m_MainNewCharWindow->m_NewCharInvenListWindow;
}
}

void NewCharDeckListSlot::SetData(NewYongSaTable* character)
{
    // The base keeps the pointer, and ClickBtn tells a filled place from the others by it, so null
    // must be stored too.
    m_pNYST = character;
    m_UnLockObj->SetActive(character);
    m_EmptyObj->SetActive(!character);
    m_LockObj->SetActive(false);
    if (character)
        ShowCharacter(*character);
    else
        GetNode().name = "Free";
}

void NewCharDeckListSlot::SetLock()
{
    // Starts from a free place, which clears the character, then overrides its name and picture.
    // The order matters, because SetData switches the lock off.
    SetData(nullptr);
    GetNode().name = "Locked";
    m_EmptyObj->SetActive(false);
    m_LockObj->SetActive(true);
    const ClassTable* rank = NewChars::GetNextAddDeckCharSlotCLS();
    m_OpensAtLabel->SetText(rank ? rank->m_NameText.Get() : "MAX");
}

void NewCharDeckListSlot::ClickBtn()
{
    // Without a character, only the empty picture tells a free place from the locked one.
    if (m_pNYST)
        Main::m_NewCharInfoWindow->OpenWindow(*m_pNYST, false);
    else if (m_EmptyObj->ActiveSelf())
    {
        // Must be set before the list opens, because drawing the cards is what uses it up.
        OwnedList().m_ShowInDeckBtn = true;
        OwnedList().OpenWindow();
        // Nobody took the put-in button: say why nothing else changed.
        if (std::exchange(OwnedList().m_ShowInDeckBtn, false))
            Toast("편성할 주민이 없습니다. 주점에서 영입하세요.");
    }
    else if (const ClassTable* rank = NewChars::GetNextAddDeckCharSlotCLS())
        Toast("지위 [{0}] 달성으로 해제", rank->m_NameText);
    else
        Toast("현재 최대치 입니다.");
}

void NewCharInvenListSlot::SetData(NewYongSaTable& character)
{
    ShowCharacter(character);
    const bool owned = SelValue(character.m_Level_Sel) != 0;
    m_UnLockObj->SetActive(owned);
    m_LockObj->SetActive(!owned);
    // The ownership test comes first, so cards not owned leave the flag for a later one. As the
    // list is sorted, the button lands on the strongest owned character.
    m_InDeckBtnObj->SetActive(owned && std::exchange(OwnedList().m_ShowInDeckBtn, false));

    const BigInt& cards = InvCount(character.m_Card_INV);
    const int price = NewChars::CardPrice(character);
    // With 3 cards and a price of 10 the gauge stands at 0.3 and the label reads "3 / 10".
    m_CardGauge->SetRatio(ToDouble(cards), price);
    m_CardCntLabel->SetText(Format("{0} / {1}", cards, price));
}

void NewCharInvenListSlot::ClickBtn()
{
    Main::m_NewCharInfoWindow->OpenWindow(*m_pNYST, false);
}

void NewCharInvenListSlot::ClickInDeckBtn()
{
    Main::m_MainNewCharWindow->SetMember(*m_pNYST, true);
}

void NewCharInvenListWindow::OpenWindow()
{
    UpdateList();
    // Only an opening scrolls; UpdateList by itself asks for no scrolling, so a redraw can keep
    // the player's place.
    m_Grid->GetNode().GetInParents<ScrollView>()->ScrollToTop();
    Show();
}

void NewCharInvenListWindow::UpdateList()
{
    std::vector<NewYongSaTable*> characters = NewChars::Roster();
    std::erase_if(characters, [](const NewYongSaTable* character) { return character->m_InDeck == 1; });
    // Stable, so characters of equal strength stay in roster order.
    std::ranges::stable_sort(characters, std::greater(), &NewYongSaTable::m_BP);
    ShowRecords<NewCharInvenListSlot>(*m_Grid, characters);
}

void MainNewCharWindow::OpenWindow()
{
    if (m_isVisible)
        return;
    UpdateList();
    m_NewCharInvenListWindow->OpenWindow();
    Show();
}

void MainNewCharWindow::UpdateList()
{
    std::vector<NewYongSaTable*> places = NewChars::Roster();
    std::erase_if(places, [](const NewYongSaTable* character) { return SelValue(character->m_inDeckState_SEL) == 0; });
    const int members = int(places.size()), size = NewChars::FormationSize();
    // Pads with null for the free places but never drops a member. With 3 members and room for 5
    // the list gets two nulls; with 6 members and room for 5 it stays at 6.
    places.resize(std::max(members, size));

    // The extra slot at the end is the locked place, drawn even when no further rank opens one.
    const auto slots = m_Grid->Show<NewCharDeckListSlot>(places.size() + 1);
    for (size_t i = 0; i < places.size(); ++i)
        slots[i]->SetData(places[i]);
    slots.back()->SetLock();
    m_DeckBPLabel->SetText(Format("{0:N0}", Main::m_UserData->m_CurNewCharBP));
    m_DeckInCharCntLabel->SetText(Tr("편성 중 {0} / {1}", members, size));
}

void MainNewCharWindow::RedrawTexts()
{
    UpdateList();
    m_NewCharInvenListWindow->UpdateList();
}

bool MainNewCharWindow::SetMember(NewYongSaTable& character, bool member)
{
    // A refused move returns before either side is redrawn or the sound plays.
    if (!NewChars::SetInFormation(character, member))
        return false;
    UpdateList();
    m_NewCharInvenListWindow->UpdateList();
    PlaySfx("Equip");
    return true;
}
