/*
 * Pins the exact results of the engine's small core helpers, from number formatting and hashing to
 * seeded random draws and log output. Most tests compare literal inputs with literal results, so a
 * change in rounding, saturation or draw order shows up at once. The random tests fix the sequence
 * itself as well as its spread. Apart from the log test, which changes the global sink and
 * verbosity and puts both back, the tests work on values of their own.
 */
#include "engine/core/Fingerprint.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"

#include <gtest/gtest.h>

TEST(Format, FillsPlaceholders)
{
    // The expected strings carry the rounding rules: halves go away from zero, so 1234567.5 gives
    // 1,234,568, and -0.04 at one decimal gives 0.0 without its sign. Spare arguments are ignored,
    // and a brace that names no given argument stays in the text as written.
    const std::pair<std::string, const char*> cases[] = {
        {Format("{0:N0}", 1234567.5), "1,234,568"},
        {Format("{0:N0}", -999.5f), "-1,000"},
        {Format("{0:N0}", 1e22), "10,000,000,000,000,000,000,000"},
        {Format("{0:N0}", BigInt("123456789012345678901")), "123,456,789,012,345,678,901"},
        {Format("{0:D2}:{1:00}", 7, 123), "07:123"},
        {Format("{0:F1} {1:F1}", 0.25f, -0.04), "0.3 0.0"},
        {Format("{0:0.##} {1:0.##} {2:0.0000}", 2.675, 3.0, 0.5), "2.68 3 0.5000"},
        {Format("{0} {1} {2} {3}", 0.1f, 0.1 + 0.2, 1e21, 123456789.25), "0.1 0.30000000000000004 1E+21 123456789.25"},
        {Format("{1:N0}{0}", "a", "1000", "spare"), "1000a"},
        {Format("{ {x} {5} {-1} {0} } {0", 1), "{ {x} {5} {-1} 1 } {0"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(text, expected);
}

TEST(Fingerprint, TellsApartStatesThatDifferInAnyOneNumber)
{
    // Numbers go in two at a time: each of the six, its sign, and their order count.
    const auto key = [](const Affine& place, Rect clip) { return (Fingerprint() << place << clip).Value(); };
    const Affine place{1, 0, 0, 1, 20, 30};
    const Rect clip{0, 0, 1280, 720};
    const uint64_t base = key(place, clip);
    EXPECT_EQ(key(place, clip), base);
    for (int i = 0; i < 6; ++i)
    {
        float moved[6] = {place.a, place.b, place.c, place.d, place.tx, place.ty};
        // A zero turns into -0.f, which compares equal to 0 but has another sign bit, so a key
        // built on comparison would miss it. Other values move by the smallest step a float can
        // take.
        moved[i] = moved[i] == 0 ? -0.f : std::nextafter(moved[i], 1e9f);
        EXPECT_NE(key({moved[0], moved[1], moved[2], moved[3], moved[4], moved[5]}, clip), base) << i;
    }
    EXPECT_NE(key({1, 0, 0, 1, 30, 20}, clip), base);
    EXPECT_NE(key(place, {0, 0, 720, 1280}), base);
    EXPECT_NE(key(place, {0, 0, 1280, 721}), base);
    EXPECT_NE((Fingerprint() << Vec2{1, 2}).Value(), (Fingerprint() << Vec2{2, 1}).Value());
    EXPECT_NE((Fingerprint() << Color{1, 1, 1, 1}).Value(), (Fingerprint() << Color{1, 1, 1, 0.5f}).Value());
}

TEST(Numbers, SaturateInsteadOfWrapping)
{
    EXPECT_EQ(ToInt(1e300), INT32_MAX);
    EXPECT_EQ(ToInt(NAN), 0);
    // This double is 2^63, one more than INT64_MAX, where a plain cast would be undefined.
    EXPECT_EQ(ToInt64(9223372036854775808.0), INT64_MAX);
    EXPECT_EQ(ToInt64(BigInt("-99999999999999999999")), INT64_MIN);
    // 400 nines lie far beyond a double's range of about 1.8e308, and the result is held at the
    // largest finite value instead of becoming infinity.
    EXPECT_EQ(ToDouble(BigInt(std::string(400, '9'))), std::numeric_limits<double>::max());
    EXPECT_EQ(SaturatingAdd(INT32_MAX, 1), INT32_MAX);
    EXPECT_EQ(SaturatingMul(INT64_MAX, -2), INT64_MIN);
}

TEST(Numbers, ParseTakesOnlyWholeFiniteNumbers)
{
    for (const char* text : {"", "1x", " 1", "inf", "nan", "1e999"})
        EXPECT_FALSE(Parse<double>(text)) << text;
    // One past INT32_MAX: parsing refuses what ToInt would saturate.
    EXPECT_FALSE(Parse<int>("2147483648"));
    EXPECT_FALSE(Parse<BigInt>("-"));
    // A leading zero does not mean octal, which would give -8.
    EXPECT_EQ(Parse<BigInt>("-010"), -10);
    EXPECT_EQ(Parse<double>("1E+21"), 1e21);
}

TEST(Rng, ConsecutiveSeedsGiveEvenFirstDraws)
{
    int counts[10] = {};
    // A fresh generator per seed means that just its first draw is counted. With 20000 seeds in
    // ten slots the mean is 2000 and the standard deviation about 42, so 150 is a loose bound. The
    // upper end of Range is exclusive, or a 10 would write past the array.
    for (int seed = 0; seed < 20000; ++seed)
        ++counts[Rng(seed).Range(0, 10)];
    for (const int count : counts)
        EXPECT_NEAR(count, 2000, 150);
    EXPECT_EQ(Rng(1).Range(5, 5), 5);
}

// What is made later draws what it would have drawn at the skip, and the rest go on as if it had drawn then.
TEST(Rng, SkippedDrawsComeFromTheCopyAndTheRestGoOnAfterThem)
{
    Rng whole(3), skipping(3);
    // The copy takes the three draws while the original moves past them. The three mix floats and
    // integers, so this holds as long as either kind uses up the same amount of the sequence.
    Rng later = skipping.Skip(3);
    EXPECT_EQ(later.Range(0.f, 10.f), whole.Range(0.f, 10.f));
    EXPECT_EQ(later.Range(0, 1000), whole.Range(0, 1000));
    EXPECT_EQ(later.Range(-1.f, 1.f), whole.Range(-1.f, 1.f));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(skipping.Range(0, 1 << 30), whole.Range(0, 1 << 30)) << i;
    Rng none(3);
    none.Skip(0);
    EXPECT_EQ(none.Range(0, 1 << 30), Rng(3).Range(0, 1 << 30));
}

// Seeded runs and replays rest on these draws, whatever builds the program.
TEST(Rng, GivesKnownDrawsForASeed)
{
    const std::tuple<int64_t, int, int, float> cases[] = {
        {0, 947055, 4, 0.387124151f},
        {1, 424158, -4, 0.045256976f},
        {2, 611636, -50, 0.842210531f},
        {-7, 141153, 39, 0.179129377f},
    };
    for (const auto& [seed, wide, narrow, unit] : cases)
    {
        Rng draws(seed);
        EXPECT_EQ(draws.Range(0, 1000000), wide) << seed;
        EXPECT_EQ(draws.Range(-50, 50), narrow) << seed;
        EXPECT_EQ(draws.Range(0.f, 1.f), unit) << seed;
    }
}

TEST(Strings, Utf8SurvivesDamage)
{
    EXPECT_EQ(EncodeUtf8(DecodeUtf8("a만é😀")), "a만é😀");
    // 0xff can never begin a character, and the other two bytes are a three-byte character without
    // its last. The damage gives one replacement per byte, not one per broken character.
    EXPECT_EQ(DecodeUtf8("\xff\xeb\xa7"), U"\uFFFD\uFFFD\uFFFD");
}

TEST(Log, TheTerminalGetsWarningsAndErrorsAndTheRestOnlyWhenVerbose)
{
    const Log::Sink before = Log::SetSink(nullptr);
    testing::internal::CaptureStderr();
    Log::Info("m_StageState = PLAYING");
    Log::Warning("no sound");
    Log::SetVerbose(true);
    Log::Info("ready");
    Log::SetVerbose(false);
    Log::SetSink(before);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "warning: no sound\nready\n");
}
