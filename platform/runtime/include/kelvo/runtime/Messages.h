// Message boxes and the program stop. The calling thread waits for the answer while the others run; the
// box is opened without a nested event loop.
//
// Cooperative threads only.
#pragma once

#include <string_view>

namespace kelvo::rt {

inline constexpr int BUTTON_OK = 1;
inline constexpr int BUTTON_YES = 2;
inline constexpr int BUTTON_NO = 4;
inline constexpr int BUTTON_CANCEL = 64;

/// The icon of a message box.
enum class MessageIcon { None, Exclamation, Question, Information, Stop };

/// Shows a box with `text` and `caption` and the buttons of the set `buttons` (a sum of BUTTON_...; none
/// means OK), `defaultButton` pressed by Enter (0: the first of the set); returns the button pressed. Closing
/// the box answers Cancel when the set has it, else the default button.
[[nodiscard]] int MESSAGE(std::string_view text, std::string_view caption = {}, MessageIcon icon = MessageIcon::None,
                          int buttons = BUTTON_OK, int defaultButton = 0);

/// Shows a box captioned "Halt" with `text`, waits for its OK, then ends the program with `code`: every thread
/// is unwound, every window destroyed, and runProgram returns `code`.
[[noreturn]] void HALT(int code = 0, std::string_view text = {});

} // namespace kelvo::rt
