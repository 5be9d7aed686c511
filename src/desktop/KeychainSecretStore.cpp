#include "desktop/KeychainSecretStore.h"

#include <algorithm>

#include "desktop/KeychainJob.h"
#include "desktop/TextCodec.h"

namespace kgl {

namespace {

// The entry listing the stored logins, one per line. No login holds a line feed (conf.kgl keeps
// the login on one line), so no login's entry can have this key.
const QString kLoginListKey = QStringLiteral("\nlogins");

QByteArray Bytes(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Text(const QByteArray& bytes) {
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

KeychainSecretStore::KeychainSecretStore(QString service, int timeoutMs)
    : service_(std::move(service)), timeoutMs_(timeoutMs) {}

std::optional<std::string> KeychainSecretStore::Load(const std::string& login) {
    auto job = std::make_unique<QKeychain::ReadPasswordJob>(service_);
    job->setKey(FromCp1250(login));
    const KeychainReply reply = RunKeychainJob(std::move(job), timeoutMs_);
    if (reply.error != QKeychain::NoError)
        return std::nullopt;
    // The password is kept as the program's own bytes, so every character comes back unchanged.
    return Text(reply.data);
}

bool KeychainSecretStore::Store(const std::string& login, const std::string& password) {
    allRemoved_ = false;
    // A login the list cannot hold could never be removed again.
    if (login.find('\n') != std::string::npos)
        return false;
    std::optional<std::vector<std::string>> logins = ReadLoginList();
    if (!logins)
        return false;
    if (std::find(logins->begin(), logins->end(), login) == logins->end()) {
        logins->push_back(login);
        if (!WriteLoginList(*logins))
            return false;
    }
    auto job = std::make_unique<QKeychain::WritePasswordJob>(service_);
    job->setKey(FromCp1250(login));
    job->setBinaryData(Bytes(password));
    return RunKeychainJob(std::move(job), timeoutMs_).error == QKeychain::NoError;
}

void KeychainSecretStore::RemoveAll() {
    if (allRemoved_)
        return;
    std::optional<std::vector<std::string>> logins = ReadLoginList();
    if (!logins)
        return;  // best effort: the next save tries again
    // Stops at the first failure: the keychain runs one job at a time, and the rest would only
    // fail behind a stuck one.
    std::size_t removed = 0;
    while (removed < logins->size() && Remove(FromCp1250((*logins)[removed])))
        ++removed;
    if (removed > 0) {
        logins->erase(logins->begin(), logins->begin() + static_cast<std::ptrdiff_t>(removed));
        if (!WriteLoginList(*logins))
            return;
    }
    allRemoved_ = logins->empty();
}

std::optional<std::vector<std::string>> KeychainSecretStore::ReadLoginList() {
    auto job = std::make_unique<QKeychain::ReadPasswordJob>(service_);
    job->setKey(kLoginListKey);
    const KeychainReply reply = RunKeychainJob(std::move(job), timeoutMs_);
    if (reply.error == QKeychain::EntryNotFound)
        return std::vector<std::string>{};
    if (reply.error != QKeychain::NoError)
        return std::nullopt;
    // Every login ends with a line feed; what follows the last one is no login.
    QList<QByteArray> lines = reply.data.split('\n');
    lines.removeLast();
    std::vector<std::string> logins;
    for (const QByteArray& login : lines)
        logins.push_back(Text(login));
    return logins;
}

bool KeychainSecretStore::WriteLoginList(const std::vector<std::string>& logins) {
    if (logins.empty())
        return Remove(kLoginListKey);
    QByteArray list;
    for (const std::string& login : logins)
        list += Bytes(login) + '\n';
    auto job = std::make_unique<QKeychain::WritePasswordJob>(service_);
    job->setKey(kLoginListKey);
    job->setBinaryData(list);
    return RunKeychainJob(std::move(job), timeoutMs_).error == QKeychain::NoError;
}

bool KeychainSecretStore::Remove(const QString& key) {
    auto job = std::make_unique<QKeychain::DeletePasswordJob>(service_);
    job->setKey(key);
    const QKeychain::Error error = RunKeychainJob(std::move(job), timeoutMs_).error;
    return error == QKeychain::NoError || error == QKeychain::EntryNotFound;
}

}  // namespace kgl
