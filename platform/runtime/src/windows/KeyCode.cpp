// Qt key events to the procedures' key codes (see KeyCode.h).
#include "windows/KeyCode.h"

#include "kelvo/runtime/KeyCodes.h"

#include <QKeyEvent>

namespace kelvo::rt {
namespace {

// One Qt key and the code reported for it. Qt names the shifted character of a key as a key of its
// own, so two entries may share one code.
struct KeyPair {
    int qt;
    int code;
};

// Both characters of a symbol key are listed: '=' and '+' each give 0xBB, and only the Shift bit
// added later tells them apart.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, KEY_BACKSPACE},
    {Qt::Key_Tab, KEY_TAB},
    {Qt::Key_Backtab, KEY_TAB},
    {Qt::Key_Return, KEY_ENTER},
    {Qt::Key_Enter, KEY_ENTER},
    {Qt::Key_Escape, KEY_ESCAPE},
    {Qt::Key_Space, KEY_SPACE},
    {Qt::Key_PageUp, KEY_PGUP},
    {Qt::Key_PageDown, KEY_PGDN},
    {Qt::Key_End, KEY_END},
    {Qt::Key_Home, KEY_HOME},
    {Qt::Key_Left, KEY_LEFT},
    {Qt::Key_Up, KEY_UP},
    {Qt::Key_Right, KEY_RIGHT},
    {Qt::Key_Down, KEY_DOWN},
    {Qt::Key_Insert, KEY_INSERT},
    {Qt::Key_Delete, KEY_DELETE},
    {Qt::Key_Apostrophe, KEY_APOSTROPHE},
    {Qt::Key_QuoteDbl, KEY_APOSTROPHE},
    {Qt::Key_Semicolon, 0xBA},
    {Qt::Key_Colon, 0xBA},
    {Qt::Key_Equal, 0xBB},
    {Qt::Key_Plus, 0xBB},
    {Qt::Key_Comma, 0xBC},
    {Qt::Key_Less, 0xBC},
    {Qt::Key_Minus, 0xBD},
    {Qt::Key_Underscore, 0xBD},
    {Qt::Key_Period, 0xBE},
    {Qt::Key_Greater, 0xBE},
    {Qt::Key_Slash, 0xBF},
    {Qt::Key_Question, 0xBF},
    {Qt::Key_QuoteLeft, 0xC0},
    {Qt::Key_AsciiTilde, 0xC0},
    {Qt::Key_BracketLeft, 0xDB},
    {Qt::Key_BraceLeft, 0xDB},
    {Qt::Key_Backslash, 0xDC},
    {Qt::Key_Bar, 0xDC},
    {Qt::Key_BracketRight, 0xDD},
    {Qt::Key_BraceRight, 0xDD},
};

int virtualKey(int qtKey) {
    // Qt numbers letters, digits and function keys consecutively, so an offset is enough:
    // Qt::Key_C gives 'A' + 2, which is 67.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return '0' + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return KEY_F1 + (qtKey - Qt::Key_F1);
    // A linear search; a key that is not in the table falls through to 0.
    for (const KeyPair& pair : kKeys)
        if (pair.qt == qtKey)
            return pair.code;
    return 0;
}

} // namespace

int keyCodeOf(int qtKey, int qtModifiers) {
    const int key = virtualKey(qtKey);
    // Leave before modifiers are added: a lone Shift must give 0, not 0x100, because KeyWatcher
    // ignores a key only when its code is exactly 0.
    if (key == 0)
        return 0;
    // The modifier bits lie above the low byte that holds the key, so they combine by OR:
    // Ctrl+Shift+A is 0x41 | 0x100 | 0x200 = 0x341. Other modifiers, such as the keypad flag, are
    // ignored.
    int code = key;
    // Backtab is Tab with Shift, whether or not Qt reports the modifier.
    if ((qtModifiers & Qt::ShiftModifier) != 0 || qtKey == Qt::Key_Backtab)
        code |= KEY_SHIFT;
    if ((qtModifiers & Qt::ControlModifier) != 0)
        code |= KEY_CTRL;
    if ((qtModifiers & Qt::AltModifier) != 0)
        code |= KEY_ALT;
    return code;
}

int keyCodeOf(const QKeyEvent& event) {
    return keyCodeOf(event.key(), static_cast<int>(event.modifiers()));
}

} // namespace kelvo::rt
