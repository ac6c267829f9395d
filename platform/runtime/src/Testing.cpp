// The scripted-run hooks (public Testing.h).
#include "kelvo/runtime/Testing.h"
#include "Beep.h"
#include "Runtime.h"

namespace kelvo::rt::testing {

std::function<void()>& idleDriver() {
    static std::function<void()> driver;
    return driver;
}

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

} // namespace kelvo::rt::testing
