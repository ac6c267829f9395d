// Stands in for KelvoProgram.cpp when the application library is not part of the build: `start` then reports
// that the program is not built.
#include "Programs.h"

namespace kelvo::scenario {

std::optional<rt::Program> kelvoProgramIfBuilt() {
    return std::nullopt;
}

} // namespace kelvo::scenario
