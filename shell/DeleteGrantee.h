// DeleteGrantee: removes the grantee record in the record buffer, inside a transaction on GRANTEE, and tells
// the caller how it went.
//
// The record is found again by its position in GID:KEYGRANTEEID once the file is locked, so a record that
// another station removed meanwhile fails the delete (warning 17) and no other record is touched. Every
// failure is rolled back and shown with the warning of its step; no transaction is left running.
//
// Cooperative threads only: it works on the running thread's instance and waits for message boxes.
#pragma once

#include "shell/UpdateGrantee.h"

#include <cstdint>

namespace kelvo::app {

/// Removes the running thread's current grantee record, which the caller re-read under WATCHfile into the
/// record buffer. Returns WRITE_DONE, or WRITE_FAILED after warning 34 (the lock could not be had) or 17 (the
/// record could not be found again or removed, or the removal not committed); the file is then unchanged.
[[nodiscard]] std::int32_t DeleteGrantee();

} // namespace kelvo::app
