// The real program for `start`, compiled when the application library is part of the build.
#include "Programs.h"

#include "shell/ProgramMain.h"

namespace kelvo::scenario {

std::optional<rt::Program> kelvoProgramIfBuilt() {
    return app::kelvoProgram();
}

} // namespace kelvo::scenario
