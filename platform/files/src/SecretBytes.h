// A buffer for secret bytes (the owner password, a derived key): never copied, and overwritten before its
// memory goes back, in a way the compiler may not optimise away.
//
// Use on any thread; one buffer from one thread at a time.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace kelvo::files::detail {

/// Owned secret bytes, wiped when they are released.
class SecretBytes {
public:
    SecretBytes() = default;
    /// `size` zero bytes.
    explicit SecretBytes(std::size_t size);
    /// A copy of `bytes`.
    explicit SecretBytes(std::string_view bytes);
    ~SecretBytes() { wipe(); }
    SecretBytes(SecretBytes&& other) noexcept;
    SecretBytes& operator=(SecretBytes&& other) noexcept;
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;

    [[nodiscard]] char* data() { return bytes_.get(); }
    [[nodiscard]] std::size_t size() const { return size_; }
    [[nodiscard]] std::string_view view() const { return {bytes_.get(), size_}; }
    /// Whether both hold the same bytes, compared in a time that does not depend on where they differ.
    [[nodiscard]] bool equals(std::string_view other) const;

private:
    /// Overwrites and releases the bytes.
    void wipe();

    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
};

/// Overwrites `size` bytes at `data` in a way the compiler may not optimise away.
void wipeBytes(void* data, std::size_t size);

} // namespace kelvo::files::detail
