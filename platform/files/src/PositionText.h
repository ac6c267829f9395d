// The inside of a record position: which key, which value in it and which record number.
//
// Positions are blank-padded texts of RecordPositionSize characters; the key value is written in hex so
// that any byte of a Windows-1252 field survives, and the number in decimal. Pure functions.
#pragma once

#include "kelvo/files/RecordPosition.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo::files::detail {

/// The longest key value a position can carry.
inline constexpr std::size_t MaxPositionKeyValue = 200;

/// What a position names.
struct PositionContents {
    std::size_t key = 0;     ///< The key's index in the declaration.
    std::string value;       ///< The record's value in that key, normalised.
    std::int64_t number = 0; ///< The record number; 0 when the position names no stored record.
};

/// The position text of `contents`.
[[nodiscard]] RecordPosition encodePosition(const PositionContents& contents);

/// The contents of a position text; nothing when the text is not one this layer gave.
[[nodiscard]] std::optional<PositionContents> decodePosition(std::string_view text);

} // namespace kelvo::files::detail
