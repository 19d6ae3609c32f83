// The one entry point of the benchmark program; every bench/*.cpp registers into it.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
