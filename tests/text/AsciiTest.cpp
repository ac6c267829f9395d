// Letter case and trailing blanks: A to Z only, whatever the process locale says of the other bytes, and only
// the blank padding trimmed.
#include "kelvo/text/Ascii.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace kelvo::text;

TEST(Ascii, CaseChangesTheLettersAToZOnly) {
    // The environment's locale, as Qt sets it for the program: a single-byte one would give the accented
    // letters case partners of its own.
    std::setlocale(LC_ALL, "");
    // é (0xE9) and É (0xC9) in Windows-1252, the pound sign, digits and punctuation stay as they are.
    EXPECT_EQ(upperAscii("az AZ 09 \xE9\xC9\xA3 _-@[`{"), "AZ AZ 09 \xE9\xC9\xA3 _-@[`{");
    EXPECT_EQ(lowerAscii("az AZ 09 \xE9\xC9\xA3 _-@[`{"), "az az 09 \xE9\xC9\xA3 _-@[`{");
    EXPECT_TRUE(equalIgnoringAsciiCase("Recover", "rECOVER"));
    EXPECT_FALSE(equalIgnoringAsciiCase("\xE9", "\xC9"));
    EXPECT_FALSE(equalIgnoringAsciiCase("on", "one"));
    std::setlocale(LC_ALL, "C");
}

TEST(Ascii, TrimmingTakesOffTrailingBlanksOnly) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"ABC   ", "ABC"}, {"  A B  ", "  A B"}, {"line\r\n", "line\r\n"}, {"tab\t", "tab\t"}, {"    ", ""}, {"", ""},
    };
    for (const auto& [text, trimmed] : cases)
        EXPECT_EQ(trimTrailingBlanks(text), trimmed) << '"' << text << '"';
}
