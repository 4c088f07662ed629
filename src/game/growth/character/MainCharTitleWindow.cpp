/*
 * Lists the titles, sells them and picks the one on display. Owning and displaying are separate: a
 * purchase sets the title's own m_GetSEL value, while the display is the single index in
 * Sel::Title. Buying redraws just the slot that was clicked, but choosing refills the whole list,
 * because the title shown before must lose its mark too.
 */
#include "game/battle/MyStat.h"
#include "game/shell/Game.h"
#include "game/shell/ItemCellData.h"
#include "game/shell/widgets/BtnNeedItem.h"

// The list of titles, which opens at the one on display.
class MainCharTitleWindow : public Window
{
public:
    void OpenWindow() override
    {
        Show();
        UpdateList();
    }

    void UpdateList()
    {
        // Title 5 of 20 puts the list at 0.25. ClickSetBtn comes through here as well, so choosing
        // a title also moves the list to it.
        m_Grid->SetValue(float(SelValue(Sel::Title)) / float(Tables().m_TITLE.size()));
        FillList(*m_Grid, Tables().m_TITLE);
    }

    Ref<RecyclingList> m_Grid;
};

// One title: bought for its bonus, and put on display for its name alone.
class MainCharTitleSlot : public RecordCell<const TitleTable>
{
public:
    void SetData(const TitleTable& title) override
    {
        m_pTITLE = &title;
        GetNode().name = Format("Title{0}", title.m_Index);
        UpdateWindow();
    }

    void UpdateWindow()
    {
        const bool owned = SelValue(m_pTITLE->m_GetSEL) != 0, displayed = SelValue(Sel::Title) == m_pTITLE->m_Index;
        m_TitleLabel->SetText(m_pTITLE->m_Name);
        m_BuffLabel->SetText(
            Format("{0} {1}%", Tables().m_BUF[m_pTITLE->m_BuffType].m_ShowText.Get(), m_pTITLE->m_BuffValue));
        m_NeedItem->SetData(m_pTITLE->m_NeedType, m_pTITLE->m_NeedValue);
        // Stops the effect of an earlier purchase from showing on a slot that is given another
        // title.
        m_GetEffectObj->SetActive(false);
        m_BuyBtnObj->SetActive(!owned);
        m_LockObj->SetActive(!owned);
        // Offered only for an owned title that is not already on display, so neither an unbought
        // nor the current title can be chosen.
        m_SetBtnObj->SetActive(owned && !displayed);
        m_FocusObj->SetActive(displayed);
    }

    void ClickBuyBtn()
    {
        if (!m_NeedItem->EnoughValueCheck())
            return;
        m_NeedItem->Pay();
        // Ownership is recorded before the redraw below, which reads it to swap the buy button for
        // the set button.
        SelValue(m_pTITLE->m_GetSEL) = 1;
        // The notice keeps its own words and the name of the first column, whatever the language.
        ToastText(Format("{0} 칭호를 획득하였습니다.", m_pTITLE->m_Name[Language::Korean]));
        UpdateWindow();
        Main::m_MyStat->ShowBPAddWindow();
        // Has to follow UpdateWindow, which switches this effect off.
        m_GetEffectObj->Restart();
        PlaySfx("Purchase");
    }

    void ClickSetBtn()
    {
        SelValue(Sel::Title) = m_pTITLE->m_Index;
        GetNode().GetInParents<MainCharTitleWindow>()->UpdateList();
    }

    Ref<Label> m_TitleLabel, m_BuffLabel;
    Ref<BtnNeedItem> m_NeedItem;
    Ref<Node> m_BuyBtnObj, m_SetBtnObj, m_FocusObj, m_LockObj, m_GetEffectObj;
    const TitleTable* m_pTITLE = nullptr;
};

COMPONENT(MainCharTitleWindow, Window, FIELDS(m_Grid));
COMPONENT(MainCharTitleSlot, ListCell,
          FIELDS(m_TitleLabel, m_BuffLabel, m_NeedItem, m_BuyBtnObj, m_SetBtnObj, m_FocusObj, m_LockObj,
                 m_GetEffectObj),
          HANDLERS(ClickBuyBtn, ClickSetBtn));
