// EnsureFileOpen: opens the running thread's instance of a file on demand, mending what can be mended and
// ending the program on every failure it cannot mend.
//
// A locked file is retried once after the driver option "Recover=10"; a file whose keys must be rebuilt is
// rebuilt when the user agrees; everything else that keeps the file closed ends the program with its numbered
// warning (1, 3, 4, 5, or 30 followed by "Disk Error"), with exit code 1. The program never creates the grantee
// file: its callers pass create 0, so a missing file ends the program with warning 4 and nothing is created.
//
// Cooperative threads only: it opens the running thread's instance and waits for message boxes.
#pragma once

#include "kelvo/files/FileInstance.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kelvo::app {

/// The access mode when the caller gives none: read and write, others allowed to read and write (0x42).
inline constexpr std::uint8_t DEFAULT_OPEN_ACCESS_MODE = 0x42;

/// Returns only when `file` is open for the running thread (or the file layer reports it open already); ends
/// the program otherwise. `create` 1 creates a missing file (CreateAndOpen); any other value ends the program
/// on a missing file with warning 4; omitted, a missing file is handled like any other open error (warning 30).
/// `accessMode` is used for every open of the call; omitted, 0x42.
void EnsureFileOpen(files::FileInstance& file, std::optional<std::uint8_t> create = std::nullopt,
                    std::optional<std::uint8_t> accessMode = std::nullopt);

/// The create = 1 branch of EnsureFileOpen for a missing file: creates it, empty with its keys, and opens it;
/// ends the program with warning 4 when the creation fails and with warning 5 when the open after it fails.
/// `fileName` is the file's name as the warnings show it.
void CreateAndOpen(files::FileInstance& file, std::uint8_t accessMode, const std::string& fileName);

} // namespace kelvo::app
