/*
 * Plays a recipe on a node by working out its particles afresh at every draw from the effect's age
 * and seed. OnEnable sets the start on both clocks and picks the seed; Age reads the clock that
 * `unscaled` selects. The recipe is looked up by name and is shared, so nothing about one playing
 * effect is stored in it.
 */
#include "engine/animation/Effect.h"

#include "engine/animation/EffectRecipe.h"
#include "engine/core/Random.h"
#include "engine/draw/Painter.h"

COMPONENT(Effect, Component, FIELDS(effect, tint, unscaled));

Effect& Effect::Create(Node& parent, std::string_view name)
{
    // Throws for an unknown name before a child node has been made.
    EffectRecipe::Named(name);
    Effect& created = parent.CreateChild(std::string(name)).Add<Effect>();
    created.effect = name;
    return created;
}

bool Effect::Exists(std::string_view name)
{
    return EffectRecipe::Find(name) != nullptr;
}

void Effect::Validate() const
{
    if (!effect.empty())
        EffectRecipe::Named(effect);
}

void Effect::OnEnable()
{
    m_start = Time::Now();
    m_unscaledStart = Time::UnscaledNow();
    m_seed = CosmeticRandom.Range(0, 1 << 20);
}

double Effect::Age() const
{
    return unscaled ? Time::UnscaledNow() - m_unscaledStart : Time::Now() - m_start;
}

bool Effect::Finished() const
{
    return effect.empty() || Age() >= EffectRecipe::Named(effect).seconds;
}

void Effect::Draw(Painter& painter)
{
    if (effect.empty())
        return;
    // The name may change between draws, so the kept pointer is checked against it. The age runs
    // on regardless.
    if (!m_recipe || m_recipe->name != effect)
        m_recipe = &EffectRecipe::Named(effect);
    const double age = Age();
    if (age >= m_recipe->seconds)
        return;

    int seed = m_seed;
    for (const Emitter& emitter : m_recipe->emitters)
    {
        // A seed of its own keeps two like emitters from drawing the same particles.
        ++seed;
        const Vec2 origin = emitter.wrap ? GetNode().WorldPosition().XY() : Vec2{};
        for (int i = 0; i < emitter.count; ++i)
        {
            const auto particle = emitter.At(i, age, seed);
            if (!particle || particle->alpha <= 0)
                continue;
            Vec2 position = particle->position - origin;
            // Brings the offset to within half the area either side of the node: with a width of
            // 100, 70 becomes -30.
            if (emitter.wrap)
                position = {std::remainder(position.x, emitter.area.x), std::remainder(position.y, emitter.area.y)};
            painter.DrawArt(m_recipe->ArtOf(emitter), Affine::From(position, particle->turn, particle->scale),
                            {.tint = tint * Color{1, 1, 1, particle->alpha}, .additive = emitter.additive});
        }
    }
}
