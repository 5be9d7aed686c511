#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kgl::sandbox {

// Passwords are kept only as PBKDF2-HMAC-SHA256 of the password with a random per-account salt.
struct PasswordHash {
    std::string salt;
    std::string hash;
};

PasswordHash HashNewPassword(std::string_view password);
bool VerifyPassword(std::string_view password, const PasswordHash& stored);

// Cryptographically random bytes; for salts, unguessable client ids and unusable passwords.
std::string RandomBytes(std::size_t count);
// A random number in [low, high].
int64_t RandomNumber(int64_t low, int64_t high);

}  // namespace kgl::sandbox
