// Prepared blocks go to the main thread's allocations of about their size only, and
// everything else is the C library's as before.
#include "platform/sdl/WarmMemory.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <thread>

namespace greenrow {
namespace {

TEST(WarmMemoryTest, APreparedBlockGoesToTheMainThreadsNextAllocationOfItsSize) {
    constexpr std::size_t kBig = std::size_t{8} << 20;
    WarmMemory::prepare(kBig); // before install: nothing is prepared
    WarmMemory::install();
    void* before = SDL_malloc(kBig);
    EXPECT_EQ(WarmMemory::taken(), 0);
    SDL_free(before);

    std::thread([] { WarmMemory::prepare(kBig); }).join();
    void* elsewhere = nullptr;
    std::thread([&] { elsewhere = SDL_malloc(kBig); }).join();
    EXPECT_EQ(WarmMemory::taken(), 0) << "another thread's allocation leaves it";
    void* small = SDL_malloc(kBig / 4);
    EXPECT_EQ(WarmMemory::taken(), 0) << "a much smaller one leaves it";
    auto* block = static_cast<unsigned char*>(SDL_malloc(kBig));
    EXPECT_EQ(WarmMemory::taken(), 1);
    ASSERT_NE(block, nullptr);
    block[0] = 1;
    block[kBig - 1] = 2; // all of it is there
    void* next = SDL_malloc(kBig);
    EXPECT_EQ(WarmMemory::taken(), 1) << "one block, one allocation";
    void* zeroed = SDL_calloc(1, kBig);
    ASSERT_NE(zeroed, nullptr);
    EXPECT_EQ(static_cast<unsigned char*>(zeroed)[kBig / 2], 0);
    for (void* p : {elsewhere, small, static_cast<void*>(block), next, zeroed})
        SDL_free(p);
    WarmMemory::prepare(kBig);
    WarmMemory::releaseUnused();
    void* after = SDL_malloc(kBig);
    EXPECT_EQ(WarmMemory::taken(), 1) << "what nobody took is gone";
    SDL_free(after);
}

} // namespace
} // namespace greenrow
