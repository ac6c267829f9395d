// Windows declared from their definitions and the variables bound to their controls.
//
// A window is declared from its definition (module name and window label; the definitions are JSON
// documents compiled into the program, format in platform/runtime/src/WindowDefinition.h), with the
// variables bound to its controls. Bindings go, in order, to the controls that take a variable (entries,
// multi-line texts, lists); prompts and buttons take none. A text variable is a fixed-width field of
// Windows-1252 bytes, blank-padded, no terminator: an entry or text shows it and takes the user's input back
// into it. A window is built at its declaration, shown by OPENwindow, hidden by CLOSEwindow and destroyed by
// DISPOSEwindow (which also closes it). A thread's windows still open when its procedure returns are closed
// and destroyed then. A declaration whose definition cannot be read or built (a malformed window, a control
// of a kind not made available, a list without a valid column format) is a fatal runtime error: the Halt
// box names the window, the control and what is wrong, and the program ends with code 1.
//
// Every text passed to or returned by the runtime's functions (captions, messages, property values) is
// Windows-1252 bytes, like the variables.
//
// Cooperative threads only.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace kelvo::rt {

class Queue;

/// A window as the procedures hold it; the default value names no window.
class WindowHandle {
public:
    constexpr WindowHandle() = default;
    constexpr explicit WindowHandle(int id) : id_(id) {}
    [[nodiscard]] constexpr int id() const { return id_; }
    constexpr explicit operator bool() const { return id_ != 0; }
    friend constexpr bool operator==(WindowHandle, WindowHandle) = default;

private:
    int id_ = 0;
};

/// The variable bound to one control: a fixed-width text or a queue (for a list).
struct Binding {
    char* text = nullptr;
    std::size_t size = 0;
    Queue* queue = nullptr;
};

/// Binds a fixed-width text variable of `size` bytes.
[[nodiscard]] inline Binding bind(char* text, std::size_t size) {
    return Binding{text, size, nullptr};
}
/// Binds a fixed-width text variable (a char array: all its bytes, no terminator).
template <std::size_t N> [[nodiscard]] Binding bind(char (&text)[N]) {
    return Binding{text, N, nullptr};
}
/// Binds a queue (the rows of a list).
[[nodiscard]] inline Binding bind(Queue& queue) {
    return Binding{nullptr, 0, &queue};
}

/// Declares the application frame (an MDI frame with its menu bar); it binds no variables.
[[nodiscard]] WindowHandle DECLAREapplication(std::string_view module, std::string_view label);
/// Declares an MDI child of the application frame.
[[nodiscard]] WindowHandle DECLAREmdiwindow(std::string_view module, std::string_view label,
                                            std::vector<Binding> bindings = {});
/// Declares a plain window; opened while the frame is open, it disables the frame and every window in it
/// until it closes.
[[nodiscard]] WindowHandle DECLAREwindow(std::string_view module, std::string_view label,
                                         std::vector<Binding> bindings = {});

/// Shows the window; its open-window event follows.
void OPENwindow(WindowHandle window);
/// Hides the window and ends its event loop; the window can be disposed or opened again.
void CLOSEwindow(WindowHandle window);
/// Closes the window if open and destroys it; the handle names nothing afterwards.
void DISPOSEwindow(WindowHandle window);

/// Makes control kinds available to the windows declared after it ("entry", "text", "prompt", "button",
/// "list", ...). Called by module initialisers; asking for a kind twice is harmless. False (and a warning on
/// the program's error output) when a kind is unknown.
bool USEcontrols(std::initializer_list<std::string_view> kinds);

} // namespace kelvo::rt
