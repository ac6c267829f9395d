// Numbers in property texts: decimal and hexadecimal, blanks around them, and the texts that hold none.
#include "controls/PropertyNumber.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace kelvo::rt {
namespace {

// Runs a table of texts through propertyNumber and compares each result with the expected
// optional, where nullopt stands for a text that is refused as a whole.
TEST(PropertyNumber, ReadsWholeNumbersAndRefusesAnythingElse) {
    struct Case {
        std::string_view text;
        std::optional<int> number;
    };
    // 2147483647 and 2147483648 sit on either side of the largest 32-bit int, so an overflowing
    // text must give nullopt, not a wrapped or clamped value.
    const Case cases[] = {
        {"12", 12},
        {"  7  ", 7},
        {"-3", -3},
        {"0x71", 0x71},
        {"0X1f", 0x1F},
        {"-0x10", -16},
        {"0", 0},
        {"2147483647", 2147483647},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"12abc", std::nullopt},
        {"1 2", std::nullopt},
        {"0x", std::nullopt},
        {"--1", std::nullopt},
        {"-+1", std::nullopt},
        {"+1", std::nullopt},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(propertyNumber(c.text), c.number) << '"' << c.text << '"';
}

} // namespace
} // namespace kelvo::rt
