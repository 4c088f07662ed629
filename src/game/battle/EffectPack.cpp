/*
 * Plays a fighter's effects and their sounds by name. PlayEffect checks the name against the
 * recipes, brings the mute up to date, plays the sound, and then restarts the node it finds in
 * m_Effects or creates and stores a new one.
 */
#include "game/battle/EffectPack.h"

#include "engine/Engine.h"
#include "engine/animation/Effect.h"
#include "engine/animation/EffectRecipe.h"
#include "game/shell/Game.h"
#include "game/shell/OptionWindow.h"

COMPONENT(EffectPack, Component);

Node* EffectPack::Find(std::string_view effectName) const
{
    for (const Ref<Node>& effect : m_Effects)
        if (effect->name == effectName)
            return effect.Get();
    return nullptr;
}

void EffectPack::PlayEffect(std::string_view effectName)
{
    if (effectName.empty())
        return;
    // A missing picture must not cost the hit that it belongs to.
    const EffectRecipe* recipe = EffectRecipe::Find(effectName);
    if (!recipe)
        return Log::Error(Format("There is no effect \"{0}\"", effectName));

    const bool option = OptionWindow::Options().GetOptionOnOffState(OptionTypeIndex::SoundFx);
    // Only a change of the option overwrites m_muted, so a mute set by SetFXSoundOnOff outlasts
    // plays under an unchanged option.
    if (std::exchange(m_isFXSoundOn, option) != option)
        SetFXSoundOnOff(option);
    if (!m_muted && !recipe->sound.empty())
        PlaySfx(recipe->sound);

    if (Node* effect = Find(effectName))
        return effect->Restart();
    Node& effect = Effect::Create(GetNode(), effectName).GetNode();
    // Find compares this name; without it each play would create another node.
    effect.name = effectName;
    m_Effects.emplace_back(&effect);
}

void EffectPack::StopEffect(std::string_view effectName)
{
    if (Node* effect = Find(effectName))
        effect->SetActive(false);
}

void EffectPack::StopEffects()
{
    for (const Ref<Node>& effect : m_Effects)
        effect->SetActive(false);
}
