#pragma once

#include <functional>

namespace kgl {

// Runs work away from the caller's thread while the caller keeps serving its user: the desktop
// runs it on a worker thread and keeps its event loop going, the command line and the tests run
// it in place. The work must touch nothing the caller's thread may use meanwhile; what it brings
// back is applied by the caller, on the caller's thread.
class WorkRunner {
public:
    // How the user is shown that an answer is awaited.
    enum class Wait {
        Busy,        // a short request the user asked for: a wait cursor, the asking dialog's
                     // buttons disabled
        Background,  // the program's own request (a poll): nothing shown
    };

    virtual ~WorkRunner() = default;

    // Returns once `work` has ended; the caller's events are served meanwhile.
    virtual void Run(const std::function<void()>& work, Wait wait) = 0;

    // Starts `work` and returns; `done` runs later on the caller's thread, once `work` has ended
    // (a runner that works in place runs both before returning).
    virtual void Start(std::function<void()> work, std::function<void()> done) = 0;

    // Runs `step` on the caller's thread once the events waiting now have been served, so that
    // long work there goes in steps the user does not feel. A runner without an event loop runs
    // it in place.
    virtual void Continue(std::function<void()> step) { step(); }
};

// Runs everything in place, on the caller's thread.
class InPlaceRunner final : public WorkRunner {
public:
    void Run(const std::function<void()>& work, Wait) override { work(); }
    void Start(std::function<void()> work, std::function<void()> done) override {
        work();
        done();
    }
};

}  // namespace kgl
