// Reading key names (see KeyNames.h).
#include "KeyNames.h"

#include "kelvo/text/Ascii.h"

#include <array>
#include <charconv>
#include <utility>

namespace kelvo::scenario {
namespace {

// Turns the written name of a key press into a Qt key with its modifiers. parseKeyName strips
// modifier prefixes from the front and hands the rest to baseKey, which tries the named keys, then
// the function keys, then a single printable character. The first match wins, and a rest that
// matches nothing makes the whole name fail. The tables are constant and no state is kept between
// calls.
struct NamedKey {
    std::string_view name;
    Qt::Key key;
};

constexpr std::array<NamedKey, 16> kNamedKeys{{
    {"Enter", Qt::Key_Return},
    {"Tab", Qt::Key_Tab},
    {"Escape", Qt::Key_Escape},
    {"Insert", Qt::Key_Insert},
    {"Delete", Qt::Key_Delete},
    {"Up", Qt::Key_Up},
    {"Down", Qt::Key_Down},
    {"Left", Qt::Key_Left},
    {"Right", Qt::Key_Right},
    {"PgUp", Qt::Key_PageUp},
    {"PgDn", Qt::Key_PageDown},
    {"Home", Qt::Key_Home},
    {"End", Qt::Key_End},
    {"Backspace", Qt::Key_Backspace},
    {"Space", Qt::Key_Space},
    {"Esc", Qt::Key_Escape},
}};

constexpr std::array<std::pair<std::string_view, Qt::KeyboardModifier>, 3> kModifiers{{
    {"Shift+", Qt::ShiftModifier},
    {"Ctrl+", Qt::ControlModifier},
    {"Alt+", Qt::AltModifier},
}};

std::optional<Qt::Key> functionKey(std::string_view name) {
    if (name.size() < 2 || name[0] != 'F')
        return std::nullopt;
    int n = 0;
    const auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
    // The number must take up the whole rest of the name: F12 gives n = 12, while F5x leaves a
    // tail and is refused.
    if (ec != std::errc() || end != name.data() + name.size() || n < 1 || n > 24)
        return std::nullopt;
    return static_cast<Qt::Key>(Qt::Key_F1 + n - 1);
}

std::optional<Qt::Key> baseKey(std::string_view name) {
    for (const NamedKey& k : kNamedKeys)
        if (k.name == name)
            return k.key;
    if (auto f = functionKey(name))
        return f;
    if (name.size() != 1 || name[0] <= ' ' || name[0] > '~')
        return std::nullopt;
    // Qt numbers the keys of printable ASCII characters by the character's code, letters upper-case.
    return static_cast<Qt::Key>(text::upperAscii(name[0]));
}

} // namespace

std::optional<KeyStroke> parseKeyName(std::string_view name) {
    KeyStroke stroke;
    // Passes repeat until one strips nothing, so prefixes may come in any order: Ctrl+Shift+Tab
    // loses Ctrl+ in the first pass and Shift+ in the second. A prefix is stripped only when
    // something follows it, so Ctrl++ leaves the plus key.
    for (bool found = true; found && name.size() > 1;) {
        found = false;
        for (const auto& [prefix, modifier] : kModifiers)
            if (name.size() > prefix.size() && name.starts_with(prefix)) {
                stroke.modifiers |= modifier;
                name.remove_prefix(prefix.size());
                found = true;
            }
    }
    const std::optional<Qt::Key> key = baseKey(name);
    if (!key)
        return std::nullopt;
    stroke.key = *key;
    // The keyboard sends Shift+Tab as a back-tab.
    if (stroke.key == Qt::Key_Tab && stroke.modifiers.testFlag(Qt::ShiftModifier))
        stroke.key = Qt::Key_Backtab;
    return stroke;
}

} // namespace kelvo::scenario
