/*
 * Checks that names which look alike get equal skeletons, and that closing and reopening the
 * Unicode library changes none of them. Random names are compared before and after a closing, and
 * again from four threads while the library may come and go. The time it stays open is shared by
 * the process, so the tests that change it use a fixture that puts it back.
 */
#include "server/NickNames.h"
#include "engine/core/Library.h"
#include "engine/core/Strings.h"

#include <gtest/gtest.h>
#include <random>
#include <thread>
#include <unicode/uvernum.h>

namespace
{
// Names of letters that look alike in many scripts, with accents, wide forms, marks and broken bytes among them.
std::vector<std::string> RandomNames(size_t count)
{
    constexpr std::pair<char32_t, char32_t> ranges[] = {
        {0x20, 0x7E},     {0xC0, 0x17F},    {0x370, 0x3FF},   {0x400, 0x4FF},   {0x300, 0x36F},
        {0x1E00, 0x1EFF}, {0x2160, 0x217F}, {0xFF01, 0xFF5E}, {0xAC00, 0xAC40}, {0x1D400, 0x1D4FF}};
    // The fixed seed gives the same names on every run, so a failure can be repeated.
    std::mt19937 random(22);
    std::vector<std::string> names;
    for (size_t n = 0; n < count; ++n)
    {
        std::u32string letters;
        for (size_t length = 1 + random() % 12; letters.size() < length;)
        {
            const auto [first, last] = ranges[random() % std::size(ranges)];
            letters += char32_t(first + random() % (last - first + 1));
        }
        std::string name = EncodeUtf8(letters);
        // About one name in sixteen gets a stray byte from 0x80 to 0xBF at any position, the end
        // included, which makes it invalid UTF-8.
        if (random() % 16 == 0)
            name.insert(random() % (name.size() + 1), 1, char(0x80 + random() % 0x40));
        names.push_back(std::move(name));
    }
    return names;
}

std::vector<std::string> Skeletons(const std::vector<std::string>& names)
{
    std::vector<std::string> skeletons;
    for (const std::string& name : names)
        skeletons.push_back(NickNames::Skeleton(name));
    return skeletons;
}

// Gives up after 500 waits of 10 ms, about five seconds, without reporting it, so callers check
// the state themselves.
void AwaitClosed()
{
    for (int waited = 0; NickNames::IsUnicodeOpen() && waited < 500; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

struct IdleUnicode : testing::Test
{
    // A destructor runs even when a failed assertion leaves the test early, so later tests find
    // the usual setting.
    ~IdleUnicode() override { NickNames::KeepUnicodeFor(NickNames::KeepUnicodeIdle); }
};
}

TEST(NickNames, SkeletonsOfLookalikesMeet)
{
    for (const auto& [one, other] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Victim", "VICTİM"}, {"Victim", "Ｖｉｃｔｉｍ"}, {"Victim", "Viсtim"}, {"Victim", "Vićtim"}, {"rn", "m"}})
        EXPECT_EQ(NickNames::Skeleton(one), NickNames::Skeleton(other)) << other;
    EXPECT_NE(NickNames::Skeleton("Victim"), NickNames::Skeleton("Victor"));
    EXPECT_EQ(NickNames::CaselessSkeleton("Ill"), NickNames::CaselessSkeleton("lll"));
    // A broken byte compares like the replacement character U+FFFD.
    EXPECT_EQ(NickNames::Skeleton("a\x80"), NickNames::Skeleton("a\uFFFD"));
}

// Letting the library go and opening it again gives every name the skeleton it had.
TEST_F(IdleUnicode, SkeletonsStayTheSameAcrossClosing)
{
    const std::vector<std::string> names = RandomNames(3000);
    NickNames::KeepUnicodeFor(NickNames::KeepUnicodeAlways);
    const std::vector<std::string> before = Skeletons(names);
    EXPECT_TRUE(NickNames::IsUnicodeOpen());

    NickNames::KeepUnicodeFor(std::chrono::milliseconds(0));
    AwaitClosed();
    ASSERT_FALSE(NickNames::IsUnicodeOpen());
    // No other part of the program holds it, so it has left the process.
    EXPECT_FALSE(Library::IsLoaded("libicuuc.so." U_ICU_VERSION_SHORT));
    // Comparing opens the library again by itself; the time of zero still holds, so it closes once
    // more afterwards.
    EXPECT_EQ(Skeletons(names), before);
    AwaitClosed();
    EXPECT_FALSE(NickNames::IsUnicodeOpen());
}

// Threads compare while the library closes whenever none of them is in a comparison; each gets the same skeletons.
TEST_F(IdleUnicode, ThreadsCompareWhileItOpensAndCloses)
{
    const std::vector<std::string> names = RandomNames(200);
    // Computed before the time drops to zero, as the reference for all threads.
    const std::vector<std::string> expected = Skeletons(names);
    NickNames::KeepUnicodeFor(std::chrono::milliseconds(0));
    // One list per thread, sized beforehand, so the threads need no lock and their references stay
    // valid.
    std::vector<std::vector<std::string>> got(4);
    {
        // The threads join at the end of this block, before the lists are read. Each list then
        // holds three rounds of 200, so entry 450 belongs to name 450 % 200 = 50.
        std::vector<std::jthread> threads;
        for (auto& skeletons : got)
            threads.emplace_back([&] {
                for (int round = 0; round < 3; ++round)
                    for (const std::string& name : names)
                    {
                        skeletons.push_back(NickNames::Skeleton(name));
                        std::this_thread::yield();
                    }
            });
    }
    for (const auto& skeletons : got)
        for (size_t at = 0; at < skeletons.size(); ++at)
            ASSERT_EQ(skeletons[at], expected[at % names.size()]) << names[at % names.size()];
}
