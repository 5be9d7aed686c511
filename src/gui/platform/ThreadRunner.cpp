#include "gui/platform/ThreadRunner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <optional>
#include <vector>

namespace kgl {
namespace {

// Keeps a dialog open while it waits for an answer: its buttons are disabled, and neither the
// window's close button nor Esc may take away what the user typed before the answer says
// whether it was sent.
class KeepOpen : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress)
            return static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
        return false;
    }
};

// The wait cursor and the asking dialog's disabled buttons, for as long as it lives.
class BusyIndicator {
public:
    BusyIndicator() : dialog_(QApplication::activeModalWidget()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (dialog_ == nullptr)
            return;
        for (QAbstractButton* button : dialog_->findChildren<QAbstractButton*>()) {
            if (button->isEnabled()) {
                button->setEnabled(false);
                disabled_.emplace_back(button);
            }
        }
        dialog_->installEventFilter(&keepOpen_);
    }
    ~BusyIndicator() {
        for (const QPointer<QAbstractButton>& button : disabled_) {
            if (button)
                button->setEnabled(true);
        }
        if (dialog_)
            dialog_->removeEventFilter(&keepOpen_);
        QApplication::restoreOverrideCursor();
    }
    BusyIndicator(const BusyIndicator&) = delete;
    BusyIndicator& operator=(const BusyIndicator&) = delete;

private:
    QPointer<QWidget> dialog_;
    std::vector<QPointer<QAbstractButton>> disabled_;
    KeepOpen keepOpen_;
};

}  // namespace

ThreadRunner::ThreadRunner(QObject* parent) : QObject(parent) {
    // A download, its merge, a poll and a send may overlap; none waits for a free thread.
    pool_.setMaxThreadCount(8);
}

ThreadRunner::~ThreadRunner() {
    pool_.waitForDone();
}

void ThreadRunner::Run(const std::function<void()>& work, Wait wait) {
    std::optional<BusyIndicator> busy;
    if (wait == Wait::Busy)
        busy.emplace();
    std::atomic<bool> ended{false};
    pool_.start([this, &work, &ended] {
        work();
        ended = true;
        // Wakes the waiting loop below, however soon the work ended.
        QMetaObject::invokeMethod(
            this, [] {}, Qt::QueuedConnection);
    });
    // Not a QEventLoop: the application's quit ends every event loop at once, and the work
    // writes into this frame until it has ended.
    ++waiting_;
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    --waiting_;
    // Queued, so that they run after the caller has handled this work's result.
    if (waiting_ == 0 && !heldDones_.empty())
        QMetaObject::invokeMethod(this, &ThreadRunner::RunHeldDones, Qt::QueuedConnection);
}

void ThreadRunner::RunHeldDones() {
    while (waiting_ == 0 && !heldDones_.empty()) {
        const std::function<void()> done = std::move(heldDones_.front());
        heldDones_.erase(heldDones_.begin());
        done();
        --started_;
    }
}

void ThreadRunner::Start(std::function<void()> work, std::function<void()> done) {
    ++started_;
    pool_.start([this, work = std::move(work), done = std::move(done)]() mutable {
        work();
        QMetaObject::invokeMethod(
            this,
            [this, done = std::move(done)]() mutable {
                if (waiting_ > 0) {
                    heldDones_.push_back(std::move(done));
                    return;
                }
                done();
                --started_;
            },
            Qt::QueuedConnection);
    });
}

void ThreadRunner::Continue(std::function<void()> step) {
    ++started_;
    QTimer::singleShot(0, this, [this, step = std::move(step)] {
        --started_;
        step();
    });
}

void ThreadRunner::Drain() {
    // Each ended work posts its `done`, which wakes this loop.
    while (started_ > 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace kgl
