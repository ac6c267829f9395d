// The cipher settings every register is written with, pinned at each open so that a later SQLCipher (whose
// defaults differ) reads the file the same way, and the sizes of the key material they imply.
#pragma once

#include <cstddef>

namespace kelvo::files::detail {

/// The settings as SQLCipher pragmas, run after keying. The two algorithm pragmas are unknown to SQLCipher
/// 3.4, which ignores them; the key derivation below is what they name.
inline constexpr const char* CipherSettings = "PRAGMA cipher_page_size = 4096;"
                                              "PRAGMA kdf_iter = 64000;"
                                              "PRAGMA cipher_use_hmac = ON;"
                                              "PRAGMA cipher_hmac_algorithm = HMAC_SHA1;"
                                              "PRAGMA cipher_kdf_algorithm = PBKDF2_HMAC_SHA1;";

/// The page key: PBKDF2 with HMAC-SHA1 over the owner password and the file's salt, this many rounds (the
/// kdf_iter above), KeySize bytes long.
inline constexpr int KdfIterations = 64000;
inline constexpr std::size_t KeySize = 32;
/// The random salt SQLCipher writes at the start of the file.
inline constexpr std::size_t SaltSize = 16;

} // namespace kelvo::files::detail
