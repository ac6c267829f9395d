// Tests of the two browse windows, their page engine and the update form, through the real procedures: the
// program runs headless with the application frame and a browse started on its own thread, over a real
// register in a temporary folder, driven by real Qt input at the program's idle points, and read from the
// widgets as the user sees them (list rows, highlighted row, entries, enabled state, message boxes).
#include "browse/Browse.h"
#include "browse/SortOrder.h"
#include "shell/GranteeFile.h"
#include "shell/KeyStops.h"
#include "shell/MainFrame.h"
#include "shell/ProgramMain.h"
#include "shell/ThreadValues.h"

#include "kelvo/files/FileOperations.h"
#include "kelvo/files/ThreadFileState.h"
#include "kelvo/runtime/Program.h"
#include "kelvo/runtime/Testing.h"
#include "kelvo/runtime/Threads.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelvo::app {
namespace {

using namespace std::string_literals;

// The windows are found by the captions of the sort-order table, which their definitions must show.
constexpr const char* BY_ID = SORT_BY_ID.title.data();
// Both captions are bare pointers into the table's text and are used as C strings, so the titles
// have to end in a null character. Comparing two of them as pointers compares addresses, which is
// why the locator test turns them into strings first.
constexpr const char* BY_GRANTEE = SORT_BY_GRANTEE.title.data();

/// One grantee of a test register.
struct Grantee {
    std::string id;
    std::string name;
};

/// `count` grantees with codes AAA, AAB, ... and names in the reverse order of the codes.
std::vector<Grantee> grantees(int count) {
    // Codes count in base 26 with the last letter fastest, so index 0 gives AAA, 26 gives ABA and
    // 38 gives ABM. They stay distinct and ascending for the first 17576 records, which lets the
    // tests use a list index as the position in code order.
    std::vector<Grantee> list;
    for (int i = 0; i < count; ++i) {
        std::string id = {char('A' + i / 676 % 26), char('A' + i / 26 % 26), char('A' + i % 26)};
        // The name is built from the distance to the end of the list. With 40 grantees, index 39
        // (ABN) gets r = 0 and "Name AA", while index 38 (ABM) gets "Name AB". Two letters give
        // 676 different names, so a longer list would repeat them.
        const int r = count - 1 - i;
        std::string name = "Name "s + char('A' + r / 26 % 26) + char('A' + r % 26);
        list.push_back({id, name});
    }
    return list;
}

/// The procedure the frame's thread starts beside the frame (a browse).
void (*firstProcedure)() = nullptr;

// Stands in for the program's own main procedure. It takes no arguments, so the browse to start
// has to be put in firstProcedure before the program runs. The browse is started first because the
// call to the frame occupies this thread from then on.
void testMain() {
    (void)rt::STARTprocedure(firstProcedure, MENU_PROCEDURE_STACK);
    MainFrame();
}

/// A scripted step: true when done, false to be called again at the next idle point.
using Step = std::function<bool()>;

/// The fixture: a temporary current folder with the owner password set, a register in it, and a run of the
/// program with a browse.
class BrowseTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the temporary folder exists by the time it
    // becomes the current one. The earlier folder has to be read before the switch, or there would
    // be nothing to return to.
    BrowseTest() {
        ::setenv("KELVO_OWNER", "wxyz", 1);
        previousFolder_ = QDir::currentPath();
        QDir::setCurrent(folder_.path());
    }
    // The destructor body runs before the members are destroyed, so the process has left the
    // temporary folder when QTemporaryDir removes it.
    ~BrowseTest() override { QDir::setCurrent(previousFolder_); }

    /// Creates GRANTEE in the current folder with `list` in it (address line 1 "Street " + code, comments
    /// "About " + code).
    static void makeRegister(const std::vector<Grantee>& list) {
        // The assertions in this function return from it alone, so a failed create or add is
        // reported but the calling test goes on. The error code is read straight after each file
        // operation, before another operation can replace it.
        files::FileInstance file(granteeDeclaration());
        files::CREATEfile(file);
        ASSERT_EQ(files::ERRCODE(), 0);
        files::OPENfile(file);
        ASSERT_EQ(files::ERRCODE(), 0);
        for (const Grantee& g : list) {
            // Clearing the buffer for each grantee keeps values of the previous record out of
            // fields that are not set here.
            file.clear();
            file.setField(GID_GRANTEE_ID_FIELD, g.id);
            file.setField(GID_GRANTEE_FIELD, g.name);
            file.setField(GID_ADDR1_FIELD, "Street " + g.id);
            file.setMemo("About " + g.id);
            files::ADDfile(file);
            ASSERT_EQ(files::ERRCODE(), 0) << g.id;
        }
        // The register is closed before the test starts the program, which then opens it for
        // itself.
        files::CLOSEfile(file);
    }

    /// Runs the program with `procedure` started beside the frame, performs `steps` in order at idle points,
    /// then closes the frame. Returns the exit code.
    int run(void (*procedure)(), std::vector<Step> steps) {
        // The steps are taken by value because one more is appended here: closing the visible main
        // window, which lets the program end. A test therefore lists its own actions and never has
        // to close the frame.
        firstProcedure = procedure;
        steps.push_back([] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* frame = qobject_cast<QMainWindow*>(w); frame != nullptr && frame->isVisible())
                    frame->close();
            return true;
        });
        std::size_t next = 0;
        int again = 0;
        // At most one step completes per idle point, so whatever a step sets off can be processed
        // before the next step looks at the result. The driver captures the locals of this
        // function by reference, as do the steps of many tests, so those must live until the
        // program has returned.
        rt::testing::setIdleDriver([&] {
            if (next >= steps.size())
                return;
            if (steps[next]()) {
                ++next;
                again = 0;
            } else if (++again > 200) {
                // A step that returns false 201 times is reported and passed over. The remaining
                // steps, including the one that closes the frame, still get their turn, so one
                // missing window does not leave the program running until the time limit.
                ADD_FAILURE() << "step " << next << " never completed";
                ++next;
            }
        });
        // The step limit counts idle points and cannot help if these stop coming. This timer is
        // the second guard: after 30 seconds it ends the event loop and leaves a flag, which
        // becomes a test failure below.
        bool expired = false;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, [&expired] {
            expired = true;
            QCoreApplication::quit();
        });
        limit.start(30000);
        // The argument array takes pointers to writable characters, so the name is an array and
        // not a literal. The list ends with a null pointer, as argv does by convention.
        static char name[] = "app_tests";
        char* argv[] = {name, nullptr};
        rt::Program program = kelvoProgram();
        // Just the main procedure is exchanged; the other settings of the real program description
        // stay as kelvoProgram returns them.
        program.main = &testMain;
        const int code = rt::runProgram(1, argv, program);
        // The driver refers to locals of this function, so it has to be taken out before they go
        // out of scope.
        rt::testing::setIdleDriver({});
        EXPECT_FALSE(expired) << "the program did not end";
        // Catches a program that ended early, for example because a window closed the frame: the
        // checks in the steps left over would otherwise be skipped without a failure.
        EXPECT_EQ(next, steps.size()) << "steps left undone";
        return code;
    }

    QTemporaryDir folder_;
    QString previousFolder_;
};

// --- what the user sees ---------------------------------------------------------------------------------

QWidget* window(const QString& caption) {
    // All widgets are searched, not just top-level ones, because a window inside the frame is a
    // child widget. The test for a real window or an MDI subwindow keeps out inner widgets that
    // carry the same title. Null means that no such window is visible, and tests use this to check
    // that a form has closed.
    for (QWidget* w : QApplication::allWidgets())
        if (w->isVisible() && w->windowTitle() == caption && (w->isWindow() || qobject_cast<QMdiSubWindow*>(w)))
            return w;
    return nullptr;
}

// The control named ?LIST is a container and the item view is looked up among its descendants. A
// missing window, control or view gives null; rows() accepts that, while the helpers that read the
// selection or send keys need the list to be there.
QAbstractItemView* listView(const char* caption) {
    QWidget* w = window(caption);
    QWidget* list = w == nullptr ? nullptr : w->findChild<QWidget*>("?LIST");
    return list == nullptr ? nullptr : list->findChild<QAbstractItemView*>();
}

// The list has more than one scroll bar below it, since an item view brings its own. The one
// wanted is recognised by its maximum of 100, the range of the thumb. The window must be showing,
// because its pointer is used without a test.
QScrollBar* listBar(const char* caption) {
    QWidget* list = window(caption)->findChild<QWidget*>("?LIST");
    for (QScrollBar* bar : list->findChildren<QScrollBar*>())
        if (bar->maximum() == 100)
            return bar;
    return nullptr;
}

