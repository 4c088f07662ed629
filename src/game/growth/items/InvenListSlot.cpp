#include "game/growth/items/InvenListSlot.h"

#include "game/shell/Game.h"

COMPONENT(InvenListSlot, Component, FIELDS(m_IconSprite, m_BGSprite, m_CntLabel));

void InvenListSlot::SetData(const InvenTable& item, int64_t count)
{
    m_pINV = &item;
    m_IconSprite->SetSprite(item.m_IconFileName);
    m_BGSprite->SetSprite(CommonFuctions::GetGradeBG(item.m_iGrade));
    if (count == NameAsCount)
        m_CntLabel->SetText(item.m_Name);
    else if (count == NoCount)
        m_CntLabel->SetText({});
    else
        m_CntLabel->SetText(
            CommonFuctions::GetMoneyString(count == OwnedCount ? ToDouble(item.m_iValue) : double(count)));
}
