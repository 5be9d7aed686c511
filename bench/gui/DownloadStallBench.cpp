// kargolek_gui_bench: how late the window's event loop runs while the main window downloads the
// full exchange (50,000 ads, the sandbox's most) from exchange-sandbox over a throttled link,
// merges and shows it. Reports the longest stall during the download, the longest including the
// merge and the list's refresh, the 99th percentile, and the time from the poll to the refreshed
// list. Then the same full download again into the full store: the longest step the update cycle
// takes on the GUI thread while it is applied and saved (target: 16 ms of processor time; its
// time on the clock beside it), and the merge's peak memory beyond the store's (target: under
// 25 MB), each beside the figure from before the merge went in steps. Non-zero exit when a
// target is missed.

#include <benchmark/benchmark.h>

#include <time.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Fakes.h"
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
constexpr double kApplyStepTargetMs = 16;
constexpr double kExtraMemoryTargetMb = 25;
// The same figures before the merge went in steps (the GUI thread copied the store before the
// merge and took the merged copy's place after it), built as scripts/bench builds it, on the
// shared 2-core development machine: the median of three runs.
constexpr double kApplyStepBeforeMs = 100;
constexpr double kApplyStepCpuBeforeMs = 50;
constexpr double kExtraMemoryBeforeMb = 125;
constexpr const char* kFirstStamp = "20000101000000";

bool targetsMet = true;

// A line of /proc/self/status in megabytes ("VmRSS", "VmHWM"); 0 when absent.
double StatusMb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == key + ":") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes / 1024;
        }
    }
    return 0;
}

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Starts a new peak of the resident memory from what is resident now.
void ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The lateness of a timer that should fire every kProbeMs, each tick marked with the phase.
struct Probe {
    std::vector<double> downloadMs;
    std::vector<double> allMs;
    std::vector<double> applyMs;  // from the download's end to the first tick after the cycle's
    // Each step the cycle takes on the GUI thread once the download has ended (the end of a
    // background work, or a step queued behind the events), without the events it serves while
    // it waits in place for a worker: its time, and the thread's processor time in it, which the
    // other processes of a busy machine cannot lengthen.
    std::vector<double> applyStepMs;
    std::vector<double> applyStepCpuMs;
    bool downloading = true;
    double residentAtApplyMb = 0;
};

// The desktop's runner, noting when the first background work (the download) has ended; what
// follows applies it.
class PhaseRunner : public kgl::WorkRunner {
public:
    // The probe whose download is watched next.
    void Watch(Probe& probe) { probe_ = &probe; }
    void Run(const std::function<void()>& work, Wait wait) override {
        QElapsedTimer waited;
        waited.start();
        const double cpuBefore = ThreadCpuMs();
        inner_.Run(work, wait);
        servingMs_ += waited.nsecsElapsed() / 1e6;
        servingCpuMs_ += ThreadCpuMs() - cpuBefore;
    }
    void Start(std::function<void()> work, std::function<void()> done) override {
        inner_.Start(std::move(work), [this, done = std::move(done)] {
            if (probe_->downloading) {
                probe_->downloading = false;
                probe_->residentAtApplyMb = StatusMb("VmRSS");
                ResetPeakMemory();
            }
            Measured(done);
        });
    }
    void Continue(std::function<void()> step) override {
        inner_.Continue([this, step = std::move(step)] { Measured(step); });
    }

private:
    void Measured(const std::function<void()>& step) {
        const double servingBefore = servingMs_;
        const double servingCpuBefore = servingCpuMs_;
        QElapsedTimer took;
        took.start();
        const double cpuBefore = ThreadCpuMs();
        step();
        probe_->applyStepMs.push_back(took.nsecsElapsed() / 1e6 - (servingMs_ - servingBefore));
        probe_->applyStepCpuMs.push_back(ThreadCpuMs() - cpuBefore -
                                         (servingCpuMs_ - servingCpuBefore));
    }

