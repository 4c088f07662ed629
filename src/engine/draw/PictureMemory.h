#pragma once

#include <cstddef>

// Memory for the pixels of pictures, which every frame reads a couple of hundred of, small and scattered: from a region
// of the address space that the system is asked to back with large pages, packed densely, so that the translations of
// its addresses that a frame needs are few and stay cached across frames. Where the system gives no large pages, or
// the build checks its memory, the region is not made and the memory comes from the heap as any other.
namespace PictureMemory
{
// Cleared memory of `bytes`, aligned for the processor's widest loads; nullptr where the region cannot hold it, and
// the caller takes it from the heap.
void* Allocate(size_t bytes);
// Gives back what Allocate gave, of the same size; false for memory that it did not give.
bool Free(void* memory, size_t bytes);
// What the region holds now, in bytes, and how much of it lies in pages that hold anything.
size_t UsedBytes();
size_t ResidentBytes();
}
