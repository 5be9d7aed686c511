// kargolek_gui_bench: how late the window's event loop runs while the main window downloads the
// full exchange (50,000 ads, the sandbox's most) from exchange-sandbox over a throttled link,
// merges and shows it. Reports the longest stall during the download, the longest including the
// merge and the list's refresh, the 99th percentile, and the time from the poll to the refreshed
// list.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "SandboxProcess.h"
#include "core/app/AppData.h"
#include "core/app/CheckAccount.h"
#include "core/app/Services.h"
#include "core/app/SystemClock.h"
#include "core/app/UpdateCycle.h"
#include "core/service/ServiceSession.h"
#include "core/service/SystemTransport.h"
#include "core/store/DictionaryFile.h"
#include "gui/mainwnd/CDownloadingDlg.h"
#include "gui/mainwnd/CMainFrame.h"
#include "gui/platform/MessageBoxPrompter.h"
#include "gui/platform/StatusTextSignal.h"
#include "gui/platform/ThreadRunner.h"

namespace {

namespace fs = std::filesystem;

constexpr int kProbeMs = 5;
constexpr const char* kThrottle = "5000000";

class NoAccount : public kgl::AccountServices {
public:
    kgl::AccountCheckResult CheckAccount(const std::string&, const std::string&) override {
        return kgl::AccountCheckResult::LoggedIn;
    }
    kgl::SaveOutcome SaveData() override { return {}; }
    void ApplyAutostart() override {}
};

// The lateness of a timer that should fire every kProbeMs, each tick marked with the phase.
struct Probe {
    std::vector<double> downloadMs;
    std::vector<double> allMs;
    bool downloading = true;
};

// The desktop's runner, noting when the first background work (the download) has ended; the
// merge is the next one.
class PhaseRunner : public kgl::WorkRunner {
public:
    explicit PhaseRunner(Probe& probe) : probe_(probe) {}
    void Run(const std::function<void()>& work, Wait wait) override { inner_.Run(work, wait); }
    void Start(std::function<void()> work, std::function<void()> done) override {
        inner_.Start(std::move(work), [this, done = std::move(done)] {
            probe_.downloading = false;
            done();
        });
    }

private:
    Probe& probe_;
    kgl::ThreadRunner inner_;
};

void BM_DownloadStall(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / "kgl-gui-bench";
    fs::remove_all(dir);
    fs::create_directories(dir / "msgs");
    kgl::test::SandboxProcess sandbox(
        KARGOLEK_SANDBOX_PROGRAM,
        {"--seed", "50000", "--throttle", kThrottle, "--poll-ms", "600000", "--banner", "0",
         "--combo", KARGOLEK_COMBO_FILE, "--db", (dir / "sandbox.db").string()});
    if (sandbox.port() == 0) {
        state.SkipWithError("exchange-sandbox did not start");
        return;
    }

    for (auto _ : state) {
        kgl::AppData data;
        data.data_dir = dir;
        data.lastupdate = "20000101000000";
        kgl::MessageBoxPrompter prompter;
        kgl::StatusTextSignal status;
        const auto transport = kgl::MakeSystemTransport();
        Probe probe;
        PhaseRunner runner(probe);
        kgl::ServiceSession session(sandbox.base(), *transport, prompter, status, runner);
        kgl::SystemClock clock;
        NoAccount account;
        if (kgl::CheckAccount(data, session, "demo", "demo") != kgl::AccountCheckResult::LoggedIn) {
            state.SkipWithError("demo login refused");
            return;
        }
        kgl::CMainFrame frame(data, kgl::Services{session, prompter, clock}, account);
        prompter.SetMainWindow(&frame);
        frame.show();

        QElapsedTimer sinceTick;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const double late = std::max(0.0, sinceTick.nsecsElapsed() / 1e6 - kProbeMs);
            sinceTick.restart();
            probe.allMs.push_back(late);
            if (probe.downloading)
                probe.downloadMs.push_back(late);
        });

        QElapsedTimer total;
        total.start();
        sinceTick.start();
        ticker.start(kProbeMs);
        probe.downloading = true;
        frame.updateCycle().PollInfo();
        frame.updateCycle().CheckForUpdate();
        while (frame.updateCycle().downloading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        const double pollToList = total.nsecsElapsed() / 1e6;
        ticker.stop();

        std::vector<double> sorted = probe.allMs;
        std::sort(sorted.begin(), sorted.end());
        const double p99 = sorted.empty() ? 0 : sorted[sorted.size() * 99 / 100];
        state.counters["stall_download_ms"] =
            probe.downloadMs.empty()
                ? 0
                : *std::max_element(probe.downloadMs.begin(), probe.downloadMs.end());
        state.counters["stall_all_ms"] = sorted.empty() ? 0 : sorted.back();
        state.counters["stall_p99_ms"] = p99;
        state.counters["poll_to_list_ms"] = pollToList;
        state.counters["ads"] = data.ads.ads_count();
        state.SetIterationTime(pollToList / 1000);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_DownloadStall)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
