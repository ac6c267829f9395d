// The program's start: the module initialisers and ProgramMain. The runtime's runProgram is the platform's
// own start-up and program start; by the time ProgramMain runs it has set itself up.
#include "shell/ProgramMain.h"

#include "browse/Browse.h"
#include "browse/GranteeForm.h"
#include "shell/AboutWindow.h"
#include "shell/GranteeFile.h"
#include "shell/MainFrame.h"
#include "shell/ThreadValues.h"

#include "kelvo/files/ThreadFileState.h"

#include <algorithm>

namespace kelvo::app {

void ProgramMain() {
    MainFrame();
}

void InitProgramModule(bool ending) {
    if (ending) {
        files::setThreadFileStateLocator(nullptr);
        return;
    }
    files::setThreadFileStateLocator(&threadFileState);
    RequestCode() = REQ_NONE;
    ResponseCode() = RESP_NONE;
    NavigationRequest() = 0;
    std::ranges::fill(GranteeRecord(), ' ');
}

rt::Program kelvoProgram() {
    return rt::Program{{&InitProgramModule, &InitFrameModule, &InitBrowseByIDModule, &InitGranteeFormModule,
                        &InitAboutModule, &InitBrowseByGranteeModule},
                       &ProgramMain};
}

} // namespace kelvo::app
