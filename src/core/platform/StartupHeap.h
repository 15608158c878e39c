#pragma once

#include <cstddef>

namespace quillo {

// A page touched for the first time costs a fault, and on a small virtual machine a fault costs
// about ten times what it costs to map the same page ahead in one call. A start touches a few
// megabytes (the window's backing store alone is one), so what it allocates until its first frame
// comes from one block at the top of the heap, made resident at once.
class StartupHeap {
public:
    // Grows the heap by `bytes` (less than `largeBuffer`) and keeps what is freed meanwhile; from
    // now on, buffers of up to `largeBuffer` bytes come from the heap rather than from a mapping of
    // their own, whose pages would each fault. Call first thing in main, before any thread starts.
    static StartupHeap reserve(std::size_t bytes);

    // Maps the whole block in one call; may run on another thread. Without the kernel's support
    // the pages fault as usual.
    void makeResident() const;

    // The start is over: the heap gives memory back again and threads get arenas of their own.
    // Does nothing when nothing was reserved.
    static void release();

    char* begin() const { return m_begin; }
    char* end() const { return m_end; }

    static constexpr std::size_t largeBuffer = std::size_t(4) << 20;

private:
    char* m_begin = nullptr;
    char* m_end = nullptr;
};

} // namespace quillo
