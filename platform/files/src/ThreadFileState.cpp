// The located thread state and the readers of its current error.
#include "kelvo/files/ThreadFileState.h"

namespace kelvo::files {

namespace {
ThreadFileState& processState() {
    // Built on the first call; one instance serves all threads until another locator is set.
    static ThreadFileState state;
    return state;
}

ThreadFileStateLocator currentLocator = &processState;
} // namespace

void setThreadFileStateLocator(ThreadFileStateLocator locator) {
    // Null restores the process-wide state, so threadFileState can call the locator unchecked.
    currentLocator = locator != nullptr ? locator : &processState;
}

ThreadFileState& threadFileState() {
    return currentLocator();
}

int ERRCODE() {
    return threadFileState().error.code;
}

std::string ERROR() {
    // Looked up from the code on each call, whereas FILEERROR returns text stored in the state.
    return std::string(errorText(threadFileState().error.code));
}

std::string FILEERROR() {
    return threadFileState().error.driverText;
}

std::string FILEERRORCODE() {
    return threadFileState().error.driverCode;
}

} // namespace kelvo::files
