// The About window's pieces and their joining.
#include "shell/AboutText.h"

#include "shell/FixedText.h"

#include <span>
#include <string>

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

} // namespace

const std::array<std::string_view, 4>& aboutPieces() {
    return pieces;
}

void buildAboutText(char* aboutText, std::size_t size) {
    // Each step appends to the text so far without its trailing blanks (its line breaks stay); the joined
    // text is a new string, so it never overlaps the fixed text it is stored into.
    const std::span<char> text(aboutText, size);
    const auto sofar = [&text] { return std::string(trimmed({text.data(), text.size()})); };
    padInto(text, pieces[0]);
    padInto(text, sofar() + std::string(pieces[1]) + std::string(CRLF2));
    padInto(text, sofar() + std::string(pieces[2]) + std::string(CRLF2));
    padInto(text, sofar() + std::string(pieces[3]));
}

} // namespace kelvo::app
