// Fibers on Boost.Context run one at a time from the main stack (see Scheduler.h). Each switch between
// stacks is announced through StackSwitch.h, which only the sanitizer build acts on.
#include "threads/Scheduler.h"
#include "threads/StackSwitch.h"

#include <boost/context/fiber.hpp>
#include <boost/context/protected_fixedsize_stack.hpp>

#include <cassert>
#include <exception>
#include <utility>
#include <vector>

namespace kelvo::rt {

namespace ctx = boost::context;

/// A fiber's per-thread instances, in order of creation.
struct Scheduler::Store {
    struct Instance {
        const void* key;
        void* object;
        void (*destroy)(void*);
    };
    std::vector<Instance> instances;

    ~Store() { clear(); }

    void clear() {
        // Later instances may refer to earlier ones (a file instance to its record buffer): release backwards.
        while (!instances.empty()) {
            Instance last = instances.back();
            instances.pop_back();
            last.destroy(last.object);
        }
    }
};

/// A fiber's stack: a protected fixed-size stack that records where it lies.
class Scheduler::FiberStack {
public:
    FiberStack(std::size_t size, stackswitch::Span& span) : stack_(size), span_(&span) {}

    ctx::stack_context allocate() {
        ctx::stack_context context = stack_.allocate();
        *span_ = spanOf(context);
        return context;
    }
    void deallocate(ctx::stack_context& context) noexcept {
        stackswitch::release(spanOf(context));
        stack_.deallocate(context);
    }

private:
    static stackswitch::Span spanOf(const ctx::stack_context& context) {
        return {static_cast<const char*>(context.sp) - context.size, context.size};
    }

