// Tests of the key stops behind a browse's thumb: the worked examples and the edge cases of the
// computation (equal keys, short keys, lower case, blanks and characters outside the allowed set, a
// descending range), checked as the browse stores the stops, in a text of the key size.
#include "shell/KeyStops.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace kelvo::app;

namespace {

constexpr std::int32_t B27 = 27;
// Place value of a window character: the four positions weigh 27^3 = 19683, 729, 27 and 1. Keep n
// at 6 or below, since 27^7 no longer fits in 32 bits.
constexpr std::int32_t pow27(int n) {
    std::int32_t v = 1;
    for (int i = 0; i < n; ++i) {
        v *= B27;
    }
    return v;
}

/// The 100 stops as a caller stores them, in a text of `keySize` characters.
std::vector<std::string> storedStops(std::size_t keySize) {
    // PrepareKeyStops has to run first, because each NextKeyStop call moves the shared state on by
    // one stop.
    std::vector<std::string> stops;
    for (int n = 1; n <= 100; ++n) {
        std::string stop = NextKeyStop();
        // A stop can be longer than the key, as with "AB  " for a key of 3, so resize cuts it; a
        // shorter one is filled with blanks.
        stop.resize(keySize, ' ');
        stops.push_back(stop);
    }
    return stops;
}

// One range with the state expected after preparing it. The windows are the four characters that
// follow the shared prefix, and the values are those windows read as base 27 numbers, A being 1
// and Z 26.
struct StopsCase {
    const char* name;
    std::string low;
    std::string high;
    std::int32_t prefixLength;
    std::string lowWindow;
    std::string highWindow;
    std::int32_t lowValue;
    std::int32_t highValue;
    std::map<int, std::string> stored; // stop number -> stored stop (3 characters)
};

class KeyStopsExamples : public ::testing::TestWithParam<StopsCase> {};

TEST_P(KeyStopsExamples, PreparesWindowsAndHandsOutStops) {
    const StopsCase& c = GetParam();
    PrepareKeyStops(c.low, c.high, 3, STOP_CLASS_UPPER);
    const KeyStopState& s = keyStopState();
    EXPECT_EQ(s.StopCharCount, 26);
    EXPECT_EQ(s.StopPrefixLength, c.prefixLength);
    EXPECT_EQ(s.StopLowWindow, c.lowWindow);
    EXPECT_EQ(s.StopHighWindow, c.highWindow);
    EXPECT_EQ(s.StopLowValue, c.lowValue);
    EXPECT_EQ(s.StopHighValue, c.highValue);
    // Integer division drops the remainder. In the first example (531440 - 21141) / 99 gives 5154,
    // so stop 2 is 21141 + 5154 = 26295, with digits 9 and 1 after the leading 1: AIA.
    EXPECT_EQ(s.StopStep, (c.highValue - c.lowValue) / 99);

    const std::vector<std::string> stops = storedStops(3);
    for (const auto& [n, expected] : c.stored) {
        // Stops are numbered from 1 and the vector from 0.
        EXPECT_EQ(stops[static_cast<std::size_t>(n - 1)], expected) << "stop " << n;
    }
}

// A and B followed by blanks that count 0: 19683 + 1458 = 21141.
const std::int32_t FIRST_LOW = 1 * pow27(3) + 2 * pow27(2);
// Four times Z: 26 * 20440 = 531440. Ninety-nine whole steps from the low value reach only 531387,
// which would read ZZY, so the expected last stop ZZZ shows that the high end is not reached by
// stepping.
const std::int32_t FIRST_HIGH = 26 * (pow27(3) + pow27(2) + 27 + 1);

// In the second example the step is 59022 / 99 = 596. Stops 2 and 3 have second digits 0 and 1,
// and both read A, which is why BAA is expected twice. The lambda at the end names each test after
// its case, so the names must be unique and contain only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyStopsExamples,
    ::testing::Values(
        StopsCase{
            "FirstWorkedExample",
            "AB ",
            "ZZ ",
            0,
            "AB  ",
            "ZZZZ",
            FIRST_LOW,
            FIRST_HIGH,
            {{1, "AB "}, {2, "AIA"}, {3, "APC"}, {4, "AWE"}, {50, "MXK"}, {98, "ZLU"}, {99, "ZSW"}, {100, "ZZZ"}}},
        StopsCase{"SecondWorkedExample",
                  "BA ",
                  "BC ",
                  1,
                  "A   ",
                  "CZZ ",
                  pow27(3),
                  3 * pow27(3) + 26 * pow27(2) + 26 * 27,
                  {{1, "BA "}, {2, "BAA"}, {3, "BAA"}, {4, "BAB"}, {50, "BBM"}, {99, "BCZ"}, {100, "BCZ"}}},
        // One record: the prefix is the whole value and every stop is that value.
        StopsCase{"EqualFullLength",
                  "ABC",
                  "ABC",
                  3,
                  "    ",
                  "    ",
                  0,
                  0,
                  {{1, "ABC"}, {2, "ABC"}, {50, "ABC"}, {99, "ABC"}, {100, "ABC"}}},
        StopsCase{"EqualShorterThanKey",
                  "AB ",
                  "AB ",
                  2,
                  "    ",
                  "ZZ  ",
                  0,
                  26 * pow27(3) + 26 * pow27(2),
                  {{1, "AB "}, {2, "ABA"}, {3, "ABA"}, {4, "ABA"}, {100, "ABZ"}}},
        // The prefix comparison is exact, but the windows are read in upper case.
        StopsCase{"LowerCaseLow",
                  "ab ",
                  "ZZ ",
                  0,
                  "AB  ",
                  "ZZZZ",
                  FIRST_LOW,
                  FIRST_HIGH,
                  {{1, "AB "}, {2, "AIA"}, {50, "MXK"}, {100, "ZZZ"}}},
        // A blank inside a window that is not allowed counts the base.
        StopsCase{"BlankInsideWindow",
                  "A B",
                  "ZZZ",
                  0,
                  "A B ",
                  "ZZZ ",
                  1 * pow27(3) + 27 * pow27(2) + 2 * 27,
                  26 * pow27(3) + 26 * pow27(2) + 26 * 27,
                  {{1, "A B"}, {100, "ZZZ"}}},
        // A digit is not allowed under classes 1: it counts 0 and comes back as the first allowed character.
        StopsCase{"CharacterNotAllowed",
                  "1  ",
                  "ZZ ",
                  0,
                  "1   ",
                  "ZZZZ",
                  0,
                  FIRST_HIGH,
                  {{1, "1  "}, {2, "AGI"}, {100, "ZZZ"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeyStops, DescendWhenHighReadsLower) {
    // The low window "ZZ  " counts 530712 and the high one, filled up to "ABZZ", 21869, which
    // makes the step -5139.
    PrepareKeyStops("ZZ ", "AB ", 3, STOP_CLASS_UPPER);
    EXPECT_LT(keyStopState().StopStep, 0);
    const std::vector<std::string> stops = storedStops(3);
    EXPECT_EQ(stops.front(), "ZZ ");
    EXPECT_EQ(stops.back(), "ABZ");
    // Compares neighbours from stop 2 to stop 99, those between the two ends checked above. Equal
    // neighbours are allowed, since cutting to the key size can make two stops alike.
    for (std::size_t n = 2; n < 99; ++n) {
        EXPECT_GE(stops[n - 1], stops[n]) << "stops " << n << " and " << n + 1;
    }
}

TEST(KeyStops, NameKeyKeepsTheSharedPrefix) {
    PrepareKeyStops("SMITH JOHN", "SMITH PAUL", 56, STOP_CLASS_UPPER);
    // The blank after SMITH belongs to the prefix, so the windows hold JOHN and PAUL.
    EXPECT_EQ(keyStopState().StopPrefixLength, 6);
    std::vector<std::string> stops;
    for (int n = 1; n <= 100; ++n) {
        stops.push_back(NextKeyStop());
    }
    EXPECT_EQ(stops.front(), "SMITH JOHN");
    EXPECT_EQ(stops.back(), "SMITH PAUL");
    for (std::size_t n = 1; n < stops.size(); ++n) {
        // Six prefix characters and a window of four. The stops are compared as handed out, not
        // filled up to the key size of 56.
        EXPECT_EQ(stops[n].size(), 10u);
        EXPECT_LE(stops[n - 1], stops[n]) << "stops " << n << " and " << n + 1;
    }
}

TEST(KeyStops, PrepareStartsTheCountAgain) {
    PrepareKeyStops("AB ", "ZZ ", 3);
    for (int n = 0; n < 5; ++n) {
        (void)NextKeyStop();
    }
    // Five stops have been taken by now, so a count left over from the first range would show in
    // the number and in the next stop.
    PrepareKeyStops("AB ", "ZZ ", 3);
    EXPECT_EQ(keyStopState().StopNumber, 0);
    // Four characters, because this stop is not cut to the key size as storedStops does.
    EXPECT_EQ(NextKeyStop(), "AB  ");
}

struct ClassesCase {
    std::int32_t classes;
    std::int32_t count;
    char first;
    char last;
};

// The set of allowed characters depends on the classes alone, so a fixed range from A to B serves
// for each case. The last case combines the four classes: 26 + 26 + 10 + 30 = 92.
TEST(KeyStops, AllowedCharactersByClass) {
    const std::vector<ClassesCase> cases = {
        {STOP_CLASS_UPPER, 26, 'A', 'Z'},
        {STOP_CLASS_UPPER | STOP_CLASS_LOWER, 52, 'A', 'z'},
        {STOP_CLASS_DIGITS, 10, '0', '9'},
        {STOP_CLASS_PUNCTUATION, 30, ' ', static_cast<char>(163)},
        // Lower case needs class 1.
        {STOP_CLASS_LOWER, 0, ' ', ' '},
        {15, 92, ' ', static_cast<char>(163)},
    };
    for (const ClassesCase& c : cases) {
        PrepareKeyStops("A", "B", 3, c.classes);
        const KeyStopState& s = keyStopState();
        ASSERT_EQ(s.StopCharCount, c.count) << "classes " << c.classes;
        // With no allowed characters the whole text is blank, and the checks below must be skipped
        // because count - 1 would not be a valid index.
        if (c.count == 0) {
            EXPECT_EQ(s.StopChars, std::string(255, ' '));
            continue;
        }
        EXPECT_EQ(s.StopChars.front(), c.first) << "classes " << c.classes;
        EXPECT_EQ(s.StopChars[static_cast<std::size_t>(c.count - 1)], c.last) << "classes " << c.classes;
        for (std::size_t i = 1; i < static_cast<std::size_t>(c.count); ++i) {
            // Compared as unsigned because character 163 is negative where char is signed and
            // would sort before the blank. Strictly ascending also rules out a character listed
            // twice.
            EXPECT_LT(static_cast<unsigned char>(s.StopChars[i - 1]), static_cast<unsigned char>(s.StopChars[i]));
        }
    }
}

} // namespace
