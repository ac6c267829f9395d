// The small pure pieces between Qt and the procedures: key codes, dialog units, variables and widget text.
#include "RuntimeHarness.h"
#include "controls/TextCodec.h"
#include "kelvo/runtime/KeyCodes.h"
#include "windows/DialogUnits.h"
#include "windows/KeyCode.h"
#include "windows/Picture.h"

#include <gtest/gtest.h>

namespace kelvo::rt {
namespace {

// Each conversion is called directly with literal input and its result compared with a literal,
// without running a program or an event loop. The dialog unit test alone needs the application
// object. The codec test goes both ways through one fixed-width buffer, so its later steps
// overwrite what the earlier ones stored.
TEST(KeyCode, QtKeysBecomeVirtualKeyCodesWithModifierBits) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        int code;
    };
    // Shift adds 0x100, Control 0x200 and Alt 0x400 to the key's own code, so Control with Return
    // is 0x200 + 0x0D = 0x20D. The keypad modifier adds nothing, Backtab counts as Tab with Shift
    // even when no modifier is reported, and a modifier key pressed alone gives 0.
    const std::vector<Case> cases = {
        {Qt::Key_A, Qt::NoModifier, 0x41},
        {Qt::Key_A, Qt::ShiftModifier, 0x141},
        {Qt::Key_X, Qt::AltModifier, 0x458},
        {Qt::Key_5, Qt::NoModifier, 0x35},
        {Qt::Key_Return, Qt::ControlModifier, 0x20D},
        {Qt::Key_Enter, Qt::KeypadModifier, 0x0D},
        {Qt::Key_Insert, Qt::NoModifier, 0x2D},
        {Qt::Key_Delete, Qt::NoModifier, 0x2E},
        {Qt::Key_Apostrophe, Qt::ControlModifier, 0x2DE},
        {Qt::Key_QuoteDbl, Qt::ShiftModifier | Qt::ControlModifier, 0x3DE},
        {Qt::Key_Backtab, Qt::NoModifier, 0x109},
        {Qt::Key_F5, Qt::NoModifier, 0x74},
        {Qt::Key_PageDown, Qt::NoModifier, 0x22},
        {Qt::Key_Shift, Qt::ShiftModifier, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keyCodeOf(c.key, static_cast<int>(c.modifiers)), c.code) << std::hex << c.key;
}

TEST(DialogUnits, Arial8HasBaseUnitsOfSixByTwelvePixels) {
    // Font metrics need the application.
    harness::ensureApplication();
    const DialogUnits units(DialogUnits::fontFor(FontDefinition{}));
    EXPECT_EQ(units.baseWidth(), 6);
    EXPECT_EQ(units.baseHeight(), 12);
    // A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
    // height: 5 * 6 / 4 = 7.5 becomes 8, 20 * 12 / 8 is 30, and 241 * 6 / 4 = 361.5 becomes 362.
    EXPECT_EQ(units.toPixels(5, 20, 241, 100), QRect(8, 30, 362, 150));
    // 407 units come to 610.5 pixels, and the rounding to whole pixels must still lead back to
    // 407.
    EXPECT_EQ(units.fromPixelsX(units.toPixelsX(407)), 407);
}

TEST(TextCodec, VariablesShowWithoutTrailingBlanksAndTakeTextBackPadded) {
    // The buffer has no room for a terminator: all eight bytes are content, which is why the
    // checks build their strings with an explicit length.
    char field[8];
    storeVariable(field, sizeof field, "ab");
    EXPECT_EQ(std::string(field, 8), "ab      ");
    EXPECT_EQ(showVariable(field, sizeof field, 8, false), QStringLiteral("ab"));
    EXPECT_EQ(showVariable(field, sizeof field, 1, false), QStringLiteral("a")) << "a picture narrower than the field";

    const std::string memo = "one\r\ntwo  ";
    // With the last argument true, CR LF pairs become single line feeds for the widget, and the
    // way back restores them. The trailing blanks dropped here do not return.
    EXPECT_EQ(showVariable(memo.data(), memo.size(), memo.size(), true), QStringLiteral("one\ntwo"));
    EXPECT_EQ(variableBytes(QStringLiteral("one\ntwo"), true), "one\r\ntwo");
    EXPECT_EQ(variableBytes(QStringLiteral("caf\u00e9 \u20ac"), false), "caf\xe9 \x80");
    EXPECT_FALSE(variableBytes(QStringLiteral("\u0100"), false)) << "not in Windows-1252";
    // Text longer than the field is cut at its width, so nothing is written past the eighth byte.
    storeVariable(field, sizeof field, "longer than eight");
    EXPECT_EQ(std::string(field, 8), "longer t");
}

TEST(Picture, StringPicturesAndAccessLetters) {
    EXPECT_EQ(pictureWidth(QStringLiteral("@s3")), 3u);
    EXPECT_EQ(pictureWidth(QStringLiteral("@S56")), 56u);
    // A picture that is not a string picture, or that has no count, gives no width at all rather
    // than zero.
    EXPECT_FALSE(pictureWidth(QStringLiteral("@n3")));
    EXPECT_FALSE(pictureWidth(QStringLiteral("@s")));
    EXPECT_EQ(accessLetterOf(QStringLiteral("E&xit")), QLatin1Char('X'));
    // A doubled ampersand stands for a literal one, so the search passes over it and finds the
    // letter after the single ampersand. The letter comes back in upper case.
    EXPECT_EQ(accessLetterOf(QStringLiteral("Fish && &Chips")), QLatin1Char('C'));
    EXPECT_TRUE(accessLetterOf(QStringLiteral("Close")).isNull());
}

} // namespace
} // namespace kelvo::rt
