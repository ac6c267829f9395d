// The callers' side of opening the grantee file on demand: how a window procedure counts itself in the
// running thread's GranteeUseCount when it starts using the file, and out again when it leaves.
//
// The first procedure of a thread to hold the file opens the thread's instance (EnsureFileOpen); the one that
// brings the count back to 0 closes it. A browse opens its thread's instance; the update form, called on the
// browse's thread, finds the count above 0 and only counts itself, so leaving it keeps the browse's instance
// open. The browses and the form call these two functions rather than repeat the rule.
//
// Cooperative threads only: the count and the instance are the running thread's.
#pragma once

#include <cstdint>

namespace kelvo::app {

/// The open routine's step: when GranteeUseCount is 0, opens the running thread's instance of GRANTEE through
/// EnsureFileOpen (which ends the program when the file cannot be opened); then counts the caller in and sets
/// its `FileHeld` flag to 1 (whether or not this call opened the file). `FileHeld` must be 0: a procedure
/// counts itself once.
void holdGranteeFile(std::int32_t& FileHeld);

/// The exit routine's step: when `FileHeld` is 1, counts the caller out, clears the flag and, when
/// GranteeUseCount has reached 0, closes the running thread's instance of GRANTEE. Nothing when `FileHeld` is
/// 0, so that a procedure that never held the file, or already let it go, touches nobody else's hold.
void releaseGranteeFile(std::int32_t& FileHeld);

} // namespace kelvo::app
