#pragma once

#include <optional>
#include <string>

namespace kgl {

// The desktop's protected storage for the remembered password, one entry per login.
// Implementations never fall back to plain text.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    virtual std::optional<std::string> Load(const std::string& login) = 0;
    // False when the password could not be stored (no secret service, the user refused, ...).
    [[nodiscard]] virtual bool Store(const std::string& login, const std::string& password) = 0;
    // Forgets the password of every login this program has stored, not only the current one.
    virtual void RemoveAll() = 0;
};

}  // namespace kgl