/// The first column of every row of the list, trailing blanks removed.
std::vector<std::string> rows(const char* caption, int column = 0) {
    // The model holds the page on display, so the row count is the page size or less, not the size
    // of the register. A window that is not there gives the same empty result as an empty list, so
    // tests wait for the window before they check for no rows.
    std::vector<std::string> texts;
    QAbstractItemView* view = listView(caption);
    if (view == nullptr)
        return texts;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        texts.push_back(view->model()->index(r, column).data().toString().trimmed().toStdString());
    return texts;
}

/// The highlighted row, from 1; 0 for none.
int highlighted(const char* caption) {
    // The model counts rows from 0 and the tests from 1, which leaves 0 free to mean that nothing
    // is highlighted. The list must exist when this is called.
    const QModelIndexList selected = listView(caption)->selectionModel()->selectedRows();
    return selected.isEmpty() ? 0 : selected.first().row() + 1;
}

/// The text of the highlighted row's first column.
std::string highlightedText(const char* caption, int column = 0) {
    // Reads the highlighted row from the same texts that rows() returns, so both helpers see one
    // picture of the page. The column counts from 0: in the browse by name, column 1 is the code.
    const int row = highlighted(caption);
    return row == 0 ? std::string() : rows(caption, column).at(static_cast<std::size_t>(row - 1));
}

QWidget* control(const QString& caption, const char* label) {
    QWidget* w = window(caption);
    return w == nullptr ? nullptr : w->findChild<QWidget*>(label);
}

// The control may be an edit itself or a container around a line edit, so the concrete types are
// tried first and the children last. A control that is missing or of another kind gives a marker
// with its label, which a failed comparison shows clearly and which cannot be mistaken for an
// empty entry.
std::string textOf(const QString& caption, const char* label) {
    QWidget* c = control(caption, label);
    if (auto* line = qobject_cast<QLineEdit*>(c))
        return line->text().trimmed().toStdString();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(c))
        return plain->toPlainText().trimmed().toStdString();
    if (auto* rich = qobject_cast<QTextEdit*>(c))
        return rich->toPlainText().trimmed().toStdString();
    if (c != nullptr)
        if (QLineEdit* inner = c->findChild<QLineEdit*>())
            return inner->text().trimmed().toStdString();
    return "<no " + std::string(label) + ">";
}

/// Whether the control has its window's focus (the window itself need not be the active one).
bool focused(const QString& caption, const char* label) {
    // The focus may sit on an edit inside a composite control, so a focused descendant counts as
    // well as the control itself.
    QWidget* c = control(caption, label);
    QWidget* focus = window(caption) == nullptr ? nullptr : window(caption)->focusWidget();
    return c != nullptr && focus != nullptr && (focus == c || c->isAncestorOf(focus));
}

// A control that cannot be found counts as not enabled, the same answer as for a disabled one.
bool enabled(const QString& caption, const char* label) {
    QWidget* c = control(caption, label);
    return c != nullptr && c->isEnabled();
}

/// Presses and releases `key` on `widget`, as the keyboard would.
void press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    // sendEvent delivers at once, so the widget's handlers have run when this returns. Work that
    // the program posts for later has not, which is why tests check results in a following step.
    // Edits insert the event's text and not its key, so a key meant to type a character needs
    // both.
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &up);
}

// The list gets the focus before the key, so an entry that had it is left first, as when the user
// clicks into the list.
void keyOnList(const char* caption, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    listView(caption)->setFocus();
    press(listView(caption), key, modifiers);
}

// Message boxes are modal windows of their own, so the top-level widgets are enough. Idle points
// go on while a box is open, and this is how a step can find it and answer it.
QMessageBox* messageBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible())
            return box;
    return nullptr;
}

/// A step that waits for a message box captioned `caption`, checks it and presses `button`.
Step answerBox(std::string caption, QMessageBox::StandardButton button, std::string* text = nullptr) {
    // The step keeps its own copy of the caption and button because it runs long after this call.
    // The text pointer is stored as it is, so the string it points to must outlive the run.
    return [caption, button, text] {
        QMessageBox* box = messageBox();
        if (box == nullptr)
            return false;
        // A wrong caption is recorded without stopping the step. The button is pressed all the
        // same, since a box left open would hold up everything that follows.
        EXPECT_EQ(box->windowTitle().toStdString(), caption);
        if (text != nullptr)
            *text = box->text().toStdString();
        box->button(button)->click();
        return true;
    };
}

/// A step that does `action` once.
Step once(std::function<void()> action) {
    // The step is done even when a fatal assertion leaves the action early: the assertion returns
    // from the action, and the wrapper still answers true. Later steps therefore run after such a
    // failure.
    return [action = std::move(action)] {
        action();
        return true;
    };
}

/// A step that waits until the window `caption` shows.
Step waitFor(std::string caption) {
    // The step also holds back while a message box is open, so the next step does not act on a
    // window beneath a modal box. It says nothing about other windows: a browse can be visible
    // while a form is still open, so a test that needs the form gone checks that separately.
    return [caption] { return window(QString::fromStdString(caption)) != nullptr && messageBox() == nullptr; };
}

// Stops at the end of the list, so a request that runs past it gives fewer codes. With 12 records,
// from 10 and count 5 give two codes.
std::vector<std::string> codes(const std::vector<Grantee>& list, std::size_t from, std::size_t count) {
    std::vector<std::string> result;
    for (std::size_t i = from; i < from + count && i < list.size(); ++i)
        result.push_back(list[i].id);
    return result;
}

// --- opening ------------------------------------------------------------------------------------------

TEST_F(BrowseTest, OpensOnTheFirstPageWithItsFirstRowHighlightedAndItsDetailsShown) {
    const auto list = grantees(40);
    makeRegister(list);
    // The number of rows that fit is not known in advance, so it is read from the open list and
    // the expected codes are cut to that length. The lower limit of five keeps the comparison from
    // passing on an empty or tiny list.
    std::size_t visible = 0;
    run(&BrowseByID, {waitFor(BY_ID), once([&] {
                          visible = rows(BY_ID).size();
                          ASSERT_GE(visible, 5u);
                          EXPECT_EQ(rows(BY_ID), codes(list, 0, visible));
                          EXPECT_EQ(highlighted(BY_ID), 1);
                          EXPECT_EQ(textOf(BY_ID, "?GID:ADDR1"), "Street AAA");
                          EXPECT_EQ(textOf(BY_ID, "?GID:COMMENTS"), "About AAA");
                          EXPECT_EQ(textOf(BY_ID, "?GID:GRANTEE_ID"), "");
                          EXPECT_TRUE(focused(BY_ID, "?GID:GRANTEE_ID"));
                          EXPECT_TRUE(enabled(BY_ID, "?CHANGE"));
                          EXPECT_TRUE(listBar(BY_ID)->isVisible());
                          EXPECT_EQ(listBar(BY_ID)->value(), 0);
                      })});
}

TEST_F(BrowseTest, AnEmptyRegisterLeavesOnlyInsertAndClose) {
    makeRegister({});
    run(&BrowseByGrantee, {waitFor(BY_GRANTEE), once([] {
                               EXPECT_TRUE(rows(BY_GRANTEE).empty());
                               EXPECT_FALSE(enabled(BY_GRANTEE, "?GID:GRANTEE"));
                               EXPECT_FALSE(enabled(BY_GRANTEE, "?CHANGE"));
                               EXPECT_FALSE(enabled(BY_GRANTEE, "?DELETE"));
                               EXPECT_TRUE(enabled(BY_GRANTEE, "?INSERT"));
                               EXPECT_TRUE(enabled(BY_GRANTEE, "?CLOSE"));
                           })});
}

TEST_F(BrowseTest, TheBrowseByNameListsNamesFirstInNameOrder) {
    // Three grantees get the names AC, AB and AA in code order, so sorting by name turns the codes
    // round. A browse that followed the code key instead would fail both comparisons.
    const auto list = grantees(3);
    makeRegister(list);
    run(&BrowseByGrantee, {waitFor(BY_GRANTEE), once([&] {
                               EXPECT_EQ(rows(BY_GRANTEE), (std::vector<std::string>{"Name AA", "Name AB", "Name AC"}));
                               EXPECT_EQ(rows(BY_GRANTEE, 1), (std::vector<std::string>{"AAC", "AAB", "AAA"}));
                               // A page that is not full hides the bar.
                               EXPECT_FALSE(listBar(BY_GRANTEE)->isVisible());
                           })});
}

