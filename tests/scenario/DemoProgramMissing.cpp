// Stands in for DemoProgram.cpp when the runtime's demo is not part of the build: `start runtime-demo` then
// reports that the program is not built.
#include "Programs.h"

namespace kelvo::scenario {

std::optional<rt::Program> runtimeDemoProgramIfBuilt() {
    return std::nullopt;
}

} // namespace kelvo::scenario
