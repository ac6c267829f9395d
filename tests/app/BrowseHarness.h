// What the tests of the two browse windows and the update form share: a fixture that runs the real program
// headless, with the application frame and a browse started on its own thread, over a real register in a
// temporary folder; scripted steps done at the program's idle points; and the helpers that drive the windows
// with real Qt input (keys, clicks, typing, the thumb, the right-click menu), read them as the user sees them
// (list rows, highlighted row, entries, enabled state), answer message boxes, and change the register as
// another station between two steps.
//
// Main stack only (a test body or a step); one program at a time.
#pragma once

#include "browse/SortOrder.h"

#include "kelvo/files/FileInstance.h"

#include <QDir>
#include <QMessageBox>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

class QAbstractItemView;
class QMenu;
class QScrollBar;
class QWidget;

namespace kelvo::app::testing::browse {

// The windows are found by the captions of the sort-order table, which their definitions must show.
inline constexpr const char* BY_ID = SORT_BY_ID.title.data();
inline constexpr const char* BY_GRANTEE = SORT_BY_GRANTEE.title.data();
/// The caption of the update form called to insert a record.
inline constexpr const char* ADD_CAPTION = "Record will be Added  (New)";

/// One grantee of a test register.
struct Grantee {
    std::string id;
    std::string name;
};

/// `count` grantees with codes AAA, AAB, ... and names in the reverse order of the codes.
std::vector<Grantee> grantees(int count);

/// The codes of `list[from]` to `list[from + count - 1]`, fewer when the list ends first.
std::vector<std::string> codes(const std::vector<Grantee>& list, std::size_t from, std::size_t count);

/// A scripted step: true when done, false to be called again at the next idle point.
using Step = std::function<bool()>;

/// The fixture: a temporary current folder with the owner password set, a register in it, and a run of the
/// program with a browse.
class BrowseTest : public ::testing::Test {
protected:
    BrowseTest() {
        ::setenv("KELVO_OWNER", "wxyz", 1);
        previousFolder_ = QDir::currentPath();
        QDir::setCurrent(folder_.path());
    }
    ~BrowseTest() override { QDir::setCurrent(previousFolder_); }

    /// Creates GRANTEE in the current folder with `list` in it (address line 1 "Street " + code, comments
    /// "About " + code).
    static void makeRegister(const std::vector<Grantee>& list);

    /// Runs the program with `procedure` started beside the frame, performs `steps` in order at idle points,
    /// then closes the frame. Returns the exit code.
    int run(void (*procedure)(), std::vector<Step> steps);

    QTemporaryDir folder_;
    QString previousFolder_;
};

/// The list's visible-row count in a browse window as it opens, measured once on a full page.
int visibleRowCount();

// --- steps ----------------------------------------------------------------------------------------------

/// A step that waits for a message box captioned `caption`, checks it and presses `button`.
Step answerBox(std::string caption, QMessageBox::StandardButton button, std::string* text = nullptr);
/// A step that does `action` once.
Step once(std::function<void()> action);
/// A step that waits until the window `caption` shows.
Step waitFor(std::string caption);

// --- what the user sees ---------------------------------------------------------------------------------

/// The visible window, or MDI child, captioned `caption`; nullptr when none shows.
QWidget* window(const QString& caption);
/// The item view of the list of the window `caption`; nullptr when the window or its list is missing.
QAbstractItemView* listView(const char* caption);
/// The vertical bar of the list of the window `caption` (the one whose range is the thumb's 0 to 100).
QScrollBar* listBar(const char* caption);
/// The `column` of every row of the list, trailing blanks removed.
std::vector<std::string> rows(const char* caption, int column = 0);
/// The highlighted row, from 1; 0 for none.
int highlighted(const char* caption);
/// The text of the highlighted row's `column`.
std::string highlightedText(const char* caption, int column = 0);
/// The control labelled `label` of the window `caption`; nullptr when either is missing.
QWidget* control(const QString& caption, const char* label);
/// The text a control shows, trimmed; "<no label>" when there is none.
std::string textOf(const QString& caption, const char* label);
/// Whether the control has its window's focus (the window itself need not be the active one).
bool focused(const QString& caption, const char* label);
bool enabled(const QString& caption, const char* label);
/// The visible message box, or nullptr.
QMessageBox* messageBox();
/// The visible popup menu, or nullptr.
QMenu* popupMenu();

// --- what the user does ---------------------------------------------------------------------------------

/// Presses and releases `key` on `widget`, as the keyboard would.
void press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {});
/// Gives the list of the window `caption` the focus and presses `key` on it.
void keyOnList(const char* caption, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
/// `times` presses of `key`, then the keys of `then`.
std::vector<Qt::Key> repeat(Qt::Key key, int times, std::vector<Qt::Key> then = {});
/// Types `text` into `widget` key by key, as the keyboard would.
void typeInto(QWidget* widget, const std::string& text);
/// Resizes the browse window as the user would: a sized event, and with it a full refresh.
void resizeWindow(const char* caption);
/// Releases the list's thumb at `position`, as a drag would end there.
void releaseThumb(const char* caption, int position);
/// Presses and releases the right button on the list's first row.
void rightClickList(const char* caption);
/// The editable widget of a control of the form.
QWidget* editOf(const char* caption, const char* label);
/// Replaces the contents of an entry of the form by typing `text` over them.
void retype(const char* caption, const char* label, const std::string& text);
/// Clicks the button `label` of the window `caption` as the mouse would, the focus moving to it first.
void clickButton(const char* caption, const char* label);

// --- another station ------------------------------------------------------------------------------------

/// Runs `work` on a second instance of the register, a station of its own, from the main stack between two
/// steps of the program.
void asAnotherStation(const std::function<void(files::FileInstance&)>& work);
/// Removes the stations's records whose code is in `ids`.
void removeRecords(files::FileInstance& station, const std::vector<std::string>& ids);

} // namespace kelvo::app::testing::browse
