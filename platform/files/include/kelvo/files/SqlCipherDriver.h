// The record file driver on SQLCipher: one encrypted SQLite database per file, "<name>.RFD".
//
// The records live in one table (record number = rowid, never reused; the fields as their bytes with
// trailing blanks removed; the memo; a change counter), each key in a stored column of normalised values
// with its own index (unique for unique keys, partial where blanks are not entered), and the declaration
// the file was built for in a small meta table. The owner password (OwnerPassword.h) keys the file; the
// cipher settings are pinned at every open. Rollback journal with full syncs. Use on one OS thread.
#pragma once

#include "kelvo/files/RecordFileDriver.h"

namespace kelvo::files {

/// The SQLCipher driver (one per process; it keeps no state of its own).
[[nodiscard]] RecordFileDriver& sqlCipherDriver();

} // namespace kelvo::files
