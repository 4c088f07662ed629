#include "engine/draw/Image.h"

#include <algorithm>
#include <sys/mman.h>
#include <unordered_map>
#include <unordered_set>

namespace
{
// What the pixels of a picture of that size take, with its border.
size_t BorderedPixels(int width, int height)
{
    return size_t(width + 2) * size_t(height + 2) + 2;
}
}

void* MapFreshPages(size_t bytes)
{
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
    return memory;
}

void UnmapFreshPages(void* memory, size_t bytes)
{
    munmap(memory, bytes);
}

Image::Image(int width, int height, int top, int pictureHeight, bool cleared)
    : m_width(width), m_height(height), m_top(top), m_pictureHeight(std::max(pictureHeight, top + height)),
      m_pixels(BorderedPixels(width, height),
               ClearedMemory<uint32_t>(cleared || BorderedPixels(width, height) * sizeof(uint32_t) >=
                                                      ClearedMemory<uint32_t>::FreshBytes)),
      m_uncleared(!m_pixels.get_allocator().cleared), m_ink{0, 0, float(width), float(height)}
{
}

void Image::Clear()
{
    if (std::exchange(m_uncleared, false))
        std::fill(m_pixels.begin(), m_pixels.end(), 0);
}

void Image::FindSpans()
{
    m_spans.assign(size_t(m_height), {});
    int left = m_width, right = 0, top = m_height, bottom = 0;
    for (int y = 0; y < m_height; ++y)
    {
        const uint32_t* row = Row(y);
        Span& span = m_spans[size_t(y)];
        for (span.end = m_width; span.end > 0 && !row[span.end - 1];)
            --span.end;
        while (span.first < span.end && !row[span.first])
            ++span.first;
        span.opaqueFirst = span.opaqueEnd = span.first;
        for (int x = span.first; x < span.end; ++x)
        {
            const int start = x;
            while (x < span.end && row[x] >= 0xff000000)
                ++x;
            if (x - start > span.opaqueEnd - span.opaqueFirst)
                span = {span.first, span.end, start, x};
        }
        if (span.first < span.end)
        {
            left = std::min(left, span.first);
            right = std::max(right, span.end);
            top = std::min(top, y);
            bottom = y + 1;
        }
    }
    m_ink = {float(left), float(top), float(right - left), float(bottom - top)};
    // Bordered row y + 1 is image row y, and bordered column x + 1 is image column x: a sample whose left column is x
    // reads image columns x - 1 and x.
    m_reach.clear();
    if (m_width + 2 > UINT16_MAX)
        return;
    const size_t rows = size_t(m_height) + 1;
    m_reach.assign(rows * ReachLevels, {uint16_t(m_width + 2), 0});
    for (int y = 0; y < m_height; ++y)
        if (const Span& span = m_spans[size_t(y)]; span.first < span.end)
            for (const size_t row : {size_t(y), size_t(y) + 1})
                m_reach[row * ReachLevels] = {std::min(m_reach[row * ReachLevels].first, uint16_t(span.first)),
                                              std::max(m_reach[row * ReachLevels].end, uint16_t(span.end + 1))};
    // Each run of 2^k rows is the two runs of half its length that make it up.
    for (size_t level = 1, half = 1; level < ReachLevels; ++level, half *= 2)
        for (size_t row = 0; row < rows; ++row)
        {
            const Reached& a = m_reach[row * ReachLevels + level - 1];
            const Reached& b = m_reach[std::min(row + half, rows - 1) * ReachLevels + level - 1];
            m_reach[row * ReachLevels + level] = {std::min(a.first, b.first), std::max(a.end, b.end)};
        }
}

