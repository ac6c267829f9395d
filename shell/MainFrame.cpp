// MainFrame: opens the frame and starts a procedure of the ProcedureTable for each menu choice.
#include "shell/MainFrame.h"

#include "shell/ProcedureTable.h"
#include "shell/WindowProcedure.h"

#include "kelvo/runtime/Events.h"
#include "kelvo/runtime/Threads.h"
#include "kelvo/runtime/Windows.h"

namespace kelvo::app {
namespace {

constexpr int MENU_BROWSE_SORT_BY_ID = -3;
constexpr int MENU_BROWSE_SORT_BY_GRANTEE = -4;
constexpr int MENU_ABOUT = -5;

void OpenFrame(WindowProcedure& proc) {
    proc.openWindow();
}

void RepaintFrame(WindowProcedure& proc) {
    proc.repaint();
}

void CloseFrame(WindowProcedure& proc) {
    proc.exitRoutine();
}

/// Starts ProcedureTable entry `entry` on a new thread. The thread number is not kept, and when no thread
/// can be started the choice has no effect.
void startEntry(std::size_t entry) {
    const Procedure procedure = procedureEntry(entry);
    if (procedure == nullptr) {
        return;
    }
    (void)rt::STARTprocedure(procedure, MENU_PROCEDURE_STACK);
}

} // namespace

void MainFrame() {
    WindowProcedure proc(rt::DECLAREapplication("kelvo$KELVO001", "P1$APPFRAME"));
    OpenFrame(proc);
    proc.beginEvents();
    while (proc.nextEvent()) {
        proc.handleWindowEvents([&] { RepaintFrame(proc); }, SizedEvent::Ignored);
        // Exit is the menu's close action: it closes the frame, which ends the loop.
        switch (rt::ACCEPTED()) {
        case MENU_BROWSE_SORT_BY_ID:
            startEntry(1);
            break;
        case MENU_BROWSE_SORT_BY_GRANTEE:
            startEntry(2);
            break;
        case MENU_ABOUT:
            startEntry(3);
            break;
        default:
            break;
        }
    }
    if (!proc.hasLeft()) {
        CloseFrame(proc);
    }
}

void InitFrameModule(bool /*ending*/) {
    (void)rt::USEcontrols({});
}

} // namespace kelvo::app
