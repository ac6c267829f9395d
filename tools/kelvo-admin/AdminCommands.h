// The commands of kelvo-admin, each working on GRANTEE.RFD in the current directory.
//
// Each returns the process exit code (0 done, 1 failed) and writes its messages on standard error.
#pragma once

#include <cstddef>
#include <string>

namespace kelvo::admin {

/// create: an empty register.
[[nodiscard]] int createEmpty();
/// create --csv FILE: a register holding the records of a CSV file; nothing is written when any line is bad.
[[nodiscard]] int createFromCsv(const std::string& csvFile);
/// create --demo N: a register of N made-up grantees.
[[nodiscard]] int createDemo(std::size_t count);
/// dump: every record as CSV on standard output, in record-number order, memo included.
[[nodiscard]] int dump();
/// check: integrity and keys.
[[nodiscard]] int check();

} // namespace kelvo::admin
