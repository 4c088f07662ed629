#pragma once

#include "engine/scene/Component.h"

// A cut-out figure that plays named clips. Its feet stand on its node's origin, and it faces right.
class Figure : public Component
{
public:
    // A new child of `parent` that shows the named figure, playing "idle". Throws when there is none of that name.
    static Figure& Create(Node& parent, std::string_view name);
    static bool Exists(std::string_view name);

    void Play(std::string_view clip, float normalisedTime = 0);
    // The child node that follows a mount of the rig, such as "rweapon"; null when the rig has none.
    Node* Mount(std::string_view name);

    std::string figure;
    float speed = 1;
    bool unscaled = false;
    Color tint;
    float flash = 0;
    // Gets the clip's events ("AttackEvent", "AttackEndEvent"), whether or not anything is drawn.
    std::function<void(std::string_view)> onEvent;
};
