#include "engine/sound/Sound.h"

#include "engine/core/Assets.h"
#include "engine/core/Checks.h"
#include "engine/core/Format.h"
#include "engine/core/Library.h"
#include "engine/core/Log.h"
#include "engine/sound/Mixing.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace
{
constexpr int DeviceRate = 44100, DeviceChannels = 2, BufferFrames = 1024, Voices = 24;
constexpr Uint64 RepeatGapMs = 60;
// The game asks for a fifth to a third of full volume, which leaves this much room.
constexpr float MasterGain = 1.8f;

// A clip that has not been played for this long is let go; it is read again when it is next played.
constexpr Uint64 IdleMs = 120'000;

// A clip at one pitch. The clips are mono, which the mixer plays only as the device's two channels, so it is held as
// one and written out as two only while a voice plays it: what the mixer reads is the very frames that it would have
// made of the file itself.
struct Sample
{
    // One channel; empty for a clip whose channels differ, which is held as it plays.
    std::vector<Sint16> mono;
    // In the device's format, while it is played, or for good where the channels differ.
    std::vector<Sint16> frames;
    Mix_Chunk chunk{};
    Uint64 startedAt = 0;
    // Voices that play it now.
    int voices = 0;
};

enum class Device
{
    Closed,
    Wanted,
    Open,
    // Closed while the application is minimised: an open device wakes its thread for every buffer, silent or not.
    Held
};

// The mixer and all that it plays from are many libraries, which would add milliseconds to every start. They are
// opened with the sound device, which waits until the first frame is up.
struct Mixer
{
    decltype(&Mix_OpenAudioDevice) OpenAudioDevice;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_FreeMusic) FreeMusic;
    decltype(&Mix_GetMusicPosition) GetMusicPosition;
    decltype(&Mix_GroupAvailable) GroupAvailable;
    decltype(&Mix_GroupOldest) GroupOldest;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_LoadMUS) LoadMUS;
    decltype(&Mix_LoadWAV) LoadWAV;
    decltype(&Mix_PlayChannel) PlayChannel;
    decltype(&Mix_PlayMusic) PlayMusic;
    decltype(&Mix_Playing) Playing;
    decltype(&Mix_SetMusicPosition) SetMusicPosition;
    decltype(&Mix_SetPostMix) SetPostMix;
    decltype(&Mix_Volume) Volume;
    decltype(&Mix_VolumeMusic) VolumeMusic;
};

std::optional<Mixer> g_mixer;

template <class Function>
bool Take(void* library, const char* name, Function& function)
{
    return Library::Find(library, name, function);
}

bool OpenMixer()
{
    if (g_mixer)
        return true;
    void* library = Library::Open("libSDL2_mixer-2.0.so.0");
    Mixer mixer;
    if (!library ||
        !(Take(library, "Mix_OpenAudioDevice", mixer.OpenAudioDevice) &&
          Take(library, "Mix_AllocateChannels", mixer.AllocateChannels) &&
          Take(library, "Mix_CloseAudio", mixer.CloseAudio) && Take(library, "Mix_FreeChunk", mixer.FreeChunk) &&
          Take(library, "Mix_FreeMusic", mixer.FreeMusic) &&
          Take(library, "Mix_GetMusicPosition", mixer.GetMusicPosition) &&
          Take(library, "Mix_GroupAvailable", mixer.GroupAvailable) &&
          Take(library, "Mix_GroupOldest", mixer.GroupOldest) && Take(library, "Mix_HaltChannel", mixer.HaltChannel) &&
          Take(library, "Mix_LoadMUS", mixer.LoadMUS) && Take(library, "Mix_LoadWAV", mixer.LoadWAV) &&
          Take(library, "Mix_PlayChannel", mixer.PlayChannel) && Take(library, "Mix_PlayMusic", mixer.PlayMusic) &&
          Take(library, "Mix_Playing", mixer.Playing) &&
          Take(library, "Mix_SetMusicPosition", mixer.SetMusicPosition) &&
          Take(library, "Mix_SetPostMix", mixer.SetPostMix) && Take(library, "Mix_Volume", mixer.Volume) &&
          Take(library, "Mix_VolumeMusic", mixer.VolumeMusic)))
    {
        // Told as the device's own failures are.
        SDL_SetError("cannot open the sound mixer: %s", Library::Error().c_str());
        return false;
    }
    g_mixer = mixer;
    return true;
}

