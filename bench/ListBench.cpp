// The list at the store's full size: a rebuild in the busiest view modes and a sort by every
// column, each beside its floor.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "BenchFixture.h"
#include "core/adlist/FilterMatchNews.h"
#include "core/adlist/ListViewState.h"
#include "core/adlist/Sorting.h"
#include "core/store/AdFields.h"
#include "core/store/HugePages.h"

namespace kgl::bench {
namespace {

const AppData& LoadedApp() {
    static const std::unique_ptr<AppData> app = [] {
        auto loaded = std::make_unique<AppData>();
        LoadApp(*loaded);
        return loaded;
    }();
    return *app;
}

// Every mode, first page: 3 lists all ads, 6 the new ones, 7 those matching the ten active
// filters.
void BM_ShowAds(benchmark::State& state) {
    const AppData& app = LoadedApp();
    const std::string& today = Files().data.today;
    const ViewMode mode = ViewModeOfNumber(static_cast<int>(state.range(0))).value();
    ListViewState view;
    for (auto _ : state) {
        const AdPage page = ShowAds(view, ListInputsOf(app), {mode, 0}, today);
        benchmark::DoNotOptimize(page.count);
    }
}
BENCHMARK(BM_ShowAds)->DenseRange(1, 11)->Unit(benchmark::kMillisecond);

// The alert's count after a download: what mode 11 lists with the ten active filters, and the
// routes of its first ads.
void BM_FilterMatchNews(benchmark::State& state) {
    const AppData& app = LoadedApp();
    const std::string& today = Files().data.today;
    for (auto _ : state) {
        const FilterMatchNews news = FindFilterMatchNews(ListInputsOf(app), today);
        benchmark::DoNotOptimize(news.count);
    }
}
BENCHMARK(BM_FilterMatchNews)->Unit(benchmark::kMillisecond);

// The header's arrow, asked on every rebuild: does the store still follow the start-up sort?
void BM_ShownSort(benchmark::State& state) {
    const AppData& app = LoadedApp();
    for (auto _ : state) {
        const auto shown = ShownSort(app.ads, app.sort, app.login);
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_ShownSort)->Unit(benchmark::kMillisecond);

// Floor: a bare loop that compares every ad's date_to, as the store holds it, with today.
void BM_ShowAdsFloor(benchmark::State& state) {
    const AppData& app = LoadedApp();
    const char* today = Files().data.today.c_str();
    constexpr const RecordField& dateTo = FieldNamed(kAdFields, "date_to");
    for (auto _ : state) {
        int listed = 0;
        for (int i = 0; i < app.ads.ads_count(); ++i) {
            const std::string_view date = app.ads.TextAt(i, dateTo);
            listed += std::memcmp(date.data(), today, std::min<std::size_t>(date.size(), 14)) >= 0;
        }
        benchmark::DoNotOptimize(listed);
    }
}
BENCHMARK(BM_ShowAdsFloor)->MinWarmUpTime(kFloorWarmUpSeconds)->Unit(benchmark::kMillisecond);

// A click on column N while the store is in its start-up order (by validity, latest first).
void BM_SortAds(benchmark::State& state) {
    const int column = static_cast<int>(state.range(0));
    AppData app;
    LoadApp(app);
    const AdStore startup = app.ads;
    for (auto _ : state) {
        state.PauseTiming();
        app.ads = startup;
        app.sort = SortState{};
        app.sort.last_column = column == 0 ? 1 : 0;
        state.ResumeTiming();
        SortAds(app.ads, app.sort, app.login, column);
    }
}
BENCHMARK(BM_SortAds)->DenseRange(0, 7)->Unit(benchmark::kMillisecond)->Iterations(5);

// Floor: the bytes of the store's records, as it holds them, moved once: the least any
// reordering of them costs. Both buffers are memory of the store's kind (huge pages where the
// system has them): in plain memory this floor swung between 2 and 9 ms from run to run.
void BM_SortAdsFloor(benchmark::State& state) {
    using StoreMemory = std::vector<char, HugePageAllocator<char>>;
    const StoreMemory records(LoadedApp().ads.MemoryBytes(), 'x');
    StoreMemory copy(records.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), records.data(), records.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SortAdsFloor)->MinWarmUpTime(kFloorWarmUpSeconds)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kgl::bench
