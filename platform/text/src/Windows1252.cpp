// The Windows-1252 table: bytes 0x80..0x9F differ from Latin-1; every other byte is its own code point.
#include "kelvo/text/Windows1252.h"

#include <array>

namespace kelvo::text {
namespace {

// Converts text between Windows-1252 bytes and UTF-8, one code point at a time. Outward, a byte is
// mapped to its code point and then encoded; inward, a sequence is decoded and its code point
// searched for in the same table, so both directions agree. The inward path stops at the first
// sequence that is malformed or does not fit and returns nothing, not a partial text.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The branch taken fixes the sequence length, and each continuation byte carries six bits: 0x20AC
// takes the third branch and becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at `i`, advancing it; nothing on a malformed, overlong or surrogate sequence.
std::optional<char32_t> decodeUtf8(std::string_view s, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    // The smallest code point that needs this length. C0 80 decodes to 0, below its least of 0x80,
    // and is refused as overlong.
    char32_t least = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, least = 0x10000;
    } else {
        return std::nullopt;
    }
    // i + extra is the index of the last byte needed, so a sequence cut off by the end of the text
    // is refused before the loop reads past it.
    if (i + extra >= s.size()) {
        return std::nullopt;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) {
            return std::nullopt;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return std::nullopt;
    }
    // Advances only on success; after a failure i still points at the lead byte, so a caller must
    // stop or skip it itself.
    i += extra + 1;
    return cp;
}

} // namespace

char32_t fromWindows1252(unsigned char byte) {
    return (byte >= 0x80 && byte <= 0x9F) ? kHighControls[byte - 0x80] : byte;
}

std::optional<unsigned char> toWindows1252(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return static_cast<unsigned char>(codePoint);
    }
    // Code points 0x80 to 0x9F come here too: 0x81 is found at index 1, but 0x80 is not in the
    // table and is refused.
    for (std::size_t k = 0; k < kHighControls.size(); ++k) {
        if (kHighControls[k] == codePoint) {
            return static_cast<unsigned char>(0x80 + k);
        }
    }
    return std::nullopt;
}

std::string windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        appendUtf8(out, fromWindows1252(static_cast<unsigned char>(c)));
    }
    return out;
}

std::optional<std::string> utf8ToWindows1252(std::string_view utf8, std::size_t* badIndex) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t index = 0;
    // index counts characters while decodeUtf8 moves i by bytes: for "a", U+00E9, U+0416 the
    // offender has index 2 although it starts at byte 3.
    for (std::size_t i = 0; i < utf8.size(); ++index) {
        const auto cp = decodeUtf8(utf8, i);
        const auto byte = cp ? toWindows1252(*cp) : std::nullopt;
        if (!byte) {
            if (badIndex) {
                *badIndex = index;
            }
            return std::nullopt;
        }
        out += static_cast<char>(*byte);
    }
    return out;
}

} // namespace kelvo::text
