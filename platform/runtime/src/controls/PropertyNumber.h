// Whole numbers written in property texts: the text a procedure passes to SETPROPERTY for a number (a row,
// a thumb position, an alert key code). Blanks around the number are allowed; "0x" starts a hexadecimal one,
// as key codes are often written; anything else left over makes the text no number.
//
// Pure function; safe on any thread.
#pragma once

#include <optional>
#include <string_view>

namespace kelvo::rt {

/// The number `text` holds; nothing when it holds none, or one too large for an int.
[[nodiscard]] std::optional<int> propertyNumber(std::string_view text);

} // namespace kelvo::rt
