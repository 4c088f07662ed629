#include "engine/draw/PictureMemory.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define PICTURE_MEMORY_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define PICTURE_MEMORY_CHECKED 1
#endif
#endif

namespace PictureMemory
{
namespace
{
constexpr size_t LargePage = size_t(2) << 20;
// Address space only: nothing of it is backed until it is written. Many times what the picture cache keeps; what does
// not fit comes from the heap.
constexpr size_t Reserved = size_t(256) << 20;
constexpr size_t Alignment = 64;
// A larger picture, as a whole backdrop or a window's is, is read row after row, so that its translations cost little
// next to its pixels; and it would leave large holes behind when it goes, which stay resident.
constexpr size_t MostBytes = size_t(256) << 10;

struct Region
{
    std::mutex lock;
    char* base = nullptr;
    // Everything from here on has never been handed out, or was given back.
    size_t top = 0;
    // The free blocks below `top`, by their offset, none touching another: all their bytes are clear.
    std::map<size_t, size_t> free;
    // The bytes in use in each large page.
    std::vector<size_t> used;
    size_t usedBytes = 0;
};

#if defined(__linux__) && !defined(PICTURE_MEMORY_CHECKED)
// Whether the system gives large pages to memory that asks for them.
bool LargePagesGiven()
{
    std::ifstream file("/sys/kernel/mm/transparent_hugepage/enabled");
    const std::string modes{std::istreambuf_iterator<char>(file), {}};
    return modes.find("[always]") != std::string::npos || modes.find("[madvise]") != std::string::npos;
}
#endif

Region& TheRegion()
{
    // Never destroyed: pictures may outlive everything else at exit.
    static Region* region = [] {
        auto* made = new Region;
#if defined(__linux__) && !defined(PICTURE_MEMORY_CHECKED)
        if (!LargePagesGiven())
            return made;
        void* mapped = mmap(nullptr, Reserved + LargePage, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (mapped == MAP_FAILED)
            return made;
        // On a boundary of a large page, and the rest let go.
        const auto start = reinterpret_cast<uintptr_t>(mapped);
        const uintptr_t aligned = (start + LargePage - 1) & ~(LargePage - 1);
        if (aligned > start)
            munmap(mapped, aligned - start);
        if (const uintptr_t end = start + Reserved + LargePage; end > aligned + Reserved)
            munmap(reinterpret_cast<void*>(aligned + Reserved), end - aligned - Reserved);
        if (madvise(reinterpret_cast<void*>(aligned), Reserved, MADV_HUGEPAGE) != 0)
        {
            munmap(reinterpret_cast<void*>(aligned), Reserved);
            return made;
        }
        made->base = reinterpret_cast<char*>(aligned);
        made->used.assign(Reserved / LargePage, 0);
#endif
        return made;
    }();
    return *region;
}

// Counts `delta` bytes of [offset, offset + size) in or out of each large page that they lie in, and hands each page
// whose use it ends, or that still holds others, to `emptied` or `kept` with the part that lies in it.
template <class Emptied, class Kept>
void Count(Region& region, size_t offset, size_t size, bool in, Emptied&& emptied, Kept&& kept)
{
    for (size_t at = offset, end = offset + size; at < end;)
    {
        const size_t page = at / LargePage, next = std::min(end, (page + 1) * LargePage);
        size_t& used = region.used[page];
        if (in)
            used += next - at;
        else if ((used -= next - at) == 0)
            emptied(page);
        else
            kept(at, next - at);
        at = next;
    }
}
}

void* Allocate(size_t bytes)
{
    Region& region = TheRegion();
    if (!region.base || bytes == 0 || bytes > MostBytes)
        return nullptr;
    const size_t size = (bytes + Alignment - 1) & ~(Alignment - 1);
    const std::lock_guard hold(region.lock);
    // The lowest block that fits, so that what is held stays packed at the start of the region.
    size_t offset = region.top;
    for (auto block = region.free.begin(); block != region.free.end(); ++block)
        if (block->second >= size)
        {
            offset = block->first;
            if (block->second > size)
                region.free.emplace_hint(std::next(block), offset + size, block->second - size);
            region.free.erase(block);
            break;
        }
    if (offset == region.top)
    {
        if (Reserved - region.top < size)
            return nullptr;
        region.top += size;
    }
    Count(
        region, offset, size, true, [](size_t) {}, [](size_t, size_t) {});
    region.usedBytes += size;
    return region.base + offset;
}

bool Free(void* memory, size_t bytes)
{
    Region& region = TheRegion();
    char* const at = static_cast<char*>(memory);
    if (!region.base || at < region.base || at >= region.base + Reserved)
        return false;
    size_t offset = size_t(at - region.base), size = (bytes + Alignment - 1) & ~(Alignment - 1);
    const std::lock_guard hold(region.lock);
    region.usedBytes -= size;
    // A page that holds nothing any more goes back to the system, which gives it again cleared; in one that still holds
    // others, the bytes are cleared here, as the free blocks always are.
    Count(
        region, offset, size, false,
        [&](size_t page) {
#if defined(__linux__)
            madvise(region.base + page * LargePage, LargePage, MADV_DONTNEED);
#endif
        },
        [&](size_t from, size_t length) { std::memset(region.base + from, 0, length); });
    // Joined with the free blocks on either side, or with the space above.
    auto after = region.free.lower_bound(offset);
    if (after != region.free.begin())
        if (auto before = std::prev(after); before->first + before->second == offset)
        {
            offset = before->first;
            size += before->second;
            region.free.erase(before);
        }
    if (after != region.free.end() && after->first == offset + size)
    {
        size += after->second;
        region.free.erase(after);
    }
    if (offset + size == region.top)
        region.top = offset;
    else
        region.free.emplace(offset, size);
    return true;
}

size_t UsedBytes()
{
    Region& region = TheRegion();
    const std::lock_guard hold(region.lock);
    return region.usedBytes;
}

size_t ResidentBytes()
{
    Region& region = TheRegion();
    const std::lock_guard hold(region.lock);
    size_t pages = 0;
    for (const size_t used : region.used)
        pages += used > 0;
    return pages * LargePage;
}
}
