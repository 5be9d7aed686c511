// kargolek_startup_bench: the window's start-up over a full data directory (50,001 ads, 20
// filters of which 10 are active), offscreen, beside the load of advs.kgl as its floor. The
// start-up runs from the application's data record made empty to the first paint of the list
// with its rows: the data directory read as the application reads it (dictionaries, settings
// and the store with its sort, filters), the main window made and shown, the list filled with
// every ad as the window's start shows it, and painted. The event loop, the application object
// and its fonts exist before, as they do before any window of the program. Non-zero exit when
// the start-up takes more than twice the load.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BenchFixture.h"
#include "Fakes.h"
#include "core/adlist/ViewModes.h"
#include "core/app/AppData.h"
#include "core/app/Services.h"
#include "core/app/Settings.h"
#include "core/filters/FilterFile.h"
#include "core/service/ServiceSession.h"
#include "core/service/SystemTransport.h"
#include "core/store/DictionaryFile.h"
#include "core/store/LineReader.h"
#include "core/store/MessageStore.h"
#include "core/store/StoreFile.h"
#include "gui/adlist/CKargolekView.h"
#include "gui/mainwnd/CMainFrame.h"
#include "gui/platform/StatusTextSignal.h"
#include "gui/platform/ThreadRunner.h"

namespace {

using namespace kgl;

constexpr double kMaxRatioToLoad = 2;

// Notes the first paint of a list that has rows.
class FirstRowsPaint : public QObject {
public:
    explicit FirstRowsPaint(const CKargolekView& view) : view_(view) {}
    bool seen() const { return seen_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && view_.rowCount() > 0)
            seen_ = true;
        return QObject::eventFilter(watched, event);
    }

private:
    const CKargolekView& view_;
    bool seen_ = false;
};

// Floor: advs.kgl read into a store, as BM_LoadStore reads it.
void BM_StartupLoadFloor(benchmark::State& state) {
    bench::SilentPrompter prompter;
    for (auto _ : state) {
        AdStore ads;
        MessageStore msgs;
        LineReader in(bench::Files().dir / "advs.kgl", LineReader::Mode::Text);
        benchmark::DoNotOptimize(ReadStoreFile(in, ads, msgs, prompter));
        benchmark::DoNotOptimize(ads.ads_count());
    }
}
BENCHMARK(BM_StartupLoadFloor)
    ->Repetitions(5)
    ->MinWarmUpTime(bench::kFloorWarmUpSeconds)
    ->Unit(benchmark::kMillisecond);

void BM_StartupToList(benchmark::State& state) {
    bench::SilentPrompter prompter;
    bench::NoSecrets secrets;
    StatusTextSignal status;
    ThreadRunner runner;
    const auto transport = MakeSystemTransport();
    // Never asked: the update cycle is not started.
    ServiceSession session("http://127.0.0.1:9", *transport, prompter, status, runner);
    const bench::TodayClock clock;
    test::FakeAccount account;
    for (auto _ : state) {
        QElapsedTimer took;
        took.start();
        AppData data;
        data.data_dir = bench::Files().dir;
        LoadDictionaries(data.data_dir, data.dictionaries, prompter);
        benchmark::DoNotOptimize(LoadData(data, secrets, prompter));
        LoadFilters(data.data_dir, data.filters);
        CMainFrame frame(data, Services{session, prompter, clock}, account);
        FirstRowsPaint painted(*frame.listView());
        frame.listView()->viewport()->installEventFilter(&painted);
        frame.show();
        frame.listView()->ShowAds({.mode = ViewMode::AllAds});
        while (!painted.seen())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        state.SetIterationTime(took.nsecsElapsed() / 1e9);
        state.counters["rows"] = frame.listView()->rowCount();
        state.counters["ads"] = data.ads.ads_count();
    }
}
BENCHMARK(BM_StartupToList)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The console output as usual, and the median of each figure kept.
class Medians : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Aggregate &&
                run.aggregate_name == "median")
                ms_[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }
    double Ms(const std::string& name) const {
        const auto it = ms_.find(name);
        return it == ms_.end() ? 0 : it->second;
    }

private:
    std::map<std::string, double> ms_;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The data is made before the first figure, and with the dictionaries the program reads.
    std::filesystem::copy_file(KARGOLEK_COMBO_FILE, bench::Files().dir / "combo.kgl",
                               std::filesystem::copy_options::overwrite_existing);
    Medians medians;
    benchmark::RunSpecifiedBenchmarks(&medians);
    benchmark::Shutdown();

    const double startup = medians.Ms("BM_StartupToList");
    const double load = medians.Ms("BM_StartupLoadFloor");
    const bool met = startup > 0 && load > 0 && startup <= kMaxRatioToLoad * load;
    std::printf(
        "the window's start-up with the full store (50,001 ads, 10 active filters):\n"
        "  to the list painted             %6.1f ms\n"
        "  the load of advs.kgl (floor)    %6.1f ms\n"
        "  ratio                           %6.2fx (target <= %.0fx) %s\n",
        startup, load, load > 0 ? startup / load : 0.0, kMaxRatioToLoad, met ? "met" : "MISSED");
    return met ? 0 : 1;
}
