// The application's fixed texts: strings of a set size, blank-padded, as the record buffer, the page rows and
// the window variables hold them. One pad/trim pair so that every copy into a fixed text cuts and pads the
// same way, and trimming is the file layer's own (a key value and a shown value then agree on what counts as
// trailing blanks: spaces only, line breaks stay).
//
// Pure functions; any thread.
#pragma once

#include "kelvo/files/FileDeclaration.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace kelvo::app {

/// `text` without its trailing blanks.
[[nodiscard]] inline std::string_view trimmed(std::string_view text) {
    return files::trimTrailingBlanks(text);
}

/// Stores `text` into the fixed text `to`: cut to its size, the rest blanks. `text` must not overlap `to`.
inline void padInto(std::span<char> to, std::string_view text) {
    const std::size_t n = std::min(text.size(), to.size());
    std::copy_n(text.data(), n, to.data());
    std::fill(to.begin() + static_cast<std::ptrdiff_t>(n), to.end(), ' ');
}

/// `text` as a fixed text of `size` characters: cut or blank-padded.
[[nodiscard]] inline std::string padded(std::string_view text, std::size_t size) {
    std::string fixed(size, ' ');
    padInto(fixed, text);
    return fixed;
}

} // namespace kelvo::app
