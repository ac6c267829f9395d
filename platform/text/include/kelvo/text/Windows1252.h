// Conversion between the registers' single-byte Windows-1252 text and Unicode.
//
// Record fields, memos and window variables hold Windows-1252 bytes, as the data file stores them; widgets,
// CSV files and terminals speak Unicode. Both platform libraries convert through this one table so that a
// character is either held exactly or refused, never silently replaced.
// Pure functions; safe on any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvo::text {

/// The Unicode code point of a Windows-1252 byte. The five bytes the code page leaves undefined
/// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same value, as is customary.
char32_t fromWindows1252(unsigned char byte);

/// The Windows-1252 byte for a code point, or nothing when the code page cannot hold it.
std::optional<unsigned char> toWindows1252(char32_t codePoint);

/// Windows-1252 bytes to UTF-8.
std::string windows1252ToUtf8(std::string_view bytes);

/// UTF-8 to Windows-1252 bytes; nothing when the text is not valid UTF-8 or holds a character the code
/// page cannot hold. `badIndex`, when given, receives the character index (from 0) of the first offender.
std::optional<std::string> utf8ToWindows1252(std::string_view utf8, std::size_t* badIndex = nullptr);

} // namespace kelvo::text
