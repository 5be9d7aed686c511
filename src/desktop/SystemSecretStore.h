#pragma once

#include <memory>

#include "core/platform/SecretStore.h"

namespace kgl {

// The system's protected storage for the remembered password: the desktop's keychain on Linux,
// the Credential Manager on Windows.
std::unique_ptr<SecretStore> MakeSystemSecretStore();

}  // namespace kgl
