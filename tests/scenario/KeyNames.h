// Key names as scenarios write them (`Enter`, `Shift+Tab`, `Ctrl+Home`, `Ctrl+'`, `Alt+X`, `F5`) and the Qt
// key presses they stand for.
//
// Any thread.
#pragma once

#include <Qt>

#include <optional>
#include <string_view>

namespace kelvo::scenario {

/// One key press with its modifiers.
struct KeyStroke {
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;

    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

/// The key press named `name`: modifiers Shift+, Ctrl+, Alt+ (in any order) before a key name (Enter, Tab,
/// Escape, Insert, Delete, Up, Down, Left, Right, PgUp, PgDn, Home, End, Backspace, Space, F1..F24) or one
/// printable character (a letter in either case is that letter's key). Nothing when it names no key.
[[nodiscard]] std::optional<KeyStroke> parseKeyName(std::string_view name);

} // namespace kelvo::scenario
