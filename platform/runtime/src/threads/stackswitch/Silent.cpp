// The fiber switches told to no one: the build without the address sanitizer (see StackSwitch.h).
#include "threads/StackSwitch.h"

namespace kelvo::rt::stackswitch {

void leave(void** kept, Span) {
    if (kept != nullptr)
        *kept = nullptr;
}

Span arrive(void*) {
    return {};
}

void release(Span) {}

} // namespace kelvo::rt::stackswitch
