#include "engine/draw/SvgQueue.h"

#include "engine/core/Format.h"
#include "engine/core/Spent.h"
#include "engine/draw/Backend.h"
#include "engine/draw/RasterStore.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <utility>

namespace SvgQueue
{
namespace
{
// The reader reads the whole picture again for every band, so only large pictures are cut. A picture is cut the same
// way whatever else is new in its frame, since where a band starts can move an edge's shading by a step, and a
// picture must come out the same each time it is drawn anew, and the same as the one rasterised ahead by the build.
constexpr int BandPixels = 1 << 17;

// Half the cores, so that a first look at a window full of pictures leaves the rest of the machine alone.
size_t Threads()
{
    static const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency() / 2, 2, 8);
    return threads;
}

struct Picture
{
    std::shared_ptr<Image> image;
    std::shared_ptr<const std::string> content;
    bool pack = false;
};

// Rows [top, top + height) of the picture. They are rasterised whole even where the image holds only some of them.
struct Band
{
    std::shared_ptr<Image> image;
    std::shared_ptr<const std::string> content;
    int top, height;
    // The band in which the image's first row lies.
    bool first;
    bool pack;
};

// The new pictures that the store holds, and those to rasterise.
std::vector<Picture> g_stored, g_pictures;

// Runs the work for items 0 to count - 1 on up to Threads() threads, this one among them, and gives their faults.
template <class Work>
std::string Share(size_t count, size_t smallest, const Work& work)
{
    std::atomic<size_t> next = 0;
    const auto run = [&] {
        std::string fault;
        for (size_t i; (i = next++) < count;)
            try
            {
                work(i);
            }
            catch (const std::exception& error)
            {
                fault = error.what();
            }
        return fault;
    };
    std::vector<std::future<std::string>> workers;
    for (size_t threads = std::min(Threads(), count / smallest); threads > 1; --threads)
        workers.push_back(std::async(std::launch::async, run));
    std::string fault = run();
    for (auto& worker : workers)
        fault += worker.get();
    return fault;
}

std::vector<Band> Cut(const std::vector<Picture>& pictures)
{
    std::vector<Band> bands;
    for (const Picture& picture : pictures)
    {
        // Cut as the whole picture is, so that the rows that an image holds come out the same however many it holds.
        const Image& image = *picture.image;
        const int width = image.Width(), height = image.PictureHeight();
        const int64_t count = (int64_t(width) * height + BandPixels - 1) / BandPixels;
        const int rows = std::max(16, int((height + count - 1) / count));
        for (int top = 0; top < height; top += rows)
            if (top + rows > image.Top() && top < image.Top() + image.Height())
                bands.push_back({picture.image, picture.content, top, std::min(rows, height - top), top <= image.Top(),
                                 picture.pack});
    }
    return bands;
}

// Rasterises the bands, the costliest first, on a thread for each `smallest` of them, and finds the spans of their
// pictures; gives their faults.
std::string Rasterise(std::vector<Band> bands, size_t smallest = 2)
{
    // The costliest bands go first, so that the threads run out of work together instead of one of them starting a
    // large picture's last band when the others are done. A band's cost grows with its pixels and with its SVG,
    // which the reader parses whole for each band.
    std::ranges::stable_sort(bands, std::greater(), [](const Band& band) {
        return int64_t(band.image->Width()) * band.height * int64_t(band.content->size() + 16384);
    });
    std::string fault = Share(bands.size(), smallest, [&](size_t i) {
        const Band& band = bands[i];
        const char* svg = R"x(<svg width="{0}" height="{1}"><g transform="translate(0 {2})">{3}</g></svg>)x";
        Backend::RasteriseSvg(Format(svg, band.image->Width(), band.height, -band.top, *band.content), *band.image,
                              band.top - band.image->Top());
    });
    for (const Band& band : bands)
        if (band.first)
        {
            band.image->FindSpans();
            if (band.image->Whole())
                RasterStore::Note(*band.content, band.image);
            if (band.pack)
                band.image->Pack();
        }
    return fault;
}

// Pictures left to rasterise behind a frame, and their faults once they are done.
struct Behind
{
    std::vector<std::shared_ptr<Image>> images;
    std::future<std::string> done;
};
std::vector<Behind> g_behind;
std::string g_fault;

void Collect(Behind& behind)
{
    const Spent::In waiting(Spent::Waiting);
    g_fault += behind.done.get();
    for (const std::shared_ptr<Image>& image : behind.images)
        image->SetPending(false);
}

// A band on a thread of its own where `apart`: the reader takes tens of milliseconds over each band of a large
// picture, and one of two or three of them would otherwise be made on a single thread.
void LeaveBehind(const std::vector<Picture>& pictures, bool apart)
{
    if (pictures.empty())
        return;
    Behind& behind = g_behind.emplace_back();
    for (const Picture& picture : pictures)
        behind.images.push_back(picture.image);
    behind.done =
        std::async(std::launch::async, [bands = Cut(pictures), apart] { return Rasterise(bands, apart ? 1 : 2); });
}
}

