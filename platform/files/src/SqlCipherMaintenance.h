// Keeping an SQLCipher register sound: the key rebuild of BUILDfile and the check of kelvo-admin.
//
// Both work inside a transaction that the caller runs. Use on one OS thread.
#pragma once

#include "Sqlite.h"

#include "kelvo/files/FileDeclaration.h"

#include <string>
#include <vector>

namespace kelvo::files::detail {

/// Recomputes every record's key values, recreates the key indexes and marks the keys valid; 40 when the
/// records hold duplicates of a unique key.
[[nodiscard]] Status rebuildKeys(sqlite3* db, const FileDeclaration& declaration);

/// SQLite's integrity check, then every record's stored key values against its fields; a line in
/// `problems` per fault.
[[nodiscard]] Status checkContents(sqlite3* db, const FileDeclaration& declaration, std::vector<std::string>& problems);

} // namespace kelvo::files::detail
