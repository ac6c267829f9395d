// Declaring, opening, closing and disposing of windows; making control kinds available (public Windows.h).
#include "kelvo/runtime/Windows.h"
// Up: the runtime object keeps the windows by handle.
#include "Runtime.h"
#include "controls/ControlRegistry.h"
#include "windows/Window.h"

#include <cstdio>

namespace kelvo::rt {
namespace {

// Carries the public window calls over to the Runtime, which knows each window by the id inside
// its handle. The DECLARE functions differ in the kind and bindings they pass to declare, where an
// id of 0 means failure and the reason goes to the runtime's fatal(). Opening and closing look the
// window up first and do nothing when there is none.
WindowHandle declare(WindowKind kind, std::string_view module, std::string_view label, std::vector<Binding> bindings) {
    Runtime& runtime = Runtime::get();
    QString error;
    const int id = runtime.declare(kind, QString::fromUtf8(module.data(), static_cast<qsizetype>(module.size())),
                                   QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())),
                                   std::move(bindings), error);
    if (id == 0)
        runtime.fatal(error);
    return WindowHandle(id);
}

// A missing runtime and an id without a window both come back as null, so callers need a single
// test.
Window* windowOf(WindowHandle handle) {
    Runtime* runtime = Runtime::find();
    return runtime == nullptr ? nullptr : runtime->window(handle.id());
}

} // namespace

WindowHandle DECLAREapplication(std::string_view module, std::string_view label) {
    return declare(WindowKind::Application, module, label, {});
}

WindowHandle DECLAREmdiwindow(std::string_view module, std::string_view label, std::vector<Binding> bindings) {
    return declare(WindowKind::MdiChild, module, label, std::move(bindings));
}

WindowHandle DECLAREwindow(std::string_view module, std::string_view label, std::vector<Binding> bindings) {
    return declare(WindowKind::Plain, module, label, std::move(bindings));
}

void OPENwindow(WindowHandle handle) {
    Window* window = windowOf(handle);
    // Opening a window that is open already changes nothing, not even which window the thread addresses.
    if (window == nullptr || window->isOpen())
        return;
    window->open();
    // Reported only after open() has returned, and only for a window that was not open before.
    Runtime::get().windowOpened(handle.id());
}

void CLOSEwindow(WindowHandle handle) {
    if (Window* window = windowOf(handle))
        window->close();
}

void DISPOSEwindow(WindowHandle handle) {
    if (Runtime* runtime = Runtime::find())
        runtime->dispose(handle.id());
}

bool USEcontrols(std::initializer_list<std::string_view> kinds) {
    bool all = true;
    for (std::string_view kind : kinds) {
        // An unknown kind does not end the loop: the remaining kinds are still made available, and
        // each unknown one gets its own line on stderr. An empty list returns true.
        if (makeControlKindAvailable(kind))
            continue;
        // A string_view need not end in a null byte, so the length is passed as the precision,
        // which printf takes as an int.
        std::fprintf(stderr, "kelvo runtime: unknown control kind \"%.*s\"\n", static_cast<int>(kind.size()),
                     kind.data());
        all = false;
    }
    return all;
}

} // namespace kelvo::rt
