// Gathering the command groups into the runner's table (see StandardCommands.h).
#include "StandardCommands.h"

#include "ListCommands.h"
#include "RegisterCommands.h"
#include "StationCommands.h"

namespace kelvo::scenario {

const CommandTable& standardCommands() {
    static const CommandTable table = [] {
        CommandTable t;
        addProgramCommands(t);
        addWindowCommands(t);
        addInputCommands(t);
        addMessageCommands(t);
        addControlExpectations(t);
        addListCommands(t);
        addRegisterCommands(t);
        addStationCommands(t);
        return t;
    }();
    return table;
}

} // namespace kelvo::scenario