// --- scrolling ------------------------------------------------------------------------------------------

/// The list's visible-row count in a browse window as it opens, measured once on a full page.
int visibleRowCount() {
    // The static initialiser runs once, and the first call runs the whole program to take the
    // measurement. That run installs its own idle driver and first procedure, so the first call
    // must be made before a test starts its own run, never from inside a step.
    static int count = [] {
        QTemporaryDir folder;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
        int n = 0;
        {
            // A local fixture borrows the set-up of the real one outside the test framework.
            // TestBody has to be defined because it is pure virtual, and the using declarations
            // make the two protected helpers callable here.
            struct Probe : BrowseTest {
                void TestBody() override {}
                using BrowseTest::makeRegister;
                using BrowseTest::run;
            } probe;
            // The register must hold more records than the list has rows, or the count would give
            // the number of records and not the size of a full page.
            probe.makeRegister(grantees(60));
            probe.run(&BrowseByID, {waitFor(BY_ID), once([&n] { n = static_cast<int>(rows(BY_ID).size()); })});
        }
        // The probe's destructor has already moved back to the outer temporary folder at the end
        // of its block. This step then leaves that one too, before it is removed, so a caller
        // finds its current folder unchanged.
        QDir::setCurrent(previous);
        return n;
    }();
    return count;
}

/// A scroll case: a register of `records(N)` grantees in the browse by code, keys pressed on the list one
/// per idle point, then the page's first code, the highlighted row and its code, with N the visible rows.
struct ScrollCase {
    // The expectations are functions of the page size because that is measured when the test runs.
    const char* name;
    std::function<int(int)> records;
    std::function<std::vector<Qt::Key>(int)> keys;
    // Index in code order, counted from 0, of the record expected in the top row.
    std::function<std::size_t(int)> firstIndex;
    // Row on the page, counted from 1, so the highlighted record has index firstIndex +
    // highlightedRow - 1.
    std::function<int(int)> highlightedRow;
};

// A count below zero is treated as zero, since it would otherwise become a huge size. For example,
// 4 times Down followed by one Page Down gives five keys.
std::vector<Qt::Key> repeat(Qt::Key key, int times, std::vector<Qt::Key> then = {}) {
    std::vector<Qt::Key> keys(static_cast<std::size_t>(std::max(times, 0)), key);
    keys.insert(keys.end(), then.begin(), then.end());
    return keys;
}

// With ten rows, ten Downs show both kinds of movement in the second case: nine bring the
// highlight from row 1 to row 10, and the tenth moves the page, so index 1 is on top and row 10
// stays highlighted.
const ScrollCase SCROLL_CASES[] = {
    {"line down inside the page moves the highlight only", [](int n) { return 2 * n; },
     [](int) { return repeat(Qt::Key_Down, 2); }, [](int) { return 0; }, [](int) { return 3; }},
    {"line down on the last row of a full page shifts the page by one", [](int n) { return 2 * n; },
     [](int n) { return repeat(Qt::Key_Down, n); }, [](int) { return 1; }, [](int n) { return n; }},
    {"line up on the first record changes nothing", [](int n) { return 2 * n; },
     [](int) { return repeat(Qt::Key_Up, 2); }, [](int) { return 0; }, [](int) { return 1; }},
    {"line down on the last record changes nothing", [](int n) { return n + 2; },
     [](int) {
         // With ten rows there are 12 records. End puts index 2 on top and highlights row 10, the
         // last record, and the Down after it finds nothing to read.
         return std::vector<Qt::Key>{Qt::Key_End, Qt::Key_Down};
     },
     [](int) { return 2; }, [](int n) { return n; }},
    {"line up at the top of a later page reads the record before it", [](int n) { return 3 * n; },
     [](int) {
         // With ten rows, Page Down puts index 10 on top with row 1 highlighted. Up then has to
         // read backward, which brings index 9 to the top and leaves the highlight on row 1.
         return std::vector<Qt::Key>{Qt::Key_PageDown, Qt::Key_Up};
     },
     [](int n) { return n - 1; }, [](int) { return 1; }},
    {"page down keeps the highlighted row number on a whole new page", [](int n) { return 3 * n; },
     [](int) {
         // The first Down moves the highlight off row 1, so the case can tell a kept row number
         // from one that was reset.
         return std::vector<Qt::Key>{Qt::Key_Down, Qt::Key_PageDown};
     },
     [](int n) { return n; }, [](int) { return 2; }},
    {"page down near the end moves the page by what is left and the highlight with it", [](int n) { return n + 3; },
     [](int) {
         // With ten rows and 13 records, Down highlights index 1. Three records are left below the
         // page, so it moves by three, while the highlight advances ten records to index 11, which
         // is row 9 of the new page. In the next case four Downs start from index 4; ten further
         // would be 14, past the last index 12, so the highlight stops at row 10.
         return std::vector<Qt::Key>{Qt::Key_Down, Qt::Key_PageDown};
     },
     [](int) { return 3; }, [](int n) { return n - 1; }},
    {"page down near the end stops the highlight on the last record", [](int n) { return n + 3; },
     [](int) { return repeat(Qt::Key_Down, 4, {Qt::Key_PageDown}); }, [](int) { return 3; }, [](int n) { return n; }},
    {"page up on the first page highlights row 1", [](int n) { return 2 * n; },
     [](int) {
         // There is no earlier page to read, so the two Downs are what makes the effect visible:
         // the highlight goes from row 3 back to row 1.
         return std::vector<Qt::Key>{Qt::Key_Down, Qt::Key_Down, Qt::Key_PageUp};
     },
     [](int) { return 0; }, [](int) { return 1; }},
    {"page up from the second page reads the first page backward", [](int n) { return 3 * n; },
     [](int) {
         return std::vector<Qt::Key>{Qt::Key_PageDown, Qt::Key_PageUp};
     },
     [](int) { return 0; }, [](int) { return 1; }},
    {"bottom shows the last page with its last row highlighted", [](int n) { return 3 * n + 1; },
     [](int) { return std::vector<Qt::Key>{Qt::Key_End}; }, [](int n) { return 2 * n + 1; }, [](int n) { return n; }},
    {"top after bottom shows the first page again", [](int n) { return 3 * n; },
     [](int) {
         // End goes first so that Home has to read the first page anew and cannot pass by leaving
         // the opening page as it is.
         return std::vector<Qt::Key>{Qt::Key_End, Qt::Key_Home};
     },
     [](int) { return 0; }, [](int) { return 1; }},
    {"a short register: bottom highlights its last record", [](int) { return 3; },
     [](int) { return std::vector<Qt::Key>{Qt::Key_End}; }, [](int) { return 0; }, [](int) { return 3; }},
    {"a short register: page down highlights the last row, page up the first", [](int) { return 3; },
     [](int) {
         // With three records nothing can scroll, so the paging keys move the highlight: Page Down
         // to row 3, Page Up back to row 1. The case after this one stops at Page Down to check
         // the first half by itself.
         return std::vector<Qt::Key>{Qt::Key_PageDown, Qt::Key_PageUp};
     },
     [](int) { return 0; }, [](int) { return 1; }},
    {"a short register: page down highlights the last row", [](int) { return 3; },
     [](int) { return std::vector<Qt::Key>{Qt::Key_PageDown}; }, [](int) { return 0; }, [](int) { return 3; }},
};

