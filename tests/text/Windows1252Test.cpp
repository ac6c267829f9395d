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

TEST(Windows1252, HighRangeDiffersFromLatin1) {
    EXPECT_EQ(windows1252ToUtf8("\x80"), "\xE2\x82\xAC");      // euro sign
    EXPECT_EQ(windows1252ToUtf8("\xA3"), "\xC2\xA3");          // pound sign
    EXPECT_EQ(utf8ToWindows1252("\xE2\x80\x9C")->at(0), '\x93'); // left double quotation mark
}

TEST(Windows1252, RefusesWhatItCannotHoldAndNamesWhere) {
    struct Case {
        const char* utf8;
        std::size_t badIndex;
    };
    const Case cases[] = {
        {"ab\xE2\x82\xB9", 2}, // rupee sign: not in the code page
        {"\xF0\x9F\x98\x80", 0}, // emoji
        {"x\xC3", 1},          // truncated sequence
        {"\xC0\xAF", 0},       // overlong slash
        {"a\xED\xA0\x80", 1},  // surrogate
    };
    for (const auto& c : cases) {
        std::size_t bad = 99;
        EXPECT_FALSE(utf8ToWindows1252(c.utf8, &bad).has_value()) << c.utf8;
        EXPECT_EQ(bad, c.badIndex) << c.utf8;
    }
}
