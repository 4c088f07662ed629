#pragma once

#include "engine/draw/Painter.h"

#include <bit>
#include <cstdlib>
#include <functional>
#include <new>
#include <span>

// Pages fresh from the system, already cleared, for a block of ClearedMemory::FreshBytes or more.
void* MapFreshPages(size_t bytes);
void UnmapFreshPages(void* memory, size_t bytes);

// Hands out a large block in pages fresh from the system, already cleared, so that they are first touched by whatever
// writes the pixels, on whichever thread, instead of being cleared here first. Calloc would take such a block from the
// top of its heap while that has room, and the heap is made writable megabytes ahead while the game loads: calloc
// cannot tell that those pages were never touched, and clears the whole block itself.
template <class T>
struct ClearedMemory
{
    using value_type = T;

    // The memory goes wherever the vector that holds it goes.
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    // Blocks of this size and more are mapped fresh from the system for each, cleared or not, and so are the C
    // library's own from this size (the game's loop sets its threshold so).
    static constexpr size_t FreshBytes = 256 * 1024;

    ClearedMemory() = default;
    // Uncleared, its memory comes from malloc instead, for a vector that is cleared or written whole before it is
    // read. A smaller block in a thread's own heap, which calloc cannot tell is fresh from the system, calloc clears
    // itself, touching its pages on the thread that asked for it rather than on the one that writes it.
    explicit ClearedMemory(bool cleared) : cleared(cleared) {}
    template <class U>
    ClearedMemory(const ClearedMemory<U>& other) : cleared(other.cleared)
    {
    }

    T* allocate(size_t count)
    {
        if (count >= FreshBytes / sizeof(T))
            return static_cast<T*>(MapFreshPages(count * sizeof(T)));
        if (void* memory = cleared ? std::calloc(count, sizeof(T)) : std::malloc(count * sizeof(T)))
            return static_cast<T*>(memory);
        throw std::bad_alloc();
    }
    // The block's size alone says where it came from.
    void deallocate(T* memory, size_t count)
    {
        if (count >= FreshBytes / sizeof(T))
            UnmapFreshPages(memory, count * sizeof(T));
        else
            std::free(memory);
    }
    // A new element is left as calloc cleared it, so this is only for a vector sized once, when it is made: one grown
    // into room that it had already would keep what was there.
    template <class U>
    void construct(U*) noexcept
    {
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
    // Whichever gave the memory, deallocate takes it back.
    bool operator==(const ClearedMemory&) const { return true; }

    bool cleared = true;
};

// Pixels with premultiplied alpha, 0xAARRGGBB. A clear border of one pixel lets filters read past the edge. It may
// hold only some rows of its picture: Height() of them from row Top() of PictureHeight().
//
// A packed image holds its rows as stretches of one colour and the pixels between them instead: a backdrop's rows are
// mostly long stretches of its sky's, its hills' or its field's colour, and held so take a tenth of the memory. It has
// no Row(), so it is only ever drawn copied at its own size, row for row (Painter::DrawTiled sees to that).
class Image
{
public:
    // A stretch of a packed row, up to column `end`: `value` times over, or the pixels from `value` on in Literals().
    // Opaque where every pixel of it is.
    struct Run
    {
        uint16_t end;
        bool repeated, opaque;
        uint32_t value;
    };

    // Where a row has anything, and its longest opaque run: [first, end).
    struct Span
    {
        int first = 0, end = 0, opaqueFirst = 0, opaqueEnd = 0;
    };

