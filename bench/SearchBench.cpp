// The quick search at the store's full size: one keystroke's scan over every ad beside the
// floor of a list rebuild, and what the index costs to build and to keep.

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "BenchFixture.h"
#include "core/adlist/ListViewState.h"
#include "core/adlist/SearchIndex.h"
#include "core/adlist/ViewModes.h"

namespace kgl::bench {
namespace {

struct Searched {
    AppData app;
    SearchIndex index;
};

const Searched& LoadedSearch() {
    static const std::unique_ptr<Searched> searched = [] {
        auto loaded = std::make_unique<Searched>();
        LoadApp(loaded->app);
        loaded->index.Rebuild(loaded->app.ads);
        return loaded;
    }();
    return *searched;
}

// A city that many ads name, two words of a route, and a word no ad holds.
const char* const kTyped[] = {"poznan", "zielona gora", "xyzzy"};

// One keystroke as the list answers it: the narrowing, then the rebuild of the first page of
// all ads.
void BM_QuickSearch(benchmark::State& state) {
    const Searched& searched = LoadedSearch();
    const std::string& today = Files().data.today;
    ListViewState view;
    int found = 0;
    for (auto _ : state) {
        const std::optional<SearchNarrowing> narrowing =
            NarrowBySearch(searched.index, searched.app.ads, kTyped[state.range(0)]);
        AdListInputs inputs = ListInputsOf(searched.app);
        inputs.search = narrowing ? &*narrowing : nullptr;
        const AdPage page = ShowAds(view, inputs, {ViewMode::AllAds, 0}, today);
        found = page.count;
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = found;
}
BENCHMARK(BM_QuickSearch)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_SearchIndexRebuild(benchmark::State& state) {
    const Searched& searched = LoadedSearch();
    SearchIndex index;
    for (auto _ : state)
        index.Rebuild(searched.app.ads);
    const double storeBytes = double(searched.app.ads.ads_count()) * sizeof(ADV);
    state.counters["index_MB"] = double(index.MemoryBytes()) / 1e6;
    state.counters["index_share_pct"] = 100.0 * double(index.MemoryBytes()) / storeBytes;
}
BENCHMARK(BM_SearchIndexRebuild)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace kgl::bench
