// runProgram (public Program.h): the Qt application, the runtime, and the program's exit code.
#include "kelvo/runtime/Program.h"
#include "Runtime.h"
#include "controls/CachedPanelStyle.h"
#include "windows/DialogUnits.h"

#include <QApplication>

#include <memory>

namespace kelvo::rt {

int runProgram(int argc, char** argv, const Program& program) {
    std::unique_ptr<QApplication> app;
    static int argcKept = 0;
    if (QApplication::instance() == nullptr) {
        // QApplication keeps a reference to argc for its whole life.
        argcKept = argc;
        app = std::make_unique<QApplication>(argcKept, argv);
    }
    useCachedPanelStyle();
    // Menus, message boxes and status bar use the windows' own font: "Arial" 8 at 96 dpi.
    const QFont previous = QApplication::font();
    QApplication::setFont(DialogUnits::fontFor(FontDefinition{}));
    // The program ends when its main procedure returns or HALT is called, not when Qt sees its last window
    // close (a message box closing while no other window shows).
    const bool quitOnLast = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(false);
    int code = 1;
    {
        Runtime runtime(program);
        code = runtime.run();
    }
    QApplication::setQuitOnLastWindowClosed(quitOnLast);
    QApplication::setFont(previous);
    return code;
}

} // namespace kelvo::rt
