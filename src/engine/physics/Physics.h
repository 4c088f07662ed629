#pragma once

#include "engine/scene/Component.h"

#include <limits>

// A circle around its node's local position. The bodies of one world must have parents that share their origin.
class CircleBody : public Component
{
public:
    float radius = 50;
    // Two solid bodies that overlap are pushed apart, the lighter one further.
    bool solid = false;
    float mass = 1;
    // It pushes others, and nothing pushes it.
    bool fixed = false;
    // No push takes it further out of this band.
    float minY = std::numeric_limits<float>::lowest(), maxY = std::numeric_limits<float>::max();
    // Called in every step for each body it overlaps; `entered` is true in the first.
    std::function<void(CircleBody& other, bool entered)> onContact;

    void OnEnable() override;

private:
    friend class PhysicsWorld;

    std::vector<Ref<CircleBody>> m_touching, m_touchedBefore;
    bool m_inWorld = false;
};

// Separates the bodies below its node and reports their contacts, once a frame after they have moved.
class PhysicsWorld : public Component
{
public:
    // The share of an overlap that one step at time scale 1 removes. Below 1, a crowd spreads softly.
    float stiffness = 1;

    void OnLateUpdate() override;

private:
    friend class CircleBody;

    void Separate(CircleBody& first, CircleBody& second, Vec2 apart, float overlap) const;
    void ReportContacts();

    std::vector<Ref<CircleBody>> m_bodies;
    std::vector<CircleBody*> m_live;
    // The live bodies with their left edges and their places in m_bodies, while they are sorted.
    struct Sorting
    {
        float edge;
        size_t joined;
        CircleBody* body;
    };
    std::vector<Sorting> m_sorting;
};
