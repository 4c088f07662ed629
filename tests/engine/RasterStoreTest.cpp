#include "engine/draw/RasterStore.h"
#include "engine/core/Assets.h"
#include "engine/draw/SvgQueue.h"
#include "platform/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace
{
// Flat runs, a gradient that changes every pixel, and soft edges, so that both kinds of run are written.
const std::string Drawing =
    R"x(<linearGradient id="g" x1="0%" y1="0%" x2="100%" y2="0%"><stop offset="0" stop-color="#203060"/>
<stop offset="1" stop-color="#f0c040"/></linearGradient><rect x="4" y="3" width="150" height="40" fill="url(#g)"/>
<circle cx="90" cy="70" r="30" fill="#1d1630" fill-opacity="0.5"/><rect x="0" y="90" width="173" height="20" fill="#ffffff"/>)x";

std::vector<uint32_t> Pixels(const Image& image)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < image.Height(); ++y)
        pixels.insert(pixels.end(), image.Row(y), image.Row(y) + image.Width());
    return pixels;
}

class RasterStoreTest : public testing::Test
{
protected:
    void TearDown() override { RasterStore::Open(Assets::Folder() / "rasters.bin"); }

    // Records the drawing as the build does, and opens the store that it wrote.
    std::shared_ptr<Image> Bake()
    {
        RasterStore::Record();
        auto drawn = SvgQueue::Add(Drawing, 173, 117);
        SvgQueue::Finish();
        RasterStore::Write(file);
        RasterStore::Open(file);
        return drawn;
    }

    const TempFolder folder;
    const std::filesystem::path file = folder.Path() / "rasters.bin";
};
}

TEST_F(RasterStoreTest, APictureRasterisedAheadIsTheOneTheReaderDrawsAndOnlyForItsOwnSvgAndSize)
{
    const auto drawn = Bake();
    ASSERT_TRUE(RasterStore::Has(Drawing, 173, 117));
    Image read(173, 117);
    ASSERT_TRUE(RasterStore::Fill(Drawing, read));
    EXPECT_EQ(Pixels(read), Pixels(*drawn));

    // The frame that asks for it is laid out before it is filled, so its ink must be known from the start.
    EXPECT_EQ(RasterStore::Ink(Drawing, 173, 117), drawn->Ink());
    const auto queued = SvgQueue::Add(Drawing, 173, 117);
    EXPECT_EQ(queued->Ink(), drawn->Ink());
    SvgQueue::Finish();
    EXPECT_EQ(Pixels(*queued), Pixels(*drawn));
    EXPECT_EQ(queued->Ink(), drawn->Ink());
    EXPECT_EQ(queued->SpanOf(95).opaqueEnd, 173);

    EXPECT_FALSE(RasterStore::Has(Drawing, 172, 117));
    EXPECT_FALSE(RasterStore::Has(Drawing + "<g/>", 173, 117));
}

TEST_F(RasterStoreTest, ADamagedStoreIsLeftAloneAndThePictureIsRasterisedAsEver)
{
    const auto drawn = Bake();
    const auto size = std::filesystem::file_size(file);
    std::string bytes(size, '\0');
    std::ifstream(file, std::ios::binary).read(bytes.data(), std::streamsize(size));
    const std::pair<const char*, std::string> damages[] = {
        {"cut short in the pixels", bytes.substr(0, size - 9)},
        {"cut short in the index", bytes.substr(0, 30)},
        {"of another kind", "X" + bytes.substr(1)},
        {"from another reader", bytes.substr(0, 8) + "\x7f" + bytes.substr(9)},
        {"empty", ""},
    };
    for (const auto& [damage, content] : damages)
    {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
        RasterStore::Open(file);
        Image read(173, 117);
        EXPECT_FALSE(RasterStore::Fill(Drawing, read)) << damage;
        EXPECT_FALSE(RasterStore::Ink(Drawing, 173, 117)) << damage;
        const auto queued = SvgQueue::Add(Drawing, 173, 117);
        SvgQueue::Finish();
        EXPECT_EQ(Pixels(*queued), Pixels(*drawn)) << damage;
    }
}

// A tall picture is rasterised in bands, and where a band starts can shade an edge differently: the rows that a part
// of it holds must be those of the whole picture, whether it is read from the store or rasterised, across the bands.
TEST_F(RasterStoreTest, APartOfAPictureHoldsTheRowsOfTheWholeOne)
{
    const std::string tall = R"x(<g transform="scale(3.5 6)">)x" + Drawing + "</g>";
    const auto rows = [](const Image& image, int first, int end) {
        std::vector<uint32_t> pixels;
        for (int y = first; y < end; ++y)
            pixels.insert(pixels.end(), image.Row(y), image.Row(y) + image.Width());
        return pixels;
    };
    RasterStore::Record();
    const auto whole = SvgQueue::Add(tall, 600, 700);
    SvgQueue::Finish();
    RasterStore::Write(file);
    for (const bool stored : {true, false})
    {
        RasterStore::Open(stored ? file : folder.Path() / "none.bin");
        for (const auto& [first, end] : {std::pair{170, 530}, {0, 40}, {690, 700}, {300, 301}})
        {
            const auto part = SvgQueue::Add(tall, 600, 700, first, end);
            const Rect ink = part->Ink();
            SvgQueue::Finish();
            ASSERT_EQ(part->Top(), first) << stored;
            ASSERT_EQ(part->Height(), end - first) << stored;
            EXPECT_EQ(part->PictureHeight(), 700);
            EXPECT_FALSE(part->Whole());
            EXPECT_EQ(rows(*part, 0, end - first), rows(*whole, first, end)) << stored << " " << first;
            if (stored)
            {
                EXPECT_EQ(ink, part->Ink()) << first;
            }
            for (int y = first; y < end; y += 7)
            {
                const Image::Span &mine = part->SpanOf(y - first), &theirs = whole->SpanOf(y);
                EXPECT_EQ(std::tie(mine.first, mine.end, mine.opaqueFirst, mine.opaqueEnd),
                          std::tie(theirs.first, theirs.end, theirs.opaqueFirst, theirs.opaqueEnd));
            }
        }
    }
    // A recording keeps whole pictures, so that the store has all of each.
    RasterStore::Record();
    const auto recorded = SvgQueue::Add(tall, 600, 700, 100, 200);
    SvgQueue::Finish();
    EXPECT_TRUE(recorded->Whole());
    RasterStore::Write(folder.Path() / "again.bin");
}
