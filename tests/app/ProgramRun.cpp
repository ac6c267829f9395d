// The program runner of the shell's tests: the runtime's idle driver answers the boxes.
#include "ProgramRun.h"

#include "shell/AboutWindow.h"
#include "shell/MainFrame.h"
#include "shell/ProgramMain.h"

#include "kelvo/runtime/Program.h"
#include "kelvo/runtime/Testing.h"
#include "kelvo/runtime/Windows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QVariant>

namespace kelvo::app::testing {
namespace {

// Plays the user of a test program through one idle driver. On each idle call the driver takes a
// visible box not yet marked with this property, marks and records it, and clicks a button; with
// no such box it runs one step. The record and the step counter live in the runner's frame and are
// captured by reference, so the driver is set before the program starts and cleared before the
// runner returns.
constexpr const char* ANSWERED = "kelvoTestAnswered";

QMessageBox* openBox() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box != nullptr && box->isVisible() && !box->property(ANSWERED).toBool()) {
            return box;
        }
    }
    return nullptr;
}

/// The initialiser of the tests' own window module.
void initTestModule(bool /*ending*/) {
    (void)rt::USEcontrols({"entry", "button"});
}

} // namespace

ProgramRun runProgramWith(void (*procedure)(), std::vector<QMessageBox::StandardButton> answers,
                          std::vector<Step> steps) {
    ProgramRun run;
    std::size_t nextStep = 0;
    rt::testing::setIdleDriver([&] {
        QMessageBox* box = openBox();
        if (box == nullptr) {
            // The index moves on before the step runs, so a step that makes the program idle again
            // is not started twice.
            if (nextStep < steps.size()) {
                steps[nextStep++]();
            }
            return;
        }
        box->setProperty(ANSWERED, true);
        run.boxes.push_back({box->windowTitle().toStdString(), box->text().toStdString(), box->icon(),
                             box->standardButtons(),
                             box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton});
        const std::size_t n = run.boxes.size() - 1;
        // With answers {Ok}, box 0 gets Ok; box 1 is past the end and gets its default.
        const QMessageBox::StandardButton answer = n < answers.size() ? answers[n] : run.boxes.back().defaultButton;
        if (QAbstractButton* button = box->button(answer)) {
            button->click();
        }
    });
    static char name[] = "app_tests";
    char* argv[] = {name, nullptr};
    rt::Program program = kelvoProgram();
    program.initialisers.push_back(&initTestModule);
    program.main = procedure;
    run.exitCode = rt::runProgram(1, argv, program);
    rt::testing::setIdleDriver({});
    return run;
}

} // namespace kelvo::app::testing
