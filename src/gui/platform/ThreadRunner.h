#pragma once

#include <QObject>
#include <QThreadPool>
#include <functional>
#include <vector>

#include "core/platform/WorkRunner.h"

namespace kgl {

// Runs the service's transfers, and the reading of a download, on worker threads while the event
// loop goes on: the window paints, moves and answers the user meanwhile. Steps of work on this
// thread (the merge of a download) run between its events.
class ThreadRunner : public QObject, public WorkRunner {
    Q_OBJECT
public:
    explicit ThreadRunner(QObject* parent = nullptr);
    ~ThreadRunner() override;

    // Serves events in a local loop until `work` has ended. A Busy wait shows a wait cursor and
    // disables the active dialog's buttons, which also keeps it from closing meanwhile.
    void Run(const std::function<void()>& work, Wait wait) override;
    // `done` runs from the application's event loop, never inside a Run's wait: a download that
    // ends while a request waits is applied only after that request's caller has handled its
    // reply and returned to the event loop.
    void Start(std::function<void()> work, std::function<void()> done) override;
    // Queued behind the events waiting now; Drain waits for it until it begins.
    void Continue(std::function<void()> step) override;

    // Serves events until every started work has ended and its `done` has run: before the
    // program saves its files at exit, nothing may still be writing them.
    void Drain();

private:
    // Runs the held `done`s once no Run waits any more.
    void RunHeldDones();

    QThreadPool pool_;
    // Started works whose `done` has not run yet, and steps not begun yet. A step that has begun
    // may serve events itself (Run), and Drain, called from there, must not wait for it.
    int started_ = 0;
    // Runs waiting now, one inside another's local loop when a request starts during a wait.
    int waiting_ = 0;
    // The `done`s of works that ended while a Run waited, in the order they ended.
    std::vector<std::function<void()>> heldDones_;
};

}  // namespace kgl
