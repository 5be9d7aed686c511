#pragma once

#include <QString>

#include "platform/SecretStore.h"

namespace kgl {

// The remembered password in the desktop's secret service (the credential store on Windows),
// service "Kargolek", one entry per login. Without a secret service nothing is remembered; there
// is no plain-text fallback. Every call ends within `timeoutMs`.
class KeychainSecretStore : public SecretStore {
public:
    explicit KeychainSecretStore(QString service = QStringLiteral("Kargolek"),
                                 int timeoutMs = 10000);

    std::optional<std::string> Load(const std::string& login) override;
    bool Store(const std::string& login, const std::string& password) override;
    void RemoveAll() override;

private:
    QString service_;
    int timeoutMs_;
};

}  // namespace kgl
