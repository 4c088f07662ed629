#include "engine/draw/SvgQueue.h"

#include "engine/core/Format.h"
#include "engine/draw/Backend.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <utility>

namespace SvgQueue
{
namespace
{
// A large picture is cut into bands of about this many pixels, which also bounds the reader's own buffers.
constexpr int BandPixels = 200'000;
constexpr size_t MostThreads = 4;

struct Band
{
    std::shared_ptr<Image> image;
    std::shared_ptr<const std::string> content;
    int top, height;
};

std::vector<Band> g_bands;
}

std::shared_ptr<Image> Add(std::string content, int width, int height)
{
    auto image = std::make_shared<Image>(width, height);
    const auto shared = std::make_shared<const std::string>(std::move(content));
    const int rows = std::max(16, BandPixels / width);
    for (int top = 0; top < height; top += rows)
        g_bands.push_back({image, shared, top, std::min(rows, height - top)});
    return image;
}

void Finish()
{
    const std::vector<Band> bands = std::exchange(g_bands, {});
    std::atomic<size_t> next = 0;
    const auto work = [&] {
        std::string fault;
        for (size_t i; (i = next++) < bands.size();)
            try
            {
                const Band& band = bands[i];
                const char* svg = R"x(<svg width="{0}" height="{1}"><g transform="translate(0 {2})">{3}</g></svg>)x";
                Backend::RasteriseSvg(Format(svg, band.image->Width(), band.height, -band.top, *band.content),
                                      *band.image, band.top);
            }
            catch (const std::exception& error)
            {
                fault = error.what();
            }
        return fault;
    };
    std::vector<std::future<std::string>> workers;
    for (size_t count = std::min(MostThreads, bands.size() / 2); count > 1; --count)
        workers.push_back(std::async(std::launch::async, work));
    std::string fault = work();
    for (auto& worker : workers)
        fault += worker.get();
    for (const Band& band : bands)
        if (band.top == 0)
            band.image->FindSpans();
    if (!fault.empty())
        throw std::runtime_error(fault);
}
}