TEST_F(BrowseTest, ScrollingMovesThePageAndTheHighlightAsTheKeysAsk) {
    const int n = visibleRowCount();
    // The cases rely on this minimum: four Downs must stay inside the page, which takes five rows,
    // and the registers of three records must leave it partly empty.
    ASSERT_GE(n, 5);
    for (const ScrollCase& c : SCROLL_CASES) {
        SCOPED_TRACE(c.name);
        // Each case creates its register in a folder of its own, so no records of the previous
        // case are in the way. The fixture's destructor returns to the original folder at the end.
        QTemporaryDir folder;
        QDir::setCurrent(folder.path());
        const auto list = grantees(c.records(n));
        makeRegister(list);
        std::vector<Step> steps = {waitFor(BY_ID)};
        for (Qt::Key key : c.keys(n))
            steps.push_back(once([key] { keyOnList(BY_ID, key); }));
        // The checks run at an idle point after the last key, when the program has had the chance
        // to finish the scroll. The step refers to the case and the list of this loop pass, both
        // of which live until run() returns below.
        steps.push_back(once([&] {
            const std::size_t first = c.firstIndex(n);
            const std::size_t shown = std::min<std::size_t>(static_cast<std::size_t>(n), list.size());
            EXPECT_EQ(rows(BY_ID), codes(list, first, shown));
            EXPECT_EQ(highlighted(BY_ID), c.highlightedRow(n));
            // Turns the row, counted from 1, into a list index. With index 3 on top and row 9
            // highlighted this is 3 + 9 - 1 = 11.
            const std::size_t at = first + static_cast<std::size_t>(c.highlightedRow(n)) - 1;
            // The new selection that every scroll posts loads the highlighted row's details.
            EXPECT_EQ(textOf(BY_ID, "?GID:ADDR1"), "Street " + list.at(at).id);
        }));
        run(&BrowseByID, steps);
    }
}

// --- locating -------------------------------------------------------------------------------------------

/// Types `text` into `widget` key by key, as the keyboard would.
void typeInto(QWidget* widget, const std::string& text) {
    widget->setFocus();
    for (char ch : text) {
        // Qt's key codes for letters and digits equal the character codes of the capitals and
        // digits, so the capital gives the key while the event text keeps the case as typed.
        // Typing "a" sends Key_A with the text "a". Other characters are not translated.
        const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        const Qt::Key key = up == ' ' ? Qt::Key_Space : static_cast<Qt::Key>(up);
        press(widget, key, Qt::NoModifier, QString(QChar(ch)));
    }
}

/// A locate case: text typed into the locator of a browse over 40 grantees, then the highlighted record's
/// code and whether the page is the register's last.
struct LocateCase {
    const char* name;
    const char* caption;
    std::string typed;
    std::string highlightedId;
    // When true, too few records follow the located one to fill a page, so the page is expected to
    // end with the register's last record; when false, the located record is expected in row 1.
    bool lastPage;
};

TEST_F(BrowseTest, TheLocatorRebuildsThePageFromTheFirstKeyNotLessThanTheTypedValue) {
    const int n = visibleRowCount();
    // Of 40 records, "AB" leads to index 26 (ABA) and "abc" to index 28 (ABC). From ABC on there
    // are 12 records, so a full page can start with it while the list has at most 12 rows. In name
    // order "Name AB" is the second entry and belongs to ABM; "Name AAZ" falls just before it and
    // so finds the same record.
    const auto list = grantees(40);
    // Names run in the reverse order of the codes: "Name AN" is code AAA's.
    const LocateCase cases[] = {
        {"two letters of a code", BY_ID, "AB", "ABA", false},
        {"lower case finds the capitals", BY_ID, "abc", "ABC", false},
        {"one of the last few records", BY_ID, list[38].id, list[38].id, true},
        {"after every key", BY_ID, "ZZZ", list[39].id, true},
        {"a name typed in lower case", BY_GRANTEE, "name ab", "ABM", false},
        {"a name between two names", BY_GRANTEE, "Name AAZ", "ABM", false},
    };
    // One register serves all the cases, because locating reads records and changes none.
    makeRegister(list);
    for (const LocateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The captions are compared as strings, not as pointers, so the answer does not depend on
        // where the text is stored.
        const bool byId = std::string(c.caption) == BY_ID;
        const char* locator = byId ? "?GID:GRANTEE_ID" : "?GID:GRANTEE";
        run(byId ? &BrowseByID : &BrowseByGrantee,
            {waitFor(c.caption), once([&] {
                 QWidget* entry = control(c.caption, locator);
                 typeInto(entry, c.typed);
                 // Tab completes the entry; Enter would also press the window's default button, Change.
                 press(entry, Qt::Key_Tab);
             }),
             once([&] {
                 EXPECT_EQ(highlightedText(c.caption, byId ? 0 : 1), c.highlightedId);
                 EXPECT_EQ(textOf(c.caption, "?GID:ADDR1"), "Street " + c.highlightedId);
                 // The locator is emptied once it has been used and the list takes the focus, so
                 // the next value typed there starts from blank.
                 EXPECT_EQ(textOf(c.caption, locator), "");
                 EXPECT_TRUE(focused(c.caption, "?LIST"));
                 EXPECT_EQ(rows(c.caption).size(), static_cast<std::size_t>(n));
                 // The last record depends on the order: by code it is the final list entry, and
                 // by name it is the first one, AAA, because names run against the codes.
                 if (c.lastPage)
                     EXPECT_EQ(rows(c.caption, byId ? 0 : 1).back(), byId ? list.back().id : list.front().id);
                 else
                     EXPECT_EQ(highlighted(c.caption), 1);
             })});
    }
}

TEST_F(BrowseTest, ABlankLocatorChangesNothing) {
    // The page is moved down before the locator is left empty. If the blank were taken as a key,
    // the page would be rebuilt from the first record, and the top row would show AAA and not
    // index n.
    const auto n = static_cast<std::size_t>(visibleRowCount());
    const auto list = grantees(40);
    makeRegister(list);
    run(&BrowseByID, {waitFor(BY_ID), once([] { keyOnList(BY_ID, Qt::Key_PageDown); }), once([] {
                          QWidget* entry = control(BY_ID, "?GID:GRANTEE_ID");
                          entry->setFocus();
                          press(entry, Qt::Key_Tab);
                      }),
                      once([&] {
                          EXPECT_EQ(rows(BY_ID).front(), list[n].id);
                          EXPECT_EQ(highlighted(BY_ID), 1);
                      })});
}

// --- the page against other stations --------------------------------------------------------------------

/// Runs `work` on a second instance of the register, a station of its own, from the main stack between two
/// steps of the program.
void asAnotherStation(const std::function<void(files::FileInstance&)>& work) {
    // The program's file state is per cooperative thread; the main stack uses the process-wide one.
    files::setThreadFileStateLocator(nullptr);
    {
        // The inner block closes and destroys the second instance while the process-wide file
        // state is still in force. The program's own state locator comes back after that, before
        // any thread of the program runs again. An assertion that fails in the work returns from
        // the work alone, so the restore still happens.
        files::FileInstance station(granteeDeclaration());
        files::OPENfile(station);
        EXPECT_EQ(files::ERRCODE(), 0);
        work(station);
        files::CLOSEfile(station);
    }
    files::setThreadFileStateLocator(&app::threadFileState);
}

/// Removes the stations's records whose code is in `ids`.
void removeRecords(files::FileInstance& station, const std::vector<std::string>& ids) {
    // Each record is found through the code key: the buffer gets the code, the key is positioned
    // on it, and a view opened there reads the next record. A failed assertion leaves the
    // function, so the codes after it are not removed.
    for (const std::string& id : ids) {
        station.clear();
        station.setField(GID_GRANTEE_ID_FIELD, id);
        files::SETkeykey(station.key(GID_KEYGRANTEEID_INDEX), station.key(GID_KEYGRANTEEID_INDEX));
        files::View view(station);
        files::OPENfile(view, files::ViewOpenMode);
        files::NEXTfile(view);
        ASSERT_EQ(files::ERRCODE(), 0) << id;
        // Makes sure that the positioned read reached the wanted record before the delete acts on
        // whatever is in the buffer.
        ASSERT_EQ(std::string(station.fieldText(GID_GRANTEE_ID_FIELD)), id);
        files::DELETEfile(station);
        ASSERT_EQ(files::ERRCODE(), 0) << id;
    }
}

/// Resizes the browse window as the user would: a sized event, and with it a full refresh.
void resizeWindow(const char* caption) {
    QWidget* w = window(caption);
    // The width alone changes. The height stays, and with it the number of rows that the tests
    // compare against.
    w->resize(w->width() + 10, w->height());
}

