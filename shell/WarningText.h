// The texts of a numbered warning, built without showing anything: ErrorText (the description of the saved
// or the current file error), the box text of a warning's row, and what follows the user's answer.
// ShowWarning is these three steps around MESSAGE and HALT.
//
// Pure functions; any thread.
#pragma once

#include "shell/SavedFileError.h"
#include "shell/WarningTable.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvo::app {

/// The longest ErrorText; a longer description is cut.
inline constexpr std::size_t ERROR_TEXT_SIZE = 150;

/// The description of the error a warning shows: the saved error when there is one, else the current one;
/// an error of the driver itself (90) is described by the driver's text and code, any other by the file
/// layer's text and number. "TEXT (NUMBER)", the texts without trailing blanks, cut at 150 characters.
[[nodiscard]] std::string buildErrorText(const SavedFileError& saved, const CurrentFileError& current);

/// The box text of `row`: its pieces joined in order, the inserted values without their trailing blanks.
[[nodiscard]] std::string buildWarningText(const WarningRow& row, std::string_view errorText, std::string_view text1,
                                           std::string_view text2);

/// What follows the answer to a warning's box.
struct WarningOutcome {
    /// The program stops with `stopText`.
    bool stop = false;
    std::string_view stopText;
    /// ShowWarning's result when the program goes on.
    std::int32_t result = 0;
    friend bool operator==(const WarningOutcome&, const WarningOutcome&) = default;
};

/// What follows `answer` (a button value) to the box of `row`.
[[nodiscard]] WarningOutcome finishWarning(const WarningRow& row, int answer);

} // namespace kelvo::app
