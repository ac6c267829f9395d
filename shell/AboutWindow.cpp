// AboutWindow: builds AboutText, shows it in its window until the user presses OK or the window closes.
#include "shell/AboutWindow.h"

#include "shell/AboutText.h"
#include "shell/WindowProcedure.h"

#include "kelvo/runtime/Events.h"
#include "kelvo/runtime/Windows.h"

#include <algorithm>
#include <memory>

namespace kelvo::app {
namespace {

constexpr int OK_BUTTON = 1;

void OpenAbout(WindowProcedure& proc) {
    proc.openWindow();
}

void RepaintAbout(WindowProcedure& proc) {
    proc.repaint();
}

void CloseAbout(WindowProcedure& proc) {
    proc.exitRoutine();
}

} // namespace

void AboutWindow() {
    // Allocated before the window, so that it outlives the control bound to it.
    const auto AboutText = std::make_unique<char[]>(ABOUT_TEXT_SIZE);
    std::fill_n(AboutText.get(), ABOUT_TEXT_SIZE, ' ');
    WindowProcedure proc(
        rt::DECLAREmdiwindow("kelvo$KELVO005", "P1$WINDOW", {rt::bind(AboutText.get(), ABOUT_TEXT_SIZE)}));
    buildAboutText(AboutText.get(), ABOUT_TEXT_SIZE);

    OpenAbout(proc);
    proc.beginEvents();
    while (proc.nextEvent()) {
        proc.handleWindowEvents([&] { RepaintAbout(proc); }, SizedEvent::Handled);
        if (rt::EVENT() == rt::EVENT_ACCEPTED && rt::FIELD() == OK_BUTTON) {
            // OK ends the procedure at once, by its exit path.
            proc.leave();
        }
    }
    if (!proc.hasLeft()) {
        CloseAbout(proc);
    }
}

void InitAboutModule(bool /*ending*/) {
    (void)rt::USEcontrols({"button", "prompt", "text"});
}

} // namespace kelvo::app
