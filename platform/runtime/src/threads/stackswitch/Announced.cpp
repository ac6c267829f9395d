// The fiber switches told to the address sanitizer: the sanitizer build (see StackSwitch.h).
#include "threads/StackSwitch.h"

#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>

namespace kelvo::rt::stackswitch {

void leave(void** kept, Span to) {
    __sanitizer_start_switch_fiber(kept, to.bottom, to.size);
}

Span arrive(void* kept) {
    const void* bottom = nullptr;
    std::size_t size = 0;
    __sanitizer_finish_switch_fiber(kept, &bottom, &size);
    return {bottom, size};
}

void release(Span stack) {
    // Frames a switch or an exception left behind stay poisoned in the shadow, which unmapping the stack
    // does not clear.
    __asan_unpoison_memory_region(stack.bottom, stack.size);
}

} // namespace kelvo::rt::stackswitch
