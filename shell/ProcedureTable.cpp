// The ProcedureTable: the two browses of browse/ and the About window.
#include "shell/ProcedureTable.h"

#include "browse/Browse.h"
#include "shell/AboutWindow.h"

namespace kelvo::app {

const std::array<Procedure, PROCEDURE_COUNT>& ProcedureTable() {
    static const std::array<Procedure, PROCEDURE_COUNT> table = {&BrowseByID, &BrowseByGrantee, &AboutWindow};
    return table;
}

Procedure procedureEntry(std::size_t entry) {
    if (entry < 1 || entry > PROCEDURE_COUNT) {
        return nullptr;
    }
    return ProcedureTable()[entry - 1];
}

} // namespace kelvo::app
