// Keeping the process's memory out of core files. A register's records stand in the clear in memory once
// read, beside the owner password and the key derived from it; a core file written by a crash (into the
// register's own folder, by default) would hold them unencrypted.
//
// Each program that opens registers calls disableCoreDumps first thing in main, before any other thread
// exists. Linux only.
#pragma once

#include <system_error>

namespace kelvo::files {

/// Makes the running process write no core file, whatever happens to it, and not dumpable, so that other
/// processes of the same user cannot read its memory either; no limit it sets can be raised again. Empty
/// on success, else the system's error.
[[nodiscard]] std::error_code disableCoreDumps();

} // namespace kelvo::files
