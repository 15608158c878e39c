#include "StartupHeap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace quillo {

namespace {
bool reserved = false;
// The allocator's own rule pairs the trim threshold with twice the mapping threshold.
constexpr int trimThreshold = int(2 * StartupHeap::largeBuffer);
constexpr int keepEverything = 1 << 30;
} // namespace

StartupHeap StartupHeap::reserve(std::size_t bytes) {
    reserved = true;
    mallopt(M_MMAP_THRESHOLD, int(largeBuffer));
    mallopt(M_TRIM_THRESHOLD, keepEverything);
    // A thread of the start (the font configuration) would otherwise fault in an arena of its own.
    mallopt(M_ARENA_MAX, 1);
    if (mallinfo2().keepcost < bytes) {
        // Through a volatile, or the compiler drops the pair as having no effect.
        void* volatile block = std::malloc(bytes);
        std::free(block);
    }
    // The free space at the top of the heap is the block.
    StartupHeap heap;
    heap.m_end = static_cast<char*>(sbrk(0));
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto top = reinterpret_cast<std::uintptr_t>(heap.m_end - mallinfo2().keepcost);
    heap.m_begin = reinterpret_cast<char*>((top + page - 1) & ~(page - 1));
    return heap;
}

void StartupHeap::makeResident() const {
#ifdef MADV_POPULATE_WRITE
    if (m_end > m_begin)
        madvise(m_begin, std::size_t(m_end - m_begin), MADV_POPULATE_WRITE);
#endif
}

void StartupHeap::release() {
    if (!std::exchange(reserved, false))
        return;
    mallopt(M_TRIM_THRESHOLD, trimThreshold);
    // The allocator's default bound on arenas for a 64-bit process.
    mallopt(M_ARENA_MAX, int(8 * std::max(1U, std::thread::hardware_concurrency())));
}

} // namespace quillo
