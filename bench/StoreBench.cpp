// The local store at its full size: 50,001 ads read, merged and written.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "store/AdStore.h"
#include "store/AtomicFile.h"
#include "store/KeyValue.h"
#include "store/LineReader.h"
#include "store/MessageStore.h"
#include "store/StoreFile.h"

namespace kgl {
namespace {

namespace fs = std::filesystem;

class SilentPrompter : public Prompter {
public:
    void ShowMessage(const std::string&, const std::string&, MessageIcon) override {}
    bool AskYesNo(const std::string&, const std::string&, MessageIcon) override { return false; }
};

class FixedClock : public Clock {
public:
    std::tm LocalNow() const override {
        std::tm now{};
        now.tm_year = 2026 - 1900;
        now.tm_mon = 11;
        now.tm_mday = 16;
        return now;
    }
};

// A full store with every text field in use, as a busy exchange would fill it.
AdStore FullStore() {
    SilentPrompter prompter;
    AdStore ads;
    for (int i = 0; i < AdStore::kMaxAds; ++i) {
        ADV ad{};
        ad.id = 100000 + i;
        ad.pl = i % 2 ? 'P' : 'L';
        CopyField(ad.date_from, "20270110080000");
        CopyField(ad.date_to, "20270210180000");
        CopyField(ad.country_from, "Polska");
        CopyField(ad.country_to, "Niemcy");
        CopyField(ad.city_from, "Pozna\xf1 " + std::to_string(i));
        CopyField(ad.city_to, "Berlin");
        CopyField(ad.type, "Zestaw");
        CopyField(ad.body, "Plandeka");
        CopyField(ad.adr, "NIE");
        CopyField(ad.prize, std::to_string(i) + " PLN");
        CopyField(ad.login, "user" + std::to_string(i % 300));
        CopyField(ad.comment,
                  "Palety EUR|BR|Za\xb3\xb9"
                  "dunek od 8:00 " +
                      std::string(200, 'c'));
        CopyField(ad.author_name, "Firma " + std::to_string(i));
        CopyField(ad.author_street, "ul. Polna 1, 60-001 Pozna\xf1");
        CopyField(ad.author_mobile, "+48 600 000 001");
        ads.Merge(ad, prompter);
    }
    return ads;
}

class StoreFileFixture {
public:
    StoreFileFixture() {
        std::string pattern = (fs::temp_directory_path() / "kgl-bench-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        WriteFileAtomically(dir_ / "advs.kgl", FormatStoreFile(FullStore()));
    }
    ~StoreFileFixture() {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    const fs::path& dir() const { return dir_; }

private:
    fs::path dir_;
};

const StoreFileFixture& Files() {
    static const StoreFileFixture files;
    return files;
}

void BM_ReadFullStoreFile(benchmark::State& state) {
    SilentPrompter prompter;
    Files();
    for (auto _ : state) {
        AdStore ads;
        MessageStore msgs;
        LineReader in(Files().dir() / "advs.kgl", LineReader::Mode::Text);
        ReadStoreFile(in, ads, msgs, prompter);
        benchmark::DoNotOptimize(ads.ads_count());
    }
}
BENCHMARK(BM_ReadFullStoreFile)->Unit(benchmark::kMillisecond);

// A download that replaces every ad of a full store: the merge must not scan per record.
void BM_MergeFullDownloadIntoFullStore(benchmark::State& state) {
    SilentPrompter prompter;
    AdStore ads = FullStore();
    MessageStore msgs;
    for (auto _ : state) {
        LineReader in(Files().dir() / "advs.kgl", LineReader::Mode::Text);
        ReadStoreFile(in, ads, msgs, prompter);
        benchmark::DoNotOptimize(ads.ads_count());
    }
}
BENCHMARK(BM_MergeFullDownloadIntoFullStore)->Unit(benchmark::kMillisecond);

void BM_SaveFullStoreFile(benchmark::State& state) {
    AdStore ads = FullStore();
    FixedClock clock;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveStoreFile(Files().dir(), ads, clock));
    }
}
BENCHMARK(BM_SaveFullStoreFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kgl
