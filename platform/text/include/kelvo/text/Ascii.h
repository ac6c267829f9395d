// The program's one letter case and one trailing-blank trim for the registers' single-byte texts.
//
// The keys ignore case for the letters A to Z only, and accented letters sort by their code. The C library's
// toupper and tolower follow the process locale, which Qt sets from the environment, so a key could then
// compare one way in one user's session and another way in the next: letter case is taken from here
// instead. Fixed texts are padded with blanks (spaces; line breaks stay), and trimming takes off that
// padding and nothing else.
// Pure functions; safe on any thread.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace kelvo::text {

/// `c` upper-cased when it is one of a to z; any other byte as it is.
[[nodiscard]] constexpr char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

/// `text` with a to z upper-cased.
[[nodiscard]] inline std::string upperAscii(std::string_view text) {
    std::string upper(text);
    std::ranges::transform(upper, upper.begin(), [](char c) { return upperAscii(c); });
    return upper;
}

/// `text` with A to Z lower-cased.
[[nodiscard]] inline std::string lowerAscii(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(),
                           [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

/// Whether `a` and `b` are one text when a to z are taken for A to Z.
[[nodiscard]] constexpr bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return upperAscii(x) == upperAscii(y); });
}

/// `text` without its trailing blanks.
[[nodiscard]] constexpr std::string_view trimTrailingBlanks(std::string_view text) {
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

} // namespace kelvo::text
