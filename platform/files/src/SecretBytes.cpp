// Secret buffers, wiped through OpenSSL's cleanse, which the compiler cannot drop as a dead store.
#include "SecretBytes.h"

#include <openssl/crypto.h>

#include <cstring>

namespace kelvo::files::detail {

void wipeBytes(void* data, std::size_t size) {
    if (data != nullptr && size != 0) {
        OPENSSL_cleanse(data, size);
    }
}

SecretBytes::SecretBytes(std::size_t size) : bytes_(std::make_unique<char[]>(size)), size_(size) {}

SecretBytes::SecretBytes(std::string_view bytes) : SecretBytes(bytes.size()) {
    if (!bytes.empty()) {
        std::memcpy(bytes_.get(), bytes.data(), bytes.size());
    }
}

SecretBytes::SecretBytes(SecretBytes&& other) noexcept : bytes_(std::move(other.bytes_)), size_(other.size_) {
    // The moved unique_ptr is already null, but the size is a plain number that a move leaves as
    // it was; unless it is zeroed, `view()` on the source would pair a null pointer with the old
    // length.
    other.size_ = 0;
}

SecretBytes& SecretBytes::operator=(SecretBytes&& other) noexcept {
    if (this != &other) {
        // Must come before the pointer is replaced, which would free the old array with its secret
        // still in it.
        wipe();
        bytes_ = std::move(other.bytes_);
        size_ = other.size_;
        other.size_ = 0;
    }
    return *this;
}

bool SecretBytes::equals(std::string_view other) const {
    // Sizes first, since CRYPTO_memcmp reads `size_` bytes from both sides.
    return other.size() == size_ && CRYPTO_memcmp(bytes_.get(), other.data(), size_) == 0;
}

void SecretBytes::wipe() {
    wipeBytes(bytes_.get(), size_);
    bytes_.reset();
    size_ = 0;
}

} // namespace kelvo::files::detail
