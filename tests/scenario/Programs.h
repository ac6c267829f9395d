// The programs a scenario can start, by name: `start` runs the real program, `start runtime-demo` the
// runtime's demo. A program whose library is not part of this build is listed all the same and says so,
// so a scenario for it fails clearly instead of not being read.
//
// Main stack only.
#pragma once

#include "kelvo/runtime/Program.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::scenario {

/// One program the runner can run in-process.
struct ProgramEntry {
    std::string name;
    /// The program, or nothing when it is not built.
    std::optional<rt::Program> (*program)() = nullptr;
};

/// The real program when kelvo_app is built (KelvoProgram.cpp), nothing otherwise.
[[nodiscard]] std::optional<rt::Program> kelvoProgramIfBuilt();
/// The runtime's demo when it is built (DemoProgram.cpp), nothing otherwise.
[[nodiscard]] std::optional<rt::Program> runtimeDemoProgramIfBuilt();

/// Every program, the default (`start` without a name) first.
[[nodiscard]] const std::vector<ProgramEntry>& programs();
/// The program called `name`, or nullptr.
[[nodiscard]] const ProgramEntry* findProgram(std::string_view name);

} // namespace kelvo::scenario
