// The list demo for `start list-demo`, compiled when the list demo's library is part of the build.
#include "ListDemoProgram.h"

#include "ListDemo.h"

namespace kelvo::scenario {

std::optional<rt::Program> listDemoProgramIfBuilt() {
    return listdemo::listDemoProgram();
}

} // namespace kelvo::scenario
