/*
 * Fills in the parts of a character card that are present and skips the others, so differently
 * built cards can share one method.
 */
#include "game/heroes/newchars/NewCharCard.h"

#include "engine/animation/Figure.h"
#include "game/shell/Game.h"

COMPONENT(NewCharCard, Component,
          OPTIONAL_FIELDS(m_GradeSprite, m_FaceSprite, m_StarSprite, m_Figure, m_NameLabel, m_LevelLabel,
                          m_DevelopLevelLabel));

void NewCharCard::ShowCharacter(NewYongSaTable& character)
{
    // Kept for the click handlers of derived cards, which act on the character shown last.
    m_pNYST = &character;
    GetNode().name = Format("Char{0}", character.m_Index);
    const int level = SelValue(character.m_Level_Sel), stars = SelValue(character.m_StarLevel_Sel);
    if (m_GradeSprite)
        m_GradeSprite->SetSprite(Format("ui_grade_{0}", character.m_iGrade));
    if (m_FaceSprite)
        m_FaceSprite->SetSprite(character.m_BigImageFileName);
    if (m_StarSprite)
        m_StarSprite->SetSprite(stars > 0 ? CommonFuctions::GetGradeStar(stars) : "empty");
    // The figure is set only when the model differs, so redrawing the same character leaves it
    // alone.
    if (m_Figure && m_Figure->figure != character.m_ModelFileName)
        m_Figure->SetFigure(character.m_ModelFileName);
    if (m_NameLabel)
        m_NameLabel->SetText(character.m_CharName);
    // Level 0 means not owned, and the label is left blank.
    if (m_LevelLabel)
        m_LevelLabel->SetText(level != 0 ? Format("Lv.{0}", level) : "");
    if (m_DevelopLevelLabel)
        m_DevelopLevelLabel->SetText(Format("+{0}", SelValue(character.m_DevelopLevel_Sel)));
}
