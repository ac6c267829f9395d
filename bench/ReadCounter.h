// What the program asks of SQLite while the browse benchmarks time it: the rows SQLite returns, the
// statements it starts and the time it spends in them, on every connection opened after install(),
// counted through SQLite's own trace hook. The benchmarks report them per action, so that a browse reading
// more than its page shows as a number beside its time, and its reads' cost can be set beside the same
// reads done raw.
//
// install() on the main stack before the program opens a file; counts() from any thread while the program
// is not reading.
#pragma once

#include <cstdint>

namespace kelvo::bench {

/// Rows returned, statements started and the time some statement was running, so far.
struct ReadCounts {
    std::uint64_t rows = 0;
    std::uint64_t statements = 0;
    std::uint64_t nanoseconds = 0;
};

/// Counts on every SQLite connection opened from now on (the connections opened before are not counted).
void installReadCounter();

/// The counts so far.
[[nodiscard]] ReadCounts readCounts();

} // namespace kelvo::bench
