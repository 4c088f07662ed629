/*
 * Loads the effect recipes on first use and works out where a particle is at a given age. Each
 * recipe gathers emitters, a palette and the time by which its last particle has gone. Emitter::At
 * keeps no state: it seeds a generator from its arguments and draws the particle's traits anew, so
 * equal arguments give equal particles. Pictures are looked up later, when a check or a draw asks
 * for them.
 */
#include "engine/animation/EffectRecipe.h"

#include "engine/core/Checks.h"
#include "engine/core/Random.h"
#include "engine/draw/Art.h"
#include "engine/sound/Sound.h"

#include <algorithm>
#include <numbers>

namespace
{
ByName<EffectRecipe> LoadRecipes()
{
    ByName<EffectRecipe> recipes;
    for (const Definition& element : Definition::LoadAll(".effects.xml"))
    {
        EffectRecipe& recipe = Define(recipes, element);
        recipe.palette.Add(element.Text("palette"));
        recipe.sound = element.Text("sound");
        for (const Definition& child : element.children)
        {
            // A recipe with a `base` starts with that one's emitters, palette and length. Its own
            // emitters are added behind them, and the length can only grow.
            Emitter& emitter = recipe.emitters.emplace_back();
            emitter.Read(child);
            const float end = emitter.loop ? INFINITY : emitter.at + emitter.over + emitter.life;
            recipe.seconds = std::max(recipe.seconds, end);
        }
        element.ExpectAllRead();
    }
    return recipes;
}

void CheckEffects(Checks::Faults& faults)
{
    for (const auto& [name, recipe] : EffectRecipe::All())
    {
        if (!recipe.sound.empty() && !SoundClip::Named(recipe.sound))
            faults.push_back(recipe.place + ": there is no sound " + recipe.sound);
        // The try spans the whole loop, so a recipe reports its first bad picture and the check
        // goes on to the next recipe.
        try
        {
            for (const Emitter& emitter : recipe.emitters)
                recipe.ArtOf(emitter);
        }
        catch (const std::exception& error)
        {
            faults.push_back(recipe.place + ": " + error.what());
        }
    }
}
REGISTER_CHECK(CheckEffects);
}

void Emitter::Read(const Definition& element)
{
    element.Read("art", picture);
    element.Read("count", count);
    element.Read("at", at);
    element.Read("over", over);
    element.Read("life", life);
    element.Read("loop", loop);
    element.Read("from", from);
    element.Read("area", area);
    element.Read("stride", stride);
    element.Read("angle", angle);
    element.Read("radius", radius);
    element.Read("speed", speed);
    element.Read("size", size);
    element.Read("tilt", tilt);
    element.Read("spin", spin);
    element.Read("drag", drag);
    element.Read("gravity", gravity);
    element.Read("flatten", flatten);
    element.Read("orbit", orbit);
    element.Read("aim", aim);
    element.Read("additive", additive);
    element.Read("wrap", wrap);
    ReadCurves(element, curves);
    // At divides by both. Written as a negation, the test also refuses a life that is not a
    // number.
    if (count < 1 || !(life > 0))
        element.Fail("needs a count and a life above 0");
}

std::optional<Emitter::Particle> Emitter::At(int index, double age, int seed) const
{
    // With a count of 4, an `over` of 1 and a life of 0.5, particle 2 has a share of 0.5 and is
    // born 0.5 after `at`. At an age of 0.75 it has lived half its life.
    const float share = float(index) / float(count);
    // A loop is in full swing from its first moment.
    const double lives = loop ? age / life + share : (age - at - over * share) / life;
    if (lives < 0 || (lives >= 1 && !loop))
        return {};
    // Without a loop this stays 0, so the draws hold for the whole life. In a loop it rises with
    // each rebirth, which gives the particle new traits.
    const double generation = std::floor(lives);
    const float progress = float(lives - generation), seconds = progress * life;

    // The draws below come from one sequence, so adding, removing or moving one changes the look
    // of existing effects.
    Rng draw((int64_t(seed) * 1009 + index) * 100003 + int64_t(generation));
    const auto pick = [&](Vec2 range) { return Lerp(range.x, range.y, draw.Range(0.f, 1.f)); };
    // A burst gives each particle its own slice of the angles: with a count of 4, particle 1 lies
    // between 0.30 and 0.45 of the range. A loop draws from the whole range.
    const float within = loop ? draw.Range(0.f, 1.f) : share + draw.Range(0.2f, 0.8f) / float(count);
    const float direction = Lerp(angle.x, angle.y, within) + orbit * seconds;
    const float radians = direction * std::numbers::pi_v<float> / 180;
    // Speed that decays under drag, summed over time: at a drag of 2, travel approaches 0.5 and
    // never passes it.
    const float travel = drag > 0 ? (1 - std::exp(-drag * seconds)) / drag : seconds;
    float distance = pick(radius);
    distance += pick(speed) * travel;
    const Channels shape = Sample(curves, progress);

    Particle particle;
    particle.position = from + stride * float(index) + Vec2{shape[ChannelX], shape[ChannelY]};
    particle.position.x += pick({-0.5f, 0.5f}) * area.x + std::cos(radians) * distance;
    particle.position.y += pick({-0.5f, 0.5f}) * area.y + std::sin(radians) * distance * flatten;
    particle.position.y -= gravity * seconds * seconds / 2;
    particle.scale = Vec2{shape[ChannelWidth], shape[ChannelHeight]} * pick(size);
    particle.turn = pick(tilt) + shape[ChannelTurn] + (aim ? direction : 0);
    particle.turn += pick(spin) * seconds;
    particle.alpha = shape[ChannelAlpha];
    return particle;
}

const ByName<EffectRecipe>& EffectRecipe::All()
{
    // Loaded once and never changed afterwards, so pointers and references to recipes stay good.
    static const ByName<EffectRecipe> recipes = LoadRecipes();
    return recipes;
}

const EffectRecipe* EffectRecipe::Find(std::string_view name)
{
    const auto found = All().find(name);
    return found == All().end() ? nullptr : &found->second;
}

const EffectRecipe& EffectRecipe::Named(std::string_view name)
{
    if (const EffectRecipe* recipe = Find(name))
        return *recipe;
    throw std::runtime_error("no effect \"" + std::string(name) + "\"");
}

const Art& EffectRecipe::ArtOf(const Emitter& emitter) const
{
    // Looked up once per emitter. Recipes are copied from a base only while loading, before this
    // is set, so inherited emitters take the colours of the recipe that inherits them.
    if (!emitter.art)
        emitter.art = &Art::Named(palette.Colour(emitter.picture));
    return *emitter.art;
}
