/*
 * Derives and checks salted PBKDF2-HMAC-SHA256 password hashes through OpenSSL, which also
 * supplies the random bytes and numbers. A new password gets a fresh 16-byte salt and a 32-byte
 * hash at 20000 iterations. Verification derives the hash again with the stored salt and compares
 * the two.
 */
#include "PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace kgl::sandbox {
namespace {

constexpr int kIterations = 20000;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;

// A failure inside OpenSSL throws instead of returning a zero-filled hash.
std::string Derive(std::string_view password, const std::string& salt) {
    std::string out(kHashBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()),
                          static_cast<int>(salt.size()), kIterations, EVP_sha256(),
                          static_cast<int>(out.size()),
                          reinterpret_cast<unsigned char*>(out.data())) != 1) {
        throw std::runtime_error("PBKDF2 nie powiodło się");
    }
    return out;
}

}  // namespace

std::string RandomBytes(std::size_t count) {
    std::string out(count, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1) {
        throw std::runtime_error("Brak losowych bajtów");
    }
    return out;
}

// Eight random bytes are read big-endian into 64 bits and reduced modulo the range width; low 1
// and high 6 give 1 + value % 6. Needs low <= high.
int64_t RandomNumber(int64_t low, int64_t high) {
    const std::string bytes = RandomBytes(8);
    uint64_t value = 0;
    for (char c : bytes) {
        value = (value << 8) | static_cast<unsigned char>(c);
    }
    return low + static_cast<int64_t>(value % static_cast<uint64_t>(high - low + 1));
}

PasswordHash HashNewPassword(std::string_view password) {
    PasswordHash stored;
    stored.salt = RandomBytes(kSaltBytes);
    stored.hash = Derive(password, stored.salt);
    return stored;
}

bool VerifyPassword(std::string_view password, const PasswordHash& stored) {
    // A stored hash of the wrong length is rejected before any derivation, which also keeps the
    // 32-byte comparison within the stored buffer.
    if (stored.hash.size() != kHashBytes) {
        return false;
    }
    const std::string candidate = Derive(password, stored.salt);
    // CRYPTO_memcmp takes the same time wherever the bytes differ.
    return CRYPTO_memcmp(candidate.data(), stored.hash.data(), kHashBytes) == 0;
}

}  // namespace kgl::sandbox