std::shared_ptr<Image> Add(std::string content, int width, int height, int firstRow, int endRow, bool pack)
{
    firstRow = std::clamp(firstRow, 0, height - 1);
    endRow = std::clamp(endRow, firstRow + 1, height);
    // A recording keeps whole pictures, so that the store has all of each.
    const bool part = (firstRow > 0 || endRow < height) && !RasterStore::Recording();
    if (!part)
        firstRow = 0, endRow = height;
    // A stored picture is filled with the others at the end of the frame, but its ink is known now, so that the
    // frame is laid out as if it were filled already.
    const auto ink = RasterStore::Ink(content, width, height, firstRow, endRow);
    // Made on this thread: pixels made on the rasterising threads would stay in their heaps once freed. A stored
    // picture's are cleared where they are filled, side by side with the others, rather than here.
    auto image = part ? std::make_shared<Image>(width, endRow - firstRow, firstRow, height, !ink)
                      : std::make_shared<Image>(width, height, 0, 0, !ink);
    if (ink)
        image->SetInk(*ink);
    else
        image->SetPending(true);
    // A recording keeps the pixels to write them out.
    (ink ? g_stored : g_pictures)
        .push_back({image, std::make_shared<const std::string>(std::move(content)), pack && !RasterStore::Recording()});
    return image;
}

void Wait(const Image& image)
{
    const auto behind = std::ranges::find_if(g_behind, [&](const Behind& behind) {
        return std::ranges::any_of(behind.images, [&](const auto& held) { return held.get() == &image; });
    });
    if (behind == g_behind.end())
        return;
    Collect(*behind);
    g_behind.erase(behind);
}

void Finish(const std::function<bool(const Image&)>& later)
{
    const Spent::In rasterising(Spent::Rasterising);
    // What earlier frames left behind is collected once done, and all of it when everything must be done now.
    std::erase_if(g_behind, [&](Behind& behind) {
        if (later && behind.done.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return false;
        Collect(behind);
        return true;
    });
    std::string fault = std::exchange(g_fault, {});
    // The store's pictures are decoded side by side, which on a first screen of large pictures is most of its time.
    const std::vector<Picture> stored = std::exchange(g_stored, {});
    std::vector<char> found(stored.size());
    fault += Share(stored.size(), 2, [&](size_t i) {
        stored[i].image->Clear();
        if ((found[i] = RasterStore::Fill(*stored[i].content, *stored[i].image)))
        {
            stored[i].image->FindSpans();
            if (stored[i].pack)
                stored[i].image->Pack();
        }
    });
    for (size_t i = 0; i < stored.size(); ++i)
        if (!found[i])
        {
            stored[i].image->SetPending(true);
            g_pictures.push_back(stored[i]);
        }
    std::vector<Picture> now, small, large;
    for (Picture& picture : std::exchange(g_pictures, {}))
    {
        const Image& image = *picture.image;
        if (!later || RasterStore::Recording() || !later(image))
            now.push_back(std::move(picture));
        else
            (int64_t(image.Width()) * image.Height() >= BandPixels ? large : small).push_back(std::move(picture));
    }
    fault += Rasterise(Cut(now));
    for (const Picture& picture : now)
        picture.image->SetPending(false);
    // A window's first look, made while it is still clear, is the slowest frame there is: what no command shows yet is
    // rasterised while the game goes on to the next frames. The large pictures on their own, so that the next frame
    // need not wait for them with the small ones.
    LeaveBehind(small, false);
    LeaveBehind(large, true);
    if (!fault.empty())
        throw std::runtime_error(fault);
}
}
