// WarmMemory: room for the first frame's largest textures made ready on another thread. A
// texture's pixels are fresh memory, and the kernel handing out a 7 MB background's pages
// one fault at a time cost a start's main thread 4-5 ms; a block allocated and touched while
// the window opens comes with its pages in place. SDL's allocations go through here (they are
// the C library's otherwise), and the main thread's next one of about a prepared size takes
// the prepared block.
#pragma once

#include <cstddef>

namespace greenrow {

class WarmMemory {
public:
    // Routes SDL's allocations through here, from the calling thread on as the main one. SDL
    // may have allocated already: everything not prepared here is the C library's.
    static void install();
    // A block of `bytes` allocated and every page touched, for the main thread's next
    // allocation of `bytes` or a little more; from any thread. Skipped before install() and
    // when every place for one is taken.
    static void prepare(std::size_t bytes);
    // Frees what no allocation took.
    static void releaseUnused();
    // Allocations that took a prepared block, so far.
    static int taken();
};

} // namespace greenrow
