/*
 * Simulates dropped items from toss to pick-up. CreateDropItem adds a drop with random speed and
 * ground height, OnUpdate ages and bounces it, and Draw blends its position towards the bag once
 * its lying time is over. A drop lives for lifeSeconds plus FlySeconds, and its value is used only
 * at the end, for a crystal.
 */
#include "game/battle/DropItemManager.h"

#include "engine/draw/Art.h"
#include "game/battle/MyCharManager.h"
#include "game/shell/Game.h"

#include <algorithm>

COMPONENT(DropItemManager, Component);

namespace
{
constexpr float Gravity = 4200, Bounce = 0.45f;
constexpr float FlySeconds = 0.5f;
constexpr float IconSize = 48;
constexpr Vec2 BagOffset{0, 130};

// The picture of each kind, and the seconds it lies; 0 is from two to three.
struct DropKind
{
    const char* picture;
    float lifeSeconds;
};

// Indexed by DropItemType, so the rows must keep its order; the assert below checks only their
// number.
constexpr DropKind Kinds[] = {
    {"drop_coin", 0},
    {"icon:broadsword:gold", 3},
    {"icon:breastplate:gold", 3},
    {"icon:visored-helm:gold", 3},
    {"icon:battle-axe:gold", 3},
    {"icon:cut-diamond:red", 0},
    {"icon:stone-block:blue", 0},
    {"icon:rune-stone:blue", 0},
    {"icon:holy-grail:gold", 5},
    {"icon:ore:blue", 0},
    {"icon:crystal-growth:green", 0},
};
static_assert(std::size(Kinds) == size_t(DropItemType::HPCrystal) + 1);
}

void DropItemManager::CreateDropItem(DropItemType type, double value, Vec3 localPos)
{
    const float lifeSeconds = Kinds[int(type)].lifeSeconds;
    // Starts 100 above the given point and is thrown upwards. Each drop gets its own ground, from
    // 70 below the point to 40 above, which scatters them in depth.
    m_drops.push_back({.type = type,
                       .value = value,
                       .position = localPos.XY() + Vec2{0, 100},
                       .velocity = {CosmeticRandom.Range(-330.f, 330.f), CosmeticRandom.Range(800.f, 1300.f)},
                       .ground = localPos.y + CosmeticRandom.Range(-70.f, 40.f),
                       .lifeSeconds = lifeSeconds > 0 ? lifeSeconds : CosmeticRandom.Range(2.f, 3.f)});
}

void DropItemManager::OnUpdate()
{
    const float seconds = Time::Delta();
    bool collected = false;
    for (Drop& drop : m_drops)
    {
        drop.age += seconds;
        // A drop that lies for 3 seconds is collected at 3.5, when its flight ends.
        if (drop.age >= drop.lifeSeconds + FlySeconds)
        {
            collected = true;
            if (drop.type == DropItemType::HPCrystal)
                Main::m_MyCharManager->AddHP(drop.value);
        }
        drop.velocity.y -= Gravity * seconds;
        drop.position += drop.velocity * seconds;
        if (drop.position.y < drop.ground)
        {
            drop.position.y = drop.ground;
            // Both directions lose speed: falling at 1000 and drifting at 300 becomes rising at
            // 450 and drifting at 135.
            drop.velocity = Vec2{drop.velocity.x, -drop.velocity.y} * Bounce;
        }
    }
    if (!collected)
        return;
    // Must match the test in the loop: a crystal that was counted there but stayed in the list
    // would heal again next frame.
    std::erase_if(m_drops, [](const Drop& drop) { return drop.age >= drop.lifeSeconds + FlySeconds; });
    // Played once, however many drops were collected in this frame.
    PlaySfx("Collect star 3");
}

void DropItemManager::Draw(Painter& painter)
{
    const Vec2 bag = Main::m_MyCharManager->GetNode().position.XY() + BagOffset;
    for (const Drop& drop : m_drops)
    {
        // Stays 0 while the drop lies. Halfway through the flight, 0.5 eases to 0.25, so it sets
        // off slowly and speeds up.
        const float flown = Eased(Ease::InQuad, std::max(drop.age - drop.lifeSeconds, 0.f) / FlySeconds);
        const Vec2 at = Lerp(drop.position, bag, flown);
        const Art& art = Art::Named(Kinds[int(drop.type)].picture);
        // Coins spin.
        const float width = drop.type == DropItemType::Gold ? std::cos(drop.age * 9 + drop.lifeSeconds * 40) : 1;
        const float scale = IconSize / art.ViewBox().h;
        const Vec2 middle = art.ViewBox().Centre();
        // The art's centre is moved to the origin first, so that it scales about its middle. A
        // spinning coin never gets narrower than 0.3 of its width.
        painter.DrawArt(art, Affine::From(at, 0, {scale * std::max(std::abs(width), 0.3f), scale}) *
                                 Affine::From({-middle.x, middle.y}));
    }
}