    ctx::protected_fixedsize_stack stack_;
    stackswitch::Span* span_;
};

struct Scheduler::Fiber {
    ctx::fiber context;
    /// The main stack's continuation while this fiber runs.
    ctx::fiber caller;
    std::function<void()> body;
    std::function<void()> onEnd;
    Store store;
    stackswitch::Span stack;
    bool runnable = true;
    bool ended = false;
    /// Its entry has run; until then the fiber is ended by cancelling it, not by unwinding it.
    bool entered = false;
    bool cancelled = false;
};

Scheduler::Scheduler(std::function<void()> requestDispatch, std::function<void(int, const std::string&)> reportFault)
    : requestDispatch_(std::move(requestDispatch)), reportFault_(std::move(reportFault)),
      mainStore_(std::make_unique<Store>()) {}

Scheduler::~Scheduler() {
    unwindAll();
}

int Scheduler::start(std::function<void()> body, std::size_t stackSize, int limit, std::function<void()> onEnd) {
    if (static_cast<int>(fibers_.size()) >= limit)
        return 0;
    int number = 1;
    while (fibers_.count(number) != 0)
        ++number;
    auto fiber = std::make_unique<Fiber>();
    fiber->body = std::move(body);
    fiber->onEnd = std::move(onEnd);
    Fiber* raw = fiber.get();
    const std::size_t size = std::max(stackSize, kMinimumStack);
    try {
        fiber->context =
            ctx::fiber(std::allocator_arg, FiberStack(size, fiber->stack), [this, raw, number](ctx::fiber&& caller) {
                raw->caller = std::move(caller);
                mainStack_ = stackswitch::arrive(nullptr);
                raw->entered = true;
                if (!raw->cancelled)
                    run(number);
                stackswitch::leave(nullptr, mainStack_);
                return std::move(raw->caller);
            });
    } catch (const std::exception&) {
        // No stack could be had: no thread.
        return 0;
    }
    fibers_.emplace(number, std::move(fiber));
    requestDispatch_();
    return number;
}

void Scheduler::run(int thread) {
    try {
        fibers_.at(thread)->body();
    } catch (const ctx::detail::forced_unwind&) {
        // The thread's end runs here, not in a destructor, so that an exception from it is caught like one
        // from the body.
        finish(thread);
        // The unwinding ends at the fiber's entry, which leaves this stack for good.
        stackswitch::leave(nullptr, mainStack_);
        throw;
    } catch (const std::exception& e) {
        reportFault_(thread, e.what());
    } catch (...) {
        reportFault_(thread, "unknown exception");
    }
    finish(thread);
}

void Scheduler::makeRunnable(int thread) {
    const auto it = fibers_.find(thread);
    if (it == fibers_.end() || it->second->ended)
        return;
    it->second->runnable = true;
    requestDispatch_();
}

bool Scheduler::hasRunnable() const {
    for (const auto& [number, fiber] : fibers_)
        if (fiber->runnable && !fiber->ended)
            return true;
    return false;
}

bool Scheduler::exists(int thread) const {
    return fibers_.count(thread) != 0;
}

void Scheduler::dispatch() {
    assert(current_ == 0 && "dispatch runs on the main stack");
    if (dispatching_)
        return;
    dispatching_ = true;
    for (;;) {
        // Round robin from the fiber after the last one resumed, so that no thread starves another.
        int next = 0;
        for (const auto& [number, fiber] : fibers_) {
            if (!fiber->runnable || fiber->ended)
                continue;
            if (next == 0 || (next <= lastResumed_ && number > lastResumed_))
                next = number;
        }
        if (next == 0)
            break;
        resume(next);
    }
    dispatching_ = false;
}

void Scheduler::resume(int thread) {
    Fiber& fiber = *fibers_.at(thread);
    fiber.runnable = false;
    lastResumed_ = thread;
    current_ = thread;
    {
        stackswitch::RoundTrip toFiber(fiber.stack);
        fiber.context = std::move(fiber.context).resume();
    }
    current_ = 0;
    if (fiber.ended)
        fibers_.erase(thread);
}

void Scheduler::wait() {
    assert(current_ != 0 && "wait runs on a fiber");
    Fiber& fiber = *fibers_.at(current_);
    stackswitch::RoundTrip toMain(mainStack_);
    fiber.caller = std::move(fiber.caller).resume();
}

void Scheduler::finish(int thread) {
    Fiber& fiber = *fibers_.at(thread);
    // The per-thread data goes and the thread ends whatever onEnd does.
    struct Release {
        Fiber& fiber;
        ~Release() {
            fiber.store.clear();
            fiber.ended = true;
        }
    } release{fiber};
    if (!fiber.onEnd)
        return;
    try {
        fiber.onEnd();
    } catch (const ctx::detail::forced_unwind&) {
        throw;
    } catch (const std::exception& e) {
        reportFault_(thread, e.what());
    } catch (...) {
        reportFault_(thread, "unknown exception");
    }
}

void Scheduler::unwindAll() {
    assert(current_ == 0 && "unwinding runs on the main stack");
    while (!fibers_.empty()) {
        auto it = fibers_.begin();
        const int number = it->first;
        Fiber& fiber = *it->second;
        if (fiber.context) {
            current_ = number;
            stackswitch::RoundTrip toFiber(fiber.stack);
            if (fiber.entered) {
                // Destroying a suspended fiber unwinds its stack: its destructors run, on it.
                fiber.context = ctx::fiber{};
            } else {
                // One that never ran has nothing to unwind: it enters and returns at once.
                fiber.cancelled = true;
                fiber.context = std::move(fiber.context).resume();
            }
            current_ = 0;
        }
        fibers_.erase(number);
    }
}

void* Scheduler::instance(const void* key, void* (*create)(), void (*destroy)(void*)) {
    Store& store = currentStore();
    for (const Store::Instance& instance : store.instances)
        if (instance.key == key)
            return instance.object;
    void* object = create();
    store.instances.push_back({key, object, destroy});
    return object;
}

Scheduler::Store& Scheduler::currentStore() {
    if (current_ == 0)
        return *mainStore_;
    return fibers_.at(current_)->store;
}

} // namespace kelvo::rt
