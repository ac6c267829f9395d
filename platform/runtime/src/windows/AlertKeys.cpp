// Alert-key slots of a control (see AlertKeys.h).
#include "windows/AlertKeys.h"

#include <algorithm>

namespace kelvo::rt {

bool AlertKeys::set(int index, int keyCode) {
    if (index < 1 || index > kSlots)
        return false;
    // Slot numbers start at 1 and the array at 0: slot 1 is element 0, slot 255 element 254.
    slots_[static_cast<std::size_t>(index - 1)] = keyCode;
    return true;
}

int AlertKeys::get(int index) const {
    if (index < 1 || index > kSlots)
        return 0;
    return slots_[static_cast<std::size_t>(index - 1)];
}

bool AlertKeys::contains(int keyCode) const {
    // 0 marks a free slot, so without the first test a search for 0 would match any free one.
    return keyCode != 0 && std::find(slots_.begin(), slots_.end(), keyCode) != slots_.end();
}

} // namespace kelvo::rt