TEST_F(BrowseTest, AResizeRereadsTheHighlightedRecordAndPlacesThePageByItsNewKey) {
    const int n = visibleRowCount();
    const auto list = grantees(40);
    makeRegister(list);
    // In the browse by name the second row is "Name AM", code AAB; another station renames it "Name ZZ".
    run(&BrowseByGrantee, {waitFor(BY_GRANTEE), once([] { keyOnList(BY_GRANTEE, Qt::Key_Down); }), once([] {
                               // In name order "Name AA" (ABN) comes first and "Name AB" (ABM)
                               // second, so one Down highlights ABM. The check makes sure that the
                               // record about to be renamed is the highlighted one.
                               EXPECT_EQ(highlightedText(BY_GRANTEE, 1), "ABM");
                               asAnotherStation([](files::FileInstance& station) {
                                   station.clear();
                                   // The other station finds the record by its code, which stays
                                   // the same, while the name that orders this browse is changed.
                                   // The browse still shows the old name until the resize makes it
                                   // read the record again.
                                   station.setField(GID_GRANTEE_ID_FIELD, "ABM");
                                   files::SETkeykey(station.key(GID_KEYGRANTEEID_INDEX),
                                                    station.key(GID_KEYGRANTEEID_INDEX));
                                   files::View view(station);
                                   files::OPENfile(view, files::ViewOpenMode);
                                   files::NEXTfile(view);
                                   station.setField(GID_GRANTEE_FIELD, "Name ZZ");
                                   files::PUTfile(station);
                                   EXPECT_EQ(files::ERRCODE(), 0);
                               });
                               resizeWindow(BY_GRANTEE);
                           }),
                           once([&] {
                               // The name and the code are both checked: together they show that
                               // the highlight followed the same record to its new place and did
                               // not stay on the row or on the old name.
                               EXPECT_EQ(highlightedText(BY_GRANTEE), "Name ZZ");
                               EXPECT_EQ(highlightedText(BY_GRANTEE, 1), "ABM");
                               // "Name ZZ" is now the last name: the page ends with it.
                               EXPECT_EQ(highlighted(BY_GRANTEE), n);
                           })});
}

TEST_F(BrowseTest, AResizeBuildsThePageFromTheHighlightedRecord) {
    const auto list = grantees(40);
    makeRegister(list);
    run(&BrowseByID, {waitFor(BY_ID), once([] {
                          // Both Downs are sent in one step, and they bring the highlight to row
                          // 3, code AAC. After the resize AAC is expected in row 1, and the 38
                          // records from it onward are enough for a full page.
                          keyOnList(BY_ID, Qt::Key_Down);
                          keyOnList(BY_ID, Qt::Key_Down);
                      }),
                      once([] { resizeWindow(BY_ID); }), once([&] {
                          EXPECT_EQ(rows(BY_ID).front(), "AAC");
                          EXPECT_EQ(highlighted(BY_ID), 1);
                      })});
}

TEST_F(BrowseTest, AResizeOfAnEmptyBrowseShowsRecordsAddedMeanwhile) {
    makeRegister({});
    run(&BrowseByID, {waitFor(BY_ID), once([] {
                          asAnotherStation([](files::FileInstance& station) {
                              // The codes are added in descending order, so the expected rows JJJ,
                              // KKK show that the list follows the key and not the order of
                              // adding.
                              for (const char* id : {"KKK", "JJJ"}) {
                                  station.clear();
                                  station.setField(GID_GRANTEE_ID_FIELD, id);
                                  files::ADDfile(station);
                              }
                          });
                          resizeWindow(BY_ID);
                      }),
                      once([] {
                          EXPECT_EQ(rows(BY_ID), (std::vector<std::string>{"JJJ", "KKK"}));
                          EXPECT_EQ(highlighted(BY_ID), 1);
                          EXPECT_TRUE(enabled(BY_ID, "?CHANGE"));
                      })});
}

TEST_F(BrowseTest, ScrollingToAnEndAfterEveryRecordWasRemovedLeavesThePageEmpty) {
    const auto list = grantees(12);
    makeRegister(list);
    run(&BrowseByID,
        {waitFor(BY_ID), once([&] {
             // The removal and the End key share one step, so the browse gets no idle point
             // between them and meets the empty register while it still shows its old page.
             asAnotherStation([&](files::FileInstance& station) { removeRecords(station, codes(list, 0, 12)); });
             keyOnList(BY_ID, Qt::Key_End);
         }),
         once([] { EXPECT_TRUE(rows(BY_ID).empty()); })});
}

/// A keep-the-page case: Delete pressed on a highlighted row, and while the confirmation box is open another
/// station removes records; Cancel then refills the page keeping it.
struct KeepPageCase {
    const char* name;
    int downs;                     ///< line downs before the Delete
    std::vector<std::size_t> gone; ///< indexes of the records the other station removes
    // Index in the list of records that remain after the removal, not in the original one.
    std::function<std::size_t(int)> firstIndex;
    std::function<int(int)> highlightedRow;
};

TEST_F(BrowseTest, ARefillThatKeepsThePageCopesWithRecordsRemovedElsewhere) {
    const int n = visibleRowCount();
    const auto count = static_cast<std::size_t>(2 * n);
    // With ten rows there are 20 records and the page shows indexes 10 to 19. Two Downs highlight
    // index 12 in row 3. If that record goes, nine are left from the old top row, so index 9 is
    // added above and the last row is highlighted. If indexes 10 to 19 all go, the page falls back
    // to indexes 0 to 9.
    const std::size_t top = static_cast<std::size_t>(n); // the page shown: a page down from the first
    std::vector<std::size_t> fromTopDown;
    for (std::size_t i = top; i < count; ++i)
        fromTopDown.push_back(i);
    const KeepPageCase cases[] = {
        {"nothing removed: the same page and highlight", 2, {}, [](int m) { return m; }, [](int) { return 3; }},
        // The page is read forward from its old top row; one record short, it is topped up above.
        {"the highlighted record removed: the last row",
         2,
         {top + 2},
         [](int m) { return m - 1; },
         [](int m) { return m; }},
        {"every record from the top row down removed: the register's last page", 2, fromTopDown,
         [](int m) { return m - m; }, [](int m) { return m; }},
    };
    for (const KeepPageCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        QDir::setCurrent(folder.path());
        const auto list = grantees(static_cast<int>(count));
        makeRegister(list);
        std::vector<Step> steps = {waitFor(BY_ID), once([] { keyOnList(BY_ID, Qt::Key_PageDown); })};
        for (int i = 0; i < c.downs; ++i)
            steps.push_back(once([] { keyOnList(BY_ID, Qt::Key_Down); }));
        steps.push_back(once([] { keyOnList(BY_ID, Qt::Key_Delete); }));
        // Waits for the confirmation box and leaves it open, so the records disappear while the
        // browse is in the middle of its delete command. The step after this one answers the box
        // with Cancel, and the refill then meets the changed register.
        steps.push_back([&] {
            if (messageBox() == nullptr)
                return false;
            std::vector<std::string> ids;
            for (std::size_t i : c.gone)
                ids.push_back(list[i].id);
            asAnotherStation([&](files::FileInstance& station) { removeRecords(station, ids); });
            return true;
        });
        steps.push_back(answerBox("Confirm Delete", QMessageBox::Cancel));
        steps.push_back(once([&] {
            // The expected page is cut from the records that survive, which are those whose index
            // is not among the removed ones.
            std::vector<std::string> left;
            for (std::size_t i = 0; i < list.size(); ++i)
                if (std::find(c.gone.begin(), c.gone.end(), i) == c.gone.end())
                    left.push_back(list[i].id);
            const auto first = c.firstIndex(n);
            // top serves here as the length of the page, since both equal the number of visible
            // rows. The end is limited to the records that are left.
            std::vector<std::string> expected(left.begin() + static_cast<std::ptrdiff_t>(first),
                                              left.begin() +
                                                  static_cast<std::ptrdiff_t>(std::min(first + top, left.size())));
            EXPECT_EQ(rows(BY_ID), expected);
            EXPECT_EQ(highlighted(BY_ID), c.highlightedRow(n));
            EXPECT_TRUE(focused(BY_ID, "?LIST"));
        }));
        run(&BrowseByID, steps);
    }
}

// --- the thumb ------------------------------------------------------------------------------------------

/// Releases the list's thumb at `position`, as a drag would end there.
void releaseThumb(const char* caption, int position) {
    QScrollBar* bar = listBar(caption);
    // The order matters: the thumb has to be held before it is moved, and letting it go afterwards
    // is what makes the bar signal the release, as at the end of a drag. Setting the value
    // directly would not signal one.
    bar->setSliderDown(true);
    bar->setSliderPosition(position);
    bar->setSliderDown(false);
}

