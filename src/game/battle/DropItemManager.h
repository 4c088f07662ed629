#pragma once

#include "engine/scene/Component.h"

class Sprite;

enum class DropItemType
{
    Gold,
    KimWeapon,
    KimArmor,
    Char,
    HeroWeapon,
    Ruby,
    RunePiece,
    Rune,
    Relic,
    MIT,
    HPCrystal
};

// Pick-ups that are tossed onto the field, bounce, and then fly into the player's bag. Only a crystal gives anything.
class DropItemManager : public Component
{
public:
    void CreateDropItem(DropItemType type, double value, Vec3 localPos);
    int Count() const { return int(m_drops.size()); }

    void OnUpdate() override;
    void Draw(Painter& painter) override;

private:
    struct Drop
    {
        DropItemType type;
        double value;
        Vec2 position, velocity;
        float ground, lifeSeconds, age = 0;
    };

    std::vector<Drop> m_drops;
};
