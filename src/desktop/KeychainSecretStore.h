#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/SecretStore.h"

namespace kgl {

// The remembered password in the desktop's secret service (the credential store on Windows),
// service "Kargolek", one entry per login. Without a secret service nothing is remembered; there
// is no plain-text fallback. No call waits for the keychain longer than `timeoutMs` at a time.
//
// The keychain cannot list its entries, so one more entry of the service holds the logins whose
// passwords were stored: a login is listed before its password is stored, and RemoveAll removes
// the passwords of the listed logins.
class KeychainSecretStore : public SecretStore {
public:
    explicit KeychainSecretStore(QString service = QStringLiteral("Kargolek"),
                                 int timeoutMs = 10000);

    std::optional<std::string> Load(const std::string& login) override;
    bool Store(const std::string& login, const std::string& password) override;
    void RemoveAll() override;

private:
    // Nothing when the keychain could not be read.
    std::optional<std::vector<std::string>> ReadLoginList();
    [[nodiscard]] bool WriteLoginList(const std::vector<std::string>& logins);
    [[nodiscard]] bool Remove(const QString& key);

    QString service_;
    int timeoutMs_;
    // Every listed password was removed and nothing stored since: saves with "Pamiętaj hasło"
    // off need not open the keychain, which may ask the user to unlock it, each time again.
    bool allRemoved_ = false;
};

}  // namespace kgl
