// The runtime's demo program, run whole: the behaviour its header promises to the scenario runner.
#include "RuntimeDemo.h"
#include "RuntimeHarness.h"

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kelvo::rt {
namespace {

using namespace harness;

// Runs the demo program once under a script of simulated menu, key and mouse input. Each step
// builds on the windows and focus left by the one before: it reads what the last input caused,
// keeps it in a local, and sends the next input. The expectations come after the program has
// ended, when its windows can no longer be asked. The helpers find actions and controls by their
// ?LABEL names.
QAction* menuAction(const char* label) {
    return windowTitled(QStringLiteral("Runtime Demo"))->findChild<QAction*>(QString::fromLatin1(label));
}

QLineEdit* childEntry(const char* label) {
    return control<QLineEdit>(QStringLiteral("Demo Child"), QString::fromLatin1(label));
}

QPushButton* childButton(const char* label) {
    return control<QPushButton>(QStringLiteral("Demo Child"), QString::fromLatin1(label));
}

TEST(Demo, ChildEntryMessagePostedEventsAndPlainWindow) {
    QString hello, answered, log, alert, plainAnswer;
    bool plainKept = false;
    bool timedOut = false;
    const int code = runScripted(
        kelvo::rtdemo::demoProgram(),
        {
            [] { menuAction("?NEWCHILD")->trigger(); },
            [] {
                QTest::keyClicks(childEntry("?NAME"), QStringLiteral("Ann"));
                // Tab leaves ?NAME and so completes the entry; the greeting is read from ?ANSWER
                // in the next step.
                QTest::keyClick(childEntry("?NAME"), Qt::Key_Tab);
            },
            [&] {
                hello = childEntry("?ANSWER")->text();
                QTest::mouseClick(childButton("?ASK"), Qt::LeftButton);
            },
            [] { messageBox()->button(QMessageBox::No)->click(); },
            [&] {
                answered = childEntry("?ANSWER")->text();
                QTest::keyClick(childEntry("?NAME"), Qt::Key_F2);
            },
            [&] {
                // F5 makes ?LOG show other text, so what F2 left there has to be read first.
                log = childEntry("?LOG")->text();
                QTest::keyClick(childEntry("?NAME"), Qt::Key_F5);
            },
            [&] {
                alert = childEntry("?LOG")->text();
                QTest::mouseClick(childButton("?PLAIN"), Qt::LeftButton);
            },
            [] {
                auto* code = control<QLineEdit>(QStringLiteral("Demo Plain Window"), QStringLiteral("?CODE"));
                QTest::keyClicks(code, QStringLiteral("KEEP"));
                // Escape must not close this window; the next step looks it up again to prove
                // that.
                QTest::keyClick(code, Qt::Key_Escape);
            },
            [&] {
                plainKept = windowTitled(QStringLiteral("Demo Plain Window")) != nullptr;
                auto* code = control<QLineEdit>(QStringLiteral("Demo Plain Window"), QStringLiteral("?CODE"));
                // The selection makes 42 replace KEEP, so that the answer is "Code: 42" with
                // nothing left over.
                code->selectAll();
                QTest::keyClicks(code, QStringLiteral("42"));
                QTest::keyClick(code, Qt::Key_Return);
            },
            [&] {
                plainAnswer = childEntry("?ANSWER")->text();
                // The child is still open here, so the exit has to close it too for no window to
                // remain.
                menuAction("?EXIT")->trigger();
            },
        },
        &timedOut);
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(visibleWindows(), 0);
    EXPECT_EQ(hello, QStringLiteral("Hello, Ann"));
    EXPECT_EQ(answered, QStringLiteral("No"));
    EXPECT_EQ(log, QStringLiteral("P.12"));
    EXPECT_EQ(alert, QStringLiteral("Alert F5"));
    EXPECT_TRUE(plainKept);
    EXPECT_EQ(plainAnswer, QStringLiteral("Code: 42"));
}

} // namespace
} // namespace kelvo::rt
