#pragma once

#include "engine/scene/Component.h"
#include "engine/sound/Sound.h"

class Label;

// Plays music, interface sounds and battle sounds by clip name, under the two sound options.
class SFXManager : public Component
{
public:
    // Null when there is no clip of that name.
    const SoundClip* FindBGMSoundClip(std::string_view name) const;
    const SoundClip* FindSoundClip(std::string_view name) const;

    void PlayBGMSound(std::string_view name, bool ignoreOption = false, float pitch = 1);
    void ChangeBGM();
    void ActiveBGM(bool on);
    void PlaySound(std::string_view name, bool ignoreOption = false, float pitch = 1);
    // Fades with its distance from the player's character.
    void Play3DSound(Vec3 position, std::string_view name, bool ignoreOption = false, float pitch = 1);
    static float BattleVolume(std::string_view name, float distance);

    // The names of the music, in the order that ChangeBGM plays it. The effects are all the other clips.
    std::vector<std::string> m_BGMAudioSource;
    MusicPlayer m_BGMAudioAource;
    Ref<Label> m_BGMLabel;
    std::string m_LastPlayBGMFileName;
    int m_BGMCounter = 0;

    void OnAwake() override;
    void Validate() const override;
};
