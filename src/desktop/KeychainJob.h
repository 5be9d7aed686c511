#pragma once

#include <qt6keychain/keychain.h>

#include <QByteArray>
#include <memory>

namespace kgl {

// How a keychain job ended for the one who waited for it.
struct KeychainReply {
    // OtherError too when the keychain did not answer in time.
    QKeychain::Error error = QKeychain::OtherError;
    QByteArray data;  // what a read job found
};

// Runs `job` and waits for it at most `timeoutMs`, processing events but not user input. A job
// the wait gave up on, say while a keyring prompt is still open, goes on alone and deletes itself
// whenever it ends, so no answer of the keychain ever reaches freed memory. The keychain runs its
// jobs one at a time; until that job has ended, every later one fails at once rather than wait
// out its own time-out behind it.
KeychainReply RunKeychainJob(std::unique_ptr<QKeychain::Job> job, int timeoutMs);

}  // namespace kgl
