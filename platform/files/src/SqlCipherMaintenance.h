// Keeping an SQLCipher register sound: rolling back a write that a crash cut off before a read-only
// connection reads, the key rebuild of BUILDfile, the check and the whole-file read of kelvo-admin.
//
// All but the read-only open work inside a transaction that the caller runs. Use on one OS thread.
#pragma once

#include "Sqlite.h"

#include "kelvo/files/FileDeclaration.h"
#include "kelvo/files/RecordFileDriver.h"

#include <chrono>

#include <string>
#include <vector>

namespace kelvo::files::detail {

/// Opens `path` read-only, as openKeyed does. A read-only connection cannot roll back the journal of a write
/// that a crash (or a kill) cut off, and fails every read while it is there: a read-write open then rolls
/// it back first, as the program's own open does. Without write access to the file and its folder, an
/// error that says the register must be opened once with write access, and nothing changed.
[[nodiscard]] Status openForReading(const std::string& path, std::chrono::milliseconds lockWait, DatabaseHandle& db);

/// Recomputes every record's key values, recreates the key indexes and marks the keys valid; 40 when the
/// records hold duplicates of a unique key.
[[nodiscard]] Status rebuildKeys(sqlite3* db, const FileDeclaration& declaration);

/// SQLite's integrity check, then every record's stored key values against its fields; a line in
/// `problems` per fault.
[[nodiscard]] Status checkContents(sqlite3* db, const FileDeclaration& declaration, std::vector<std::string>& problems);

/// Every record in record-number order to `sink`, in one pass over the table; a damaged file's records
/// out of that order go to the sink too, and the first disorder is the status after the pass.
[[nodiscard]] Status readEveryRecord(sqlite3* db, const FileDeclaration& declaration, const RecordSink& sink);

} // namespace kelvo::files::detail
