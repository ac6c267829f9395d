// Data kept per cooperative thread: one instance of T for each thread, value-initialised (zero, blank,
// closed) at the thread's first use and destroyed when the thread ends, so that the same name always
// denotes the running thread's instance. An instance's address stays fixed for the thread's life, so a
// window may bind its controls to a field of it.
//
// Give a PerThread static storage duration (a namespace-scope or static object). Use it from cooperative
// threads; the main stack, and code outside a running program, each have one instance of their own.
#pragma once

namespace kelvo::rt {

namespace detail {
/// The running thread's instance for `key`, created by `create` at first use and destroyed by `destroy` at
/// the thread's end.
void* perThreadInstance(const void* key, void* (*create)(), void (*destroy)(void*));
} // namespace detail

/// One T per cooperative thread.
template <class T> class PerThread {
public:
    PerThread() = default;
    PerThread(const PerThread&) = delete;
    PerThread& operator=(const PerThread&) = delete;

    /// The running thread's instance.
    [[nodiscard]] T& get() const { return *static_cast<T*>(detail::perThreadInstance(this, &create, &destroy)); }
    [[nodiscard]] T& operator*() const { return get(); }
    [[nodiscard]] T* operator->() const { return &get(); }

private:
    // The runtime's per-thread store owns the instance from here on and releases it through `destroy`.
    static void* create() { return new T{}; }
    static void destroy(void* instance) { delete static_cast<T*>(instance); }
};

} // namespace kelvo::rt