/// The 100 stops of a register whose key runs from `low` to `high` (the shared key-stop procedures).
std::vector<std::string> stopsBetween(const std::string& low, const std::string& high, std::size_t size) {
    // The stop procedures keep their place between calls: prepare once, then each call returns the
    // following stop. Stops are brought to the key's full width with blanks, so that they compare
    // with padded keys character by character.
    PrepareKeyStops(low, high, static_cast<std::int32_t>(size));
    std::vector<std::string> stops;
    for (int i = 0; i < 100; ++i) {
        std::string stop = NextKeyStop();
        stop.resize(size, ' ');
        stops.push_back(stop);
    }
    return stops;
}

/// Where the thumb stands for `key`: 0 for the first stop, i for the first stop i not less than it, 100 past
/// every stop.
int thumbFor(const std::vector<std::string>& stops, std::string key) {
    key.resize(stops.front().size(), ' ');
    // The stops are indexed from 0 and the thumb positions from 1, so a key first reached at
    // stops[49] gives 50. The first stop gives 0 and the second gives 2, so 1 is not a possible
    // result.
    for (std::size_t i = 0; i < stops.size(); ++i)
        if (stops[i] >= key)
            return i == 0 ? 0 : static_cast<int>(i) + 1;
    return 100;
}

TEST_F(BrowseTest, TheThumbFollowsTheHighlightedKeyAndItsReleaseJumpsThere) {
    const auto list = grantees(200);
    makeRegister(list);
    // The stops are worked out before the program runs, so these calls do not mix with calls the
    // browse makes to the same procedures.
    const auto stops = stopsBetween(list.front().id, list.back().id, 3);
    std::string atFifty;
    // The list is in ascending order, so the first code not less than the 50th stop is the record
    // that a release at 50 should find. The test for an empty string keeps that first match.
    for (const Grantee& g : list)
        if (atFifty.empty() && g.id >= stops[49].substr(0, 3))
            atFifty = g.id;
    std::vector<std::string> seen;
    run(&BrowseByID, {waitFor(BY_ID), once([] { EXPECT_EQ(listBar(BY_ID)->value(), 0); }),
                      once([] { releaseThumb(BY_ID, 50); }), once([&] {
                          EXPECT_EQ(highlightedText(BY_ID), atFifty);
                          EXPECT_EQ(highlighted(BY_ID), 1);
                          // The expected position is worked out from the highlighted record's key
                          // and is not simply 50, because the thumb settles where that key lies
                          // among the stops, which can be beyond the point of release.
                          EXPECT_EQ(listBar(BY_ID)->value(), thumbFor(stops, atFifty));
                      }),
                      once([] { releaseThumb(BY_ID, 100); }), once([&] {
                          EXPECT_EQ(rows(BY_ID).back(), list.back().id);
                          EXPECT_EQ(highlightedText(BY_ID), list.back().id);
                          EXPECT_EQ(listBar(BY_ID)->value(), thumbFor(stops, list.back().id));
                      }),
                      once([] { releaseThumb(BY_ID, 1); }), once([&] {
                          EXPECT_EQ(rows(BY_ID).front(), list.front().id);
                          EXPECT_EQ(highlighted(BY_ID), 1);
                          // A release at 1 leads to the first record, and its key puts the thumb
                          // at 0, not at the position where it was let go.
                          EXPECT_EQ(listBar(BY_ID)->value(), 0);
                      })});
}

// --- list keys and the right-click menu -----------------------------------------------------------------

QMenu* popupMenu() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(w); menu != nullptr && menu->isVisible())
            return menu;
    return nullptr;
}

void rightClickList(const char* caption) {
    // Item views receive mouse events through their viewport, so the events go there. The point
    // lies near the top left corner, which is inside the first row when there is one. The release
    // reports no button held, as a real one does.
    QWidget* viewport = listView(caption)->viewport();
    const QPoint at(10, 5);
    QMouseEvent down(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::RightButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(viewport, &up);
}

// Windows are matched by their whole title, so the two blanks before the bracket are part of the
// caption.
constexpr const char* ADD_CAPTION = "Record will be Added  (New)";

TEST_F(BrowseTest, OnAnEmptyListOnlyInsertActs) {
    makeRegister({});
    run(&BrowseByID, {waitFor(BY_ID), once([] { keyOnList(BY_ID, Qt::Key_Delete); }),
                      once([] { keyOnList(BY_ID, Qt::Key_Return, Qt::ControlModifier); }), once([] {
                          // Neither a confirmation box nor a form may have appeared. This is
                          // checked in the step after the two keys, so a late window would have
                          // had an idle point to show.
                          EXPECT_EQ(messageBox(), nullptr);
                          EXPECT_EQ(window(ADD_CAPTION), nullptr);
                          rightClickList(BY_ID);
                      }),
                      [] {
                          // The menu may open after the click has been handled, so this step asks
                          // again until it is visible. Its first item is the insert command, as
                          // triggering it opens the form for a new record.
                          QMenu* menu = popupMenu();
                          if (menu == nullptr)
                              return false;
                          const QList<QAction*> items = menu->actions();
                          EXPECT_EQ(items.size(), 3);
                          EXPECT_TRUE(items.value(0)->isEnabled());
                          EXPECT_FALSE(items.value(1)->isEnabled());
                          EXPECT_FALSE(items.value(2)->isEnabled());
                          items.value(0)->trigger();
                          return true;
                      },
                      waitFor(ADD_CAPTION), once([] {
                          EXPECT_TRUE(focused(ADD_CAPTION, "?GID:GRANTEE_ID"));
                          qobject_cast<QAbstractButton*>(control(ADD_CAPTION, "?CANCEL"))->click();
                      }),
                      waitFor(BY_ID), once([] {
                          EXPECT_TRUE(rows(BY_ID).empty());
                          EXPECT_FALSE(enabled(BY_ID, "?CHANGE"));
                          EXPECT_FALSE(enabled(BY_ID, "?DELETE"));
                      })});
}

// --- commands and the update form -----------------------------------------------------------------------

/// The editable widget of a control of the form.
QWidget* editOf(const char* caption, const char* label) {
    // A control that is itself an edit is returned at once, and so is null. For a container the
    // line edit is tried before the multi-line one, and null comes back if it has neither.
    QWidget* c = control(caption, label);
    if (c == nullptr || qobject_cast<QLineEdit*>(c) || qobject_cast<QPlainTextEdit*>(c))
        return c;
    if (auto* line = c->findChild<QLineEdit*>())
        return line;
    return c->findChild<QPlainTextEdit*>();
}

/// Replaces the contents of an entry of the form by typing `text` over them.
void retype(const char* caption, const char* label, const std::string& text) {
    QWidget* edit = editOf(caption, label);
    // Focus first: a line edit given the focus afterwards would drop the selection.
    edit->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(edit))
        line->selectAll();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(edit))
        plain->selectAll();
    // With the old contents selected, the first character typed replaces them. An empty text types
    // nothing and so leaves the old contents in place.
    typeInto(edit, text);
}

void clickButton(const char* caption, const char* label) {
    // A failed assertion here ends just this helper; the step that called it continues.
    auto* button = qobject_cast<QAbstractButton*>(control(caption, label));
    ASSERT_NE(button, nullptr) << label;
    // A mouse click moves the focus to the button first, which completes the entry the user leaves.
    if (button->focusPolicy() & Qt::ClickFocus)
        button->setFocus(Qt::MouseFocusReason);
    button->click();
}

TEST_F(BrowseTest, AnInsertedRecordIsHighlightedOnThePageThatEndsTheRegister) {
    const int n = visibleRowCount();
    makeRegister(grantees(30));
    run(&BrowseByID, {waitFor(BY_ID), once([] { clickButton(BY_ID, "?INSERT"); }), waitFor(ADD_CAPTION), once([] {
                          EXPECT_EQ(textOf(ADD_CAPTION, "?GID:GRANTEE_ID"), "");
                          // The code is typed in small letters and expected unchanged in the list.
                          // It sorts after the generated codes, so the new record ends the
                          // register and lands in row n of the last page.
                          retype(ADD_CAPTION, "?GID:GRANTEE_ID", "zzb");
                          retype(ADD_CAPTION, "?GID:GRANTEE", "Zed Grantee");
                          clickButton(ADD_CAPTION, "?OK");
                      }),
                      waitFor(BY_ID), once([n] {
                          EXPECT_EQ(window(ADD_CAPTION), nullptr);
                          EXPECT_EQ(rows(BY_ID).back(), "zzb");
                          EXPECT_EQ(highlighted(BY_ID), n);
                          EXPECT_TRUE(focused(BY_ID, "?LIST"));
                          // No address was entered, so the empty detail shows that the panel
                          // belongs to the new record and not to the row highlighted before.
                          EXPECT_EQ(textOf(BY_ID, "?GID:ADDR1"), "");
                      })});
}

