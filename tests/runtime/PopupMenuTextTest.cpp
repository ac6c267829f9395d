// Popup menu texts: items, access letters, disabled items and blank padding; and which choices count.
#include "boxes/PopupMenuText.h"

#include <gtest/gtest.h>

namespace kelvo::rt {
namespace {

using Items = std::vector<PopupMenuItem>;

PopupMenuItem on(const char* t) {
    return {QString::fromUtf8(t), true};
}
PopupMenuItem off(const char* t) {
    return {QString::fromUtf8(t), false};
}

struct TextCase {
    const char* text;
    Items items;
};

class PopupTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(PopupTexts, SplitIntoItems) {
    EXPECT_EQ(parsePopupMenuText(QString::fromUtf8(GetParam().text)), GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PopupTexts,
    ::testing::Values(TextCase{"&Insert|&Change|&Delete", {on("&Insert"), on("&Change"), on("&Delete")}},
                      TextCase{"&Insert|~&Change|~&Delete", {on("&Insert"), off("&Change"), off("&Delete")}},
                      // a fixed-width text as a procedure holds it
                      TextCase{"&Insert|~&Change|~&Delete                    ",
                               {on("&Insert"), off("&Change"), off("&Delete")}},
                      TextCase{"", {}}, TextCase{"     ", {}}, TextCase{"One", {on("One")}},
                      // '~' counts only at the start of an item
                      TextCase{"a~b|~~c", {on("a~b"), off("~c")}},
                      // empty items keep the numbering of the ones after them
                      TextCase{"a||b", {on("a"), on(""), on("b")}}));

TEST(PopupChoice, OnlyAnEnabledItemCounts) {
    const Items items = parsePopupMenuText(u"&Insert|~&Change|&Delete");
    EXPECT_EQ(popupChoiceResult(items, 1), 1);
    EXPECT_EQ(popupChoiceResult(items, 2), 0);
    EXPECT_EQ(popupChoiceResult(items, 3), 3);
    EXPECT_EQ(popupChoiceResult(items, 0), 0);
    EXPECT_EQ(popupChoiceResult(items, 4), 0);
    EXPECT_EQ(popupChoiceResult({}, 1), 0);
}

} // namespace
} // namespace kelvo::rt
