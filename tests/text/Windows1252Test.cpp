// The Windows-1252 table: what the code page holds round-trips exactly, and nothing else is let through.
#include "kelvo/text/Windows1252.h"

#include <gtest/gtest.h>

using namespace kelvo::text;

TEST(Windows1252, EveryByteRoundTripsThroughUtf8) {
    std::string all;
    for (int b = 1; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    const auto back = utf8ToWindows1252(windows1252ToUtf8(all));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, all);
}

TEST(Windows1252, EveryByteFrom0x80To0x9FIsTheCodePagesCharacter) {
    // The standard Windows-1252 code page, byte by byte; the five bytes it leaves undefined keep the C1
    // control of the same value.
    const std::pair<unsigned char, char32_t> standard[] = {
        {0x80, U'\u20AC'}, // euro sign
        {0x81, 0x0081},    // undefined
        {0x82, U'\u201A'}, // single low-9 quotation mark
        {0x83, U'\u0192'}, // latin small letter f with hook
        {0x84, U'\u201E'}, // double low-9 quotation mark
        {0x85, U'\u2026'}, // horizontal ellipsis
        {0x86, U'\u2020'}, // dagger
        {0x87, U'\u2021'}, // double dagger
        {0x88, U'\u02C6'}, // modifier letter circumflex accent
        {0x89, U'\u2030'}, // per mille sign
        {0x8A, U'\u0160'}, // latin capital letter s with caron
        {0x8B, U'\u2039'}, // single left-pointing angle quotation mark
        {0x8C, U'\u0152'}, // latin capital ligature oe
        {0x8D, 0x008D},    // undefined
        {0x8E, U'\u017D'}, // latin capital letter z with caron
        {0x8F, 0x008F},    // undefined
        {0x90, 0x0090},    // undefined
        {0x91, U'\u2018'}, // left single quotation mark
        {0x92, U'\u2019'}, // right single quotation mark
        {0x93, U'\u201C'}, // left double quotation mark
        {0x94, U'\u201D'}, // right double quotation mark
        {0x95, U'\u2022'}, // bullet
        {0x96, U'\u2013'}, // en dash
        {0x97, U'\u2014'}, // em dash
        {0x98, U'\u02DC'}, // small tilde
        {0x99, U'\u2122'}, // trade mark sign
        {0x9A, U'\u0161'}, // latin small letter s with caron
        {0x9B, U'\u203A'}, // single right-pointing angle quotation mark
        {0x9C, U'\u0153'}, // latin small ligature oe
        {0x9D, 0x009D},    // undefined
        {0x9E, U'\u017E'}, // latin small letter z with caron
        {0x9F, U'\u0178'}, // latin capital letter y with diaeresis
    };
    for (const auto& [byte, codePoint] : standard) {
        EXPECT_EQ(fromWindows1252(byte), codePoint) << std::hex << int(byte);
        EXPECT_EQ(toWindows1252(codePoint), byte) << std::hex << int(byte);
    }
}

TEST(Windows1252, HighRangeDiffersFromLatin1) {
    EXPECT_EQ(windows1252ToUtf8("\x80"), "\xE2\x82\xAC");        // euro sign
    EXPECT_EQ(windows1252ToUtf8("\xA3"), "\xC2\xA3");            // pound sign
    EXPECT_EQ(utf8ToWindows1252("\xE2\x80\x9C")->at(0), '\x93'); // left double quotation mark
}

TEST(Windows1252, RefusesWhatItCannotHoldAndNamesWhere) {
    struct Case {
        const char* utf8;
        std::size_t badIndex;
    };
    const Case cases[] = {
        {"ab\xE2\x82\xB9", 2},   // rupee sign: not in the code page
        {"\xF0\x9F\x98\x80", 0}, // emoji
        {"x\xC3", 1},            // truncated sequence
        {"\xC0\xAF", 0},         // overlong slash
        {"a\xED\xA0\x80", 1},    // surrogate
    };
    for (const auto& c : cases) {
        std::size_t bad = 99;
        EXPECT_FALSE(utf8ToWindows1252(c.utf8, &bad).has_value()) << c.utf8;
        EXPECT_EQ(bad, c.badIndex) << c.utf8;
    }
}
