#pragma once

#include "engine/Engine.h"

class Figure;
struct NewYongSaTable;

// Shows a new character with whichever of these parts its scene gives it.
class NewCharCard : public Component
{
public:
    void ShowCharacter(NewYongSaTable& character);

    NewYongSaTable* m_pNYST = nullptr;
    Ref<Sprite> m_GradeSprite, m_FaceSprite, m_StarSprite;
    Ref<Figure> m_Figure;
    Ref<Label> m_NameLabel, m_LevelLabel, m_DevelopLevelLabel;
};
