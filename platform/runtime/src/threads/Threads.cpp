// STARTprocedure, THREAD and the per-thread store behind PerThread (public Threads.h, PerThread.h).
#include "kelvo/runtime/Threads.h"
// Up: the runtime object owns the scheduler and starts a thread with its per-thread state.
#include "Runtime.h"
#include "kelvo/runtime/PerThread.h"

namespace kelvo::rt {

int STARTprocedure(void (*procedure)(), std::size_t stackSize) {
    Runtime* runtime = Runtime::find();
    if (runtime == nullptr || procedure == nullptr)
        return 0;
    return runtime->startThread([procedure] { procedure(); }, stackSize);
}

int THREAD() {
    Runtime* runtime = Runtime::find();
    return runtime == nullptr ? 0 : runtime->scheduler().current();
}

namespace detail {

void* perThreadInstance(const void* key, void* (*create)(), void (*destroy)(void*)) {
    Runtime* runtime = Runtime::find();
    if (runtime == nullptr) {
        // Outside a program there is one instance, kept for the process's life.
        static Scheduler outside({}, {});
        return outside.instance(key, create, destroy);
    }
    return runtime->scheduler().instance(key, create, destroy);
}

} // namespace detail
} // namespace kelvo::rt
