// A test helper that runs a procedure as the main procedure of a program with the shell's module
// initialisers (and one for the tests' own windows), headless, answering every message box as a user would, and reports
// what the boxes showed and the program's exit code.
//
// Main stack only (a test body); one program at a time.
#pragma once

#include <QMessageBox>

#include <functional>
#include <string>
#include <vector>

namespace kelvo::app::testing {

/// A message box as the user saw it.
struct SeenBox {
    std::string caption;
    std::string text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

/// What a run showed and how it ended.
struct ProgramRun {
    int exitCode = -1;
    std::vector<SeenBox> boxes;
};

/// One scripted action of the user, run on the main stack once the program is idle.
using Step = std::function<void()>;

/// Runs `procedure` as the program's main procedure; the n-th box that opens is answered with `answers[n]`,
/// a box beyond them with its default button. While no box is open, each time the program has become idle
/// the next of `steps` runs. The texts are the boxes' own (UTF-8).
[[nodiscard]] ProgramRun runProgramWith(void (*procedure)(), std::vector<QMessageBox::StandardButton> answers = {},
                                        std::vector<Step> steps = {});

} // namespace kelvo::app::testing
