/*
 * Draws a price beside its item's icon and tells whether the player can pay it. SetData picks the
 * item, UpdateWindow looks up its record in m_pINV and redraws, and EnoughValueCheck reads that
 * same m_pINV, so the test fails until a first redraw has run.
 */
#include "game/shell/widgets/BtnNeedItem.h"

#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shell/Refusals.h"

COMPONENT(BtnNeedItem, Component, FIELDS(m_Label, m_IconSprite, m_NoRedText, m_isShowNeedCnt, m_AutoUpdateValue));

void BtnNeedItem::SetData(int invType, int64_t needCnt)
{
    m_InvType = invType;
    m_NeedCnt = needCnt;
    m_IconSprite->SetSprite(Tables().m_INV[invType].m_IconFileName);
    UpdateWindow();
}

void BtnNeedItem::UpdateWindow()
{
    if (m_InvType == -1)
        return;
    m_pINV = &Tables().m_INV[m_InvType];
    const BigInt& owned = m_pINV->m_iValue;
    // Both numbers are compared, since a new price with an unchanged owned count needs new text
    // too.
    if (owned == m_LastInvenValue && m_NeedCnt == m_LastNeedCnt)
        return;

    // m_NoRedText counts only for the plain price: 3 owned of 5 is still drawn as a red "3 / 5".
    const bool red = owned < m_NeedCnt && (m_isShowNeedCnt || !m_NoRedText);
    const std::string count =
        m_isShowNeedCnt ? Format("{0} / {1}", owned, m_NeedCnt) : CommonFuctions::GetMoneyString(double(m_NeedCnt));
    m_Label->SetText(red ? "[ff0000]" + count : count);
    m_LastInvenValue = owned;
    m_LastNeedCnt = m_NeedCnt;
}

bool BtnNeedItem::EnoughValueCheck(bool showMessage) const
{
    if (!m_pINV)
        return false;
    if (m_pINV->m_iValue >= m_NeedCnt)
        return true;
    if (showMessage)
        RefuseAsShort(*m_pINV);
    return false;
}

void BtnNeedItem::Pay() const
{
    Main::m_UserData->AddInvenItem(m_InvType, -m_NeedCnt, true);
}

void BtnNeedItem::OnUpdate()
{
    if (m_AutoUpdateValue && fUpdateTime.Due())
        UpdateWindow();
}
