// UpdateGrantee: writes the changed grantee record over the one it replaces, inside a transaction on GRANTEE,
// and tells the caller how it went.
//
// The update form is the only caller. A write that another station beat (the record changed since it was
// re-read under the change watch) is reported with warning 38, and the stored version is read back into the
// record buffer, watched again, for the form to show; any other failure is rolled back and shown with the
// warning of its step. No transaction is left running on any way out.
//
// Cooperative threads only: it works on the running thread's instance and waits for message boxes.
#pragma once

#include "kelvo/files/RecordPosition.h"

#include <cstdint>

namespace kelvo::app {

/// Results of UpdateGrantee and DeleteGrantee.
inline constexpr std::int32_t WRITE_DONE = 0;
/// The write failed: the file is unchanged and the user has been warned.
inline constexpr std::int32_t WRITE_FAILED = 1;
/// Another station changed the record first (UpdateGrantee only): the buffer holds the stored version.
inline constexpr std::int32_t WRITE_CHANGED_ELSEWHERE = 2;

/// The position in GID:KEYGRANTEEID of the record that the last UpdateGrantee call set out to write; one
/// program-wide copy, written and read within one call.
[[nodiscard]] files::RecordPosition& SavedGranteePosition();

/// Writes the record buffer and memo over the running thread's current grantee record, which the caller
/// re-read under WATCHfile. Returns WRITE_DONE, WRITE_FAILED (after warning 34, or 15 for a write or
/// commit that failed; the buffer keeps the user's values) or WRITE_CHANGED_ELSEWHERE (after warning 38; the buffer and
/// memo hold the other station's version and the next write of it is watched again).
[[nodiscard]] std::int32_t UpdateGrantee();

} // namespace kelvo::app
