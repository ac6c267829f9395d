// The runtime's demo for `start runtime-demo`, compiled when the demo library is part of the build.
#include "Programs.h"

#include "RuntimeDemo.h"

namespace kelvo::scenario {

std::optional<rt::Program> runtimeDemoProgramIfBuilt() {
    return rtdemo::demoProgram();
}

} // namespace kelvo::scenario
