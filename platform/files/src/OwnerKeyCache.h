// The owner key of each register, derived from the owner password once per process.
//
// SQLCipher turns the owner password into a register's page key with the pinned key derivation
// (SqlCipherSettings.h) over the random salt at the start of the file: tens of milliseconds that every
// instance's open would spend again. The key is derived here instead, handed to SQLCipher as a raw key, and
// remembered for the file's path together with the password and the salt it came from; an open that finds
// both unchanged uses it again, while a recreated register (a new salt) or another password derives afresh.
// Keys live in memory only, in SecretBytes, and are wiped when replaced, forgotten, or at the process's end;
// they are never logged or written. Safe on any thread.
#pragma once

#include "SecretBytes.h"
#include "SqlCipherSettings.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::files::detail {

/// A register's salt: the first bytes of its file.
using Salt = std::array<unsigned char, SaltSize>;

/// The salt at the start of the file at `path`; nothing when the file is missing or shorter than a salt.
[[nodiscard]] std::optional<Salt> readSalt(const std::string& path);

/// SQLCipher's raw key text for a register: x'…' holding the derived key and then the salt, in hex.
struct OwnerKey {
    SecretBytes text;
    bool remembered = false; ///< Taken from what an earlier open remembered, not derived now.
};

/// The key of the register at `path` for `password` and `salt`: the one remembered for the path when it was
/// derived from both, else derived now (and not yet remembered).
[[nodiscard]] OwnerKey ownerKey(const std::string& path, std::string_view password, const Salt& salt);

/// Remembers `key` as the key of `path` for `password` and `salt`, wiping what the path held before.
void rememberOwnerKey(const std::string& path, std::string_view password, const Salt& salt, const OwnerKey& key);

/// Forgets and wipes what is remembered for `path`.
void forgetOwnerKey(const std::string& path);

/// How many keys this process has derived so far.
[[nodiscard]] std::size_t ownerKeyDerivations();

} // namespace kelvo::files::detail
