// The data dictionary of the grantee file GRANTEE: its record GranteeRecord (six blank-padded text fields),
// its two keys GID:KEYGRANTEEID and GID:KEYGRANTEE, and its comments memo GID:COMMENTS.
//
// The file is declared per thread: each cooperative thread has its own instance of the open file, record
// buffer, key states and memo buffer, closed and blank at the thread's first use and closed when the thread
// ends. The accessors below always give the running thread's instance; the buffers' addresses stay fixed for
// the thread's life, so a window may bind its controls to them. Where a name would carry a colon (GID:ADDR1)
// the C++ name carries an underscore (GID_ADDR1).
//
// Cooperative threads only (the declaration itself may be read anywhere).
#pragma once

#include "shell/GranteeDeclaration.h"

#include "kelvo/files/FileInstance.h"
#include "kelvo/files/Key.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace kelvo::app {

/// The running thread's instance of the grantee file.
[[nodiscard]] files::FileInstance& GRANTEE();

/// The running thread's record buffer (GRANTEE_RECORD_SIZE bytes).
[[nodiscard]] std::span<char> GranteeRecord();
/// A field of the running thread's record buffer.
[[nodiscard]] std::span<char> granteeField(GranteeField field);
[[nodiscard]] std::span<char> GID_GRANTEE_ID();
[[nodiscard]] std::span<char> GID_GRANTEE();
[[nodiscard]] std::span<char> GID_ADDR1();
[[nodiscard]] std::span<char> GID_ADDR2();
[[nodiscard]] std::span<char> GID_CITY_STATE();
[[nodiscard]] std::span<char> GID_ZIP();
/// The running thread's comments memo buffer (GID_COMMENTS_SIZE bytes).
[[nodiscard]] std::span<char> GID_COMMENTS();

/// The running thread's keys of the grantee file.
[[nodiscard]] files::Key& GID_KEYGRANTEEID();
[[nodiscard]] files::Key& GID_KEYGRANTEE();

} // namespace kelvo::app
