/*
 * Keeps passwords in the system keychain through QtKeychain jobs. RunJob runs each job
 * synchronously in a local event loop bounded by a timer. Logins become entry keys through
 * FromCp1250, and passwords travel as raw bytes.
 */
#include "platform/KeychainSecretStore.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QTimer>

#include "platform/TextCodec.h"

namespace kgl {

namespace {

// Runs a keychain job to its end or the time-out; false on either failure.
bool RunJob(QKeychain::Job& job, int timeoutMs) {
    // The job lives on the caller's stack, so it must not delete itself once it finishes.
    job.setAutoDelete(false);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job.start();
    // A job that finished inside start() needs no loop; user input is held back while waiting.
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // A time-out leaves finished false, so it counts as failure whatever the job reports later.
    return finished && job.error() == QKeychain::NoError;
}

}  // namespace

KeychainSecretStore::KeychainSecretStore(QString service, int timeoutMs)
    : service_(std::move(service)), timeoutMs_(timeoutMs) {}

std::optional<std::string> KeychainSecretStore::Load(const std::string& login) {
    QKeychain::ReadPasswordJob job(service_);
    job.setInsecureFallback(false);
    job.setKey(FromCp1250(login));
    if (!RunJob(job, timeoutMs_))
        return std::nullopt;
    // The password is kept as the program's own bytes, so every character comes back unchanged.
    const QByteArray bytes = job.binaryData();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool KeychainSecretStore::Store(const std::string& login, const std::string& password) {
    QKeychain::WritePasswordJob job(service_);
    job.setInsecureFallback(false);
    job.setKey(FromCp1250(login));
    job.setBinaryData(QByteArray(password.data(), static_cast<qsizetype>(password.size())));
    return RunJob(job, timeoutMs_);
}

void KeychainSecretStore::RemoveAll() {
    const std::string login;
    QKeychain::DeletePasswordJob job(service_);
    job.setInsecureFallback(false);
    job.setKey(FromCp1250(login));
    RunJob(job, timeoutMs_);
}

}  // namespace kgl
