#include "engine/core/Library.h"
#include "engine/core/Strings.h"
#include "game/battle/MyCharManager.h"
#include "game/shell/Game.h"
#include "game/shell/OptionWindow.h"
#include "game/shell/SFXManager.h"
#include "platform/TempFolder.h"
#include "support/GameTest.h"

#include <SDL_mixer.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

using Sounds = GameTest;

namespace
{
// One of the mixer's own functions, for what the game does not ask of it; null where it has none.
template <class Function>
Function Own(void* mixer, const char* name)
{
    Function found = nullptr;
    return Library::Find(mixer, name, found) ? found : nullptr;
}
}
#define MIXER_FUNCTION(name) Own<decltype(&name)>(mixer, #name)

TEST(BattleSounds, FadeWithDistance)
{
    const std::tuple<const char*, float, float> cases[] = {
        {"Impact_01", 0, 0.3f},
        {"Impact_01", 350, 0.15f},
        {"Impact_01", 680, 0.01f},
        {"takingdamage333", 0, 0.1f},
        {"Explosion Fireworks_01", 350, 0.5f},
        {"SFX_WindHit_01", 5000, 0.02f},
    };
    for (const auto& [name, distance, volume] : cases)
        EXPECT_NEAR(SFXManager::BattleVolume(name, distance), volume, 1e-6f) << name << " at " << distance;
}

// A name without a clip plays nothing and says nothing, so the names that the game asks for are held here.
TEST(Clips, EveryNameTheGameAsksForHasOne)
{
    for (const char* name : {"Lobby",
                             "Battle",
                             "Click",
                             "Refusal",
                             "Claim",
                             "Purchase",
                             "Equip",
                             "Upgrade",
                             "Merge",
                             "LevelUp",
                             "Summon",
                             "RevealCommon",
                             "RevealRare",
                             "RevealEpic",
                             "RevealLegend",
                             "RevealRise",
                             "BossAlert",
                             "Victory",
                             "Defeat",
                             "Collect star 3",
                             "GetCoin2",
                             "Hit_01",
                             "Hit_07",
                             "RPG3_WindMagic_Cast04",
                             "Bio Gun reload 1",
                             "Bloody punches 1",
                             "Debuff 1",
                             "Debuff 2",
                             "Debuff 8",
                             "Debuff 18",
                             "Debuff Downgrade 1",
                             "Debuff Downgrade 9",
                             "Debuff Downgrade 36",
                             "EMP Explosion_03",
                             "Explosion Fireworks_01",
                             "Explosion Reverse_01",
                             "Explosion Reverse_02",
                             "Fire bolt 13",
                             "Frost Bolt 2",
                             "Heavy sword woosh 18",
                             "Hover over button sound 49",
                             "Impact Aliens_01",
                             "Impact Cinematic_01",
                             "Impact_01",
                             "Magical Impact 1",
                             "Magical Impact 25",
                             "Magical Impact 30",
                             "Magical Swoosh 2",
                             "Magical Swoosh 9",
                             "Powerup upgrade 9",
                             "Powerup upgrade 23",
                             "Powerup upgrade 32",
                             "Revive heal 1",
                             "SFX_StonePike_01",
                             "SFX_WindHit_01",
                             "Sci Fi Assault Rifle 9",
                             "Sci Fi Pistol 1",
                             "Sci Fi Sniper 1",
                             "Sci Fi Sniper 7",
                             "Silenced Burst_01",
                             "Sweep_01",
                             "Unlock 2",
                             "Unlock 3",
                             "Water Punch 1",
                             "Weapon Swap 4",
                             "Wind Bolt 1",
                             "Wind Bolt 8",
                             "Wind Bolt 10",
                             "Wind Bolt 14",
                             "storm",
                             "takingdamage333"})
        EXPECT_NE(SoundClip::Named(name), nullptr) << name;
}