    // Uncleared, its pixels and border may be left as they were in memory, for Clear() to clear before anything
    // reads or writes them, on the thread that fills them.
    Image(int width, int height, int top = 0, int pictureHeight = 0, bool cleared = true);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Top() const { return m_top; }
    int PictureHeight() const { return m_pictureHeight; }
    bool Whole() const { return m_top == 0 && m_height == m_pictureHeight; }
    int Stride() const { return m_width + 2; }
    uint32_t* Row(int y) { return m_pixels.data() + ptrdiff_t(y + 1) * Stride() + 1; }
    const uint32_t* Row(int y) const { return m_pixels.data() + ptrdiff_t(y + 1) * Stride() + 1; }
    size_t Bytes() const
    {
        return (m_pixels.size() + m_literals.size() + m_rowRuns.size()) * sizeof(uint32_t) +
               m_runs.size() * sizeof(Run);
    }
    // Clears the pixels, border and all, of an image made uncleared; nothing for one cleared already.
    void Clear();
    // Call it once the pixels are written.
    void FindSpans();
    // Holds the rows as runs from now on, once the spans are found, and lets the pixels go.
    void Pack();
    // Holds the pixels again, as they were.
    void Unpack();
    bool Packed() const { return !m_rowRuns.empty(); }
    // The runs of row y of a packed image, from its first column to its last.
    std::span<const Run> RunsOf(int y) const
    {
        return {m_runs.data() + m_rowRuns[size_t(y)], m_runs.data() + m_rowRuns[size_t(y) + 1]};
    }
    const uint32_t* Literals() const { return m_literals.data(); }
    // Writes the pixels of a packed image out as Row() would give them, border and all (Stride() by Height() + 2).
    void WriteTo(uint32_t* bordered) const;
    const Span& SpanOf(int y) const { return m_spans[size_t(y)]; }
    // The columns [first, last] at which a bilinear sample between bordered rows y and y + 1 can be other than clear,
    // counted from the border as the samplers do; empty where first > last. Only once the spans are found.
    struct Reach
    {
        int first, last;
    };
    bool HasSpans() const { return !m_spans.empty(); }
    // What the samples between any of the bordered rows [top, bottom] reach, for at most MostReachRows of them and
    // 0 <= top <= bottom <= Height(). Looked up in two steps whatever the rows, from the reach of runs of rows two,
    // four, eight and sixteen long, kept beside each row's own.
    static constexpr int ReachLevels = 5, MostReachRows = (1 << ReachLevels) - 1;
    bool HasReach() const { return !m_reach.empty(); }
    Reach ReachOf(int top, int bottom) const
    {
        // bottom - top + 1 is at least 1, so counting its leading zeros needs no test for none.
        const int level = 31 - __builtin_clz(unsigned(bottom - top + 1));
        const Reached& a = m_reach[size_t(top * ReachLevels + level)];
        const Reached& b = m_reach[size_t((bottom + 1 - (1 << level)) * ReachLevels + level)];
        return {std::min(a.first, b.first), std::max(a.end, b.end) - 1};
    }
    // What ReachOf looks the runs of rows up in, for looking up several at once: the reach of the 2^level rows from
    // bordered row r is word r * ReachLevels + level, its first column in the low half and its end in the high one.
    const uint32_t* ReachWords() const
    {
        static_assert(sizeof(Reached) == sizeof(uint32_t) && offsetof(Reached, first) == 0);
        return reinterpret_cast<const uint32_t*>(m_reach.data());
    }
    // Asks the processor to fetch, ahead of their drawing, the pixels of columns [left, right) of rows [top, bottom),
    // with what the drawing looks up about those rows; cut to the bordered picture. Nothing for a packed image. A
    // picture copied looks up the spans of its rows, and one sampled the reach of its rows, and not the other.
    enum LookUps : unsigned
    {
        SpansLookedUp = 1,
        ReachLookedUp = 2
    };
    void Prefetch(int left, int top, int right, int bottom, unsigned lookUps = SpansLookedUp | ReachLookedUp) const;
    // The box around everything that is not clear; all of it until the spans are found, unless it is known ahead.
    const Rect& Ink() const { return m_ink; }
    // What FindSpans will find as the ink, known before the pixels are written.
    void SetInk(const Rect& ink) { m_ink = ink; }

