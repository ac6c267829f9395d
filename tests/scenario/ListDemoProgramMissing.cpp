// Stands in for ListDemoProgram.cpp when the list demo is not part of the build: `start list-demo` then
// reports that the program is not built.
#include "ListDemoProgram.h"

namespace kelvo::scenario {

std::optional<rt::Program> listDemoProgramIfBuilt() {
    return std::nullopt;
}

} // namespace kelvo::scenario
