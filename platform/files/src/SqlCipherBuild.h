// Building a new SQLCipher register with its records: the inside of the driver's create.
//
// The rows go in first, in one transaction, and the key indexes are made after them, each in one sorted
// pass, with a page cache large enough for the build; that is several times faster than keeping both
// indexes up to date row by row. Use on one OS thread.
#pragma once

#include "Sqlite.h"

#include "kelvo/files/FileDeclaration.h"
#include "kelvo/files/RecordFileDriver.h"

#include <cstdint>
#include <string>

namespace kelvo::files::detail {

/// The page cache of a build, in KiB: the index sorts work in memory up to about this much.
inline constexpr int BuildCacheKiB = 256 * 1024;

/// Builds the register of `declaration` at `path` (a work file: it must not exist, and on failure the
/// caller removes what is left) holding the records of `source` numbered from 1 in its order. 40 for a
/// duplicate of a unique key, with `failedRecord` the number of the first record that repeats a value.
[[nodiscard]] Status buildRegister(const FileDeclaration& declaration, const std::string& path,
                                   const RecordSource& source, std::int64_t& failedRecord);

} // namespace kelvo::files::detail