    Probe* probe_ = nullptr;
    kgl::ThreadRunner inner_;
    double servingMs_ = 0;  // in Run, serving events while a worker works
    double servingCpuMs_ = 0;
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
        kgl::MessageBoxPrompter prompter;
        kgl::StatusTextSignal status;
        const auto transport = kgl::MakeSystemTransport();
        Probe first;
        PhaseRunner runner;
        kgl::ServiceSession session(sandbox.base(), *transport, prompter, status, runner);
        kgl::SystemClock clock;
        kgl::test::FakeAccount account;
        if (kgl::CheckAccount(data, session, "demo", "demo") != kgl::AccountCheckResult::LoggedIn) {
            state.SkipWithError("demo login refused");
            return;
        }
        kgl::CMainFrame frame(data, kgl::Services{session, prompter, clock}, account);
        prompter.SetMainWindow(&frame);
        frame.show();

        // One full download from the first stamp on: polled, downloaded, applied and shown.
        const auto downloadAll = [&](Probe& probe) {
            data.lastupdate = kFirstStamp;
            QElapsedTimer sinceTick;
            QTimer ticker;
            ticker.setTimerType(Qt::PreciseTimer);
            bool started = false;
            bool ended = false;
            QObject::connect(&ticker, &QTimer::timeout, [&] {
                const double late = std::max(0.0, sinceTick.nsecsElapsed() / 1e6 - kProbeMs);
                sinceTick.restart();
                probe.allMs.push_back(late);
                if (probe.downloading)
                    probe.downloadMs.push_back(late);
                else
                    probe.applyMs.push_back(late);
                // The tick after the cycle's end measures the step that ended it.
                ended = started && !frame.updateCycle().downloading();
            });
            QElapsedTimer total;
            total.start();
            sinceTick.start();
            ticker.start(kProbeMs);
            probe.downloading = true;
            frame.updateCycle().PollInfo();
            frame.updateCycle().CheckForUpdate();
            started = true;
            while (!ended)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            ticker.stop();
            return total.nsecsElapsed() / 1e6;
        };
        const auto longest = [](const std::vector<double>& ms) {
            return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
        };

        runner.Watch(first);
        const double pollToList = downloadAll(first);
        std::vector<double> sorted = first.allMs;
        std::sort(sorted.begin(), sorted.end());
        const double p99 = sorted.empty() ? 0 : sorted[sorted.size() * 99 / 100];
        state.counters["stall_download_ms"] = longest(first.downloadMs);
        state.counters["stall_all_ms"] = sorted.empty() ? 0 : sorted.back();
        state.counters["stall_p99_ms"] = p99;
        state.counters["poll_to_list_ms"] = pollToList;
        state.counters["ads"] = data.ads.ads_count();
        state.SetIterationTime(pollToList / 1000);

        // The same download again, every ad now stored: what applying it costs the window, and
        // the memory it takes beyond the store's, before and after.
        Probe again;
        runner.Watch(again);
        downloadAll(again);
        const double extraMb =
            StatusMb("VmHWM") - std::max(again.residentAtApplyMb, StatusMb("VmRSS"));
        const double applyStepMs = longest(again.applyStepMs);
        const double applyStepCpuMs = longest(again.applyStepCpuMs);
        state.counters["full_store_apply_step_ms"] = applyStepMs;
        state.counters["full_store_apply_step_cpu_ms"] = applyStepCpuMs;
        state.counters["full_store_apply_late_ms"] = longest(again.applyMs);
        state.counters["full_store_merge_extra_MB"] = extraMb;
        std::printf(
            "applying a full download to the full store:\n"
            "  longest step on the GUI thread  %6.1f ms (before: %.0f ms)\n"
            "  its processor time              %6.1f ms (before: %.0f ms; target <= %.0f ms)\n"
            "  the probe timer late by at most %6.1f ms\n"
            "  the merge's extra memory        %6.1f MB (before: %.0f MB; target < %.0f MB)\n",
            applyStepMs, kApplyStepBeforeMs, applyStepCpuMs, kApplyStepCpuBeforeMs,
            kApplyStepTargetMs, longest(again.applyMs), extraMb, kExtraMemoryBeforeMb,
            kExtraMemoryTargetMb);
        // Held to the processor time: on a shared machine the other processes lengthen any step.
        if (applyStepCpuMs > kApplyStepTargetMs || extraMb >= kExtraMemoryTargetMb)
            targetsMet = false;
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
    return targetsMet ? 0 : 1;
}
