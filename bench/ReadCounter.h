// What the program asks of SQLite while the browse benchmarks time it: the rows SQLite returns and the
// statements it starts, on every connection opened after install(), counted through SQLite's own trace
// hook. The benchmarks report them per action, so that a browse reading more than its page shows as a
// number beside its time.
//
// install() on the main stack before the program opens a file; counts() from any thread.
#pragma once

#include <cstdint>

namespace kelvo::bench {

/// Rows returned and statements started so far.
struct ReadCounts {
    std::uint64_t rows = 0;
    std::uint64_t statements = 0;
};

/// Counts on every SQLite connection opened from now on (the connections opened before are not counted).
void installReadCounter();

/// The counts so far.
[[nodiscard]] ReadCounts readCounts();

} // namespace kelvo::bench
