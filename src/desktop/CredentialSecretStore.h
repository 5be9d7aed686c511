#pragma once

#include <optional>
#include <string>

#include "core/platform/SecretStore.h"

namespace kgl {

// The remembered password in the Windows Credential Manager: one generic credential per login,
// named `prefix` + the login, kept for this user on this machine. The Credential Manager lists
// entries by name, so RemoveAll finds every login's entry by the prefix.
class CredentialSecretStore : public SecretStore {
public:
    explicit CredentialSecretStore(std::wstring prefix = L"Kargolek:");

    std::optional<std::string> Load(const std::string& login) override;
    bool Store(const std::string& login, const std::string& password) override;
    void RemoveAll() override;

private:
    // Empty when the login has no name the Credential Manager can hold.
    std::wstring TargetName(const std::string& login) const;

    std::wstring prefix_;
};

}  // namespace kgl
