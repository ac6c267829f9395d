// Translation of Qt's key events into the key codes the procedures see (kelvo/runtime/KeyCodes.h): the
// Windows virtual-key code plus 0x100 Shift, 0x200 Ctrl, 0x400 Alt. Pure; GUI thread.
#pragma once

class QKeyEvent;

namespace kelvo::rt {

/// The key code of a key press; 0 for a key that has none (a lone modifier, an unmapped key).
[[nodiscard]] int keyCodeOf(const QKeyEvent& event);

/// The key code of a Qt key with modifiers (Qt::Key and Qt::KeyboardModifiers as integers).
[[nodiscard]] int keyCodeOf(int qtKey, int qtModifiers);

} // namespace kelvo::rt
