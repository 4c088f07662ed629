#pragma once

#include "engine/animation/Rig.h"

class Art;

// A set of like particles. Where one is depends only on its age and its seed, so nothing is stepped.
struct Emitter
{
    // One particle at one moment.
    struct Particle
    {
        Vec2 position, scale;
        float turn, alpha;
    };

    void Read(const Definition& element);
    // Nothing before the particle is born and after it has gone.
    std::optional<Particle> At(int index, double age, int seed) const;

    std::string picture;
    mutable const Art* art = nullptr;
    int count = 1;
    // The first is born at `at` and the others evenly within `over`. A looping one is born again as it ends.
    float at = 0, over = 0, life = 0.5f;
    bool loop = false;
    // They start around `from`, anywhere within `area`, and `stride` apart.
    Vec2 from, area, stride;
    // Ranges, least and most: the direction, spread evenly; the distance from the start along it, and so on.
    Vec2 angle, radius, speed, size{1, 1}, tilt, spin;
    float drag = 0, gravity = 0;
    // Flattens the paths, which lays a ring on the ground.
    float flatten = 1;
    // Degrees a second by which the direction turns, which makes orbits.
    float orbit = 0;
    // Points the picture's right side along the direction.
    bool aim = false;
    bool additive = false;
    // Stays with the world while its node moves, and wraps around within `area`.
    bool wrap = false;
    // Over each particle's life.
    ChannelCurves curves;
};

// What a named effect is made of.
struct EffectRecipe
{
    // Null when there is none of that name.
    static const EffectRecipe* Find(std::string_view name);
    // Throws when there is none of that name.
    static const EffectRecipe& Named(std::string_view name);
    static const ByName<EffectRecipe>& All();

    const Art& ArtOf(const Emitter& emitter) const;

    std::string name, place;
    Palette palette;
    // The clip that goes with it on a fighter, if any.
    std::string sound;
    std::vector<Emitter> emitters;
    // Infinite for one that loops.
    float seconds = 0;
};
