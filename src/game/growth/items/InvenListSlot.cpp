/*
 * Draws an item as an icon on the frame of its grade, either with a count or as a price set
 * against the amount owned. SetData fills a slot and remembers the item, which later taps,
 * language changes and payments work from. A tap opens the item's description, except that a box
 * in the bag opens the box window. For a price, EnoughValueCheck tells whether the player can
 * afford it and Pay takes the amount.
 */
#include "game/growth/items/InvenListSlot.h"

#include "game/growth/items/InvenItemInfoWindow.h"
#include "game/growth/items/InventoryWindow.h"
#include "game/growth/weapons/GearRules.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shell/Refusals.h"

COMPONENT(InvenListSlot, Component, FIELDS(m_IconSprite, m_BGSprite, m_CntLabel, m_isInventory, m_ShowsName),
          OPTIONAL_FIELDS(m_NameLabel), HANDLERS(ClickBtn));
COMPONENT(InvenListSlot_NeedCnt, Component, FIELDS(m_IconSprite, m_BGSprite, m_CntLabel, m_autoLeftAlignIcon),
          HANDLERS(ClickBtn));

std::string GradedName(int grade, std::string_view name)
{
    const GradeTable& row = Tables().m_GRD[grade];
    return Format("[{0}]{1} {2}[-]", row.m_GradeColorCode, row.m_GradeText.Get(), name);
}

void ShowOnFrame(Sprite& icon, Sprite& frame, std::string_view iconName, int grade)
{
    icon.SetSprite(iconName);
    frame.SetSprite(Tables().m_GRD[grade].m_IconBGFileName);
}

void InvenListSlot::SetData(int invRow, int64_t count)
{
    SetData(Tables().m_INV[invRow], count);
}

void InvenListSlot::SetData(const InvenTable& item, int64_t count)
{
    m_pINV = &item;
    // Keeps the special values as they are, so a refresh through OnLanguage reads the owned amount
    // anew.
    m_iCount = count;
    ShowOnFrame(*m_IconSprite, *m_BGSprite, item.m_IconFileName, item.m_iGrade);
    // The name label is an optional field, so a slot may lack one.
    if (m_NameLabel)
    {
        // Gear takes its name from the weapon table through m_iSubIndex, and shows it with its
        // grade whatever the two flags say.
        if (item.m_Index >= Inv::FirstGear && item.m_Index <= Inv::LastGear)
            m_NameLabel->SetText(GradedName(item.m_iGrade, GearRules::Name(Tables().m_WPT[item.m_iSubIndex])));
        else
            m_NameLabel->SetText(m_isInventory || m_ShowsName ? item.m_Name.Get() : "");
    }

    if (count == NameAsCount)
        m_CntLabel->SetText(item.m_Name);
    else if (count == NoCount)
        m_CntLabel->SetText({});
    else
        m_CntLabel->SetText(
            CommonFuctions::GetMoneyString(count == OwnedCount ? ToDouble(item.m_iValue) : double(count)));
}

void InvenListSlot::OnLanguage()
{
    if (m_pINV)
        SetData(*m_pINV, m_iCount);
}

void InvenListSlot::ClickBtn()
{
    if (!m_pINV)
        return;
    if (m_isInventory && m_pINV->m_iType >= Inv::TypeFirstBox && m_pINV->m_iType <= Inv::TypeLastBox)
        Main::m_InventoryBoxWindow->OpenWindow(*m_pINV);
    else
        Main::m_InvenItemInfoWindow->OpenWindow(*m_pINV);
}

void InvenListSlot_NeedCnt::SetData(int invRow, int64_t needCnt)
{
    m_pINV = &Tables().m_INV[invRow];
    m_iNeedCnt = needCnt;
    ShowOnFrame(*m_IconSprite, *m_BGSprite, m_pINV->m_IconFileName, m_pINV->m_iGrade);
    // The check reads m_pINV and m_iNeedCnt, so both are set above. A need of 500 with 120 owned
    // puts the 500 in red.
    m_CntLabel->SetText(Format(EnoughValueCheck(false) ? "{0} / {1}" : "[ff0000]{0}[-] / {1}",
                               CommonFuctions::GetMoneyString(double(needCnt)),
                               CommonFuctions::GetMoneyString(m_pINV->m_iValue)));
    // Comes after SetText, because the offset depends on the width of the new text.
    if (m_autoLeftAlignIcon)
        m_IconSprite->GetNode().position = {-m_CntLabel->MeasuredWidth() - 2, 0, 0};
}

// A slot without an item counts as not affordable and gives no message.
bool InvenListSlot_NeedCnt::EnoughValueCheck(bool showMessage) const
{
    if (!m_pINV)
        return false;
    const bool enough = m_pINV->m_iValue >= m_iNeedCnt;
    if (!enough && showMessage)
        RefuseAsShort(*m_pINV);
    return enough;
}

// Does not test the balance itself; that is the job of EnoughValueCheck. SetData must have run
// before.
void InvenListSlot_NeedCnt::Pay() const
{
    Main::m_UserData->AddInvenItem(m_pINV->m_Index, -m_iNeedCnt, true);
}

void InvenListSlot_NeedCnt::ClickBtn()
{
    if (m_pINV)
        Main::m_InvenItemInfoWindow->OpenWindow(*m_pINV);
}
