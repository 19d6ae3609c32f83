// The busy shop's logic frame timed without a benchmark library, so the same program runs
// natively and as WebAssembly under Node and the two can be set side by side
// (scripts/web-bench.sh). Prints the median of a few rounds, in microseconds per frame.
#include "../BusyShop.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <variant>
#include <vector>

int main() {
    using namespace greenrow;
    CatalogLoad loaded = loadCatalog(GREENROW_DATA_DIR "/catalog.json");
    if (!std::holds_alternative<Catalog>(loaded)) {
        std::fprintf(stderr, "the catalogue does not load\n");
        return 1;
    }
    BusyShop shop(std::get<Catalog>(loaded));
    constexpr int kFrames = 3000;
    for (int i = 0; i < kFrames; ++i) // warm: caches, the allocator, the JIT's tiers
        shop.frame();
    std::vector<double> rounds;
    for (int round = 0; round < 7; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i)
            shop.frame();
        const std::chrono::duration<double, std::micro> spent =
            std::chrono::steady_clock::now() - start;
        rounds.push_back(spent.count() / kFrames);
    }
    std::sort(rounds.begin(), rounds.end());
    std::printf("%.2f\n", rounds[rounds.size() / 2]);
    return 0;
}