// The mixer adds each voice one sample at a time. Where the game can take the device's lock, the mixer is given the
// music at full volume and the voices at none, which it passes by untouched, and every buffer is then mixed here with
// vectors, in the mixer's own order and to the very same samples: the music brought to its volume, then each voice
// added in turn. The mixer still plays out the voices, so that what it tells of them stays true.
struct OwnMixing
{
    // None where the device cannot be told apart, and the mixer mixes alone.
    SDL_AudioDeviceID device = 0;
    // All of what follows is read and written under the device's lock.
    int musicVolume = MIX_MAX_VOLUME;
    struct Voice
    {
        const Sint16* next = nullptr;
        size_t left = 0;
        int volume = 0;
    } voices[Voices];
} own;

// Runs on the device's thread, under its lock, once the mixer has made the buffer.
void SDLCALL MixOwn(void*, Uint8* stream, int length)
{
    const size_t count = size_t(length) / sizeof(Sint16);
    Mixing::Voice playing[Voices];
    size_t many = 0;
    for (OwnMixing::Voice& voice : own.voices)
        if (voice.left > 0)
        {
            playing[many++] = {voice.next, std::min(voice.left, count), voice.volume};
            voice.next += std::min(voice.left, count);
            voice.left -= std::min(voice.left, count);
        }
    Mixing::Mix(reinterpret_cast<Sint16*>(stream), count, own.musicVolume, {playing, many});
}

// The mixer neither tells which device it opened nor lets its lock be taken, so the device is found as the one that is
// open in this process, where nothing else opens one.
SDL_AudioDeviceID MixersDevice()
{
    SDL_AudioDeviceID found = 0;
    for (SDL_AudioDeviceID id = 1; id <= 16; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED)
        {
            if (found)
                return 0;
            found = id;
        }
    return found;
}

// Holds the device's thread off while the mixer and what is mixed here are changed together.
struct DeviceLock
{
    const SDL_AudioDeviceID locked = own.device;

    DeviceLock()
    {
        if (locked)
            SDL_LockAudioDevice(locked);
    }
    ~DeviceLock()
    {
        if (locked)
            SDL_UnlockAudioDevice(locked);
    }
};

// Every voice stops, in the mixer and here alike.
void HaltVoices()
{
    const DeviceLock lock;
    g_mixer->HaltChannel(-1);
    std::ranges::fill(own.voices, OwnMixing::Voice{});
}

// What is left of a device that is being let go mixes nothing more here.
void ForgetDevice()
{
    const DeviceLock lock;
    own = {};
}

Device device = Device::Closed;
std::map<std::pair<const SoundClip*, int>, Sample> samples;
// What each voice was last given to play.
Sample* voices[Voices] = {};
Mix_Music* music = nullptr;

// The music that plays, to be taken up again where it was when the device comes back.
struct Music
{
    std::filesystem::path file;
    int volume = 0;
    double position = 0;
} playing;

const std::map<std::string, SoundClip, std::less<>>& Clips()
{
    static const auto clips = [] {
        std::map<std::string, SoundClip, std::less<>> found;
        for (const auto& file : Assets::Files("audio", ".wav"))
        {
            const std::string name = file.stem().string();
            found[name] = {name, file, file.parent_path().filename() == "music"};
        }
        return found;
    }();
    return clips;
}

bool OpenDevice()
{
    if (!OpenMixer() || (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) ||
        g_mixer->OpenAudioDevice(DeviceRate, AUDIO_S16SYS, DeviceChannels, BufferFrames, nullptr, 0) != 0)
    {
        Log::Warning(Format("no sound: {0}", SDL_GetError()));
        device = Device::Closed;
        return false;
    }
    g_mixer->AllocateChannels(Voices);
    // Setting the hook takes the mixer's lock, which the device's thread holds while it mixes: it reads nothing here
    // until it has been set again.
    g_mixer->SetPostMix(nullptr, nullptr);
    own = {};
    own.device = MixersDevice();
    g_mixer->SetPostMix(own.device ? MixOwn : nullptr, nullptr);
    device = Device::Open;
    return true;
}

bool DeviceReady()
{
    if (device != Device::Wanted)
        return device == Device::Open;
    return OpenDevice();
}

int MixerVolume(float volume)
{
    return int(std::lround(std::clamp(volume * MasterGain, 0.f, 1.f) * MIX_MAX_VOLUME));
}

