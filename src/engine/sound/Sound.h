#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// A sound or a piece of music that the build made. It is read when it is first played.
struct SoundClip
{
    std::string name;
    std::filesystem::path file;
    bool music = false;

    // Null when there is none. The handle stays valid for the whole run.
    static const SoundClip* Named(std::string_view name);
};

// The sound device. Until it is opened, and on a machine without one, everything plays silently.
namespace Sound
{
// Lets sounds be heard. The device is opened with the first of them, so it does not hold up the first frame.
void Open();
void Close();
// Holds everything that is playing, while the application is minimised: the sounds stop, the device is let go, and
// the music goes on from where it was once the application is back.
void Pause(bool paused);
// A clip that has only just been started is not started again, since copies in step only add up to noise.
void Play(const SoundClip& clip, float volume, float pitch = 1);
// The memory that the clips played lately take.
size_t HeldBytes();

// Hears of every one-shot, with or without a device.
inline std::function<void(const SoundClip&, float volume)> listener;
}

// The one looping music player.
class MusicPlayer
{
public:
    ~MusicPlayer() { Stop(); }

    // Another clip than the current one stops the player.
    void SetClip(const SoundClip* clip);
    const SoundClip* Clip() const { return m_clip; }
    // From the clip's start.
    void Play();
    void Stop();
    bool Playing() const { return m_playing; }
    int TimesStarted() const { return m_timesStarted; }

    float volume = 1;

private:
    const SoundClip* m_clip = nullptr;
    bool m_playing = false;
    int m_timesStarted = 0;
};
