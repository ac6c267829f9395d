// The application frame with its menu and MDI children, and a plain window opened over it: menu items reach
// the frame's loop by number, a plain window disables the frame and every window in it until it closes (the
// child under it gains the focus again only when the plain window ran on another thread), coming back from
// another program is a gain of focus, a plain window placed over the frame stands on a whole dialog unit,
// resizing a child is its sized event, and closing the frame with children open ends the program after each
// child has had its close-down event.
#include "RuntimeHarness.h"

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvo::rt {
namespace {

using namespace harness;

std::vector<std::string> seen;

char childText[10];
char formA[3], formB[5], formT[40], formShow[10];

/// Whether the child's ?GO runs the test form on the child's own thread or on a thread of its own.
bool formOnItsOwnThread = false;

/// Where the form stood as the platform placed it, and after being moved to its own position read in dialog
/// units, in pixels.
QPoint formPlaced, formMovedBack;

/// The test form, a plain window over the frame, until it is closed.
void formProcedure() {
    const WindowHandle form = DECLAREwindow(kModule, "FORM", {bind(formA), bind(formB), bind(formT), bind(formShow)});
    OPENwindow(form);
    formPlaced = windowTitled(QStringLiteral("Test Form"))->pos();
    const ControlPosition at = GETPOSITIONcontrol(0);
    SETPOSITIONcontrol(0, at.x, at.y);
    formMovedBack = windowTitled(QStringLiteral("Test Form"))->pos();
    ACCEPTbegin(form);
    while (ACCEPTnext()) {
        if (EVENT() == EVENT_CLOSE_WINDOW)
            seen.push_back("form closes");
        else if (EVENT() == EVENT_GAIN_FOCUS)
            seen.push_back("form 518");
    }
    ACCEPTend();
    DISPOSEwindow(form);
}

/// The child: its ?GO opens the test form over the frame.
void childProcedure() {
    assign(childText, "");
    const WindowHandle w = DECLAREmdiwindow(kModule, "CHILD", {bind(childText)});
    OPENwindow(w);
    ACCEPTbegin(w);
    while (ACCEPTnext()) {
        switch (EVENT()) {
        case EVENT_GAIN_FOCUS:
        case EVENT_SIZED:
        case EVENT_CLOSE_DOWN:
            seen.push_back("child " + std::to_string(EVENT()));
            break;
        case EVENT_ACCEPTED:
            if (ACCEPTED() != 2)
                break;
            if (formOnItsOwnThread)
                static_cast<void>(STARTprocedure(formProcedure, 25000));
            else
                formProcedure();
            break;
        default:
            break;
        }
    }
    ACCEPTend();
    DISPOSEwindow(w);
}

void frameProcedure() {
    const WindowHandle frame = DECLAREapplication(kModule, "FRAME");
    OPENwindow(frame);
    ACCEPTbegin(frame);
    while (ACCEPTnext()) {
        if (EVENT() == EVENT_ACCEPTED) {
            seen.push_back("menu " + std::to_string(ACCEPTED()));
            if (ACCEPTED() == -3)
                static_cast<void>(STARTprocedure(childProcedure, 25000));
        }
    }
    ACCEPTend();
    DISPOSEwindow(frame);
    seen.push_back("frame done");
}

QMainWindow* frameWidget() {
    return qobject_cast<QMainWindow*>(windowTitled(QStringLiteral("Test Frame")));
}

QAction* action(const char* label) {
    return frameWidget()->findChild<QAction*>(QString::fromLatin1(label));
}

TEST(Frame, AMenuItemOpensAChildAndAPlainWindowDisablesTheFrameUntilItCloses) {
    seen.clear();
    QString exitText;
    QString exitStatus;
    bool disabledUnderForm = true;
    bool enabledAfterForm = false;
    bool childIsInTheFrame = false;
    bool timedOut = false;
    const int code = runScripted(
        Program{{useTestControls}, frameProcedure},
        {
            [&] {
                exitText = action("?EXIT")->text();
                exitStatus = action("?EXIT")->statusTip();
                action("?OPEN")->trigger();
            },
            [&] {
                auto* sub = qobject_cast<QMdiSubWindow*>(windowTitled(QStringLiteral("Test Child")));
                childIsInTheFrame = sub != nullptr && sub->mdiArea() == frameWidget()->centralWidget();
                QTest::mouseClick(control<QPushButton>(QStringLiteral("Test Child"), QStringLiteral("?GO")),
                                  Qt::LeftButton);
            },
            [] {}, // the form's activation arrives
            [&] {
                disabledUnderForm =
                    control<QLineEdit>(QStringLiteral("Test Child"), QStringLiteral("?E"))->isEnabled() ||
                    frameWidget()->menuBar()->isEnabled();
                QTest::keyClick(control<QLineEdit>(QStringLiteral("Test Form"), QStringLiteral("?A")), Qt::Key_Escape);
            },
            [&] {
                enabledAfterForm = control<QLineEdit>(QStringLiteral("Test Child"), QStringLiteral("?E"))->isEnabled();
                auto* sub = windowTitled(QStringLiteral("Test Child"));
                sub->resize(sub->size() + QSize(30, 20));
            },
            [] { action("?EXIT")->trigger(); },
        },
        &timedOut);
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(visibleWindows(), 0);
    EXPECT_EQ(exitText, QStringLiteral("E&xit"));
    EXPECT_EQ(exitStatus, QStringLiteral("Exit this application"));
    EXPECT_TRUE(childIsInTheFrame);
    EXPECT_FALSE(disabledUnderForm);
    EXPECT_TRUE(enabledAfterForm);
    // The child gains the focus when it opens, not when the form of its own thread over it closes; resizing
    // it is one sized event; the frame's Exit ends the frame's loop, then the child gets its close-down event.
    EXPECT_EQ(seen, (std::vector<std::string>{"menu -3", "child 518", "form 518", "form closes", "child 561",
                                              "frame done", "child 514"}));
}

} // namespace
} // namespace kelvo::rt