void Image::Pack()
{
    // A shorter stretch is kept with the pixels around it: as a run it would take more room than its pixels, and a
    // row of many short runs is slower to draw than one copy.
    constexpr int LeastRun = 8;
    m_runs.clear();
    m_literals.clear();
    m_rowRuns.assign(size_t(m_height) + 1, 0);
    for (int y = 0; y < m_height; ++y)
    {
        const uint32_t* row = Row(y);
        // The pixels between two runs go into the literals together, once the stretch that ends them is found.
        int literal = -1;
        bool opaque = true;
        const auto literals = [&](int end) {
            m_runs.push_back({uint16_t(end), false, opaque, uint32_t(m_literals.size())});
            m_literals.insert(m_literals.end(), row + literal, row + end);
            literal = -1;
        };
        for (int x = 0; x < m_width;)
        {
            const uint32_t value = row[x];
            int end = x + 1;
            while (end < m_width && row[end] == value)
                ++end;
            if (end - x >= LeastRun)
            {
                if (literal >= 0)
                    literals(x);
                m_runs.push_back({uint16_t(end), true, value >= 0xff000000, value});
            }
            else
            {
                if (literal < 0)
                    literal = x, opaque = true;
                opaque &= value >= 0xff000000;
            }
            x = end;
        }
        if (literal >= 0)
            literals(m_width);
        m_rowRuns[size_t(y) + 1] = uint32_t(m_runs.size());
    }
    m_runs.shrink_to_fit();
    m_literals.shrink_to_fit();
    decltype(m_pixels)().swap(m_pixels);
}

void Image::Unpack()
{
    if (!Packed())
        return;
    // Cleared as calloc gives it, border and all.
    m_pixels = decltype(m_pixels)(size_t(Stride()) * size_t(m_height + 2) + 2);
    WriteRows(m_pixels.data(), true);
    // Swapped out, so that their memory goes with them: assigning them empty would keep it.
    decltype(m_runs)().swap(m_runs);
    decltype(m_literals)().swap(m_literals);
    decltype(m_rowRuns)().swap(m_rowRuns);
}

void Image::WriteTo(uint32_t* bordered) const
{
    std::fill_n(bordered, size_t(Stride()) * size_t(m_height + 2), 0);
    WriteRows(bordered, false);
}

void Image::WriteRows(uint32_t* bordered, bool cleared) const
{
    for (int y = 0; y < m_height; ++y)
    {
        uint32_t* row = bordered + ptrdiff_t(y + 1) * Stride() + 1;
        int x = 0;
        for (const Run& run : RunsOf(y))
        {
            if (run.repeated && !(cleared && run.value == 0))
                std::fill(row + x, row + run.end, run.value);
            else if (!run.repeated)
                std::copy_n(m_literals.data() + run.value, run.end - x, row + x);
            x = run.end;
        }
    }
}

namespace
{
// Asks for the line of the cache that holds `at`. A loop that does nothing but prefetch may be taken for one without
// effects and dropped whole by the compiler, so on x86-64 the instruction is written out, where it is always kept.
[[gnu::always_inline]] inline void FetchLine(uintptr_t at)
{
#if defined(__x86_64__)
    asm volatile("prefetcht0 %0" : : "m"(*reinterpret_cast<const char*>(at)));
#else
    __builtin_prefetch(reinterpret_cast<const void*>(at));
#endif
}
}

void Image::Prefetch(int left, int top, int right, int bottom, unsigned lookUps) const
{
    if (Packed())
        return;
    // Every line of the cache from the one that holds `first` to the one that holds `last`. Both are reached by their
    // index, so that a build that checks indices checks these too: a prefetch is never stopped for lying outside.
    // Eight lines a step, then four, two and one: the rows of a small picture are asked for together, as one stretch of
    // many lines, a hundred on average.
    const auto lines = [](const auto& first, const auto& last) {
        const auto end = reinterpret_cast<uintptr_t>(&last);
        auto at = reinterpret_cast<uintptr_t>(&first) & ~uintptr_t(63);
        for (; at + 448 <= end; at += 512)
        {
            FetchLine(at);
            FetchLine(at + 64);
            FetchLine(at + 128);
            FetchLine(at + 192);
            FetchLine(at + 256);
            FetchLine(at + 320);
            FetchLine(at + 384);
            FetchLine(at + 448);
        }
        if (at + 192 <= end)
        {
            FetchLine(at);
            FetchLine(at + 64);
            FetchLine(at + 128);
            FetchLine(at + 192);
            at += 256;
        }
        if (at + 64 <= end)
        {
            FetchLine(at);
            FetchLine(at + 64);
            at += 128;
        }
        if (at <= end)
            FetchLine(at);
    };
    left = std::max(left, -1), right = std::min(right, m_width + 1);
    top = std::max(top, -1), bottom = std::min(bottom, m_height + 1);
    if (left >= right || top >= bottom)
        return;
    // Rows that leave fewer columns between them than a line of the cache holds leave no line between them unread, as
    // a small picture's do: they are asked for as one stretch, each line once, instead of a row at a time.
    const size_t stride = size_t(Stride());
    if ((stride - size_t(right - left)) * sizeof(uint32_t) < 64)
        lines(m_pixels[size_t(top + 1) * stride + size_t(left + 1)], m_pixels[size_t(bottom) * stride + size_t(right)]);
    else
        for (int y = top; y < bottom; ++y)
        {
            const size_t row = size_t(y + 1) * stride;
            lines(m_pixels[row + size_t(left + 1)], m_pixels[row + size_t(right)]);
        }
    // And what is looked up about those rows, from its first element to its last.
    const int first = std::max(top, 0), end = std::min(bottom, m_height);
    if (first < end && !m_spans.empty() && (lookUps & SpansLookedUp))
        lines(m_spans[size_t(first)], m_spans[size_t(end - 1)]);
    // The samples that read those rows lie between bordered rows r and r + 1 for r from top to bottom, and the reach of
    // each is kept at row r.
    if (!m_reach.empty() && (lookUps & ReachLookedUp))
        lines(m_reach[size_t(std::clamp(top, 0, m_height)) * ReachLevels],
              m_reach[size_t(std::clamp(bottom, 0, m_height)) * ReachLevels + ReachLevels - 1]);
}

