#pragma once

#include "engine/Engine.h"

// Gives a sprite the picture of the selected language, when it is asked to.
class LanguageSprite : public Component
{
public:
    void UpdateSprite();

    Ref<Sprite> m_Target;
    // Picture names by language.
    std::vector<std::string> m_Sprite;
};

// The same for the interface, whose sprites are no different from the field's.
class LanguageUISprite : public LanguageSprite
{
};
