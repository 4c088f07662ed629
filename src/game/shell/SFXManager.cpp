/*
 * Plays music and sound effects by clip name, subject to the player's sound options. Effects all
 * pass through PlayEffect, which tests the option and ignores a name without a matching clip.
 * Music uses one player, and m_LastPlayBGMFileName keeps a track that was asked for twice in a row
 * from starting again.
 */
#include "game/shell/SFXManager.h"

#include "game/battle/MyCharManager.h"
#include "game/shell/Main.h"
#include "game/shell/OptionWindow.h"

COMPONENT(SFXManager, Component, FIELDS(m_BGMAudioSource), OPTIONAL_FIELDS(m_BGMLabel));

namespace
{
constexpr float MusicVolume = 0.2f, EffectVolume = 0.3f, LeastVolume = 0.01f, HearingRange = 700;

bool OptionOn(OptionTypeIndex option)
{
    return OptionWindow::Options().GetOptionOnOffState(option);
}

const SoundClip* FindClip(std::string_view name, bool music)
{
    const SoundClip* clip = SoundClip::Named(name);
    // A clip of the wrong kind counts as missing, so a music name cannot be played as an effect.
    return clip && clip->music == music ? clip : nullptr;
}

void PlayEffect(std::string_view name, bool ignoreOption, float volume, float pitch)
{
    if (!ignoreOption && !OptionOn(OptionTypeIndex::SoundFx))
        return;
    if (const SoundClip* clip = FindClip(name, false))
        Sound::Play(*clip, volume, pitch);
}
}

void SFXManager::Validate() const
{
    // ChangeBGM indexes this list and takes a remainder by its size, so it must not be empty.
    if (m_BGMAudioSource.empty())
        throw std::runtime_error("the music list is empty");
    for (const std::string& name : m_BGMAudioSource)
        if (!FindBGMSoundClip(name))
            throw std::runtime_error(Format("there is no music \"{0}\"", name));
}

void SFXManager::OnAwake()
{
    // The handler is static and may outlast this component, so it holds a Ref and tests it before
    // use.
    Button::playSound = [manager = Ref<SFXManager>(this)](std::string_view clip) {
        if (manager)
            manager->PlaySound(clip);
    };
}

const SoundClip* SFXManager::FindBGMSoundClip(std::string_view name) const
{
    return FindClip(name, true);
}

const SoundClip* SFXManager::FindSoundClip(std::string_view name) const
{
    return FindClip(name, false);
}

void SFXManager::PlayBGMSound(std::string_view name, bool ignoreOption, float)
{
    if (m_BGMLabel)
        m_BGMLabel->SetText(std::string(name));
    // The clip is set even while music is off, so that ActiveBGM has it to play when the option is
    // switched on.
    m_BGMAudioAource.SetClip(FindBGMSoundClip(name));
    m_BGMAudioAource.volume = MusicVolume;
    if (ignoreOption || (OptionOn(OptionTypeIndex::BGM) && name != m_LastPlayBGMFileName))
        m_BGMAudioAource.Play();
    m_LastPlayBGMFileName = name;
}

void SFXManager::ChangeBGM()
{
    PlayBGMSound(m_BGMAudioSource.at(size_t(m_BGMCounter)));
    // The counter wraps: with three tracks it runs 0, 1, 2 and back to 0.
    m_BGMCounter = (m_BGMCounter + 1) % int(m_BGMAudioSource.size());
}

void SFXManager::ActiveBGM(bool on)
{
    if (on)
    {
        m_BGMAudioAource.Play();
        return;
    }
    m_BGMAudioAource.Stop();
    // Forgetting the name lets the same track start again later.
    m_LastPlayBGMFileName.clear();
}

void SFXManager::PlaySound(std::string_view name, bool ignoreOption, float pitch)
{
    PlayEffect(name, ignoreOption, EffectVolume, pitch);
}

void SFXManager::Play3DSound(Vec3 position, std::string_view name, bool ignoreOption, float pitch)
{
    const Vec3 listener = Main::m_MyCharManager->GetNode().position;
    PlayEffect(name, ignoreOption, BattleVolume(name, (Vec3(position.XY()) - listener).Length()), pitch);
}

float SFXManager::BattleVolume(std::string_view name, float distance)
{
    if (name == "SFX_WindHit_01")
        return 0.02f;
    float base = EffectVolume;
    if (name == "takingdamage333")
        base = 0.1f;
    else if (name == "Explosion Fireworks_01")
        base = 1;
    // Volume falls in a straight line with distance: from 0.3, it is 0.15 at 350 units, and from
    // 700 on it stays at the floor of 0.01.
    return std::max(LeastVolume, base - base / HearingRange * distance);
}