// The mixer plays at one speed only, so another pitch is a resampled copy.
void Load(Sample& sample, const SoundClip& clip, double speed)
{
    const std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> read(g_mixer->LoadWAV(clip.file.c_str()),
                                                                g_mixer->FreeChunk);
    if (!read)
    {
        Log::Error(Format("{0}: {1}", clip.file.string(), SDL_GetError()));
        return;
    }
    const auto* source = reinterpret_cast<const Sint16*>(read->abuf);
    const size_t length = read->alen / sizeof(Sint16) / DeviceChannels;
    bool mono = true;
    for (size_t i = 0; i < length && mono; ++i)
        mono = source[i * DeviceChannels] == source[i * DeviceChannels + 1];
    // Each channel is resampled alone, so two that are the same stay the same.
    std::vector<Sint16>& into = mono ? sample.mono : sample.frames;
    const int sides = mono ? 1 : DeviceChannels;
    into.reserve(size_t(double(length) / speed + 1) * size_t(sides));
    for (double at = 0; at + 1 < double(length); at += speed)
    {
        // The position is not negative, so its whole part is its floor.
        const size_t whole = size_t(at);
        const double part = at - double(whole);
        const Sint16* frame = source + whole * DeviceChannels;
        for (int side = 0; side < sides; ++side)
            into.push_back(Sint16(std::lerp(frame[side], frame[side + DeviceChannels], part)));
    }
}

// Writes each of the clip's frames to both channels. Each pair is one 32-bit word, which SSE2 writes eight at a time.
void Interleave(const Sint16* __restrict from, size_t count, Sint16* __restrict to)
{
    size_t i = 0;
#ifdef __SSE2__
    for (; i + 8 <= count; i += 8)
    {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 2 * i), _mm_unpacklo_epi16(eight, eight));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 2 * i + 8), _mm_unpackhi_epi16(eight, eight));
    }
#endif
    for (; i < count; ++i)
        to[2 * i] = to[2 * i + 1] = from[i];
}

// Ready to be played: its frames in the device's format, and the chunk that points at them.
void Unfold(Sample& sample)
{
    if (!sample.mono.empty() && sample.frames.empty())
    {
        static_assert(DeviceChannels == 2);
        sample.frames.resize(sample.mono.size() * DeviceChannels);
        Interleave(sample.mono.data(), sample.mono.size(), sample.frames.data());
    }
    // Another voice may be playing it, and reading its chunk.
    if (sample.chunk.abuf != reinterpret_cast<Uint8*>(sample.frames.data()))
        sample.chunk = {0, reinterpret_cast<Uint8*>(sample.frames.data()),
                        Uint32(sample.frames.size() * sizeof(Sint16)), MIX_MAX_VOLUME};
}

// The voice no longer plays what it was given. A sample that no voice plays keeps only its one channel.
void Release(int voice)
{
    Sample* sample = std::exchange(voices[voice], nullptr);
    if (sample && --sample->voices == 0 && !sample->mono.empty())
    {
        std::vector<Sint16>().swap(sample->frames);
        sample->chunk = {};
    }
}

// Lets go of what the voices have finished playing, and of the clips that have not been played for a while.
void Reclaim(Uint64 now)
{
    for (int voice = 0; voice < Voices; ++voice)
        if (voices[voice] && !g_mixer->Playing(voice))
            Release(voice);
    std::erase_if(samples,
                  [&](const auto& entry) { return entry.second.voices == 0 && now - entry.second.startedAt > IdleMs; });
}

void FreeMusic()
{
    if (music)
        g_mixer->FreeMusic(music);
    music = nullptr;
    playing = {};
}

void StartMusic(const Music& from)
{
    // Music streams from its file, so its length costs no memory.
    music = g_mixer->LoadMUS(from.file.c_str());
    {
        const DeviceLock lock;
        own.musicVolume = from.volume;
    }
    g_mixer->VolumeMusic(own.device ? MIX_MAX_VOLUME : from.volume);
    if (!music || g_mixer->PlayMusic(music, -1) != 0)
        return Log::Error(Format("{0}: {1}", from.file.string(), SDL_GetError()));
    playing = from;
    // The mixer's reader of wave files goes back to the whole second before.
    if (from.position > 0)
        g_mixer->SetMusicPosition(from.position);
}

// Closing a device waits for what it has queued to be heard, tens of milliseconds and on some sound servers far more,
// so the device is closed on a thread of its own, which the next use of the mixer waits for.
struct Closing
{
    std::thread thread;

    void Wait()
    {
        if (thread.joinable())
            thread.join();
    }
    ~Closing() { Wait(); }
} closing;

// Lets go of every voice and of the device; what was playing is kept to be taken up again.
void Hold()
{
    HaltVoices();
    for (int voice = 0; voice < Voices; ++voice)
        Release(voice);
    Music held = playing;
    if (music)
        held.position = std::max(0.0, g_mixer->GetMusicPosition(music));
    FreeMusic();
    ForgetDevice();
    playing = held;
    device = Device::Held;
    closing.thread = std::thread([close = g_mixer->CloseAudio] { close(); });
}

