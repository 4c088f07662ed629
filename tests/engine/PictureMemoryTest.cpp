#include "engine/draw/PictureMemory.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace
{
struct Block
{
    uint8_t* at;
    size_t bytes;
};

// A block of `bytes`, whose memory is null where no region is made, as under a sanitizer or without large pages.
Block Take(size_t bytes)
{
    return {static_cast<uint8_t*>(PictureMemory::Allocate(bytes)), bytes};
}

bool Clear(const Block& block)
{
    return std::all_of(block.at, block.at + block.bytes, [](uint8_t byte) { return byte == 0; });
}
}

TEST(PictureMemoryTest, BlocksAreClearAlignedApartAndClearAgainWhenReused)
{
    const Block probe = Take(64);
    if (!probe.at)
        GTEST_SKIP() << "no region of large pages here";
    PictureMemory::Free(probe.at, probe.bytes);
    // Sizes as pictures have them, odd ones among them, and one that spans a page boundary whatever lies before it.
    std::vector<Block> blocks;
    for (const size_t bytes : {size_t(1428), size_t(4), size_t(145000), size_t(70001), size_t(256) << 10, size_t(333)})
    {
        blocks.push_back(Take(bytes));
        ASSERT_NE(blocks.back().at, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(blocks.back().at) % 64, 0u);
        EXPECT_TRUE(Clear(blocks.back()));
        std::fill_n(blocks.back().at, bytes, uint8_t(0xa5));
    }
    for (size_t i = 0; i < blocks.size(); ++i)
        for (size_t j = i + 1; j < blocks.size(); ++j)
            EXPECT_TRUE(blocks[i].at + blocks[i].bytes <= blocks[j].at ||
                        blocks[j].at + blocks[j].bytes <= blocks[i].at);
    // Every other block goes, and the same sizes are asked for again: they are given the holes, cleared.
    for (size_t i = 0; i < blocks.size(); i += 2)
    {
        uint8_t* const was = blocks[i].at;
        ASSERT_TRUE(PictureMemory::Free(blocks[i].at, blocks[i].bytes));
        blocks[i] = Take(blocks[i].bytes);
        EXPECT_EQ(blocks[i].at, was);
        EXPECT_TRUE(Clear(blocks[i]));
    }
    for (size_t i = 1; i < blocks.size(); i += 2)
        EXPECT_EQ(blocks[i].at[0], 0xa5);
    for (const Block& block : blocks)
        EXPECT_TRUE(PictureMemory::Free(block.at, block.bytes));
}

TEST(PictureMemoryTest, PagesThatHoldNothingGoBackAndWhatItCannotHoldIsLeftToTheHeap)
{
    const size_t resident = PictureMemory::ResidentBytes(), used = PictureMemory::UsedBytes();
    std::vector<Block> blocks;
    for (int i = 0; i < 40; ++i)
        if (blocks.push_back(Take(size_t(200) << 10)); !blocks.back().at)
            GTEST_SKIP() << "no region of large pages here";
    for (const Block& block : blocks)
        std::fill_n(block.at, block.bytes, uint8_t(1));
    EXPECT_GE(PictureMemory::ResidentBytes(), resident + (size_t(6) << 20));
    EXPECT_EQ(PictureMemory::UsedBytes(), used + 40 * (size_t(200) << 10));
    for (const Block& block : blocks)
        EXPECT_TRUE(PictureMemory::Free(block.at, block.bytes));
    EXPECT_EQ(PictureMemory::ResidentBytes(), resident);
    EXPECT_EQ(PictureMemory::UsedBytes(), used);
    // Given back and given again, the pages are clear.
    const Block again = Take(size_t(200) << 10);
    ASSERT_NE(again.at, nullptr);
    EXPECT_TRUE(Clear(again));
    PictureMemory::Free(again.at, again.bytes);

    EXPECT_EQ(PictureMemory::Allocate((size_t(256) << 10) + 1), nullptr);
    EXPECT_EQ(PictureMemory::Allocate(0), nullptr);
    void* heap = std::malloc(64);
    EXPECT_FALSE(PictureMemory::Free(heap, 64));
    std::free(heap);
}
