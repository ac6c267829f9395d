// The saved file error and the file layer's current error as the shared procedures read them.
//
// A rollback overwrites the file layer's error state, so the transaction-framed update and delete save the
// error first (SaveErrorAndRollback); the next warning shows the saved error instead of the current one and
// empties it. The saved error is one program-wide copy; cooperative threads need no lock for it because a
// thread saves and shows it with nothing in between that waits for events.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvo::app {

/// The longest text a saved error keeps (the stored form is a zero-terminated text of 255 bytes).
inline constexpr std::size_t SAVED_ERROR_TEXT_SIZE = 254;

/// The file layer's error number for an error of the file driver itself.
inline constexpr std::int32_t FILE_DRIVER_ERROR = 90;

/// The file layer's current error: ERRCODE, ERROR, FILEERRORCODE (the driver's code, as text) and FILEERROR.
struct CurrentFileError {
    std::int32_t code = 0;
    std::string text;
    std::string driverCode;
    std::string driverText;
};

/// A saved file error; SavedErrorCode 0 means that none is saved.
struct SavedFileError {
    std::int32_t SavedErrorCode = 0;
    std::string SavedErrorText;
    std::int32_t SavedDriverErrorCode = 0;
    std::string SavedDriverErrorText;

    [[nodiscard]] bool empty() const { return SavedErrorCode == 0; }
    friend bool operator==(const SavedFileError&, const SavedFileError&) = default;
};

/// The program-wide saved file error (empty at start).
[[nodiscard]] SavedFileError& savedFileError();

/// What SaveErrorAndRollback saves of `current`: the code with its sign, the texts cut to 254 characters, and
/// the number that the driver's code text holds (0 when it holds none).
[[nodiscard]] SavedFileError saveFileError(const CurrentFileError& current);

/// The number a text holds, read as the platform reads a number from a text: leading blanks, an optional
/// sign, then digits up to the first other character; 0 when there are none. Out-of-range values saturate.
[[nodiscard]] std::int32_t numberInText(std::string_view text);

} // namespace kelvo::app
