// The alert-key slots of one control: key codes that raise the alert-key event for the control instead of
// their normal effect. Slots are numbered 1..255 as the procedures set them; a slot holding 0 is free.
// Used on the GUI thread, from any stack.
#pragma once

#include <array>

namespace kelvo::rt {

/// The alert-key table of one control.
class AlertKeys {
public:
    static constexpr int kSlots = 255;

    /// Sets slot `index` (1..255) to `keyCode` (0 frees it); false when the index is out of range.
    bool set(int index, int keyCode);
    /// The key code in slot `index`; 0 when free or out of range.
    [[nodiscard]] int get(int index) const;
    /// Whether any slot holds `keyCode`.
    [[nodiscard]] bool contains(int keyCode) const;

private:
    std::array<int, kSlots> slots_{};
};

} // namespace kelvo::rt