TEST(Music, LoopsWithoutAJump)
{
    constexpr size_t Header = 44, Frame = 4;
    for (const char* name : {"Lobby", "Battle"})
    {
        const std::string bytes = ReadFile(SoundClip::Named(name)->file);
        const auto left = [&](size_t at) { return int16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8); };
        EXPECT_LT(std::abs(left(Header) - left(bytes.size() - Frame)), 600) << name;
        EXPECT_GT(bytes.size() / Frame, 60u * 44100) << name;
    }
}

TEST_F(Sounds, EffectsObeyTheOption)
{
    std::vector<std::string> heard;
    Sound::listener = [&](const SoundClip& clip, float volume) {
        heard.push_back(Format("{0} {1:0.##}", clip.name, volume));
    };
    SFXManager& sfx = *Main::m_SFXManager;
    sfx.PlaySound("Nothing");
    sfx.PlaySound("Lobby");
    sfx.Play3DSound(Main::m_MyCharManager->GetNode().position + Vec3{350, 0, 900}, "Hit_01");
    Run("open OptionWindow\ntap ClickShowHP");
    Main::m_OptionWindow->m_OptionState[size_t(OptionTypeIndex::SoundFx)] = 0;
    sfx.PlaySound("Claim");
    sfx.Play3DSound({}, "Hit_01");
    sfx.PlaySound("Refusal", true);
    Sound::listener = {};
    EXPECT_EQ(heard, (std::vector<std::string>{"Hit_01 0.15", "Click 0.3", "Refusal 0.3"}));
}

TEST_F(Sounds, MusicFollowsTheRoomAndTheOptionOnARealMixer)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Sound::Open();
    SFXManager& sfx = *Main::m_SFXManager;
    const MusicPlayer& player = sfx.m_BGMAudioAource;
    Run("wait 0.2");
    ASSERT_TRUE(player.Playing());
    EXPECT_EQ(player.Clip()->name, "Lobby");
    Run("signin");
    EXPECT_EQ(player.Clip()->name, "Battle");
    const int starts = player.TimesStarted();
    sfx.PlayBGMSound("Battle");
    sfx.PlaySound("Claim", false, 1.5f);
    EXPECT_EQ(player.TimesStarted(), starts);

    Run("open OptionWindow\ntap ClickBgm");
    sfx.ChangeBGM();
    EXPECT_FALSE(player.Playing());
    Run("tap ClickBgm");
    EXPECT_TRUE(player.Playing());
    EXPECT_EQ(player.Clip()->name, "Lobby");
    sfx.ChangeBGM();
    EXPECT_EQ(player.Clip()->name, "Battle");
    Sound::Close();
}

// A clip is held as its one channel, and as the device's two only while a voice plays it; those are the very frames
// that the mixer makes of the file.
TEST_F(Sounds, AClipIsHeldAsOneChannelAndAsTwoOnlyWhilePlayed)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Sound::Open();
    void* mixer = Library::Open("libSDL2_mixer-2.0.so.0");
    ASSERT_NE(mixer, nullptr);
    const auto load = MIXER_FUNCTION(Mix_LoadWAV);
    const auto chunkOf = MIXER_FUNCTION(Mix_GetChunk);
    const auto free = MIXER_FUNCTION(Mix_FreeChunk);
    ASSERT_TRUE(load && chunkOf && free);
    // At its own pitch a clip plays a frame short of the file.
    const auto framesOf = [&](const SoundClip& clip) {
        Mix_Chunk* own = load(clip.file.c_str());
        const size_t frames = own ? own->alen / 4 - 1 : 0;
        free(own);
        return frames;
    };
    const SoundClip &hit = *SoundClip::Named("Hit_01"), &claim = *SoundClip::Named("Claim");
    const size_t before = Sound::HeldBytes();
    // The first clip opens the device, which the mixer's reading needs.
    Sound::Play(hit, 0.3f);
    const size_t hitFrames = framesOf(hit), claimFrames = framesOf(claim);
    ASSERT_GT(hitFrames, 0u);
    EXPECT_EQ(Sound::HeldBytes() - before, hitFrames * 2 * 3);
    const Mix_Chunk* played = nullptr;
    for (int voice = 0; voice < 24 && !played; ++voice)
        if (const Mix_Chunk* chunk = chunkOf(voice); chunk && chunk->alen == hitFrames * 4)
            played = chunk;
    ASSERT_NE(played, nullptr);
    Mix_Chunk* own = load(hit.file.c_str());
    EXPECT_EQ(std::memcmp(played->abuf, own->abuf, hitFrames * 4), 0);
    free(own);

    // Once it has been heard, the next clip to play lets its two channels go.
    std::this_thread::sleep_for(std::chrono::milliseconds(int(hitFrames * 1000 / 44100) + 300));
    Sound::Play(claim, 0.3f);
    EXPECT_EQ(Sound::HeldBytes() - before, hitFrames * 2 + claimFrames * 2 * 3);
    Sound::Close();
    EXPECT_EQ(Sound::HeldBytes(), 0u);
    Library::Close(mixer);
}

