#pragma once

#include "engine/Engine.h"

// A plate with the number and name of a class rank.
class ClassNamePad : public Component
{
public:
    void SetData(int classIndex);

    Ref<Label> m_ClassIndexLabel, m_ClassNameLabel;
    Ref<Sprite> m_ClassPadSprite;
};
