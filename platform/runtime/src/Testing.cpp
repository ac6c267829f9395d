// The scripted-run hooks (public Testing.h).
#include "kelvo/runtime/Testing.h"
#include "Runtime.h"
#include "controls/Beep.h"

#include <QApplicationStateChangeEvent>
#include <QCoreApplication>

namespace kelvo::rt::testing {

// Empty until setIdleDriver() stores a step; calling it before then throws std::bad_function_call.
std::function<void()>& idleDriver() {
    static std::function<void()> driver;
    return driver;
}

std::function<void(const std::string&, int, int)>& eventWatcher() {
    static std::function<void(const std::string&, int, int)> watcher;
    return watcher;
}

void setEventWatcher(std::function<void(const std::string& caption, int code, int control)> watcher) {
    eventWatcher() = std::move(watcher);
}

// Having no runtime counts as idle.
bool isIdle() {
    Runtime* runtime = Runtime::find();
    return runtime == nullptr || runtime->idle();
}

void setIdleDriver(std::function<void()> step) {
    idleDriver() = std::move(step);
}

int takeBeeps() {
    return takeBeepCount();
}

void setProgramActive(bool active) {
    // The same event Qt sends when the platform reports the change; the runtime reads nothing else.
    QApplicationStateChangeEvent event(active ? Qt::ApplicationActive : Qt::ApplicationInactive);
    QCoreApplication::sendEvent(qApp, &event);
}

} // namespace kelvo::rt::testing