void TakeUp()
{
    closing.Wait();
    const Music held = std::exchange(playing, {});
    if (OpenDevice() && !held.file.empty())
        StartMusic(held);
}

void CheckSounds(Checks::Faults& faults)
{
    if (Clips().empty())
        faults.push_back("audio: the build made no sounds");
    for (const auto& [name, clip] : Clips())
    {
        SDL_AudioSpec format;
        Uint8* bytes = nullptr;
        Uint32 length = 0;
        if (!SDL_LoadWAV(clip.file.c_str(), &format, &bytes, &length))
        {
            faults.push_back(Format("{0}: {1}", clip.file.string(), SDL_GetError()));
            continue;
        }
        if (std::all_of(bytes, bytes + length, [](Uint8 byte) { return byte == 0; }))
            faults.push_back(Format("{0}: the sound is silent", clip.file.string()));
        SDL_FreeWAV(bytes);
    }
}
REGISTER_CHECK(CheckSounds);
}

const SoundClip* SoundClip::Named(std::string_view name)
{
    const auto found = Clips().find(name);
    return found == Clips().end() ? nullptr : &found->second;
}

void Sound::Open()
{
    if (device == Device::Closed)
        device = Device::Wanted;
}

void Sound::Close()
{
    if (device == Device::Open)
    {
        HaltVoices();
        FreeMusic();
        g_mixer->CloseAudio();
        own = {};
    }
    if (device == Device::Open || device == Device::Held)
    {
        closing.Wait();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        std::ranges::fill(voices, nullptr);
        samples.clear();
        playing = {};
    }
    device = Device::Closed;
}

void Sound::Pause(bool paused)
{
    if (paused && device == Device::Open)
        Hold();
    else if (!paused && device == Device::Held)
        TakeUp();
}

void Sound::Play(const SoundClip& clip, float volume, float pitch)
{
    if (listener)
        listener(clip, volume);
    if (!DeviceReady())
        return;

    const Uint64 now = SDL_GetTicks64();
    Reclaim(now);
    // Pitches are kept to semitones, so that random ones cannot fill the memory with copies.
    const int semitones = int(std::lround(12 * std::log2(pitch > 0 ? std::clamp(pitch, 0.25f, 4.f) : 1)));
    const auto [entry, fresh] = samples.try_emplace({&clip, semitones});
    Sample& sample = entry->second;
    if (fresh)
    {
        Load(sample, clip, std::exp2(semitones / 12.0));
        // One that cannot be read is tried again only once it has been let go.
        sample.startedAt = now;
    }
    if ((sample.mono.empty() && sample.frames.empty()) || (!fresh && now - sample.startedAt < RepeatGapMs))
        return;

    int voice = g_mixer->GroupAvailable(-1);
    if (voice < 0)
        voice = g_mixer->GroupOldest(-1);
    sample.startedAt = now;
    ++sample.voices;
    Unfold(sample);
    {
        // The voice starts in the mixer and here in the same buffer.
        const DeviceLock lock;
        // The mixer passes by a chunk at no volume, which other voices may be playing too.
        sample.chunk.volume = own.device ? 0 : MIX_MAX_VOLUME;
        g_mixer->Volume(voice, MixerVolume(volume));
        if (g_mixer->PlayChannel(voice, &sample.chunk, 0) == voice && own.device)
            own.voices[voice] = {sample.frames.data(), sample.frames.size(), MixerVolume(volume)};
        else
            own.voices[voice] = {};
    }
    // The voice has let go of what it played before, if that was another sample.
    Release(voice);
    voices[voice] = &sample;
}

size_t Sound::HeldBytes()
{
    size_t bytes = 0;
    for (const auto& [key, sample] : samples)
        bytes += (sample.mono.size() + sample.frames.size()) * sizeof(Sint16);
    return bytes;
}

void MusicPlayer::SetClip(const SoundClip* clip)
{
    if (clip != m_clip)
        Stop();
    m_clip = clip;
}

void MusicPlayer::Play()
{
    Stop();
    if (!m_clip)
        return;
    m_playing = true;
    ++m_timesStarted;
    // Music started while the device is held plays from its start when it comes back.
    if (device == Device::Held)
        playing = {m_clip->file, MixerVolume(volume)};
    else if (DeviceReady())
        StartMusic({m_clip->file, MixerVolume(volume)});
}

void MusicPlayer::Stop()
{
    if (m_playing)
        FreeMusic();
    m_playing = false;
}