TEST_F(BrowseTest, ADuplicateCodeKeepsTheFormOpenUntilTheCodeIsCorrected) {
    // AAB exists already, so the first OK is refused. The form keeps its window and puts the focus
    // on the code, and the same attempt succeeds once the code is ZZA.
    makeRegister(grantees(30));
    std::string text;
    run(&BrowseByID, {waitFor(BY_ID), once([] { keyOnList(BY_ID, Qt::Key_Insert); }), waitFor(ADD_CAPTION), once([] {
                          retype(ADD_CAPTION, "?GID:GRANTEE_ID", "AAB");
                          retype(ADD_CAPTION, "?GID:GRANTEE", "Twin");
                          clickButton(ADD_CAPTION, "?OK");
                      }),
                      answerBox("Duplicate Key Error", QMessageBox::Ok, &text), waitFor(ADD_CAPTION), once([&] {
                          EXPECT_EQ(text, "Adding this record creates a duplicate entry for the key:GID:KeyGranteeID");
                          EXPECT_TRUE(focused(ADD_CAPTION, "?GID:GRANTEE_ID"));
                          // Ctrl+' recalls the values of the failed attempt field by field.
                          retype(ADD_CAPTION, "?GID:GRANTEE", "x");
                          press(editOf(ADD_CAPTION, "?GID:GRANTEE"), Qt::Key_Apostrophe, Qt::ControlModifier, "'");
                      }),
                      once([] {
                          // The "x" typed over the entry has been replaced by "Twin", the value of
                          // the refused attempt, which is also what the saved record shows at the
                          // end.
                          EXPECT_EQ(textOf(ADD_CAPTION, "?GID:GRANTEE"), "Twin");
                          retype(ADD_CAPTION, "?GID:GRANTEE_ID", "ZZA");
                          clickButton(ADD_CAPTION, "?OK");
                      }),
                      waitFor(BY_ID), once([] {
                          EXPECT_EQ(highlightedText(BY_ID), "ZZA");
                          EXPECT_EQ(highlightedText(BY_ID, 1), "Twin");
                      })});
}

// The page size is measured before this test's own run because the last step asks for it again; by
// then the static value is ready and no second program is started inside the first.
TEST_F(BrowseTest, ACancelledInsertLeavesThePageAndItsHighlightedRow) {
    (void)visibleRowCount();
    makeRegister(grantees(30));
    run(&BrowseByID, {waitFor(BY_ID), once([] {
                          keyOnList(BY_ID, Qt::Key_Down);
                          keyOnList(BY_ID, Qt::Key_Down);
                      }),
                      once([] { clickButton(BY_ID, "?INSERT"); }), waitFor(ADD_CAPTION),
                      once([] { clickButton(ADD_CAPTION, "?CANCEL"); }), waitFor(BY_ID), once([] {
                          // The browse regains the focus when the form closes; its full refresh then starts
                          // the page with the highlighted record.
                          EXPECT_EQ(highlightedText(BY_ID), "AAC");
                          EXPECT_EQ(rows(BY_ID).size(), static_cast<std::size_t>(visibleRowCount()));
                          EXPECT_EQ(textOf(BY_ID, "?GID:ADDR1"), "Street AAC");
                          EXPECT_EQ(textOf(BY_ID, "?GID:COMMENTS"), "About AAC");
                      })});
}

TEST_F(BrowseTest, CancellingAFormWithOnlyCommentsTypedAsksFirst) {
    makeRegister(grantees(5));
    std::string text;
    run(&BrowseByID, {waitFor(BY_ID), once([] { clickButton(BY_ID, "?INSERT"); }), waitFor(ADD_CAPTION), once([] {
                          // Comments are the one thing typed, so the question shows that they
                          // count as a change to the record.
                          typeInto(editOf(ADD_CAPTION, "?GID:COMMENTS"), "note");
                          clickButton(ADD_CAPTION, "?CANCEL");
                      }),
                      answerBox("Update Cancelled", QMessageBox::Cancel, &text), once([&] {
                          EXPECT_EQ(text, "Do you want to save the changes to this record?");
                          // Cancel in the box returns to the form. The second attempt answers No,
                          // which closes the form without saving, so the five original records
                          // remain.
                          ASSERT_NE(window(ADD_CAPTION), nullptr);
                          clickButton(ADD_CAPTION, "?CANCEL");
                      }),
                      answerBox("Update Cancelled", QMessageBox::No), waitFor(BY_ID),
                      once([] { EXPECT_EQ(rows(BY_ID).size(), 5u); })});
}

TEST_F(BrowseTest, AChangedNameMovesTheRecordToItsNewPlaceInTheBrowseByName) {
    // Thirty grantees put "Name AA" on index 29, code ABD, so a double click on the top row opens
    // that record.
    const int n = visibleRowCount();
    makeRegister(grantees(30));
    // The first row of the browse by name is "Name AA", code ABD.
    const char* caption = "Record will be Changed  (ABD)";
    run(&BrowseByGrantee, {waitFor(BY_GRANTEE), once([] {
                               QWidget* viewport = listView(BY_GRANTEE)->viewport();
                               QMouseEvent dbl(QEvent::MouseButtonDblClick, QPoint(10, 5),
                                               viewport->mapToGlobal(QPoint(10, 5)), Qt::LeftButton, Qt::LeftButton,
                                               Qt::NoModifier);
                               QApplication::sendEvent(viewport, &dbl);
                           }),
                           waitFor(caption), once([caption] {
                               EXPECT_EQ(textOf(caption, "?GID:GRANTEE"), "Name AA");
                               EXPECT_EQ(textOf(caption, "?GID:ADDR1"), "Street ABD");
                               retype(caption, "?GID:GRANTEE", "Zulu");
                               // The form is still looked up by the caption with the old code
                               // after the code has been retyped, so the test relies on the
                               // caption keeping the code with which the form opened.
                               retype(caption, "?GID:GRANTEE_ID", "QQQ");
                               clickButton(caption, "?OK");
                           }),
                           waitFor(BY_GRANTEE), once([n] {
                               EXPECT_EQ(highlightedText(BY_GRANTEE), "Zulu");
                               EXPECT_EQ(highlightedText(BY_GRANTEE, 1), "QQQ");
                               EXPECT_EQ(highlighted(BY_GRANTEE), n);
                               // After the change the names run from "Name AB" (index 0) to "Zulu"
                               // (index 29). "Name AW" is index 21, so this line fits a page of
                               // nine rows, 21 to 29.
                               EXPECT_EQ(rows(BY_GRANTEE).front(), "Name AW");
                           })});
}

TEST_F(BrowseTest, AChangeConfirmedWithoutEditsBringsTheRecordToTheTop) {
    makeRegister(grantees(30));
    const char* caption = "Record will be Changed  (AAC)";
    run(&BrowseByID, {waitFor(BY_ID), once([] {
                          keyOnList(BY_ID, Qt::Key_Down);
                          keyOnList(BY_ID, Qt::Key_Down);
                      }),
                      once([] { keyOnList(BY_ID, Qt::Key_Return, Qt::ControlModifier); }), waitFor(caption),
                      once([caption] { clickButton(caption, "?OK"); }), waitFor(BY_ID), once([] {
                          // The record keeps its key, and the refresh after the form builds the
                          // page from it: AAC moves from row 3 to row 1.
                          EXPECT_EQ(rows(BY_ID).front(), "AAC");
                          EXPECT_EQ(highlighted(BY_ID), 1);
                      })});
}

