/*
 * Fills the plate from a class row counted from 0, so row 0 is shown as number 1.
 */
#include "game/shell/widgets/ClassNamePad.h"

#include "game/shell/Game.h"

COMPONENT(ClassNamePad, Component, FIELDS(m_ClassIndexLabel, m_ClassNameLabel), OPTIONAL_FIELDS(m_ClassPadSprite));

void ClassNamePad::SetData(int classIndex)
{
    m_ClassIndexLabel->SetText(std::to_string(classIndex + 1));
    m_ClassNameLabel->SetText(Tables().m_CLS[classIndex].m_NameText);
}
