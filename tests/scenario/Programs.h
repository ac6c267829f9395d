// The programs a scenario can start, by name: `start` runs the real program, `start runtime-demo` the
// runtime's demo, `start list-demo` the list demo. The runner links all three.
//
// Main stack only.
#pragma once

#include "kelvo/runtime/Program.h"

#include <string>
#include <string_view>
#include <vector>

namespace kelvo::scenario {

/// One program the runner can run in-process.
struct ProgramEntry {
    std::string name;
    rt::Program (*program)() = nullptr;
};

/// Every program, the default (`start` without a name) first.
[[nodiscard]] const std::vector<ProgramEntry>& programs();
/// The program called `name`, or nullptr.
[[nodiscard]] const ProgramEntry* findProgram(std::string_view name);

} // namespace kelvo::scenario
