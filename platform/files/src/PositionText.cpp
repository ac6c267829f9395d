// Writing and reading the contents of record positions.
#include "PositionText.h"

#include "kelvo/files/FileDeclaration.h"

#include <cassert>
#include <charconv>

namespace kelvo::files::detail {

namespace {
constexpr std::string_view Tag = "RFP1";
constexpr char HexDigits[] = "0123456789ABCDEF";

// Accepts upper case only, matching HexDigits; -1 marks any other character, including 'a' to 'f'.
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

/// Reads one blank-ended field "X=..." from `text`, advancing it.
std::optional<std::string_view> takeField(std::string_view& text, char name) {
    if (text.size() < 2 || text[0] != name || text[1] != '=') {
        return std::nullopt;
    }
    // The first two characters were just checked to be the name and '=', so a blank is found at 2
    // or later and `end - 2` cannot wrap. The last field has no blank after it and uses up the
    // text.
    auto end = text.find(' ');
    auto value = text.substr(2, end == std::string_view::npos ? std::string_view::npos : end - 2);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    return value;
}

// The whole text has to be one number. std::from_chars takes no leading blank or plus sign and
// reports overflow as an error, so all of these give nothing.
template <class Number> std::optional<Number> parseNumber(std::string_view digits) {
    Number number{};
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc{} || end != digits.data() + digits.size() || digits.empty()) {
        return std::nullopt;
    }
    return number;
}
} // namespace

// Key 2, record 15 and value "AB" become "RFP1 K=2 R=15 V=4142", followed by blanks.
RecordPosition encodePosition(const PositionContents& contents) {
    assert(contents.value.size() <= MaxPositionKeyValue);
    std::string text(Tag);
    text += " K=" + std::to_string(contents.key) + " R=" + std::to_string(contents.number) + " V=";
    for (unsigned char byte : contents.value) {
        text += HexDigits[byte >> 4];
        text += HexDigits[byte & 0x0F];
    }
    // Pads to the fixed size, but would cut a longer text without notice; the limit asserted above
    // on the value guards against that.
    text.resize(RecordPositionSize, ' ');
    return text;
}

std::optional<PositionContents> decodePosition(std::string_view text) {
    // Only the padding goes: an empty key value still leaves its "V=" in place, which takeField
    // accepts.
    text = trimTrailingBlanks(text);
    if (text.substr(0, Tag.size()) != Tag || text.size() <= Tag.size() || text[Tag.size()] != ' ') {
        return std::nullopt;
    }
    text.remove_prefix(Tag.size() + 1);
    auto key = takeField(text, 'K');
    // Each field is read only if the one before it was found, so the order K, R, V is fixed.
    auto number = key ? takeField(text, 'R') : std::nullopt;
    auto hex = number ? takeField(text, 'V') : std::nullopt;
    // Nothing may follow the value, and an even digit count keeps the `i + 1` below inside the
    // text.
    if (!hex || !text.empty() || hex->size() % 2 != 0) {
        return std::nullopt;
    }
    PositionContents contents;
    auto keyNumber = parseNumber<std::size_t>(*key);
    auto recordNumber = parseNumber<std::int64_t>(*number);
    // A signed number parses with a minus sign, so negative record numbers are refused here. Zero
    // passes, as it stands for no stored record.
    if (!keyNumber || !recordNumber || *recordNumber < 0) {
        return std::nullopt;
    }
    contents.key = *keyNumber;
    contents.number = *recordNumber;
    for (std::size_t i = 0; i < hex->size(); i += 2) {
        int high = hexValue((*hex)[i]);
        int low = hexValue((*hex)[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // The digits "41" give 4 * 16 + 1 = 65, the byte 'A'.
        contents.value += char(high * 16 + low);
    }
    return contents;
}

} // namespace kelvo::files::detail
