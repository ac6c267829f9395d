// The platform's beep, sounded by BEEP and by a control that refuses a key or a paste. Each beep is also
// counted, so that a scripted run can tell that a refusal was heard (Testing.h).
// GUI thread, from any stack.
#pragma once

namespace kelvo::rt {

/// Sounds the default beep.
void soundBeep();

/// The beeps sounded since the last call (or since the process started), and starts counting afresh.
[[nodiscard]] int takeBeepCount();

} // namespace kelvo::rt
