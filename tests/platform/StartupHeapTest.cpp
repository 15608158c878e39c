#include "platform/StartupHeap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

using namespace quillo;

namespace {

constexpr std::size_t megabyte = std::size_t(1) << 20;

bool isResident(const StartupHeap& heap) {
    const auto page = std::size_t(sysconf(_SC_PAGESIZE));
    const auto length = std::size_t(heap.end() - heap.begin());
    std::vector<unsigned char> pages((length + page - 1) / page);
    if (mincore(heap.begin(), length, pages.data()) != 0)
        return false;
    for (const unsigned char state : pages) {
        if (!(state & 1))
            return false;
    }
    return true;
}

// Allocates and frees buffers that together leave more free memory at the top of the heap than
// the allocator keeps once the start is over.
void allocateAndFreeAtTop() {
    std::vector<void*> buffers(3);
    for (void*& buffer : buffers)
        buffer = std::malloc(StartupHeap::largeBuffer - megabyte);
    for (void* buffer : buffers)
        std::free(buffer);
}

// The checks of the allocator's settings, in the process that runs them; 0 when all hold.
int startAllocatesFromTheBlock() {
    const StartupHeap heap = StartupHeap::reserve(3 * megabyte);
    if (heap.end() - heap.begin() < std::ptrdiff_t(3 * megabyte) - 4096) {
        std::fputs("the block is smaller than asked\n", stderr);
        return 1;
    }
    heap.makeResident();
    if (!isResident(heap)) {
        std::fputs("the block is not resident\n", stderr);
        return 2;
    }
    // A buffer of a window's backing store comes from the heap, not from a mapping of its own.
    const std::size_t mapped = mallinfo2().hblkhd;
    void* buffer = std::malloc(megabyte);
    const bool fromTheHeap = mallinfo2().hblkhd == mapped;
    std::free(buffer);
    if (!fromTheHeap) {
        std::fputs("a large buffer has a mapping of its own\n", stderr);
        return 3;
    }
    // During the start nothing freed goes back to the system, so the block stays whole.
    allocateAndFreeAtTop();
    if (static_cast<char*>(sbrk(0)) < heap.end()) {
        std::fputs("the heap shrank during the start\n", stderr);
        return 4;
    }
    // Afterwards it does.
    StartupHeap::release();
    const char* top = static_cast<char*>(sbrk(0));
    allocateAndFreeAtTop();
    if (static_cast<char*>(sbrk(0)) >= top) {
        std::fputs("the heap keeps free memory after the start\n", stderr);
        return 5;
    }
    return 0;
}

} // namespace

// The allocator's settings belong to the process: the checks run in one of their own.
TEST(StartupHeap, TheStartAllocatesFromOneResidentBlockAndThenGivesMemoryBack) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "AddressSanitizer replaces the C library's allocator these settings are for";
#endif
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(startAllocatesFromTheBlock()), testing::ExitedWithCode(0), "");
}