namespace ImageCache
{
namespace
{
struct Entry
{
    std::shared_ptr<Image> image;
    // What it was counted as in g_bytes. A picture may change its size behind the cache, as one that the SVG reader
    // packs once it is written does, so it goes out as what it came in as, and the count follows it now and then.
    size_t bytes = 0;
    // Made again after it was let go for going unused: it keeps coming back, and waits out longer idle times.
    bool recurring = false;
};

struct Hash
{
    size_t operator()(const Key& key) const
    {
        return ((((key.what * 31 + size_t(key.width)) * 8191 + size_t(key.height)) * 131 + size_t(key.first)) * 131 +
                size_t(key.end)) *
                   2 +
               key.packed;
    }
};

std::unordered_map<Key, Entry, Hash> g_entries;
size_t g_bytes = 0;
uint64_t g_frame = 0;

// The keys in g_entries of each picture at each size, whole or in parts, so that a part that is not kept finds the
// images that may hold its rows, or those to let go, without a walk through every picture kept.
Key PictureOf(const Key& key)
{
    return {key.what, key.width, key.height, 0, 0, key.packed};
}
std::unordered_map<Key, std::vector<Key>, Hash> g_parts;

void Forget(const Key& key)
{
    const auto held = g_parts.find(PictureOf(key));
    if (held == g_parts.end())
        return;
    std::erase(held->second, key);
    if (held->second.empty())
        g_parts.erase(held);
}

// A picture that no frame has drawn for a second is packed until it is drawn again: most of those are an effect's, in
// one of the many colours and sizes that its particles pass through, and come back within seconds, when unpacking
// them costs a small part of rasterising them anew. A pass packs this much at most, and leaves the rest to the next.
constexpr uint64_t PackAfterFrames = 30;
constexpr size_t MostPackedAtOnce = 2 << 20;
// A small picture, as a spark, a bar's end or a number, is not packed: it would free little, and its packing and
// unpacking, as it comes and goes, would cost more than that is worth.
constexpr int64_t LeastPackedPixels = 4096;

// A fight goes on for hours, and a skill that is cast every half minute, a wave's foes, their bars and their numbers
// come back after longer than the idle time, which is there to shed the pictures of the screens left behind. So the
// cache remembers what it let go for going unused, and one that is made again after that stays this many times as
// long, packed meanwhile; the budget holds for it as for any other. The memory is forgotten now and then.
constexpr uint64_t RecurringIdleTimes = 6;
constexpr size_t MostRemembered = 4096;
std::unordered_set<Key, Hash> g_letGo;

// Counts the entry's picture as it is now; not while it is being written.
void Recount(Entry& entry)
{
    const size_t bytes = entry.image->Bytes();
    g_bytes = g_bytes - entry.bytes + bytes;
    entry.bytes = bytes;
}
}

std::shared_ptr<Image> Get(const Key& key, const std::function<std::shared_ptr<Image>()>& make)
{
    const auto same = [&](const Key& held) {
        return held.what == key.what && held.width == key.width && held.height == key.height &&
               held.packed == key.packed;
    };
    auto entry = g_entries.find(key);
    if (entry == g_entries.end() && key.end > 0)
    {
        const auto serves = [&](const Key& held) {
            return same(held) && (held.end == 0 || (held.first <= key.first && held.end >= key.end));
        };
        const auto held = g_parts.find(PictureOf(key));
        const size_t serving = held == g_parts.end() ? 0 : size_t(std::ranges::count_if(held->second, serves));
        // Of several that serve, the first that a walk through the cache meets, as it always was.
        if (serving == 1)
            entry = g_entries.find(*std::ranges::find_if(held->second, serves));
        else if (serving > 1)
            entry = std::ranges::find_if(g_entries, [&](const auto& kept) { return serves(kept.first); });
        // The picture moved on the screen: the rows held before go at once, unless this frame drew them elsewhere.
        if (entry == g_entries.end() && held != g_parts.end())
        {
            std::erase_if(held->second, [&](const Key& part) {
                const auto kept = g_entries.find(part);
                if (part.end == 0 || kept->second.image->lastAsked == g_frame)
                    return false;
                g_bytes -= kept->second.bytes;
                g_entries.erase(kept);
                return true;
            });
            if (held->second.empty())
                g_parts.erase(held);
        }
    }
    if (entry == g_entries.end())
    {
        std::shared_ptr<Image> image = make();
        const size_t bytes = image->Bytes();
        entry = g_entries.emplace(key, Entry{std::move(image), bytes, g_letGo.erase(key) > 0}).first;
        g_parts[PictureOf(key)].push_back(key);
        g_bytes += bytes;
    }
    else if (Image& image = *entry->second.image; image.Packed() && !entry->first.packed)
    {
        image.Unpack();
        Recount(entry->second);
    }
    entry->second.image->lastAsked = g_frame;
    return entry->second.image;
}

void Touch(Image& image)
{
    image.lastAsked = g_frame;
}

size_t Bytes()
{
    return g_bytes;
}

void Trim(size_t budgetBytes, uint64_t idleFrames)
{
    // Looked for now and then: a picture stays a few frames longer, and a frame need not visit every one.
    if (g_frame % 32 == 0)
    {
        size_t packed = 0;
        for (auto entry = g_entries.begin(); entry != g_entries.end();)
        {
            // One that a list still holds is in use: a component that lists again what it listed the frame before
            // does not ask for its pictures. Dropped, it would be made anew beside itself when next asked for.
            Image& image = *entry->second.image;
            if (entry->second.image.use_count() > 1)
                image.lastAsked = g_frame;
            const uint64_t idle = !entry->second.recurring                       ? idleFrames
                                  : idleFrames > UINT64_MAX / RecurringIdleTimes ? UINT64_MAX
                                                                                 : idleFrames * RecurringIdleTimes;
            if (idle < g_frame && image.lastAsked + idle < g_frame)
            {
                if (g_letGo.size() >= MostRemembered)
                    g_letGo.clear();
                g_letGo.insert(entry->first);
                g_bytes -= entry->second.bytes;
                Forget(entry->first);
                entry = g_entries.erase(entry);
                continue;
            }
            if (!image.Pending())
                Recount(entry->second);
            // Only the cache holds it, so no list can sample it while it is packed.
            if (image.lastAsked + PackAfterFrames < g_frame && !image.Packed() && image.HasSpans() &&
                int64_t(image.Width()) * image.Height() >= LeastPackedPixels && packed < MostPackedAtOnce)
            {
                packed += image.Bytes();
                image.Pack();
                Recount(entry->second);
            }
            ++entry;
        }
    }
    if (g_bytes > budgetBytes)
    {
        std::vector<std::pair<uint64_t, Key>> idle;
        for (const auto& [key, entry] : g_entries)
            // A picture that a list still holds stays: dropping it would free nothing, and it may be listed again.
            if (entry.image->lastAsked != g_frame && entry.image.use_count() == 1)
                idle.emplace_back(entry.image->lastAsked, key);
        std::ranges::sort(idle, {}, &std::pair<uint64_t, Key>::first);
        for (size_t i = 0; i < idle.size() && g_bytes > budgetBytes * 7 / 8; ++i)
        {
            g_bytes -= g_entries.extract(idle[i].second).mapped().bytes;
            Forget(idle[i].second);
        }
    }
    ++g_frame;
}
}
