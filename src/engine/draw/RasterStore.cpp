#include "engine/draw/RasterStore.h"

#include "engine/core/Assets.h"
#include "engine/draw/Backend.h"

#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <optional>
#include <span>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace RasterStore
{
namespace
{
// A file is the header, the index and the pixels. Each picture is written row after row, without the clear
// border, as runs: a word with the top bit set repeats the next pixel that many times, and any other word is followed
// by that many pixels as they are. The index holds each picture's ink, so that a frame can be laid out with a picture
// before its pixels are read.
constexpr char Magic[8] = {'T', 'B', 'R', 'A', 'S', 'T', '2', '\n'};
constexpr uint32_t Repeat = 0x8000'0000;

struct Header
{
    char magic[8];
    uint32_t rasteriser, count;
};

struct Entry
{
    uint64_t key;
    uint32_t width, height;
    uint64_t offset, words;
    float ink[4];
};

uint64_t KeyOf(std::string_view svg, int width, int height)
{
    uint64_t hash = 0xcbf29ce484222325;
    for (const unsigned char c : svg)
        hash = (hash ^ c) * 0x100000001b3;
    for (const int size : {width, height})
        hash = (hash ^ uint64_t(uint32_t(size))) * 0x100000001b3;
    return hash;
}

// The file is mapped rather than read, so that each picture is decoded straight from it, on any thread, without a
// copy. The build replaces a store by renaming a new file over it, which leaves a mapping of the old one whole.
struct Store
{
    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store()
    {
        if (bytes)
            munmap(const_cast<char*>(bytes), size);
    }

    // The words of an entry, unless they do not lie wholly inside the file.
    std::optional<std::span<const uint32_t>> WordsOf(const Entry& entry) const
    {
        if (entry.offset % sizeof(uint32_t) || entry.offset > size ||
            entry.words > (size - entry.offset) / sizeof(uint32_t))
            return std::nullopt;
        return std::span(reinterpret_cast<const uint32_t*>(bytes + entry.offset), size_t(entry.words));
    }

    const char* bytes = nullptr;
    size_t size = 0;
    std::unordered_map<uint64_t, Entry> entries;
};

struct Recorded
{
    uint64_t key;
    std::shared_ptr<Image> image;
};

std::mutex g_mutex;
std::optional<std::filesystem::path> g_path;
std::optional<Store> g_store;
bool g_recording = false;
std::vector<Recorded> g_recorded;

Store* TheStore()
{
    if (!g_store)
    {
        Store& store = g_store.emplace();
        const int file = open(g_path.value_or(Assets::Folder() / "rasters.bin").c_str(), O_RDONLY | O_CLOEXEC);
        struct stat status
        {
        };
        if (file >= 0 && fstat(file, &status) == 0 && size_t(status.st_size) >= sizeof(Header))
            if (void* mapped = mmap(nullptr, size_t(status.st_size), PROT_READ, MAP_PRIVATE, file, 0);
                mapped != MAP_FAILED)
            {
                // Only the pages that the looked-up pictures lie on are read in, not their neighbours with them.
                madvise(mapped, size_t(status.st_size), MADV_RANDOM);
                store.bytes = static_cast<const char*>(mapped);
                store.size = size_t(status.st_size);
            }
        if (file >= 0)
            close(file);
        Header header{};
        if (store.bytes)
            std::memcpy(&header, store.bytes, sizeof header);
        if (store.bytes && !std::memcmp(header.magic, Magic, sizeof Magic) &&
            header.rasteriser == Backend::RasteriserVersion() &&
            header.count <= (store.size - sizeof header) / sizeof(Entry))
            for (uint32_t i = 0; i < header.count; ++i)
            {
                Entry entry;
                std::memcpy(&entry, store.bytes + sizeof header + i * sizeof(Entry), sizeof entry);
                store.entries.emplace(entry.key, entry);
            }
    }
    return g_store->entries.empty() ? nullptr : &*g_store;
}

void Encode(const Image& image, std::vector<uint32_t>& words)
{
    for (int y = 0; y < image.Height(); ++y)
    {
        const uint32_t* row = image.Row(y);
        for (int x = 0; x < image.Width();)
        {
            int same = 1;
            while (x + same < image.Width() && row[x + same] == row[x])
                ++same;
            if (same > 2)
            {
                words.push_back(Repeat | uint32_t(same));
                words.push_back(row[x]);
                x += same;
                continue;
            }
            const size_t head = words.size();
            words.push_back(0);
            int count = 0;
            for (; x < image.Width() && !(x + 2 < image.Width() && row[x] == row[x + 1] && row[x] == row[x + 2]);
                 ++x, ++count)
                words.push_back(row[x]);
            words[head] = uint32_t(count);
        }
    }
}

// Gives each piece of a row that the words cover, as (row, column, count, pixels, repeated), where a repeated piece is
// that many of its one pixel. False when the words do not fill the picture exactly.
template <class Piece>
bool Walk(std::span<const uint32_t> words, int width, int height, const Piece& piece)
{
    const size_t columns = size_t(width), total = columns * size_t(height);
    size_t at = 0, done = 0;
    while (at < words.size() && done < total)
    {
        const uint32_t word = words[at++];
        const bool repeated = word & Repeat;
        size_t count = word & ~Repeat;
        if (count == 0 || count > total - done || at + (repeated ? 1 : count) > words.size())
            return false;
        for (const uint32_t* from = &words[at]; count > 0;)
        {
            const size_t x = done % columns, length = std::min(count, columns - x);
            piece(int(done / columns), int(x), int(length), from, repeated);
            if (!repeated)
                from += length;
            done += length;
            count -= length;
        }
        at += repeated ? 1 : (word & ~Repeat);
    }
    return done == total && at == words.size();
}

// Only the rows that the image holds are written.
bool Decode(std::span<const uint32_t> words, Image& image)
{
    return Walk(words, image.Width(), image.PictureHeight(),
                [&](int y, int x, int count, const uint32_t* from, bool repeated) {
                    if (y < image.Top() || y >= image.Top() + image.Height())
                        return;
                    uint32_t* to = image.Row(y - image.Top()) + x;
                    if (repeated)
                        std::fill_n(to, count, *from);
                    else
                        std::copy_n(from, count, to);
                });
}

// The box that Image::FindSpans finds in the decoded rows [firstRow, endRow) of the picture, counted from the first.
std::optional<Rect> InkOf(std::span<const uint32_t> words, int width, int height, int firstRow, int endRow)
{
    int left = width, right = 0, top = endRow - firstRow, bottom = 0;
    const bool whole = Walk(words, width, height, [&](int y, int x, int count, const uint32_t* from, bool repeated) {
        if (y < firstRow || y >= endRow)
            return;
        y -= firstRow;
        int first = -1, last = -1;
        for (int i = 0; i < (repeated ? 1 : count); ++i)
            if (from[i])
            {
                first = first < 0 ? x + i : first;
                last = repeated ? x + count - 1 : x + i;
            }
        if (first < 0)
            return;
        left = std::min(left, first);
        right = std::max(right, last + 1);
        top = std::min(top, y);
        bottom = y + 1;
    });
    if (!whole)
        return std::nullopt;
    return Rect{float(left), float(top), float(right - left), float(bottom - top)};
}

// The stored words of the picture, and its ink, unless the store lacks it or is damaged.
std::optional<std::span<const uint32_t>> WordsOf(std::string_view svg, int width, int height,
                                                 std::optional<Rect>* ink = nullptr)
{
    const uint64_t key = KeyOf(svg, width, height);
    std::lock_guard lock(g_mutex);
    Store* store = g_recording ? nullptr : TheStore();
    const auto found = store ? store->entries.find(key) : std::unordered_map<uint64_t, Entry>::iterator{};
    if (!store || found == store->entries.end() || found->second.width != uint32_t(width) ||
        found->second.height != uint32_t(height))
        return std::nullopt;
    // The mapping stays until the store is opened anew, which happens only while no picture is being filled.
    const auto words = store->WordsOf(found->second);
    if (words && ink)
    {
        const float* box = found->second.ink;
        *ink = Rect{box[0], box[1], box[2], box[3]};
    }
    return words;
}
}

bool Has(std::string_view svg, int width, int height)
{
    std::lock_guard lock(g_mutex);
    Store* store = g_recording ? nullptr : TheStore();
    if (!store)
        return false;
    const auto found = store->entries.find(KeyOf(svg, width, height));
    return found != store->entries.end() && found->second.width == uint32_t(width) &&
           found->second.height == uint32_t(height);
}

bool Fill(std::string_view svg, Image& image)
{
    const auto words = WordsOf(svg, image.Width(), image.PictureHeight());
    const bool filled = words && Decode(*words, image);
    // Once decoded, the words are not kept in memory: the system reads them from the file again should they be needed.
    if (words && !words->empty())
    {
        static const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
        const auto first = reinterpret_cast<uintptr_t>(words->data()) & ~(page - 1);
        const auto end = reinterpret_cast<uintptr_t>(words->data() + words->size());
        madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
    }
    return filled;
}

std::optional<Rect> Ink(std::string_view svg, int width, int height, int firstRow, int endRow)
{
    // The whole picture's box is kept in the index; that of some of its rows is found from them.
    std::optional<Rect> ink;
    const auto words = WordsOf(svg, width, height, &ink);
    if (!words || (firstRow <= 0 && endRow >= height))
        return ink;
    return InkOf(*words, width, height, firstRow, std::min(endRow, height));
}

void Prepare()
{
    std::lock_guard lock(g_mutex);
    TheStore();
}

void Record()
{
    std::lock_guard lock(g_mutex);
    g_recording = true;
}

bool Recording()
{
    std::lock_guard lock(g_mutex);
    return g_recording;
}

void Note(std::string_view svg, const std::shared_ptr<Image>& image)
{
    std::lock_guard lock(g_mutex);
    if (g_recording)
        g_recorded.push_back({KeyOf(svg, image->Width(), image->Height()), image});
}

void Write(const std::filesystem::path& file)
{
    std::lock_guard lock(g_mutex);
    std::vector<Entry> index;
    std::vector<uint32_t> words;
    std::unordered_map<uint64_t, bool> seen;
    for (const Recorded& picture : g_recorded)
        if (!std::exchange(seen[picture.key], true))
        {
            const size_t first = words.size();
            Encode(*picture.image, words);
            const int width = picture.image->Width(), height = picture.image->Height();
            const Rect ink = InkOf(std::span(words).subspan(first), width, height, 0, height).value();
            index.push_back({picture.key,
                             uint32_t(width),
                             uint32_t(height),
                             first,
                             words.size() - first,
                             {ink.x, ink.y, ink.w, ink.h}});
        }
    const uint64_t start = sizeof(Header) + index.size() * sizeof(Entry);
    for (Entry& entry : index)
        entry.offset = start + entry.offset * sizeof(uint32_t);
    Header header{};
    std::memcpy(header.magic, Magic, sizeof Magic);
    header.rasteriser = Backend::RasteriserVersion();
    header.count = uint32_t(index.size());
    const std::filesystem::path part = file.string() + ".part";
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(index.data()), std::streamsize(index.size() * sizeof(Entry)));
    out.write(reinterpret_cast<const char*>(words.data()), std::streamsize(words.size() * sizeof(uint32_t)));
    if (!out.flush())
        throw std::runtime_error("cannot write " + part.string());
    out.close();
    std::filesystem::rename(part, file);
    g_recorded.clear();
    g_recording = false;
}

void Open(std::filesystem::path file)
{
    std::lock_guard lock(g_mutex);
    g_path = std::move(file);
    g_store.reset();
}
}
