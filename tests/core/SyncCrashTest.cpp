#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/app/AppData.h"
#include "core/app/Settings.h"
#include "core/app/UpdateCycle.h"
#include "core/store/AtomicFile.h"
#include "core/store/MessageRecord.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

namespace kgl {
namespace {

namespace fs = std::filesystem;

constexpr int kDownloads = 12;
constexpr int kAdsPerDownload = 400;

std::string Stamp(int download) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "2026121612%04d", download);
    return stamp;
}

KGL_MSG DownloadedMessage(int download, int n) {
    KGL_MSG msg{};
    // Ids repeat across downloads: different messages with one id must all survive.
    msg.id = 100 + n;
    CopyField(msg.title, "Zlecenie " + std::to_string(download));
    CopyField(msg.text, "Tre\x9c\xe6 " + std::to_string(download * 10 + n));
    CopyField(msg.from, "spedytor");
    CopyField(msg.to, "demo");
    return msg;
}

int AdId(int download, int n) {
    return download * 10000 + n;
}

std::string DownloadBytes(int download) {
    std::string out =
        "lastupdate=" + Stamp(download) + "\nadvs=" + std::to_string(kAdsPerDownload) + "\n";
    for (int n = 0; n < kAdsPerDownload; ++n) {
        out += "id=" + std::to_string(AdId(download, n)) +
               "\npl=L\ndate_to=20301231000000\ncity_from=Opole\ndate_download=" + Stamp(download) +
               "\ncomment=" + std::string(300, 'c') + "\nkoniec=1\n";
    }
    out += "msgs=2\n";
    for (int n = 0; n < 2; ++n)
        WriteMessage(DownloadedMessage(download, n), out);
    return out;
}

// One run of the program: load what is stored, then apply every download after the stored stamp,
// as the service would send them, one poll after another, each through the cycle's steps as the
// window and `kargolek-cli sync` apply it (here in place).
[[noreturn]] void SyncToTheEnd(const fs::path& dir) {
    test::FakePlatform platform;
    AppData app;
    app.data_dir = dir;
    static_cast<void>(LoadData(app, platform.secrets, platform.prompter));
    UpdateCycle cycle(app, platform.session, platform.clock, platform.observer);
    for (int download = 1; download <= kDownloads; ++download) {
        if (Stamp(download) <= app.lastupdate)
            continue;
        if (test::DeliverDownload(cycle, app, platform.transport, DownloadBytes(download)) !=
            UpdateCheck::Applied)
            _exit(2);
    }
    _exit(0);
}

// Every ad and message of every download at or before the stored stamp is stored, and no
// message twice.
void ExpectNothingLost(const fs::path& dir, int run) {
    test::FakePlatform platform;
    AppData stored;
    stored.data_dir = dir;
    // Before the first stamp is saved there is no conf.kgl, and nothing is promised yet.
    if (LoadData(stored, platform.secrets, platform.prompter) == DataLoad::NoSettingsFile)
        return;
    std::vector<bool> present(static_cast<std::size_t>(AdId(kDownloads + 1, 0)));
    for (const ADV& ad : stored.ads.records())
        present[static_cast<std::size_t>(ad.id)] = true;
    std::set<std::string> messages;
    for (int i = 0; i < stored.msgs.msgs_count(); ++i) {
        EXPECT_TRUE(messages.insert(std::string(stored.msgs[i].text)).second)
            << "message " << stored.msgs[i].text << " doubled after kill " << run;
    }
    for (int download = 1; download <= kDownloads && Stamp(download) <= stored.lastupdate;
         ++download) {
        for (int n = 0; n < kAdsPerDownload; ++n) {
            ASSERT_TRUE(present[static_cast<std::size_t>(AdId(download, n))])
                << "ad " << AdId(download, n) << " lost after kill " << run;
        }
        for (int n = 0; n < 2; ++n) {
            EXPECT_TRUE(stored.msgs.Contains(DownloadedMessage(download, n)))
                << "message " << download << "/" << n << " lost after kill " << run;
        }
    }
}

// A sync killed at random moments, again and again, never loses what its stamp stands for, and
// the run after the last kill ends with everything once.
TEST(SyncCrashTest, KilledSyncsLoseNothing) {
    test::TempDir dir;
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> delayUs(0, 30000);
    for (int run = 0;; ++run) {
        RemoveUnfinishedSaves(dir.path());
        RemoveUnfinishedSaves(dir / "msgs");
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            SyncToTheEnd(dir.path());
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        // Kill for the first runs; then let one run finish.
        if (run < 40)
            kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ExpectNothingLost(dir.path(), run);
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0);
            break;
        }
    }

    test::FakePlatform platform;
    AppData stored;
    stored.data_dir = dir.path();
    ASSERT_EQ(LoadData(stored, platform.secrets, platform.prompter), DataLoad::Loaded);
    EXPECT_EQ(stored.lastupdate, Stamp(kDownloads));
    EXPECT_EQ(stored.ads.ads_count(), kDownloads * kAdsPerDownload);
    EXPECT_EQ(stored.msgs.msgs_count(), kDownloads * 2);
}

}  // namespace
}  // namespace kgl
