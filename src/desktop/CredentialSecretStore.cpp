#include "desktop/CredentialSecretStore.h"

// windows.h first: wincred.h uses its types.
#include <windows.h>

#include <wincred.h>

namespace kgl {

namespace {

// Logins are the program's own Windows-1250 bytes.
constexpr UINT kLoginCodePage = 1250;

// The largest secret of a credential since Windows 7; mingw-w64's wincred.h still gives the
// older 512 bytes as CRED_MAX_CREDENTIAL_BLOB_SIZE.
constexpr std::size_t kMaxPasswordBytes = 5 * 512;

std::wstring Wide(const std::string& text) {
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(kLoginCodePage, 0, text.data(), size, nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(kLoginCodePage, 0, text.data(), size, wide.data(), length);
    return wide;
}

}  // namespace

CredentialSecretStore::CredentialSecretStore(std::wstring prefix) : prefix_(std::move(prefix)) {}

std::wstring CredentialSecretStore::TargetName(const std::string& login) const {
    const std::wstring name = prefix_ + Wide(login);
    // A NUL would cut the name short and name another login's entry.
    if (name.find(L'\0') != std::wstring::npos ||
        name.size() >= CRED_MAX_GENERIC_TARGET_NAME_LENGTH)
        return {};
    return name;
}

std::optional<std::string> CredentialSecretStore::Load(const std::string& login) {
    const std::wstring target = TargetName(login);
    PCREDENTIALW credential = nullptr;
    if (target.empty() || !CredReadW(target.c_str(), CRED_TYPE_GENERIC, 0, &credential))
        return std::nullopt;
    // The password is kept as the program's own bytes, so every character comes back unchanged.
    std::string password(reinterpret_cast<const char*>(credential->CredentialBlob),
                         credential->CredentialBlobSize);
    CredFree(credential);
    return password;
}

bool CredentialSecretStore::Store(const std::string& login, const std::string& password) {
    std::wstring target = TargetName(login);
    if (target.empty() || password.size() > kMaxPasswordBytes)
        return false;
    std::wstring user = Wide(login);
    CREDENTIALW credential{};
    credential.Type = CRED_TYPE_GENERIC;
    credential.TargetName = target.data();
    credential.UserName = user.data();
    credential.CredentialBlobSize = static_cast<DWORD>(password.size());
    credential.CredentialBlob = reinterpret_cast<LPBYTE>(const_cast<char*>(password.data()));
    credential.Persist = CRED_PERSIST_LOCAL_MACHINE;
    return CredWriteW(&credential, 0) != FALSE;
}

void CredentialSecretStore::RemoveAll() {
    const std::wstring filter = prefix_ + L"*";
    DWORD count = 0;
    PCREDENTIALW* credentials = nullptr;
    if (!CredEnumerateW(filter.c_str(), 0, &count, &credentials))
        return;  // none stored, or the store cannot be read: the next save tries again
    for (DWORD i = 0; i < count; ++i)
        CredDeleteW(credentials[i]->TargetName, credentials[i]->Type, 0);
    CredFree(credentials);
}

}  // namespace kgl
