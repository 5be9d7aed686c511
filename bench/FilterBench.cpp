// The filter file of a dispatcher who keeps 20 filters, read and written beside its floors.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

#include "BenchFixture.h"
#include "core/filters/FilterFile.h"

namespace kgl::bench {
namespace {

void BM_LoadFilters(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<FILTER> filters;
        benchmark::DoNotOptimize(LoadFilters(Files().dir, filters));
    }
}
BENCHMARK(BM_LoadFilters)->Unit(benchmark::kMicrosecond);

// Floor: the file's bytes read whole.
void BM_LoadFiltersFloor(benchmark::State& state) {
    const auto file = Files().dir / kFiltersFileName;
    for (auto _ : state) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        benchmark::DoNotOptimize(bytes.size());
    }
}
BENCHMARK(BM_LoadFiltersFloor)->MinWarmUpTime(kFloorWarmUpSeconds)->Unit(benchmark::kMicrosecond);

void BM_SaveFilters(benchmark::State& state) {
    std::vector<FILTER> filters;
    LoadFilters(Files().dir, filters);
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveFilters(Files().scratch, filters));
}
BENCHMARK(BM_SaveFilters)->Unit(benchmark::kMicrosecond);

// Floor: the same bytes written at once.
void BM_SaveFiltersFloor(benchmark::State& state) {
    std::vector<FILTER> filters;
    LoadFilters(Files().dir, filters);
    const std::string bytes = EncodeFilters(filters);
    const auto file = Files().scratch / "filters.floor";
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteOnce(file, bytes));
}
BENCHMARK(BM_SaveFiltersFloor)->MinWarmUpTime(kFloorWarmUpSeconds)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kgl::bench
