// Record positions: the opaque texts by which the file layer finds a record again.
//
// A position is exactly 512 characters, blank-padded. It names the key it was taken in, the record's
// value in that key and its record number, so that a re-read by position fetches that very record (also
// after its key value changed), a reset leads a view back to it, and equal positions mean the same record.
// Callers store positions and compare them as text; only the file layer reads their contents.
#pragma once

#include <cstddef>
#include <string>

namespace kelvo::files {

/// The length of every record position.
inline constexpr std::size_t RecordPositionSize = 512;

/// A record position: RecordPositionSize characters.
using RecordPosition = std::string;

} // namespace kelvo::files
