// The About window's pieces and their joining.
#include "shell/AboutText.h"

#include <algorithm>
#include <cstring>

namespace kelvo::app {
namespace {

constexpr std::string_view CRLF2 = "\r\n\r\n";

const std::array<std::string_view, 4> pieces = {
    "Kelvo was written by Quarmo for Dravonk. Anyone may copy it and give it away free of charge, provided that it "
    "is passed on complete and unchanged.\r\n\r\n",
    "The data in this program was acquired from the Mirtel web site, therefore Dravonk will not be responsible for "
    "any inaccuracy it may contain. There is no warranty for this program.",
    "To learn more about Dravonk and its work, visit www.dravonk.example on the web. Send any comments or suggestions "
    "to kelvo@dravonk.example.",
    "Kelvo Version - 2.0",
};

/// Assigns `value` to the fixed text: cut to its size, the rest blanks.
void store(char* text, std::size_t size, std::string_view value) {
    const std::size_t length = std::min(value.size(), size);
    std::memmove(text, value.data(), length);
    std::memset(text + length, ' ', size - length);
}

/// The fixed text without its trailing blanks (line breaks stay).
[[nodiscard]] std::string clip(const char* text, std::size_t size) {
    std::size_t length = size;
    while (length > 0 && text[length - 1] == ' ') {
        --length;
    }
    return std::string(text, length);
}

} // namespace

const std::array<std::string_view, 4>& aboutPieces() {
    return pieces;
}

void buildAboutText(char* aboutText, std::size_t size) {
    store(aboutText, size, pieces[0]);
    store(aboutText, size, clip(aboutText, size) + std::string(pieces[1]) + std::string(CRLF2));
    store(aboutText, size, clip(aboutText, size) + std::string(pieces[2]) + std::string(CRLF2));
    store(aboutText, size, clip(aboutText, size) + std::string(pieces[3]));
}

} // namespace kelvo::app
