// The cooperative-thread scheduler: fibers on Boost.Context, each with its own protected stack, run one at a
// time from the main stack. A fiber runs until it calls wait(); the main stack then resumes the next
// runnable fiber, or returns to its caller (the Qt event loop) when none is runnable. Nothing here knows of
// Qt: the scheduler asks its owner to call dispatch() soon through the `requestDispatch` callback, and the
// owner does it from the event loop's top level.
//
// Per-thread data (PerThread.h) lives here too: each fiber owns its instances, destroyed in reverse order of
// creation when the fiber ends or is unwound.
//
// An exception never leaves a fiber: one escaping its procedure or its end is caught at the fiber's entry and
// reported through `reportFault`, still on the fiber, before it ends; Boost's forced unwinding passes through.
//
// GUI thread only. start(), makeRunnable() and the queries from any stack; dispatch() and unwindAll() from
// the main stack; wait() from a fiber.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "threads/StackSwitch.h"

namespace kelvo::rt {

/// Runs cooperative threads on fibers.
class Scheduler {
public:
    Scheduler(std::function<void()> requestDispatch, std::function<void(int, const std::string&)> reportFault);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// The least stack a fiber gets.
    static constexpr std::size_t kMinimumStack = 256 * 1024;

    /// Starts `body` on a new fiber (runnable at once); its number, or 0 when `limit` fibers exist already.
    /// `onEnd` runs on the fiber after `body` returns or is unwound, before its per-thread data is destroyed;
    /// an exception from it is reported as one from `body` is.
    [[nodiscard]] int start(std::function<void()> body, std::size_t stackSize, int limit,
                            std::function<void()> onEnd = {});
    /// Makes a waiting fiber runnable (harmless when it is runnable already or gone).
    void makeRunnable(int thread);
    /// Main stack: runs runnable fibers until none is.
    void dispatch();
    /// Fiber: suspends the running fiber until makeRunnable().
    void wait();
    /// Main stack: destroys every fiber that has not ended, unwinding its stack.
    void unwindAll();

    /// The running fiber's number; 0 on the main stack.
    [[nodiscard]] int current() const { return current_; }
    [[nodiscard]] bool hasRunnable() const;
    [[nodiscard]] bool exists(int thread) const;
    [[nodiscard]] int count() const { return static_cast<int>(fibers_.size()); }

    /// The running fiber's instance for `key` (see PerThread.h); the main stack has a store of its own.
    void* instance(const void* key, void* (*create)(), void (*destroy)(void*));

private:
    struct Fiber;
    struct Store;
    class FiberStack;
    void run(int thread);
    void resume(int thread);
    void finish(int thread);
    Store& currentStore();

    std::function<void()> requestDispatch_;
    std::function<void(int, const std::string&)> reportFault_;
    std::map<int, std::unique_ptr<Fiber>> fibers_;
    std::unique_ptr<Store> mainStore_;
    /// Where the main stack lies, as the sanitizer build learns it on a fiber's first entry.
    stackswitch::Span mainStack_;
    int current_ = 0;
    int lastResumed_ = 0;
    bool dispatching_ = false;
};

} // namespace kelvo::rt
