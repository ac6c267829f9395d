// The numbered warnings: for each WarningCode the caption, the text pieces with the values inserted between
// them, the icon, the button set, the default button and what follows the answer. ShowWarning walks this
// table; nothing else knows a warning's wording.
//
// Pure data; any thread.
#pragma once

#include "kelvo/runtime/Messages.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace kelvo::app {

inline constexpr std::int32_t WARN_INVALID_FILE = 1;
inline constexpr std::int32_t WARN_INVALID_KEY = 2;
inline constexpr std::int32_t WARN_KEY_REBUILD_ERROR = 3;
inline constexpr std::int32_t WARN_FILE_CREATION_ERROR = 4;
inline constexpr std::int32_t WARN_CREATED_FILE_OPEN_ERROR = 5;
inline constexpr std::int32_t WARN_RECORD_INSERT_ERROR = 14;
inline constexpr std::int32_t WARN_UPDATE_OPERATION_ERROR = 15;
inline constexpr std::int32_t WARN_CHANGE_RETRY = 16;
inline constexpr std::int32_t WARN_DELETE_OPERATION_ERROR = 17;
inline constexpr std::int32_t WARN_DELETE_RETRY = 18;
inline constexpr std::int32_t WARN_DUPLICATE_KEY = 24;
inline constexpr std::int32_t WARN_FILE_ACCESS_ERROR = 30;
inline constexpr std::int32_t WARN_CONFIRM_DELETE = 32;
inline constexpr std::int32_t WARN_SAVE_CHANGES = 33;
inline constexpr std::int32_t WARN_TRANSACTION_FRAMING_ERROR = 34;
inline constexpr std::int32_t WARN_RECORD_RETRIEVAL_ERROR = 35;
inline constexpr std::int32_t WARN_VIEW_OPEN_ERROR = 36;
inline constexpr std::int32_t WARN_RECORD_NOT_UPDATED = 38;

/// What a piece of a warning's text is: fixed words, or a value inserted without its trailing blanks.
enum class PieceKind { Literal, ErrorText, Text1, Text1LowerCase, Text2 };

/// One piece of a warning's text.
struct TextPiece {
    PieceKind kind = PieceKind::Literal;
    std::string_view literal;
};

/// What follows the answer to a warning's box.
enum class WarningFinish {
    /// ShowWarning returns the button pressed.
    ReturnButton,
    /// ShowWarning returns no meaningful value (0).
    ReturnNothing,
    /// The program stops with the row's stop text, whatever the answer.
    Stop,
    /// The answer No stops the program with the row's stop text; any other answer returns 2.
    StopOnNo,
};

/// One numbered warning.
struct WarningRow {
    std::int32_t code = 0;
    std::string_view name;
    std::string_view caption;
    std::vector<TextPiece> pieces;
    rt::MessageIcon icon = rt::MessageIcon::Exclamation;
    int buttons = rt::BUTTON_OK;
    int defaultButton = rt::BUTTON_OK;
    WarningFinish finish = WarningFinish::ReturnButton;
    std::string_view stopText;
};

/// Every numbered warning, in code order.
[[nodiscard]] const std::vector<WarningRow>& warningTable();

/// The row of `code`, or nullptr when the code has none.
[[nodiscard]] const WarningRow* findWarning(std::int32_t code);

} // namespace kelvo::app
