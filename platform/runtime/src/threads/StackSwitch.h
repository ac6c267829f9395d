// What the scheduler tells the address sanitizer when it switches between the main stack and a fiber's.
// The sanitizer keeps the bounds of the stack in use to clear a stack's shadow when an exception leaves its
// frames; a fiber switch it is not told of leaves it with the wrong stack, and it then reports errors that
// are none or misses real ones. The sanitizer build (the KELVO_SANITIZE option) links
// stackswitch/Announced.cpp, which tells it; every other build links stackswitch/Silent.cpp, which does
// nothing.
//
// GUI thread only, around each switch the scheduler makes (see Scheduler.cpp).
#pragma once

#include <cstddef>

namespace kelvo::rt::stackswitch {

/// A stack's lowest address and size.
struct Span {
    const void* bottom = nullptr;
    std::size_t size = 0;
};

/// Just before a switch to the stack `to`. `kept` receives what the stack left needs back when it is
/// resumed; a fiber leaving its stack for good passes null.
void leave(void** kept, Span to);
/// First thing on the stack arrived at, with what leave() kept when this stack was left (null on a fiber's
/// first entry). Answers the stack just left.
Span arrive(void* kept);
/// A fiber's stack about to be freed: what the sanitizer knows of it is cleared, so that memory mapped
/// later at the same addresses starts clean.
void release(Span stack);

/// A switch from the running stack to `to` and back, on whatever way control comes back (a return, or the
/// unwinding of a fiber destroyed while it waits).
class RoundTrip {
public:
    explicit RoundTrip(Span to) { leave(&kept_, to); }
    ~RoundTrip() { arrive(kept_); }
    RoundTrip(const RoundTrip&) = delete;
    RoundTrip& operator=(const RoundTrip&) = delete;

private:
    void* kept_ = nullptr;
};

} // namespace kelvo::rt::stackswitch
