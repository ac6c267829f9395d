// Key order: what a view over each key returns, forward and backward, for records added in a given order.
#include "TestRegister.h"

namespace kelvo::files::testing {
namespace {

struct KeyOrderCase {
    // Also becomes the name of the generated test, so it may hold only letters, digits and
    // underscores.
    const char* what;
    std::vector<std::pair<const char*, const char*>> added; ///< (code, name) in adding order.
    std::size_t key;
    std::vector<std::string> expected; ///< "code/name" in forward order.
};

class KeyOrder : public RegisterTest, public ::testing::WithParamInterface<KeyOrderCase> {};

// Reading backward must give the exact reverse, even among equal keys: names read forward as 3, 2,
// 4 come back as 4, 2, 3.
TEST_P(KeyOrder, ViewsReadInKeyOrderBothWays) {
    for (const auto& [code, name] : GetParam().added) {
        add(code, name);
    }
    EXPECT_EQ(readAll(*file_, GetParam().key), GetParam().expected);
    auto backward = GetParam().expected;
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(readAll(*file_, GetParam().key, false), backward);
}

// Records with a blank key value are left out of that key's view but remain reachable through
// another key. Equal values keep their adding order. Case is ignored in comparing yet kept in the
// text, and the accented capital sorts by its byte value, after Z.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyOrder,
    ::testing::Values(
        KeyOrderCase{
            "CaseIgnored", {{"b", "Beta"}, {"A", "alpha"}, {"C", "Gamma"}}, ByCode, {"A/alpha", "b/Beta", "C/Gamma"}},
        KeyOrderCase{"CaseIgnoredInNames",
                     {{"1", "zeta"}, {"2", "Alpha"}, {"3", "beta"}},
                     ByName,
                     {"2/Alpha", "3/beta", "1/zeta"}},
        KeyOrderCase{
            "BlankKeysAbsent", {{"", "No Code"}, {"X", ""}, {"", ""}, {"A", "Named"}}, ByCode, {"A/Named", "X/"}},
        KeyOrderCase{"BlankNamesAbsent", {{"", "No Code"}, {"X", ""}, {"", ""}}, ByName, {"/No Code"}},
        KeyOrderCase{"DuplicatesInRecordOrder",
                     {{"3", "Same"}, {"1", "Other"}, {"2", "same"}, {"4", "SAME"}},
                     ByName,
                     {"1/Other", "3/Same", "2/same", "4/SAME"}},
        KeyOrderCase{
            "PrefixSortsBeforeLongerValue", {{"AB", "x"}, {"A", "y"}, {"A B", "z"}}, ByCode, {"A/y", "A B/z", "AB/x"}},
        KeyOrderCase{"Windows1252BytesAfterAscii",
                     {{"\xC9", "E acute"}, {"Z", "Zed"}, {"e", "ee"}},
                     ByCode,
                     {"e/ee", "Z/Zed", "\xC9/E acute"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(KeyValue, FollowsTheDeclarationItWasTakenFromAfterACopyOrAssignment) {
    // The places of the key components are kept once worked out; a changed copy must work out its own.
    FileDeclaration first;
    // A takes the first 2 bytes and B the next 3. From "aabb " key KB therefore takes "bb " and
    // returns "BB", in capitals and without the trailing blank, while KA keeps the case of its
    // value.
    first.fields = {{"A", 2}, {"B", 3}};
    first.keys = {{"KB", "B", false, true, true, false}, {"KA", "A", false, false, false, false}};
    EXPECT_EQ(first.keyValue(0, "aabb "), "BB");
    EXPECT_EQ(first.keyValue(1, "a bbb"), "a");

    FileDeclaration wider = first;
    // B now starts at byte 3. A place kept from the original would read "abb" from "aaabbb" and
    // return "ABB" instead of "BBB".
    wider.fields[0].width = 3;
    EXPECT_EQ(wider.keyValue(0, "aaabbb"), "BBB");
    FileDeclaration swapped;
    swapped.fields = {{"B", 1}};
    swapped.keys = {{"KB", "B", false, true, true, false}};
    // This call makes the object work out its own places first, so the assignment below has
    // something old to replace.
    EXPECT_EQ(swapped.keyValue(0, "x"), "X");
    swapped = first;
    swapped.keys[0].component = "A";
    EXPECT_EQ(swapped.keyValue(0, "aabb "), "AA");
    // The original must still answer from its own layout after its copies were changed.
    EXPECT_EQ(first.keyValue(0, "aabb "), "BB");
}

TEST_F(RegisterTest, TrailingBlanksAreIgnoredByTheUniqueKey) {
    add("AB", "First");
    file_->clear();
    // Differs from the stored "AB" in both case and a trailing blank, and must still collide with
    // it.
    file_->setField(Code, "ab ");
    ADDfile(*file_);
    EXPECT_EQ(ERRCODE(), CreatesDuplicateKey);
    EXPECT_EQ(ERROR(), "Creates Duplicate Key");
}

TEST_F(RegisterTest, SetKeyKeyStartsAtTheFirstValueNotLess) {
    add("AAA", "n1");
    add("BBB", "Smith");
    add("CCC", "smith");
    add("DDD", "Smithers");
    View view(*file_);
    // "SMITH" and "smi" both find BBB, the earlier added of two names that are equal without case.
    // "Smithe" passes both and lands on Smithers. "N0" sorts just before "n1" and so finds AAA, an
    // empty value starts at the beginning, and "zzz" lies past the last name.
    struct Case {
        const char* typed;
        const char* first; // the code read first, "" for end of data
    } cases[] = {{"SMITH", "BBB"}, {"smi", "BBB"}, {"Smithe", "DDD"}, {"", "AAA"}, {"zzz", ""}, {"N0", "AAA"}};
    for (const auto& c : cases) {
        // The start value is taken from the record buffer, so the field must be filled before the
        // key is set, and the view opened after that.
        file_->setField(Name, c.typed);
        SETkeykey(file_->key(ByName), file_->key(ByName));
        OPENfile(view, ViewOpenMode);
        NEXTfile(view);
        if (*c.first == '\0') {
            EXPECT_EQ(ERRCODE(), RecordNotAvailable) << c.typed;
        } else {
            EXPECT_EQ(ERRCODE(), 0) << c.typed;
            EXPECT_EQ(file_->fieldText(Code), c.first) << c.typed;
        }
        CLOSEfile(view);
    }
}

} // namespace
} // namespace kelvo::files::testing
