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

// Gives each of the characters a slot of the pool, in their order.
template <class Slot>
void ListCharacters(SlotPool& pool, const std::vector<NewYongSaTable*>& characters)
{
    auto character = characters.begin();
    for (Slot* slot : pool.Show<Slot>(characters.size()))
        slot->SetData(**character++);
}
