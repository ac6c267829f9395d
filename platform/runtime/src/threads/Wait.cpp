// A cooperative thread waiting for something on the main stack (see Wait.h).
#include "threads/Wait.h"

// Up: the runtime object owns the scheduler and says whether the program is ending.
#include "Runtime.h"

#include <QTimer>

#include <cassert>

namespace kelvo::rt {

std::shared_ptr<Wakeup> Wakeup::create() {
    return std::shared_ptr<Wakeup>(new Wakeup());
}

void Wakeup::wake(int value) {
    if (woken_)
        return;
    woken_ = true;
    value_ = value;
    if (Runtime* runtime = Runtime::find(); runtime != nullptr && thread_ != 0)
        runtime->scheduler().makeRunnable(thread_);
}

void Wakeup::wakeLater(int value) {
    if (woken_)
        return;
    QTimer::singleShot(0, [self = shared_from_this(), value] { self->wake(value); });
}

int Wakeup::wait(int whenEnding) {
    Runtime& runtime = Runtime::get();
    thread_ = runtime.scheduler().current();
    assert(thread_ != 0 && "only a cooperative thread waits");
    // The main stack cannot wait: it is what runs the event loop.
    if (thread_ == 0)
        return woken_ ? value_ : whenEnding;
    while (!woken_) {
        if (runtime.phase() == Runtime::Phase::Halting || runtime.phase() == Runtime::Phase::Ended)
            return whenEnding;
        runtime.waitHere();
    }
    return value_;
}

} // namespace kelvo::rt