    // Until its pixels are written, from the frame that asks for it: nothing but its size may be read meanwhile. One
    // that is rasterised behind that frame is done once SvgQueue::Wait has waited for it.
    bool Pending() const { return m_pending; }
    void SetPending(bool pending) { m_pending = pending; }
    // For one held back while it is made, the first frame that may list it, and the time on the steady clock, in
    // seconds, before which no frame does either; -1 for none.
    int64_t HeldUntil() const { return m_heldUntil; }
    double HeldUntilTime() const { return m_heldUntilTime; }
    void SetHeldUntil(int64_t frame, double time)
    {
        m_heldUntil = frame;
        m_heldUntilTime = time;
    }

    // What a backend keeps for it: the picture, and its white silhouette.
    std::shared_ptr<void> textures[2];
    // The cache's frame in which it was last asked for (ImageCache).
    uint64_t lastAsked = 0;

private:
    // What WriteTo writes but the border; over pixels that are all clear already, when `cleared`, it leaves the clear
    // runs as they are.
    void WriteRows(uint32_t* bordered, bool cleared) const;

    int m_width, m_height, m_top, m_pictureHeight;
    std::vector<uint32_t, ClearedMemory<uint32_t>> m_pixels;
    // Until Clear(), for pixels that malloc gave.
    bool m_uncleared;
    std::vector<Run> m_runs;
    std::vector<uint32_t> m_literals, m_rowRuns;
    std::vector<Span> m_spans;
    // The reach as [first, end), by levels of runs of 1, 2, 4, 8 and 16 rows from each bordered row, in halves of
    // words: a picture is never as wide.
    struct Reached
    {
        uint16_t first, end;
    };
    std::vector<Reached> m_reach;
    Rect m_ink;
    int64_t m_heldUntil = -1;
    double m_heldUntilTime = -1;
    bool m_pending = false;
};

// The colour's channels must be within 0 and 1.
inline uint32_t Premultiplied(Color color)
{
    const float scale = color.a * 255;
    return uint32_t(scale + 0.5f) << 24 | uint32_t(color.r * scale + 0.5f) << 16 |
           uint32_t(color.g * scale + 0.5f) << 8 | uint32_t(color.b * scale + 0.5f);
}

// A part of an image, laid on the screen.
struct DrawCommand
{
    std::shared_ptr<Image> image;
    Rect source;
    // From the image's pixels to the screen's.
    Affine place;
    // In whole pixels: all that it may touch.
    Rect bounds;
    Paint paint;
    // Upright, and on whole pixels.
    bool snapped = false;

    bool operator==(const DrawCommand&) const = default;
};

// Keeps rasterised pictures within a memory budget, dropping those unused for longest.
namespace ImageCache
{
struct Key
{
    uint64_t what;
    int width, height;
    // Rows [first, end) of the picture, for a part of it; both 0 for all of it.
    int first = 0, end = 0;
    // Held packed (Image::Pack): a packed and a plain image of one picture are kept apart.
    bool packed = false;

    bool operator==(const Key&) const = default;
};

// For a part of a picture, any image of it kept at that size that holds those rows serves.
std::shared_ptr<Image> Get(const Key& key, const std::function<std::shared_ptr<Image>()>& make);
// Counts the image as asked for in this frame, for one that Get gave and that is not packed since: what a caller kept
// of Get's answer serves as Get would.
void Touch(Image& image);
// Once a drawn frame. What that frame used is kept whatever the budget, and what no frame used in the last
// `idleFrames` goes whatever the budget; one that was made again after it went so waits six times as long. What no
// frame has used for a second, and no list holds, is packed meanwhile (Image::Pack) unless it is small, and unpacked
// when it is next asked for.
void Trim(size_t budgetBytes, uint64_t idleFrames = UINT64_MAX);
// What the pictures kept take, in bytes.
size_t Bytes();
}
