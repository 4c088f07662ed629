#pragma once

#include "engine/scene/Component.h"

// A particle effect by name. It plays from its start whenever its node is shown.
class Effect : public Component
{
public:
    // A new child of `parent` that plays the named effect. Throws when there is none of that name.
    static Effect& Create(Node& parent, std::string_view name);
    static bool Exists(std::string_view name);

    std::string effect;
    Color tint;
    bool unscaled = false;
};
