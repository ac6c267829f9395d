// Opening an SQLCipher database as a register: the owner password, the pinned cipher settings, the journal
// settings, and the checks that the file is a register of the expected layout with valid keys.
//
// Used by the driver's open, create and build. Use on one OS thread.
#pragma once

#include "Sqlite.h"

#include "kelvo/files/FileDeclaration.h"

#include <chrono>

namespace kelvo::files::detail {

/// How long ordinary operations wait for a lock that another station holds briefly.
inline constexpr std::chrono::milliseconds OperationLockWait{2000};

/// Opens `path` (creating it only when `create`), keys it with the owner password and pins the cipher
/// settings. An existing file is keyed with its owner key (OwnerKeyCache.h), derived at the first open of the
/// process and checked by reading the first page, waiting at most `lockWait` for a lock held elsewhere: 90
/// with SQLite's "file is not a database" when the password does not open it. 91 without an owner
/// password; 90 when the library is not SQLCipher.
[[nodiscard]] Status openKeyed(const std::string& path, bool create, bool readOnly, DatabaseHandle& db,
                               std::chrono::milliseconds lockWait = OperationLockWait);

/// Checks that `db` is a register built for `declaration`: 90 when it is not a register (or the password is
/// wrong), 47 for another layout, 46 when its keys are missing or marked invalid.
[[nodiscard]] Status checkRegister(sqlite3* db, const FileDeclaration& declaration, bool checkKeys);

} // namespace kelvo::files::detail
