// The text of the About window: four stored pieces joined into AboutText as four paragraphs, each pair
// separated by one empty line, in a text of 1,000 characters padded with blanks.
//
// Pure data and a pure function; any thread.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kelvo::app {

/// The size of AboutText, the variable bound to the About window's text control.
inline constexpr std::size_t ABOUT_TEXT_SIZE = 1000;

/// The four pieces, in the order they are joined. The first carries its own two line breaks.
[[nodiscard]] const std::array<std::string_view, 4>& aboutPieces();

/// Stores the joined pieces into `aboutText` (ABOUT_TEXT_SIZE bytes), each stage assigned as the platform
/// assigns a fixed text: cut to its size, the rest filled with blanks.
void buildAboutText(char* aboutText, std::size_t size);

} // namespace kelvo::app