TEST_F(BrowseTest, AChangeBeatenByAnotherStationShowsItsVersionAndDittoRecallsTheUsersValue) {
    makeRegister(grantees(5));
    const char* caption = "Record will be Changed  (AAA)";
    std::string text;
    run(&BrowseByID, {waitFor(BY_ID), once([] { clickButton(BY_ID, "?CHANGE"); }), waitFor(caption), once([caption] {
                          // The other station writes after the form has opened, so the form holds
                          // the older version when OK is pressed. Positioning on the key without a
                          // value starts at the first record in code order, AAA, the one being
                          // changed.
                          asAnotherStation([](files::FileInstance& station) {
                              files::SETkey(station.key(GID_KEYGRANTEEID_INDEX));
                              files::View view(station);
                              files::OPENfile(view, files::ViewOpenMode);
                              files::NEXTfile(view);
                              station.setField(GID_ADDR1_FIELD, "Elsewhere");
                              files::PUTfile(station);
                              EXPECT_EQ(files::ERRCODE(), 0);
                          });
                          retype(caption, "?GID:ADDR1", "Mine");
                          clickButton(caption, "?OK");
                      }),
                      answerBox("Record Was Not Updated", QMessageBox::Ok), waitFor(caption), once([caption] {
                          // The form now shows the stored record, and the user's own value
                          // survives just for recall with Ctrl+'. The second OK starts from that
                          // newer version, so it is accepted and "Mine" replaces "Elsewhere".
                          EXPECT_EQ(textOf(caption, "?GID:ADDR1"), "Elsewhere");
                          QWidget* addr = editOf(caption, "?GID:ADDR1");
                          addr->setFocus();
                          press(addr, Qt::Key_Apostrophe, Qt::ControlModifier, "'");
                      }),
                      once([caption] {
                          EXPECT_EQ(textOf(caption, "?GID:ADDR1"), "Mine");
                          clickButton(caption, "?OK");
                      }),
                      waitFor(BY_ID), once([] { EXPECT_EQ(textOf(BY_ID, "?GID:ADDR1"), "Mine"); })});
}

TEST_F(BrowseTest, TheFormOpensWhereItFirstOpenedAndItsFirstDittoIsBlank) {
    makeRegister(grantees(5));
    QPoint first;
    run(&BrowseByID, {waitFor(BY_ID), once([] { clickButton(BY_ID, "?INSERT"); }), waitFor(ADD_CAPTION), once([&] {
                          // The position is noted before the window is moved, and the second
                          // opening is compared with it: moving the form has no effect on where it
                          // opens next.
                          first = window(ADD_CAPTION)->pos();
                          window(ADD_CAPTION)->move(first + QPoint(40, 30));
                          QWidget* name = editOf(ADD_CAPTION, "?GID:GRANTEE");
                          typeInto(name, "abc");
                          // No record has been saved or refused in this run, so there is nothing
                          // to recall and the key clears the "abc" just typed.
                          press(name, Qt::Key_Apostrophe, Qt::ControlModifier, "'");
                      }),
                      once([] {
                          EXPECT_EQ(textOf(ADD_CAPTION, "?GID:GRANTEE"), "");
                          clickButton(ADD_CAPTION, "?CANCEL");
                      }),
                      waitFor(BY_ID), once([] { clickButton(BY_ID, "?INSERT"); }), waitFor(ADD_CAPTION), once([&] {
                          EXPECT_EQ(window(ADD_CAPTION)->pos(), first);
                          clickButton(ADD_CAPTION, "?CANCEL");
                      }),
                      waitFor(BY_ID)});
}

/// A delete case: a register of `records(N)` grantees, keys on the list, Delete confirmed with OK; then the
/// codes of the page and the highlighted row.
struct DeleteCase {
    const char* name;
    std::function<int(int)> records;
    std::function<std::vector<Qt::Key>(int)> keys;
    // Counted from 0 in the register before the delete, and it must be the record that the keys
    // highlight.
    std::size_t deleted;                        ///< index of the record deleted
    std::function<std::size_t(int)> firstIndex; ///< in the register without it
    std::function<int(int)> highlightedRow;
};

TEST_F(BrowseTest, ADeletedRowLeavesThePageAndTheNextRecordTakesItsPlace) {
    const int n = visibleRowCount();
    const auto un = static_cast<std::size_t>(n);
    // With ten rows, the last-row case removes index 9; the page is filled from below but the
    // highlight moves up to row 9. In the first-row case index 10 goes and its successor takes row
    // 1.
    const DeleteCase cases[] = {
        {"a middle row while the register continues", [](int m) { return 2 * m; },
         [](int) { return repeat(Qt::Key_Down, 2); }, 2, [](int) { return 0; }, [](int) { return 3; }},
        {"the last row of the page", [](int m) { return 2 * m; }, [](int m) { return repeat(Qt::Key_Down, m - 1); },
         un - 1, [](int) { return 0; }, [](int m) { return m - 1; }},
        {"the first row of a later page", [](int m) { return 3 * m; },
         [](int) { return std::vector<Qt::Key>{Qt::Key_PageDown}; }, un, [](int m) { return m; },
         [](int) { return 1; }},
        {"a row of the register's last page", [](int m) { return m + 4; },
         [](int) {
             // With ten rows and 14 records, End shows indexes 4 to 13, and two Ups highlight
             // index 11 in row 8. After the delete nothing follows the page, so one record is
             // added above: the page starts at index 3, and the next record, now index 11, stands
             // in row 9.
             return std::vector<Qt::Key>{Qt::Key_End, Qt::Key_Up, Qt::Key_Up};
         },
         un + 1, [](int) { return 3; }, [](int m) { return m - 1; }},
        {"the register's last record", [](int m) { return m + 4; },
         [](int) { return std::vector<Qt::Key>{Qt::Key_End}; }, un + 3, [](int) { return 3; }, [](int m) { return m; }},
        {"the register's only record", [](int) { return 1; }, [](int) { return std::vector<Qt::Key>{}; }, 0,
         [](int) { return 0; }, [](int) { return 0; }},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        QDir::setCurrent(folder.path());
        // This list is not constant because the last step removes the deleted entry from it, to
        // make it match the register.
        auto list = grantees(c.records(n));
        makeRegister(list);
        std::vector<Step> steps = {waitFor(BY_ID)};
        for (Qt::Key key : c.keys(n))
            steps.push_back(once([key] { keyOnList(BY_ID, key); }));
        steps.push_back(once([] { clickButton(BY_ID, "?DELETE"); }));
        steps.push_back(answerBox("Confirm Delete", QMessageBox::Ok));
        steps.push_back(waitFor(BY_ID));
        steps.push_back(once([&] {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(c.deleted));
            EXPECT_EQ(rows(BY_ID), codes(list, c.firstIndex(n), std::min(un, list.size())));
            EXPECT_EQ(highlighted(BY_ID), c.highlightedRow(n));
            // The commands stay enabled while a record is left, so the case with a single record
            // expects them to be disabled and the list to be empty.
            EXPECT_EQ(enabled(BY_ID, "?DELETE"), !list.empty());
            EXPECT_EQ(enabled(BY_ID, "?GID:GRANTEE_ID"), !list.empty());
            EXPECT_TRUE(focused(BY_ID, "?LIST"));
        }));
        run(&BrowseByID, steps);
    }
}

// --- read errors ----------------------------------------------------------------------------------------

TEST_F(BrowseTest, AReadErrorWarnsAndClosesTheBrowse) {
    // The register is made large so that its later half lies beyond the pages that the opening
    // browse has read.
    makeRegister(grantees(400));
    std::string text;
    run(&BrowseByID, {waitFor(BY_ID), once([] {
                          // Another program overwrites the register's later pages: the next read fails.
                          QFile file(QStringLiteral("GRANTEE.RFD"));
                          ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                          // The first half keeps its contents, so the open browse is not disturbed
                          // until it reads further on. Subtracting the half from the size, rather
                          // than halving twice, covers the last byte when the size is odd.
                          const qint64 size = file.size();
                          file.seek(size / 2);
                          file.write(QByteArray(static_cast<int>(size - size / 2), '\x5A'));
                          file.close();
                          // Pages the browse read already may still be cached: jump into the middle.
                          releaseThumb(BY_ID, 60);
                      }),
                      answerBox("Record Retrieval Error", QMessageBox::Ok, &text),
                      [] {
                          // The warning of the thumb stops' reads may follow the first one.
                          if (QMessageBox* box = messageBox()) {
                              // Returning false after the click makes the driver call again, so
                              // further warnings are dismissed one by one. The step is done when
                              // no box is open and the browse has closed.
                              box->button(QMessageBox::Ok)->click();
                              return false;
                          }
                          return window(BY_ID) == nullptr;
                      },
                      once([&] {
                          // The error number between the two parts is left out of the comparison.
                          // The text is that of the first warning, since the boxes dismissed later
                          // are not recorded.
                          EXPECT_TRUE(text.starts_with("Error: ("));
                          EXPECT_TRUE(text.ends_with(") attempting to access a record from the GRANTEE file.  "
                                                     "Returning to previous window."));
                      })});
}
} // namespace
} // namespace kelvo::app
