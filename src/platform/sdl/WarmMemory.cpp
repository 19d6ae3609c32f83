// WarmMemory: a few prepared blocks handed out to the main thread's matching allocations.
#include "platform/sdl/WarmMemory.hpp"

#include <SDL.h>
#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace greenrow {

namespace {

// Only large blocks are worth it, and a request takes one at most this much larger.
constexpr std::size_t kSmallest = std::size_t{1} << 20;
constexpr std::size_t kSlack = 16 * 1024;
constexpr std::size_t kPage = 4096;

// A slot counts as filled for take() once `bytes` is set; 0 matches no request, as take() turns
// down sizes below kSmallest first.
struct Slot {
    std::atomic<void*> block{nullptr};
    std::atomic<std::size_t> bytes{0};
};
std::array<Slot, 4> slots;
std::atomic<int> takenCount{0};
std::atomic<bool> installed{false};
std::thread::id mainThread;

void* take(std::size_t size) {
    if (size < kSmallest || std::this_thread::get_id() != mainThread)
        return nullptr;
    for (Slot& slot : slots) {
        const std::size_t bytes = slot.bytes.load();
        // The first test keeps the unsigned subtraction from wrapping. prepare(7000000) stores
        // 7008192, which serves requests from 6991808 to 7008192. The exchange then lets one
        // caller at most have the block.
        if (bytes >= size && bytes - size <= kSlack)
            if (void* block = slot.block.exchange(nullptr)) {
                slot.bytes.store(0);
                takenCount.fetch_add(1);
                return block;
            }
    }
    return nullptr;
}

void* SDLCALL warmMalloc(std::size_t size) {
    if (void* block = take(size))
        return block;
    return std::malloc(size);
}

void* SDLCALL warmCalloc(std::size_t count, std::size_t size) {
    if (size != 0 && count <= static_cast<std::size_t>(-1) / size)
        if (void* block = take(count * size)) {
            // prepare() writes one byte per page and leaves the rest as malloc gave it, so
            // calloc's promise of zeroes has to be kept here.
            std::memset(block, 0, count * size);
            return block;
        }
    return std::calloc(count, size);
}

void* SDLCALL warmRealloc(void* memory, std::size_t size) {
    return std::realloc(memory, size);
}

void SDLCALL warmFree(void* memory) {
    // A prepared block came from the C library too.
    std::free(memory);
}

} // namespace

void WarmMemory::install() {
    mainThread = std::this_thread::get_id();
    SDL_SetMemoryFunctions(warmMalloc, warmCalloc, warmRealloc, warmFree);
    installed.store(true);
}

void WarmMemory::prepare(std::size_t bytes) {
    if (bytes < kSmallest || !installed.load())
        return;
    // Half the slack is added so that a request somewhat above or below the announced size still
    // fits.
    bytes += kSlack / 2;
    auto* block = static_cast<unsigned char*>(std::malloc(bytes));
    if (block == nullptr)
        return;
    for (std::size_t at = 0; at < bytes; at += kPage)
        block[at] = 0;
    for (Slot& slot : slots) {
        // Reset for each slot, because a failed exchange writes the slot's current pointer into
        // it.
        void* empty = nullptr;
        if (slot.block.compare_exchange_strong(empty, block)) {
            slot.bytes.store(bytes);
            return;
        }
    }
    // All four slots were full, so the block has no owner and goes back.
    std::free(block);
}

void WarmMemory::releaseUnused() {
    for (Slot& slot : slots) {
        // The size goes first, so a later take() passes the slot by; freeing the null of an empty
        // slot does nothing.
        slot.bytes.store(0);
        std::free(slot.block.exchange(nullptr));
    }
}

int WarmMemory::taken() {
    return takenCount.load();
}

} // namespace greenrow
