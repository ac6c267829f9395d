// The list control in a real window of a running program (the list demo), driven through real Qt input:
// what it shows when it opens (30 rows in a 10-row list, headers, the highlighted row, the thumb), and that
// each kind of user input reaches the window procedure as the right event with the right key code, once,
// while the list itself does not move. One run walks through the steps, each checked at the next idle point.
#include "ListDemo.h"
#include "RuntimeHarness.h"
#include "kelvo/runtime/Events.h"
#include "list/ListBox.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace kelvo::listdemo {
namespace {

using namespace kelvo::rt;

// The title by which the helpers below find the child window. They look widgets up again on each
// call instead of keeping pointers, so a step sees the window as it is at that moment.
const QString kRows = QStringLiteral("List Rows");

// The first step asserts that this is not null; the other helpers and later steps use the result
// without checking it.
ListBox* list() {
    return harness::control<ListBox>(kRows, QStringLiteral("?LIST"));
}

// The placeholder matches none of the expected texts, so a missing ?LOG shows up as a readable
// mismatch instead of a crash.
QString log() {
    auto* edit = harness::control<QLineEdit>(kRows, QStringLiteral("?LOG"));
    return edit == nullptr ? QStringLiteral("(no log)") : edit->text();
}

// Rows count from 1 here and from 0 in the model: row 2 is model index 1. The point is in viewport
// coordinates, so clicks that use it must be sent to view()->viewport(), not to the view.
QPoint rowCentre(int row) {
    return list()->view()->visualRect(list()->view()->model()->index(row - 1, 0)).center();
}

// Null when no popup is open or the open one is not a menu. The steps rely on this to check both
// that a menu opened and that it closed.
QMenu* popup() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// `number` counts from 1, like the "popup N" log text. value() gives null for a position outside
// the menu, so item 3 reads index 2 and item 9 would simply be null.
QAction* popupItem(int number) {
    QMenu* menu = popup();
    return menu == nullptr ? nullptr : menu->actions().value(number - 1);
}

// Presses on the slider, moves to the middle of the groove and releases there. The x position
// stays that of the grab, so the drag is purely vertical.
void dragThumbToMiddle() {
    ListScrollBar* bar = list()->scrollBar();
    const QPoint grab = bar->partRect(QStyle::SC_ScrollBarSlider).center();
    const QPoint to(grab.x(), bar->partRect(QStyle::SC_ScrollBarGroove).center().y());
    QTest::mousePress(bar, Qt::LeftButton, {}, grab);
    // A move is caused by no button, hence NoButton, but it must report the left button as held to
    // count as a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), bar->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, to);
}

void wheelDown() {
    QWidget* target = list()->view()->viewport();
    // An angle delta of -120 is one standard wheel notch towards the user. The pixel delta stays
    // empty, as with an ordinary mouse wheel.
    QWheelEvent event(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

// Gives an empty string both when no message is shown and when the frame is not found, because
// qobject_cast passes null through.
QString statusText() {
    QWidget* frame = harness::windowTitled(QStringLiteral("List Demo"));
    auto* main = qobject_cast<QMainWindow*>(frame);
    return main == nullptr ? QString() : main->statusBar()->currentMessage();
}

/// Makes the frame the active window (the headless platform does not always do it by itself), so that the
/// focus events a user would cause arrive.
void activateFrame() {
    QWidget* frame = harness::windowTitled(QStringLiteral("List Demo"));
    // A failed ASSERT returns from this helper only; the step that called it carries on.
    ASSERT_NE(frame, nullptr);
    frame->activateWindow();
}

// Triggers the menu's action directly, without opening the menu. The last step of each test calls
// it, so that the program ends by itself and runScripted can return its exit code.
void exitProgram() {
    QWidget* frame = harness::windowTitled(QStringLiteral("List Demo"));
    ASSERT_NE(frame, nullptr);
    auto* exit = frame->findChild<QAction*>(QStringLiteral("?EXIT"));
    ASSERT_NE(exit, nullptr);
    exit->trigger();
}

/// The highlighted row and the first row shown: the list's own view never scrolls.
void expectHighlight(int row) {
    EXPECT_EQ(list()->selectedRow(), row);
    // The point lies just inside the viewport's top left corner, so it falls in whichever row is
    // drawn first; model row 0 there means that nothing has scrolled.
    EXPECT_EQ(list()->view()->indexAt(QPoint(5, 2)).row(), 0) << "the top row shown is still row 1";
}

// Each step first checks the effect of the input sent by the step before, then sends its own input
// as its last act, because the procedure handles it only after the step returns. The steps share
// one running window, so their order matters: highlight, press counts and scroll bar state carry
// over from one to the next.
TEST(ListDemo, InputReachesTheProcedureAsEventsWithTheirKeyCodes) {
    std::vector<harness::Step> steps = {
        [] {
            ASSERT_NE(list(), nullptr);
            EXPECT_EQ(list()->rowsShown(), 30);
            EXPECT_EQ(list()->visibleRows(), 10);
            EXPECT_EQ(list()->rowTexts(1), (QStringList{QStringLiteral("001"), QStringLiteral("GRANTEE NUMBER 1")}));
            const QAbstractItemModel* model = list()->view()->model();
            EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("ID"));
            EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("GRANTEE"));
            EXPECT_FALSE(list()->view()->header()->isHidden());
            expectHighlight(4);
            EXPECT_EQ(list()->thumb(), 40);
            EXPECT_TRUE(list()->scrollBar()->isVisible());
            EXPECT_EQ(log(), QStringLiteral("visible 10"));
            activateFrame();
            QTest::keyClick(list()->view(), Qt::Key_Down);
        },
        [] {
            // The procedure moved the highlight from row 4 to row 5; the list only reported the
            // key, 0x28 for Down.
            EXPECT_EQ(log(), QStringLiteral("scroll 4 key 0x28"));
            expectHighlight(5);
            QTest::keyClick(list()->view(), Qt::Key_Insert);
        },
        [] {
            EXPECT_EQ(log(), QStringLiteral("insert 1")) << "Insert is no alert key here: it presses ?INSERT, once";
            EXPECT_EQ(statusText(), QStringLiteral("Browsing Records")) << "the focused list's message";
            QTest::keyClick(list()->view(), Qt::Key_Delete);
        },
        [] {
            EXPECT_EQ(log(), QStringLiteral("alert 0x2E")) << "an alert key of the list does not press ?DELETE too";
            QTest::keyClick(list()->view(), Qt::Key_Return, Qt::ControlModifier);
        },
        [] {
            EXPECT_EQ(log(), QStringLiteral("alert 0x20D bar 0"));
            EXPECT_FALSE(list()->scrollBar()->isVisible());
            // The second press brings the scroll bar back, which the later drag and arrow click
            // need.
            QTest::keyClick(list()->view(), Qt::Key_Return, Qt::ControlModifier);
        },
        [] {
            EXPECT_EQ(log(), QStringLiteral("alert 0x20D bar 1"));
            EXPECT_TRUE(list()->scrollBar()->isVisible());
            QTest::mouseClick(list()->view()->viewport(), Qt::LeftButton, {}, rowCentre(2));
        },
        [] {
            EXPECT_EQ(log(), QStringLiteral("selected 2 key 0x1"));
            expectHighlight(2);
            QTest::mouseDClick(list()->view()->viewport(), Qt::LeftButton, {}, rowCentre(3));
        },
        [] {
            // ?LOG keeps only the last text, so the alert must be the last thing the double click
            // causes. The highlighted row is not checked here.
            EXPECT_EQ(log(), QStringLiteral("alert 0x5"));
            QTest::mouseClick(list()->view()->viewport(), Qt::RightButton, {}, rowCentre(6));
        },
        [] {
            ASSERT_NE(popup(), nullptr) << "the right click opened the procedure's menu";
            EXPECT_EQ(popup()->property("popupText").toString(), QStringLiteral("&First|~&Disabled|&Last"));
            EXPECT_EQ(list()->selectedRow(), 6) << "a right click highlights the row under the mouse";
            ASSERT_NE(popupItem(2), nullptr);
            EXPECT_FALSE(popupItem(2)->isEnabled());
            // Item positions come from actionGeometry in the menu's own coordinates, so the click
            // goes to the menu widget.
            QTest::mouseClick(popup(), Qt::LeftButton, {}, popup()->actionGeometry(popupItem(2)).center());
        },
        [] {
            ASSERT_NE(popup(), nullptr) << "a disabled item cannot be chosen: the menu stays open";
            QTest::keyClick(popup(), Qt::Key_Escape);
        },
        [] {
            EXPECT_EQ(popup(), nullptr);
            EXPECT_EQ(log(), QStringLiteral("popup 0"));
            QTest::mouseClick(list()->view()->viewport(), Qt::RightButton, {}, rowCentre(5));
        },
        [] {
            ASSERT_NE(popup(), nullptr);
            // The open menu takes every click; one outside it closes it.
            QTest::mouseClick(popup(), Qt::LeftButton, {}, popup()->rect().bottomRight() + QPoint(40, 40));
        },
        [] {
            EXPECT_EQ(popup(), nullptr);
            EXPECT_EQ(log(), QStringLiteral("popup 0")) << "a click elsewhere chooses nothing";
            // The right click itself moved the highlight to row 5, and closing the menu without a
            // choice leaves it there.
            EXPECT_EQ(list()->selectedRow(), 5);
            QTest::mouseClick(list()->view()->viewport(), Qt::RightButton, {}, rowCentre(6));
        },
        [] {
            ASSERT_NE(popup(), nullptr);
            QTest::mouseClick(popup(), Qt::LeftButton, {}, popup()->actionGeometry(popupItem(3)).center());
        },
        [] {
            EXPECT_EQ(log(), QStringLiteral("popup 3"));
            // "Last" means the last visible row, 10, and not row 30.
            expectHighlight(10);
            dragThumbToMiddle();
        },
        [] {
            const int thumb = list()->thumb();
            // The exact position depends on the geometry of the scroll bar, so anything from 31 to
            // 69 passes; the log must then name precisely the value that thumb() returns.
            EXPECT_GT(thumb, 30);
            EXPECT_LT(thumb, 70);
            EXPECT_EQ(log(), QStringLiteral("thumb %1").arg(thumb)) << "the released position is readable";
            QTest::mouseClick(list()->scrollBar(), Qt::LeftButton, {},
                              list()->scrollBar()->partRect(QStyle::SC_ScrollBarSubLine).center());
        },
        [] {
            // Scrolling by mouse carries key 0x0, unlike the Down key earlier, though both take
            // the same path in the procedure: here row 10 goes to 9.
            EXPECT_EQ(log(), QStringLiteral("scroll 3 key 0x0"));
            expectHighlight(9);
            wheelDown();
        },
        [] {
            EXPECT_EQ(log(), QStringLiteral("scroll 4 key 0x0"));
            expectHighlight(10);
            activateFrame();
            QTest::keyClick(list()->view(), Qt::Key_Home, Qt::ControlModifier);
        },
        [] {
            // 0x224 is Home's 0x24 plus 0x200 for Ctrl, just as Ctrl+Enter is 0x0D plus 0x200.
            EXPECT_EQ(log(), QStringLiteral("scroll 7 key 0x224"));
            EXPECT_EQ(list()->thumb(), 0) << "the procedure put the thumb at the top";
            expectHighlight(1);
            EXPECT_EQ(statusText(), QStringLiteral("Browsing Records"));
            auto* insert = harness::control<QPushButton>(kRows, QStringLiteral("?INSERT"));
            ASSERT_NE(insert, nullptr);
            QTest::mouseClick(insert, Qt::LeftButton);
        },
        [] {
            // The count runs on from the Insert key press earlier, so key and mouse lead to the
            // same button handling.
            EXPECT_EQ(log(), QStringLiteral("insert 2"));
            EXPECT_EQ(statusText(), QString()) << "the message leaves with the focus";
            // Qt reports Shift+Tab as Key_Backtab with the Shift modifier. The click has moved the
            // focus to ?INSERT, so the key goes to whichever widget holds it now.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        },
        [] {
            EXPECT_EQ(QApplication::focusWidget(), list()->view()) << "Shift+Tab from ?INSERT comes back to the list";
            QTest::keyClick(list()->view(), Qt::Key_Tab);
        },
        [] {
            EXPECT_EQ(QApplication::focusWidget(), harness::control<QPushButton>(kRows, QStringLiteral("?INSERT")))
                << "Tab passes over the display-only ?LOG";
            exitProgram();
        },
    };
    bool timedOut = false;
    // The exit code alone would not tell a finished script from one that was cut short, so the
    // timeout is reported separately.
    const int code = harness::runScripted(listDemoProgram(), std::move(steps), &timedOut);
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(harness::visibleWindows(), 0);
}

/// A step comes only once the window system has delivered what the program set going before it. Here the
/// frame's activation is requested from a posted event that comes right after a slow one, as the runtime's
/// own work does on a loaded machine: the idle timer is due by then, and a step taken at once would find
/// the frame inactive and the list's status message gone.
TEST(ListDemo, AStepSeesTheActivationRequestedBeforeIt) {
    // Must come before the QWidget below, since Qt allows no widget to be built without an
    // application object.
    harness::ensureApplication();
    // Declared outside the steps because two of them use it by reference; it has to outlive the
    // whole run.
    QWidget elsewhere;
    elsewhere.setWindowTitle(QStringLiteral("Elsewhere"));
    std::vector<harness::Step> steps = {
        [&elsewhere] {
            // Takes the activation away from the frame, so that the later checks can pass only if
            // the frame gets it back.
            elsewhere.show();
            elsewhere.activateWindow();
        },
        [] {
            // Two queued calls in a row: the first sleeps 5 ms and only then posts the activation,
            // which therefore still waits in the event queue when the slow call returns.
            const auto slowWork = [] {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                QMetaObject::invokeMethod(
                    qApp, [] { harness::windowTitled(QStringLiteral("List Demo"))->activateWindow(); },
                    Qt::QueuedConnection);
            };
            QMetaObject::invokeMethod(qApp, slowWork, Qt::QueuedConnection);
        },
        [] {
            EXPECT_EQ(QApplication::activeWindow(), harness::windowTitled(QStringLiteral("List Demo")));
            EXPECT_EQ(QApplication::focusWidget(), list()->view());
            EXPECT_EQ(statusText(), QStringLiteral("Browsing Records")) << "the list has the focus again";
        },
        [&elsewhere] {
            // This window belongs to the test and not to the program, so the step closes it before
            // ending the program.
            elsewhere.close();
            exitProgram();
        },
    };
    bool timedOut = false;
    EXPECT_EQ(harness::runScripted(listDemoProgram(), std::move(steps), &timedOut), 0);
    EXPECT_FALSE(timedOut);
}

} // namespace
} // namespace kelvo::listdemo
