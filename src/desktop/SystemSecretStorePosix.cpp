/*
 * Makes the keychain-backed store the system secret store on this platform.
 */
#include "desktop/KeychainSecretStore.h"
#include "desktop/SystemSecretStore.h"

namespace kgl {

std::unique_ptr<SecretStore> MakeSystemSecretStore() {
    return std::make_unique<KeychainSecretStore>();
}

}  // namespace kgl
