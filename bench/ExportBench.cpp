// The spreadsheet export of the full store (50,001 ads), beside the save of advs.kgl: the same
// ads written to a file, in the program's own format.

#include <benchmark/benchmark.h>

#include <numeric>
#include <vector>

#include "BenchFixture.h"
#include "core/adlist/AdCsv.h"
#include "core/store/AtomicFile.h"

namespace kgl::bench {
namespace {

void BM_ExportCsv(benchmark::State& state) {
    AdStore ads;
    ReadStoredAds(ads);
    std::vector<int> rows(std::size_t(ads.ads_count()));
    std::iota(rows.begin(), rows.end(), 0);
    const auto file = Files().scratch / "widok.csv";
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteFileAtomically(file, AdsCsv(ads, rows)));
}
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kgl::bench
