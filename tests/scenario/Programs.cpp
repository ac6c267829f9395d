// The table of programs a scenario can start (see Programs.h).
#include "Programs.h"

#include "ListDemo.h"
#include "RuntimeDemo.h"
#include "shell/ProgramMain.h"

namespace kelvo::scenario {

const std::vector<ProgramEntry>& programs() {
    static const std::vector<ProgramEntry> table{
        {"kelvo", app::kelvoProgram},
        {"runtime-demo", rtdemo::demoProgram},
        {"list-demo", listdemo::listDemoProgram},
    };
    return table;
}

const ProgramEntry* findProgram(std::string_view name) {
    for (const ProgramEntry& entry : programs())
        if (entry.name == name)
            return &entry;
    return nullptr;
}

} // namespace kelvo::scenario
