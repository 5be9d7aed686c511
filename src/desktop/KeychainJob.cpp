#include "desktop/KeychainJob.h"

#include <QEventLoop>
#include <QTimer>

namespace kgl {

namespace {

// Jobs still running that their callers stopped waiting for; the keychain's own queue of jobs
// is one for the whole program, and so is this count. Used on the GUI thread only.
int& AbandonedJobs() {
    static int count = 0;
    return count;
}

}  // namespace

KeychainReply RunKeychainJob(std::unique_ptr<QKeychain::Job> job, int timeoutMs) {
    KeychainReply reply;
    if (AbandonedJobs() > 0)
        return reply;

    bool finished = false;
    QEventLoop loop;  // after `reply` and `finished`: its connection goes before they do
    QObject::connect(job.get(), &QKeychain::Job::finished, &loop, [&](QKeychain::Job* done) {
        finished = true;
        reply.error = done->error();
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done))
            reply.data = read->binaryData();
        loop.quit();
    });
    QKeychain::Job* running = job.release();
    running->setInsecureFallback(false);
    running->setAutoDelete(true);
    running->start();
    // Armed after the start, so that even a wait of 0 ms gives up on a job already asked.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished) {
        ++AbandonedJobs();
        QObject::connect(running, &QKeychain::Job::finished, [] { --AbandonedJobs(); });
    }
    return reply;
}

}  // namespace kgl
