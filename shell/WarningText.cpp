// Building ErrorText and a warning's box text, and deciding what follows the answer.
#include "shell/WarningText.h"

#include "shell/FixedText.h"

#include "kelvo/text/Ascii.h"

#include <algorithm>

namespace kelvo::app {
namespace {

// Both parts are trimmed because the driver's current code arrives as text and may carry blanks
// like the message does: "Busy  " with "12 " gives "Busy (12)". An empty text still yields the
// blank and the brackets, as in " (0)".
[[nodiscard]] std::string described(std::string_view text, std::string_view number) {
    std::string description(trimmed(text));
    description += " (";
    description += trimmed(number);
    description += ")";
    return description;
}

} // namespace

std::string buildErrorText(const SavedFileError& saved, const CurrentFileError& current) {
    std::string description;
    if (!saved.empty()) {
        // The saved driver code has already been through numberInText, while the current one below
        // is shown as the driver wrote it. A code of "08S01" therefore reads "(8)" once saved and
        // "(08S01)" when current.
        description = saved.SavedErrorCode == FILE_DRIVER_ERROR
                          ? described(saved.SavedDriverErrorText, std::to_string(saved.SavedDriverErrorCode))
                          : described(saved.SavedErrorText, std::to_string(saved.SavedErrorCode));
    } else {
        description = current.code == FILE_DRIVER_ERROR ? described(current.driverText, current.driverCode)
                                                        : described(current.text, std::to_string(current.code));
    }
    // The cut is made on the finished description, so a long text loses its number first: 149
    // characters plus " (5)" end after the blank. The std::min keeps a shorter description from
    // being padded with zero bytes.
    description.resize(std::min(description.size(), ERROR_TEXT_SIZE));
    return description;
}

std::string buildWarningText(const WarningRow& row, std::string_view errorText, std::string_view text1,
                             std::string_view text2) {
    std::string text;
    for (const TextPiece& piece : row.pieces) {
        switch (piece.kind) {
        case PieceKind::Literal:
            text += piece.literal;
            break;
        case PieceKind::ErrorText:
            // Trimmed again because the cut to ERROR_TEXT_SIZE can leave a blank at the end.
            text += trimmed(errorText);
            break;
        case PieceKind::Text1:
            text += trimmed(text1);
            break;
        case PieceKind::Text1LowerCase:
            text += kelvo::text::lowerAscii(trimmed(text1));
            break;
        case PieceKind::Text2:
            text += trimmed(text2);
            break;
        }
    }
    return text;
}

WarningOutcome finishWarning(const WarningRow& row, int answer) {
    switch (row.finish) {
    case WarningFinish::ReturnButton:
        return {false, {}, answer};
    case WarningFinish::ReturnNothing:
        return {false, {}, 0};
    case WarningFinish::Stop:
        return {true, row.stopText, 0};
    case WarningFinish::StopOnNo:
        if (answer == rt::BUTTON_NO) {
            return {true, row.stopText, 0};
        }
        return {false, {}, rt::BUTTON_YES};
    }
    // Reached only by a value outside WarningFinish; the program then goes on with result 0.
    return {};
}

} // namespace kelvo::app
