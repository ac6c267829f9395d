// The list demo (tests/runtime/listdemo) as a program the runner can start: `start list-demo`.
// Main stack only.
#pragma once

#include "kelvo/runtime/Program.h"

#include <optional>

namespace kelvo::scenario {

/// The list demo when it is built (ListDemoProgram.cpp), nothing otherwise.
[[nodiscard]] std::optional<rt::Program> listDemoProgramIfBuilt();

} // namespace kelvo::scenario
