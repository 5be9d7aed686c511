// The local store at its full size: 50,001 ads read, merged and written, each beside its floor.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "BenchFixture.h"
#include "core/store/AdStore.h"
#include "core/store/LineReader.h"
#include "core/store/MessageStore.h"
#include "core/store/StoreFile.h"

namespace kgl::bench {
namespace {

void BM_LoadStore(benchmark::State& state) {
    SilentPrompter prompter;
    const auto file = Files().dir / "advs.kgl";
    for (auto _ : state) {
        AdStore ads;
        MessageStore msgs;
        LineReader in(file, LineReader::Mode::Text);
        benchmark::DoNotOptimize(ReadStoreFile(in, ads, msgs, prompter));
        benchmark::DoNotOptimize(ads.ads_count());
    }
}
BENCHMARK(BM_LoadStore)->Unit(benchmark::kMillisecond);

// Floor: the same file read line by line, nothing parsed.
void BM_LoadStoreFloor(benchmark::State& state) {
    const auto file = Files().dir / "advs.kgl";
    char line[1024];
    for (auto _ : state) {
        std::FILE* in = std::fopen(file.c_str(), "rb");
        long lines = 0;
        while (std::fgets(line, sizeof line, in) != nullptr)
            ++lines;
        std::fclose(in);
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_LoadStoreFloor)->MinWarmUpTime(kFloorWarmUpSeconds)->Unit(benchmark::kMillisecond);

// As the update cycle applies a download: its first line is the stamp; the file is read once
// to know it is whole, then again into packed ads, which are merged into the store by id.
void MergeDownload(AdStore& ads) {
    std::string stamp;
    {
        LineReader in(Files().dir / "dwd.kgl", LineReader::Mode::Text);
        in.ReadLine(stamp);
        benchmark::DoNotOptimize(IsWholeStoreFile(in));
    }
    LineReader in(Files().dir / "dwd.kgl", LineReader::Mode::Text);
    in.ReadLine(stamp);
    const PackedSections packed = PackStoreSections(in);
    PackedAds::Cursor next(packed.ads);
    int dropped = 0;
    for (ADV ad; next.Next(ad);)
        dropped += ads.Merge(ad) ? 0 : 1;
    benchmark::DoNotOptimize(dropped);
}

// Half of the download replaces stored ads in place, the other half meets the limit and is
// dropped. The store stays full and the same after each round, so every round does that work.
void BM_MergeDownload(benchmark::State& state) {
    AdStore ads;
    ReadStoredAds(ads);
    for (auto _ : state)
        MergeDownload(ads);
}
BENCHMARK(BM_MergeDownload)->Unit(benchmark::kMillisecond);

// Floor: the same download loaded into an empty store.
void BM_MergeDownloadFloor(benchmark::State& state) {
    for (auto _ : state) {
        AdStore ads;
        MergeDownload(ads);
    }
}
BENCHMARK(BM_MergeDownloadFloor)->MinWarmUpTime(kFloorWarmUpSeconds)->Unit(benchmark::kMillisecond);

void BM_SaveStore(benchmark::State& state) {
    AdStore ads;
    ReadStoredAds(ads);
    const TodayClock clock;
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveStoreFile(Files().scratch, ads, clock));
}
BENCHMARK(BM_SaveStore)->Unit(benchmark::kMillisecond);

// Floor: the bytes of the saved file, written at once.
void BM_SaveStoreFloor(benchmark::State& state) {
    AdStore ads;
    ReadStoredAds(ads);
    if (SaveStoreFile(Files().scratch, ads, TodayClock()) != FileError::None) {
        state.SkipWithError("advs.kgl could not be saved");
        return;
    }
    std::ifstream saved(Files().scratch / "advs.kgl", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(saved), {}};
    const auto file = Files().scratch / "advs.floor";
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteOnce(file, bytes));
}
BENCHMARK(BM_SaveStoreFloor)->MinWarmUpTime(kFloorWarmUpSeconds)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kgl::bench
