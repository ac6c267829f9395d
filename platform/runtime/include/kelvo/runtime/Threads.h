// Cooperative threads: each runs a procedure on a fiber with its own stack. A thread runs until it waits (its
// event loop, a message box, a popup menu); the runtime then runs another. Code between two waits is never
// interrupted, so threads share program-wide data without locks.
//
// Cooperative threads only (thread 1 runs the program's main procedure).
#pragma once

#include <cstddef>

namespace kelvo::rt {

/// The most threads that can exist at once.
inline constexpr int MAX_THREADS = 64;

/// Starts `procedure` on a new thread with a stack of at least `stackSize` bytes (the runtime gives at least
/// 256 KiB); returns its thread number, or 0 when no thread could be started. The new thread first runs
/// when the calling thread waits.
[[nodiscard]] int STARTprocedure(void (*procedure)(), std::size_t stackSize);

/// The running thread's number (0 outside any thread).
[[nodiscard]] int THREAD();

} // namespace kelvo::rt
