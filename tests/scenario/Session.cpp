// The shared state of a scenario run (see Session.h).
#include "Session.h"

namespace kelvo::scenario {

Session::~Session() {
    for (auto it = atEnd_.rbegin(); it != atEnd_.rend(); ++it)
        (*it)();
}

std::filesystem::path Session::besideScenario(const std::string& name) const {
    const std::filesystem::path path(name);
    return path.is_absolute() ? path : scenarioFolder_ / path;
}

} // namespace kelvo::scenario
