// Deriving, remembering and wiping the registers' owner keys.
#include "OwnerKeyCache.h"

#include <openssl/evp.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

namespace kelvo::files::detail {

namespace {

/// What one register's key was derived from, and the key.
struct Remembered {
    SecretBytes password;
    Salt salt{};
    SecretBytes key;
};

/// The remembered keys by absolute path. A function-local static: destroyed, and so wiped, at the
/// process's end.
struct Store {
    std::mutex mutex;
    std::map<std::string, Remembered> keys;
};

Store& store() {
    static Store instance;
    return instance;
}

std::atomic<std::size_t> derivations{0};

/// The path that names the file whatever the current directory is.
std::string storeName(const std::string& path) {
    std::error_code error;
    auto absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

void appendHex(const unsigned char* bytes, std::size_t size, char* out) {
    static constexpr char digits[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < size; ++i) {
        out[2 * i] = digits[bytes[i] >> 4];
        out[2 * i + 1] = digits[bytes[i] & 0x0F];
    }
}

/// Derives the page key as SQLCipher would from the password and the salt, as SQLCipher's raw key text.
SecretBytes derive(std::string_view password, const Salt& salt) {
    ++derivations;
    SecretBytes key(KeySize);
    // The same OpenSSL derivation SQLCipher 3 runs for a password; it fails only when out of memory, and a
    // wrong key then fails the open's check, which falls back to the password.
    (void)PKCS5_PBKDF2_HMAC(password.data(), int(password.size()), salt.data(), int(salt.size()), KdfIterations,
                            EVP_sha1(), int(KeySize), reinterpret_cast<unsigned char*>(key.data()));
    SecretBytes text(2 + 2 * (KeySize + SaltSize) + 1);
    char* out = text.data();
    out[0] = 'x';
    out[1] = '\'';
    appendHex(reinterpret_cast<const unsigned char*>(key.data()), KeySize, out + 2);
    appendHex(salt.data(), SaltSize, out + 2 + 2 * KeySize);
    out[text.size() - 1] = '\'';
    return text;
}

} // namespace

std::optional<Salt> readSalt(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    Salt salt{};
    if (!file.read(reinterpret_cast<char*>(salt.data()), std::streamsize(salt.size()))) {
        return std::nullopt;
    }
    return salt;
}

OwnerKey ownerKey(const std::string& path, std::string_view password, const Salt& salt) {
    {
        auto& keys = store();
        std::lock_guard lock(keys.mutex);
        auto found = keys.keys.find(storeName(path));
        if (found != keys.keys.end() && found->second.salt == salt && found->second.password.equals(password)) {
            return {SecretBytes(found->second.key.view()), true};
        }
    }
    return {derive(password, salt), false};
}

void rememberOwnerKey(const std::string& path, std::string_view password, const Salt& salt, const OwnerKey& key) {
    auto& keys = store();
    std::lock_guard lock(keys.mutex);
    auto& slot = keys.keys[storeName(path)];
    slot.password = SecretBytes(password);
    slot.salt = salt;
    slot.key = SecretBytes(key.text.view());
}

void forgetOwnerKey(const std::string& path) {
    auto& keys = store();
    std::lock_guard lock(keys.mutex);
    keys.keys.erase(storeName(path));
}

std::size_t ownerKeyDerivations() {
    return derivations.load();
}

} // namespace kelvo::files::detail
