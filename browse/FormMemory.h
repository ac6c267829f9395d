// What the update form keeps from one call to the next, one copy for the whole program: the ditto record (the
// six fields as the form last tried to save them, recalled field by field with Ctrl+') and the place of the
// form window at its first opening, where every later form window opens.
//
// Cooperative threads only. One form is open at a time (its window disables every other window), so no lock.
#pragma once

#include "shell/GranteeFile.h"

#include <array>
#include <cstdint>

namespace kelvo::app {

/// The form module's statics, all zero at program start.
struct FormMemory {
    /// The record as the form last tried to save it (no comments).
    std::array<char, GRANTEE_RECORD_SIZE> DittoRecord{};
    /// 1 once DittoRecord has been blank-filled.
    std::uint8_t DittoReady = 0;
    /// The form window's position at its first opening, in the runtime's window units.
    std::int16_t FormX = 0;
    std::int16_t FormY = 0;
    /// 1 once FormX and FormY hold that position.
    std::int16_t FormPlaced = 0;
};

/// The program's one FormMemory.
[[nodiscard]] FormMemory& formMemory();

} // namespace kelvo::app
