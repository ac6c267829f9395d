// What the user does for each operation of the browse benchmarks (BrowseOperations.h), as scenario steps
// with real Qt input: the untimed setting up (the browse opened, its page moved to the middle of the key),
// each iteration's phases, timed or not (the typing into the update form is not timed, the keys and clicks
// that start and end a command are), and the untimed tidying up.
//
// Built on the benchmark thread; the steps run on the main stack through the ProgramDriver.
#pragma once

#include "BenchRegisters.h"
#include "BrowseOperations.h"
#include "Command.h"

#include <string>
#include <vector>

namespace kelvo::bench {

/// Where a browse benchmark runs: the register's folder and the texts that reach its middle.
struct BrowsePlace {
    std::string folder;
    /// What the user types into the locator to find the middle entry, by key.
    std::string middleTyped[2];
    /// The rows the list shows.
    int pageRows = 0;
};

/// One part of an iteration.
struct Phase {
    bool timed = false;
    std::vector<scenario::Action> steps;
};

/// The whole of one operation's benchmark.
struct Script {
    std::vector<scenario::Action> setUp;
    std::vector<Phase> iteration;
    std::vector<scenario::Action> tearDown;
};

/// `a` followed by `b`.
[[nodiscard]] inline std::vector<scenario::Action> operator+(std::vector<scenario::Action> a,
                                                             const std::vector<scenario::Action>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

[[nodiscard]] Script scriptFor(const BrowsePlace& place, std::size_t key, Op op);

/// The program's current directory, where it opens GRANTEE.RFD, becomes `folder` (with no browse open).
[[nodiscard]] scenario::Action workIn(std::string folder);
/// The menu choice of the frame's Browse menu that opens the browse by `key`, as the click on the item ends it.
[[nodiscard]] scenario::Action chooseBrowse(std::size_t key);
/// The browse by `key` made the target and closed.
[[nodiscard]] std::vector<scenario::Action> closeBrowse(std::size_t key);
/// The visible-row count of the target window's list, into `rows`.
[[nodiscard]] scenario::Action readPageRows(int& rows);
/// The browse by `key` made the target.
[[nodiscard]] std::vector<scenario::Action> targetBrowse(std::size_t key);

} // namespace kelvo::bench
