// Reading whole numbers from property texts (see PropertyNumber.h).
#include "controls/PropertyNumber.h"

#include "kelvo/text/Ascii.h"

#include <charconv>
#include <limits>

namespace kelvo::rt {

// Strips blanks, then the sign, then the base prefix, and has from_chars read the rest, which must
// be digits to the end. " -0x10 " gives -16, while "12a", "- 5" and a lone "-" give nothing.
std::optional<int> propertyNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    text = kelvo::text::trimTrailingBlanks(text);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    int base = 10;
    // A bare "0x" stays decimal and fails at the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    // from_chars would read a second '-' ("--1") as the sign.
    if (text.empty() || text.front() == '-' || text.front() == '+')
        return std::nullopt;
    // The wider type lets -2147483648 through, whose digits alone exceed an int.
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace kelvo::rt
