// Between the windows' fixed-width Windows-1252 variables and the widgets' Unicode text. A variable shows
// without its trailing blanks; text taken back is padded with blanks to the variable's size. Line breaks are
// CR LF in a variable and "\n" in a widget. A character Windows-1252 cannot hold is refused, never replaced.
// Pure; GUI thread or any.
#pragma once

#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::rt {

/// Windows-1252 bytes to Unicode.
[[nodiscard]] QString fromWindows1252(std::string_view bytes);
/// Unicode to Windows-1252 bytes; nothing when a character cannot be held.
[[nodiscard]] std::optional<std::string> toWindows1252(const QString& text);

/// The variable's first `maxChars` bytes as Unicode, trailing blanks dropped; CR LF become "\n" when
/// `lines`.
[[nodiscard]] QString showVariable(const char* variable, std::size_t size, std::size_t maxChars, bool lines);

/// The bytes `text` takes in a variable (CR LF for each "\n" when `lines`); nothing when a character
/// cannot be held.
[[nodiscard]] std::optional<std::string> variableBytes(const QString& text, bool lines);

/// Whether a variable of `capacity` bytes can hold `text` (each "\n" counting two bytes when `lines`).
[[nodiscard]] bool fitsVariable(const QString& text, bool lines, std::size_t capacity);

/// Writes `bytes` into the variable, cut at its size and padded with blanks.
void storeVariable(char* variable, std::size_t size, std::string_view bytes);

} // namespace kelvo::rt
