// The hidden work files of a create.
//
// A new register is built as ".NAME.building-PID" beside its name NAME (PID: the building process) and
// linked into place only when complete. A create killed before its end leaves that work file behind, and
// its journal ("-journal" after the work file's name) when it had one, up to tens of MB each: the next
// create in the folder removes those whose process is gone, and the check lists them. A work file of a
// process still running is some create's work in progress and stays. Safe on any thread.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kelvo::files::detail {

/// The work file this process builds the register at `path` in.
[[nodiscard]] std::string workFile(const std::string& path);

/// The work files (and their journals) beside the register at `path` that creates left whose process is
/// gone, by name order.
[[nodiscard]] std::vector<std::filesystem::path> abandonedWorkFiles(const std::string& path);

} // namespace kelvo::files::detail
