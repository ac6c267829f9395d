// The shared procedures that report file errors and ask the user: ShowWarning shows a numbered warning (its
// row in WarningTable.h) with the description of the saved or the current file error, and either returns
// the answer or stops the program; SaveErrorAndRollback saves the current error before rolling back, so that
// the next warning can still show it.
//
// Cooperative threads only (the box waits for its answer; other threads run meanwhile).
#pragma once

#include "shell/SavedFileError.h"

#include <cstdint>
#include <string_view>

namespace kelvo::app {

/// The exit code of a fatal stop. A failure must not read as success to whatever started the program.
inline constexpr int FATAL_STOP_EXIT_CODE = 1;

/// Shows warning `code` with the texts `text1` and `text2` inserted, and returns the button pressed (or 0 for
/// the warnings that give no result and for a code without a row, which shows nothing). A fatal warning
/// stops the program after its box and a box captioned "Halt". Every call empties the saved file error.
std::int32_t ShowWarning(std::int32_t code, std::string_view text1 = {}, std::string_view text2 = {});

/// Saves the file layer's current error and rolls back the running transaction (if any). Call it right after
/// a file operation inside a transaction failed, and ShowWarning next.
void SaveErrorAndRollback();

/// The running thread's current file error, as the file layer gives it.
[[nodiscard]] CurrentFileError currentFileError();

} // namespace kelvo::app