namespace kelvo::rt {
namespace {

/// The frame with the child open: `steps` at idle points, then Exit. What the windows saw.
std::vector<std::string> runWithChild(std::vector<Step> steps) {
    seen.clear();
    steps.insert(steps.begin(), [] { action("?OPEN")->trigger(); });
    steps.push_back([] { action("?EXIT")->trigger(); });
    bool timedOut = false;
    EXPECT_EQ(runScripted(Program{{useTestControls}, frameProcedure}, std::move(steps), &timedOut), 0);
    EXPECT_FALSE(timedOut);
    return seen;
}

void pressGo() {
    QTest::mouseClick(control<QPushButton>(QStringLiteral("Test Child"), QStringLiteral("?GO")), Qt::LeftButton);
}

/// Presses Escape in the form; the step before it must have let the form's activation arrive.
void escapeForm() {
    QTest::keyClick(control<QLineEdit>(QStringLiteral("Test Form"), QStringLiteral("?A")), Qt::Key_Escape);
}

TEST(Frame, APlainWindowClosingOverTheChildIsAGainOfFocusOnlyWhenItRanOnAnotherThread) {
    for (const bool ownThread : {false, true}) {
        SCOPED_TRACE(ownThread ? "the form on a thread of its own" : "the form on the child's thread");
        formOnItsOwnThread = ownThread;
        std::vector<std::string> expected{"menu -3", "child 518", "form 518", "form closes"};
        if (ownThread)
            expected.emplace_back("child 518");
        expected.insert(expected.end(), {"frame done", "child 514"});
        EXPECT_EQ(runWithChild({pressGo, [] {}, escapeForm}), expected);
    }
    formOnItsOwnThread = false;
}

TEST(Frame, ComingBackFromAnotherProgramIsOneGainOfFocusForTheWindowTheUserWorksIn) {
    const auto away = [] { testing::setProgramActive(false); };
    const auto back = [] { testing::setProgramActive(true); };
    // Back without having been away is nothing; with the form open, the form gains the focus, not the child.
    EXPECT_EQ(runWithChild({back, away, back, back, pressGo, [] {}, away, back, escapeForm}),
              (std::vector<std::string>{"menu -3", "child 518", "child 518", "form 518", "form 518", "form closes",
                                        "frame done", "child 514"}));
}

TEST(Frame, APlainWindowPlacedOverTheFrameStandsWhereItsPositionInDialogUnitsPutsItBack) {
    // Four frame widths a pixel apart: a dialog unit is one and a half pixels, so one of them centres the
    // form on a pixel that no position in dialog units names.
    for (const int width : {400, 401, 402, 403}) {
        SCOPED_TRACE(width);
        formPlaced = formMovedBack = QPoint(-1, -1);
        runWithChild({[width] { frameWidget()->resize(width, 300); }, pressGo, [] {}, escapeForm});
        EXPECT_EQ(formMovedBack, formPlaced);
    }
}

TEST(Frame, TheHighlightedMenuItemShowsItsStatusText) {
    seen.clear();
    QString status;
    bool timedOut = false;
    const int code = runScripted(Program{{useTestControls}, frameProcedure},
                                 {
                                     [&] {
                                         QMenuBar* bar = frameWidget()->menuBar();
                                         const QRect exit = bar->actionGeometry(action("?EXIT"));
                                         // The pointer comes to rest over "E&xit".
                                         QMouseEvent move(QEvent::MouseMove, QPointF(exit.center()),
                                                          QPointF(bar->mapToGlobal(exit.center())), Qt::NoButton,
                                                          Qt::NoButton, Qt::NoModifier);
                                         QApplication::sendEvent(bar, &move);
                                         status = frameWidget()->statusBar()->currentMessage();
                                     },
                                     [] { frameWidget()->close(); },
                                 },
                                 &timedOut);
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(status, QStringLiteral("Exit this application"));
}

} // namespace
} // namespace kelvo::rt
