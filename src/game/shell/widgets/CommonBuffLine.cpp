/*
 * Writes an effect's text for its current level, or hides the line at index -1. A default of 5
 * with 2 per level gives 11 at level 3.
 */
#include "game/shell/widgets/CommonBuffLine.h"

#include "game/shell/Game.h"

COMPONENT(CommonBuffLine, Component, FIELDS(m_BuffLabel));

void CommonBuffLine::UpdateWindow()
{
    SetActive(m_BuffIndex != -1);
    if (m_BuffIndex == -1)
        return;
    const BuffTable& buff = Tables().m_BUF[m_BuffIndex];
    const double value = buff.m_fDefaultValue + buff.m_fPerLevelUp * float(buff.m_iCurLevel);
    m_BuffLabel->SetText(CommonFuctions::GetBuffTextAndValueType1_CustomValue(buff, value));
}
