/*
 * Lists the gear sets and lets the player activate each one once for a ruby reward. The window
 * fills a recycling list from the GSET table, and each cell keeps a pointer to its row and redraws
 * from it. Whether a set is active lives in a saved value and whether it is complete is worked out
 * from the gear levels, so the cell holds no state of its own that could go stale.
 */
#include "game/battle/MyStat.h"
#include "game/growth/weapons/MyWeaponWindow.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shell/ItemCellData.h"
#include "game/shell/widgets/BtnNeedItem.h"

// A gear set, which is activated once all its pieces are owned.
class MainGearSetSlot : public RecordCell<const GearSetTable>
{
public:
    void SetData(const GearSetTable& set) override;
    void UpdateWindow();
    void ClickBuyBtn();

    Ref<Label> m_TitleLabel, m_BuffLabel;
    Ref<BtnNeedItem> m_RewardItem;
    // An inactive set shows the button, and the badge too once it is complete; an active set shows
    // m_ActiveObj instead.
    Ref<Node> m_BuyBtnObj, m_ReadyBadge, m_ActiveObj, m_GetEffectObj;
    std::vector<Ref<WeaponListSlot>> m_WeaponListSlot;
    // Points into the set table and is null until SetData, which must run before a refresh or a
    // click.
    const GearSetTable* m_pGSET = nullptr;
};

// The list of gear sets, beside the character.
class MainGearSetWindow : public Window
{
public:
    void OpenWindow() override
    {
        Show();
        m_MainCharLeftCharInfoPanel->OpenWindow();
        FillList(*m_List, Tables().m_GSET);
    }

    Ref<RecyclingList> m_List;
    Ref<Window> m_MainCharLeftCharInfoPanel;
};

COMPONENT(MainGearSetSlot, Component,
          FIELDS(m_TitleLabel, m_BuffLabel, m_RewardItem, m_BuyBtnObj, m_ReadyBadge, m_ActiveObj, m_GetEffectObj,
                 m_WeaponListSlot),
          HANDLERS(ClickBuyBtn));
COMPONENT(MainGearSetWindow, Window, FIELDS(m_List, m_MainCharLeftCharInfoPanel));

namespace
{
bool Complete(const GearSetTable& set)
{
    // Level 0 means that the piece is not owned.
    return std::ranges::all_of(set.m_SetWPT, [](int row) { return Tables().m_WPT[row].m_CurLevel != 0; });
}
}

void MainGearSetSlot::SetData(const GearSetTable& set)
{
    m_pGSET = &set;
    UpdateWindow();
}

void MainGearSetSlot::UpdateWindow()
{
    const GearSetTable& set = *m_pGSET;
    const bool active = SelValue(set.m_iActive_SEL) != 0;
    // A recycled cell would otherwise carry the effect over to another set.
    m_GetEffectObj->SetActive(false);
    m_TitleLabel->SetText(set.m_Name);
    m_BuffLabel->SetText(Format("{0} {1}%", Tables().m_BUF[set.m_iBUF_Type].m_ShowText.Get(), set.m_iBUF_Value));
    m_RewardItem->SetData(Inv::Ruby, set.m_iRewardRuby);
    m_BuyBtnObj->SetActive(!active);
    m_ReadyBadge->SetActive(!active && Complete(set));
    m_ActiveObj->SetActive(active);
    // The slots set the number of cards, so a set needs at least as many pieces in m_SetWPT.
    for (int card = 0; card < int(m_WeaponListSlot.size()); ++card)
        m_WeaponListSlot[card]->SetData(&Tables().m_WPT[set.m_SetWPT[card]]);
}

void MainGearSetSlot::ClickBuyBtn()
{
    const GearSetTable& set = *m_pGSET;
    // The button also shows on an incomplete set, so the press is answered with a message.
    if (!Complete(set))
        return Toast("미보유 장비가 있습니다.");
    // Keeps the rubies from being paid out twice.
    if (SelValue(set.m_iActive_SEL) != 0)
        return;
    Main::m_UserData->AddInvenItem(Inv::Ruby, set.m_iRewardRuby, false);
    SelValue(set.m_iActive_SEL) = 1;
    Toast("{0} 를 활성화 하였습니다.", set.m_Name);
    Toast("루비 {0}개를 받았습니다.", set.m_iRewardRuby);
    UpdateWindow();
    Main::m_MyStat->ShowBPAddWindow();
    // Comes after UpdateWindow, which hides this effect.
    m_GetEffectObj->Restart();
    PlaySfx("Claim");
}
