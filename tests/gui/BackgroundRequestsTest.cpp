#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "Fakes.h"
#include "TempDir.h"
#include "core/app/AppData.h"
#include "core/app/CheckAccount.h"
#include "core/app/Settings.h"
#include "core/app/UpdateCycle.h"
#include "core/company/CompanyService.h"
#include "core/messages/MessageSend.h"
#include "gui/mainwnd/CDownloadingDlg.h"
#include "gui/platform/ThreadRunner.h"

using namespace kgl;
using namespace std::chrono_literals;

namespace {

const char* const kBase = "http://service.test/kargolek/";
constexpr const char* kOldStamp = "20261215080000";

// A service that answers only once the test lets it: every transfer waits on its worker thread
// until released (or cancelled), so the test sees what the window does meanwhile.
class BlockingTransport : public Transport {
public:
    TransferResult RequestToBuffer(std::string& reply, std::size_t, const std::string&,
                                   const std::string& query) override {
        WaitForRelease(nullptr);
        reply = query.rfind("passchk.php", 0) == 0 ? "LOGIN_OK\n7\n30000\n0\n" : "OK\n";
        return {};
    }
    TransferResult DownloadToFile(const std::string&, const std::filesystem::path& file,
                                  TransferProgress& progress) override {
        if (!WaitForRelease(&progress))
            return {.failure = {}, .cancelled = true};
        test::WriteBytes(file, body);
        progress.received = body.size();
        return {};
    }

    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        cv_.notify_all();
    }
    bool waiting() const { return waiting_; }

    std::string body = "lastupdate=20261216120000\nadvs=0\nmsgs=0\n";

private:
    // False when the transfer was cancelled before its release. Never longer than a few seconds:
    // a test whose event loop stalls fails instead of hanging.
    bool WaitForRelease(const TransferProgress* progress) {
        std::unique_lock lock(mutex_);
        waiting_ = true;
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!released_ && std::chrono::steady_clock::now() < deadline) {
            if (progress != nullptr && progress->cancel)
                break;
            cv_.wait_for(lock, 10ms);
        }
        waiting_ = false;
        const bool released = released_;
        released_ = false;
        return released;
    }

    std::mutex mutex_;
    std::condition_variable cv_;
    bool released_ = false;
    std::atomic<bool> waiting_{false};
};

struct Fixture {
    test::TempDir dir;
    AppData data;
    test::FakePlatform fakes{kBase};
    BlockingTransport transport;
    ThreadRunner runner;
    ServiceSession session{kBase, transport, fakes.prompter, fakes.status, runner};

    Fixture() {
        data.data_dir = dir.path();
        data.lastupdate = kOldStamp;
        session.SetCredentials({"jan", "tajne"});
    }

    // Counts the event loop's turns while the transport waits and releases it only after the
    // loop has turned a few times: a request that blocked the GUI thread would never be released.
    void ReleaseAfterEventsFlow() {
        ticks = 0;
        auto* ticker = new QTimer;
        QObject::connect(ticker, &QTimer::timeout, [this, ticker] {
            if (transport.waiting() && ++ticks == 5) {
                transport.Release();
                ticker->deleteLater();
            }
        });
        ticker->start(5);
    }

    int ticks = 0;
};

}  // namespace

class BackgroundRequestsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each kind of request waits on a worker while the window's events go on.
    void eachRequestLetsTheEventLoopRun() {
        Fixture f;
        f.ReleaseAfterEventsFlow();
        QCOMPARE(CheckAccount(f.data, f.session, "jan", "tajne"), AccountCheckResult::LoggedIn);
        QCOMPARE(f.ticks, 5);

        f.ReleaseAfterEventsFlow();
        QCOMPARE(SubmitMessage({"Oferta", "Dzień dobry", "ola"}, f.session), SendResult::Sent);
        QCOMPARE(f.ticks, 5);

        f.transport.body = "fullname=Trans\n";
        f.ReleaseAfterEventsFlow();
        QVERIFY(LoadCompanyProfile("jan", f.data.data_dir, f.session).has_value());
        QCOMPARE(f.ticks, 5);

        UpdateCycle cycle(f.data, f.session, f.fakes.clock, f.fakes.observer);
        f.ReleaseAfterEventsFlow();
        QVERIFY(cycle.PollInfo());
        QCOMPARE(f.ticks, 5);

        // The download returns at once and ends later, on this thread.
        f.transport.body = "lastupdate=20261216120000\nadvs=0\nmsgs=0\n";
        f.data.update_pending = 1;
        QCOMPARE(cycle.CheckForUpdate(), UpdateCheck::Running);
        f.ReleaseAfterEventsFlow();
        QTRY_VERIFY(!cycle.downloading());
        QCOMPARE(f.ticks, 5);
        QCOMPARE(f.data.lastupdate, std::string("20261216120000"));
    }

    // A download that ends while a request waits is applied after that request's caller has
    // handled the reply, never in the middle of it: its `done` waits for the event loop.
    void aDownloadEndingDuringARequestIsAppliedAfterTheRequest() {
        ThreadRunner runner;
        std::atomic<bool> downloaded{false};
        QStringList order;
        runner.Start([&] { downloaded = true; }, [&] { order << "download applied"; });
        runner.Run(
            [&] {
                while (!downloaded)
                    std::this_thread::sleep_for(1ms);
                // Time for the download's end to reach the waiting loop, which serves it.
                std::this_thread::sleep_for(200ms);
            },
            WorkRunner::Wait::Background);
        order << "request handled";
        QTRY_COMPARE(order, QStringList({"request handled", "download applied"}));
    }

    // While a short request waits, the dialog that asked shows a wait cursor, its buttons are
    // disabled, and it cannot be closed, so what the user typed is still there for the answer.
    void aWaitingDialogKeepsItsTextAndCannotClose() {
        Fixture f;
        QDialog dialog;
        auto* send = new QPushButton(QStringLiteral("Wyślij"));
        (new QVBoxLayout(&dialog))->addWidget(send);
        dialog.setModal(true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        bool disabled = false, waitCursor = false, stayedOpen = false;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(f.transport.waiting());
            disabled = !send->isEnabled();
            waitCursor = QApplication::overrideCursor() != nullptr &&
                         QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            dialog.close();
            QTest::keyClick(&dialog, Qt::Key_Escape);
            stayedOpen = dialog.isVisible();
            f.transport.Release();
        });
        QCOMPARE(SubmitMessage({"Oferta", "Tekst", "ola"}, f.session), SendResult::Sent);
        QVERIFY(disabled);
        QVERIFY(waitCursor);
        QVERIFY(stayedOpen);
        QVERIFY(send->isEnabled());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        dialog.close();
        QVERIFY(!dialog.isVisible());
    }

    // Closing the program during a download: the download is cancelled, the program waits only
    // for that, and no file nor the stamp changed.
    void exitDuringADownloadCancelsItPromptly() {
        Fixture f;
        test::WriteBytes(f.dir / "dwd.kgl", "old");
        UpdateCycle cycle(f.data, f.session, f.fakes.clock, f.fakes.observer);
        f.data.update_pending = 1;
        QCOMPARE(cycle.CheckForUpdate(), UpdateCheck::Running);
        QTRY_VERIFY(f.transport.waiting());

        cycle.CancelDownload();
        f.runner.Drain();
        QVERIFY(!cycle.downloading());
        QCOMPARE(f.data.lastupdate, std::string(kOldStamp));
        QCOMPARE(test::ReadBytes(f.dir / "dwd.kgl"), std::string("old"));
        QVERIFY(!std::filesystem::exists(f.dir / "conf.kgl"));
        QVERIFY(f.fakes.prompter.shown.empty());
    }

    // A large download is merged into the store in steps, the window's events served between
    // them, and Drain, as the exit calls it, runs the steps still queued: the download ends
    // applied and saved.
    void aDownloadIsMergedInStepsThatDrainFinishes() {
        Fixture f;
        constexpr int kAds = 3000;
        f.transport.body = "lastupdate=20261216120000\nadvs=" + std::to_string(kAds) + "\n";
        for (int id = 1; id <= kAds; ++id)
            f.transport.body += "id=" + std::to_string(id) + "\ndate_to=20301231000000\nkoniec=1\n";
        f.transport.body += "msgs=0\n";
        UpdateCycle cycle(f.data, f.session, f.fakes.clock, f.fakes.observer);
        f.data.update_pending = 1;
        QCOMPARE(cycle.CheckForUpdate(), UpdateCheck::Running);
        QTRY_VERIFY(f.transport.waiting());

        bool sawPartOfTheAds = false;
        QTimer events;
        QObject::connect(&events, &QTimer::timeout, [&] {
            const int count = f.data.ads.ads_count();
            sawPartOfTheAds = sawPartOfTheAds || (count > 0 && count < kAds);
        });
        events.start(0);
        f.transport.Release();
        f.runner.Drain();
        QVERIFY(!cycle.downloading());
        QVERIFY(sawPartOfTheAds);
        QCOMPARE(f.data.ads.ads_count(), kAds);
        QCOMPARE(f.data.lastupdate, std::string("20261216120000"));
        QVERIFY(test::ReadBytes(f.dir / "advs.kgl").rfind("advs=3000\n", 0) == 0);
    }

    // The notice shows what arrived, of what, and "Anuluj" asks the download to end.
    void theDownloadNoticeShowsProgressAndCancels() {
        TransferProgress progress;
        progress.total = 4 * 1024 * 1024;
        CDownloadingDlg notice(progress);
        notice.show();
        progress.received = 1024 * 1024;
        QTRY_VERIFY(notice.progressText().startsWith(QStringLiteral("Pobrano 1,0 MB z 4,0 MB")));
        QTest::mouseClick(&notice.cancelButton(), Qt::LeftButton);
        QVERIFY(progress.cancel);
        QVERIFY(!notice.cancelButton().isEnabled());
    }

    // "Zamknij" during a request ends every event loop of the application; the request still
    // waits for its answer instead of reading a reply the worker has not written yet. (Last: the
    // application stays quitting.)
    void quittingDuringARequestStillWaitsForItsEnd() {
        Fixture f;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(f.transport.waiting());
            QCoreApplication::quit();
            f.ReleaseAfterEventsFlow();
        });
        QCOMPARE(f.session.Request("info.php"), std::optional<std::string>("OK\n"));
        QVERIFY(!f.transport.waiting());
    }
};

QTEST_MAIN(BackgroundRequestsTest)
#include "BackgroundRequestsTest.moc"