// A minimised game lets the device go, so that no thread wakes to mix silence, and takes the music up where it was
// once it is back; music started meanwhile plays from its start then.
TEST_F(Sounds, AMinimisedGameLetsTheDeviceGoAndTakesUpTheMusicWhereItWas)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Sound::Open();
    void* mixer = Library::Open("libSDL2_mixer-2.0.so.0");
    ASSERT_NE(mixer, nullptr);
    const auto spec = MIXER_FUNCTION(Mix_QuerySpec);
    const auto playingMusic = MIXER_FUNCTION(Mix_PlayingMusic);
    const auto playing = MIXER_FUNCTION(Mix_Playing);
    const auto position = MIXER_FUNCTION(Mix_GetMusicPosition);
    const auto seek = MIXER_FUNCTION(Mix_SetMusicPosition);
    ASSERT_TRUE(spec && playingMusic && playing && position && seek);
    const auto open = [&] {
        int rate = 0, channels = 0;
        Uint16 format = 0;
        return spec(&rate, &format, &channels) != 0;
    };
    // The device is let go behind the game's thread.
    const auto closes = [&] {
        for (int wait = 0; wait < 300 && open(); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return !open();
    };
    SFXManager& sfx = *Main::m_SFXManager;
    ASSERT_EQ(sfx.m_BGMAudioAource.Clip()->name, "Lobby");
    // The lobby's music began before there was a device.
    sfx.ActiveBGM(true);
    ASSERT_TRUE(open());
    ASSERT_EQ(seek(5), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const SoundClip& hit = *SoundClip::Named("Hit_01");
    Sound::Play(hit, 0.3f);
    ASSERT_EQ(playing(-1), 1);
    const size_t playingBytes = Sound::HeldBytes();

    Sound::Pause(true);
    EXPECT_TRUE(closes());
    // What no voice plays keeps only its one channel.
    EXPECT_EQ(Sound::HeldBytes(), playingBytes / 3);
    Sound::Play(hit, 0.3f);
    EXPECT_EQ(Sound::HeldBytes(), playingBytes / 3);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto takenUp = std::chrono::steady_clock::now();
    Sound::Pause(false);
    ASSERT_TRUE(open());
    EXPECT_EQ(playingMusic(), 1);
    EXPECT_EQ(playing(-1), 0);
    // The dummy device plays in real time: the music went on for 0.1 s from 5 s before it was held, and not while it
    // was; it is taken up at its whole second, and has gone on since by as long as this thread took to look, by the
    // buffers that the device mixes ahead, and by what the music's reader takes at once, up to 4096 frames, which a
    // loaded machine's device thread may have read before this one looks. Music that went on while held would be
    // 0.2 s further.
    const double at = position(nullptr), ahead = (4096 + 2 * 1024) / 44100.0 + 0.01;
    const double since = std::chrono::duration<double>(std::chrono::steady_clock::now() - takenUp).count();
    EXPECT_GE(at, 4.95);
    EXPECT_LE(at, 5 + since + ahead);
    Sound::Play(hit, 0.3f);
    EXPECT_EQ(playing(-1), 1);

    Sound::Pause(true);
    sfx.PlayBGMSound("Battle");
    EXPECT_TRUE(closes());
    const auto started = std::chrono::steady_clock::now();
    Sound::Pause(false);
    EXPECT_EQ(playingMusic(), 1);
    EXPECT_LE(position(nullptr),
              std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() + ahead);
    // Music stopped while held stays stopped, and coming back at once waits for the device to close first.
    Sound::Pause(true);
    sfx.ActiveBGM(false);
    Sound::Pause(false);
    EXPECT_TRUE(open());
    EXPECT_EQ(playingMusic(), 0);
    Sound::Close();
    Library::Close(mixer);
}

// What reaches the device is what the mixer library makes of the music and the voices: each buffer of the music at
// its volume, then the voices added at theirs in the order of the mixer's channels. The sound driver that writes a
// file keeps every buffer, and the voices are started under the device's lock, so it is known which buffer each
// begins in.
TEST(SoundDevice, HearsWhatTheMixerLibraryMakes)
{
    using Samples = std::vector<int16_t>;
    const TempFolder folder;
    const std::string heard = (folder.Path() / "heard.raw").string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", heard.c_str(), 1);
    Sound::Open();
    void* mixer = Library::Open("libSDL2_mixer-2.0.so.0");
    ASSERT_NE(mixer, nullptr);
    const auto addEffect = MIXER_FUNCTION(Mix_RegisterEffect);
    const auto removeEffect = MIXER_FUNCTION(Mix_UnregisterEffect);
    const auto chunkOf = MIXER_FUNCTION(Mix_GetChunk);
    const auto volumeOf = MIXER_FUNCTION(Mix_Volume);
    const auto playing = MIXER_FUNCTION(Mix_Playing);
    ASSERT_TRUE(addEffect && removeEffect && chunkOf && volumeOf && playing);

    const SoundClip& battle = *SoundClip::Named("Battle");
    MusicPlayer music;
    music.SetClip(&battle);
    // The game's gain of 1.8 over what it is asked for.
    music.volume = 0.3f;
    const int musicVolume = int(std::lround(0.3 * 1.8 * MIX_MAX_VOLUME));
    music.Play();
    SDL_AudioDeviceID device = 0;
    for (SDL_AudioDeviceID id = 1; id <= 16; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED)
            device = id;
    ASSERT_NE(device, 0u);

    // Each buffer as the mixer has made it, before the voices are added to it.
    std::vector<Samples> made;
    const Mix_EffectFunc_t keep = [](int, void* stream, int length, void* into) {
        const auto* samples = static_cast<const int16_t*>(stream);
        static_cast<std::vector<Samples>*>(into)->emplace_back(samples, samples + length / 2);
    };
    SDL_LockAudioDevice(device);
    ASSERT_NE(addEffect(MIX_CHANNEL_POST, keep, nullptr, &made), 0);
    SDL_UnlockAudioDevice(device);

    struct Voice
    {
        size_t from;
        int channel, volume;
        Samples samples;
    };
    std::vector<Voice> voices;
    // Two are started with no wait between, which most often puts them in the same buffer; one plays at another pitch.
    const std::tuple<const char*, float, float, int> plays[] = {
        {"Hit_01", 0.3f, 1, 3}, {"Claim", 0.5f, 1.5f, 0}, {"Impact_01", 0.2f, 1, 2}, {"Refusal", 0.6f, 1, 0}};
    for (const auto& [name, volume, pitch, wait] : plays)
    {
        SDL_LockAudioDevice(device);
        bool was[24];
        const Mix_Chunk* chunks[24];
        for (int channel = 0; channel < 24; ++channel)
            was[channel] = playing(channel), chunks[channel] = chunkOf(channel);
        Sound::Play(*SoundClip::Named(name), volume, pitch);
        for (int channel = 0; channel < 24; ++channel)
            if (playing(channel) && (!was[channel] || chunkOf(channel) != chunks[channel]))
            {
                const Mix_Chunk* chunk = chunkOf(channel);
                const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
                voices.push_back({made.size(), channel, volumeOf(channel, -1), {samples, samples + chunk->alen / 2}});
            }
        SDL_UnlockAudioDevice(device);
        std::this_thread::sleep_for(std::chrono::milliseconds(wait * 40));
    }
    ASSERT_EQ(voices.size(), std::size(plays));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    SDL_LockAudioDevice(device);
    removeEffect(MIX_CHANNEL_POST, keep);
    SDL_UnlockAudioDevice(device);
    Sound::Close();
    Library::Close(mixer);
    unsetenv("SDL_DISKAUDIOFILE");
    ASSERT_GT(made.size(), 10u);

    // The mixer was given the music's own samples, one piece of the file after another.
    const std::string file = ReadFile(battle.file);
    const auto* fileSamples = reinterpret_cast<const int16_t*>(file.data() + 44);
    const Samples music16(fileSamples, fileSamples + (file.size() - 44) / 2);
    const auto start = std::search(music16.begin(), music16.end(), made[0].begin(), made[0].end());
    ASSERT_NE(start, music16.end());
    const size_t count = made[0].size();
    ASSERT_LE(made.size() * count, size_t(music16.end() - start));
    for (size_t buffer = 0; buffer < made.size(); ++buffer)
        EXPECT_TRUE(std::equal(made[buffer].begin(), made[buffer].end(), start + ptrdiff_t(buffer * count))) << buffer;

    // What the library makes of them.
    std::ranges::sort(voices, {}, &Voice::channel);
    std::vector<Samples> expected;
    for (size_t buffer = 0; buffer < made.size(); ++buffer)
    {
        Samples mix(count);
        SDL_MixAudioFormat(reinterpret_cast<Uint8*>(mix.data()), reinterpret_cast<const Uint8*>(made[buffer].data()),
                           AUDIO_S16SYS, Uint32(count * 2), musicVolume);
        for (const Voice& voice : voices)
            if (const size_t at = (buffer - voice.from) * count; buffer >= voice.from && at < voice.samples.size())
                SDL_MixAudioFormat(reinterpret_cast<Uint8*>(mix.data()),
                                   reinterpret_cast<const Uint8*>(voice.samples.data() + at), AUDIO_S16SYS,
                                   Uint32(std::min(count, voice.samples.size() - at) * 2), voice.volume);
        expected.push_back(std::move(mix));
    }
    // The file begins with the buffers made before they were kept here.
    const std::string bytes = ReadFile(heard);
    const auto* device16 = reinterpret_cast<const int16_t*>(bytes.data());
    const size_t written = bytes.size() / 2 / count;
    size_t first = 0;
    while (first < written && !std::equal(expected[0].begin(), expected[0].end(), device16 + first * count))
        ++first;
    ASSERT_LT(first, written);
    const size_t compared = std::min(made.size(), written - first);
    EXPECT_GT(compared, made.size() - 3);
    for (size_t buffer = 0; buffer < compared; ++buffer)
        EXPECT_TRUE(std::equal(expected[buffer].begin(), expected[buffer].end(), device16 + (first + buffer) * count))
            << "buffer " << buffer;
    // The voices were heard, and not only the music.
    const Voice& last = voices.back();
    EXPECT_FALSE(std::equal(expected[last.from].begin(), expected[last.from].end(), made[last.from].begin()));
}
