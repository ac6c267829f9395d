// The browse tests' harness: the program run with a browse beside the frame, the idle-point step driver, and
// the helpers that read and drive the windows and the form and play another station.
#include "BrowseHarness.h"

#include "browse/Browse.h"
#include "shell/GranteeFile.h"
#include "shell/MainFrame.h"
#include "shell/ProgramMain.h"
#include "shell/ThreadValues.h"

#include "kelvo/files/FileOperations.h"
#include "kelvo/files/ThreadFileState.h"
#include "kelvo/runtime/Program.h"
#include "kelvo/runtime/Testing.h"
#include "kelvo/runtime/Threads.h"
#include "kelvo/text/Ascii.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <utility>

namespace kelvo::app::testing::browse {

using namespace std::string_literals;

namespace {

/// The procedure the frame's thread starts beside the frame (a browse).
void (*firstProcedure)() = nullptr;

// Takes the place of the program's main during run(): starts the browse on a thread of its own,
// then enters the frame, which the step that run() appends closes at the end.
void testMain() {
    (void)rt::STARTprocedure(firstProcedure, MENU_PROCEDURE_STACK);
    MainFrame();
}

using Clock = std::chrono::steady_clock;
/// Idle points (about a millisecond apart) a step may wait for what it waits for.
constexpr int kStepPatience = 200;
/// How long a whole run may take, from the program's first idle point.
constexpr std::chrono::milliseconds kRunLimit{30000};
/// How long the program gets to end once the run closes it; then it is stopped from outside.
constexpr auto kEndLimit = std::chrono::seconds(5);
/// The pause between two windows closed while winding down, for the first one's procedure to react.
constexpr auto kCloseAgain = std::chrono::milliseconds(100);

/// Answers a box as the user would to get rid of it: Cancel, No or OK, whichever it has.
void dismiss(QMessageBox* box) {
    for (QMessageBox::StandardButton b : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok})
        if (QAbstractButton* button = box->button(b)) {
            button->click();
            return;
        }
    box->reject();
}

/// The visible top-level window to close next: any over the frame first, the frame (which ends the program)
/// last.
QWidget* nextToClose() {
    QWidget* frame = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        if (qobject_cast<QMainWindow*>(w) == nullptr)
            return w;
        frame = w;
    }
    return frame;
}

void closeFrame() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* frame = qobject_cast<QMainWindow*>(w); frame != nullptr && frame->isVisible())
            frame->close();
}

/// Performs a run's steps at the program's idle points, then closes the frame. A step that fails (it never
/// completes, or a fatal test failure happens in it) ends the run at once: the later steps, which rely on
/// it, are not tried; menus and boxes are dismissed and the windows closed as a user would, and a program
/// that still does not end is stopped from outside, its threads unwound as at any end.
class StepDriver {
public:
    explicit StepDriver(std::vector<Step> steps) : steps_(std::move(steps)) {}

    void onIdle() {
        if (limit_ == nullptr)
            startLimit();
        switch (phase_) {
        case Phase::Steps:
            performStep();
            return;
        case Phase::Closing:
            if (Clock::now() - since_ > kEndLimit) {
                ADD_FAILURE() << "the program did not end when its frame was closed";
                windDown();
            }
            return;
        case Phase::WindingDown:
            windDownStep();
            return;
        }
    }

    /// Whether every step completed.
    [[nodiscard]] bool completed() const { return next_ == steps_.size(); }
    [[nodiscard]] bool failed() const { return failed_; }

private:
    enum class Phase { Steps, Closing, WindingDown };

    void startLimit() {
        // On the program's own QApplication, which exists only once the program runs; it deletes the timer.
        limit_ = new QTimer(qApp);
        limit_->setSingleShot(true);
        QObject::connect(limit_, &QTimer::timeout, [this] {
            ADD_FAILURE() << "the run did not end within " << kRunLimit.count() << " ms";
            stop();
        });
        limit_->start(kRunLimit);
    }

    void performStep() {
        if (::testing::Test::HasFatalFailure()) {
            fail();
            return;
        }
        if (next_ == steps_.size()) {
            phase_ = Phase::Closing;
            since_ = Clock::now();
            closeFrame();
            return;
        }
        const bool done = steps_[next_]();
        if (::testing::Test::HasFatalFailure()) {
            fail();
        } else if (done) {
            ++next_;
            again_ = 0;
        } else if (++again_ > kStepPatience) {
            ADD_FAILURE() << "step " << next_ << " never completed";
            fail();
        }
    }

    void fail() {
        failed_ = true;
        windDown();
    }

    void windDown() {
        phase_ = Phase::WindingDown;
        since_ = Clock::now();
        lastClose_ = Clock::time_point{};
    }

    void windDownStep() {
        if (Clock::now() - since_ > kEndLimit) {
            ADD_FAILURE() << "the program did not end when its windows were closed";
            stop();
            return;
        }
        for (int i = 0; i < 8 && QApplication::activePopupWidget() != nullptr; ++i)
            QApplication::activePopupWidget()->close();
        if (QMessageBox* box = messageBox()) {
            dismiss(box);
            return;
        }
        if (Clock::now() - lastClose_ < kCloseAgain)
            return;
        if (QWidget* w = nextToClose()) {
            lastClose_ = Clock::now();
            w->close();
        }
    }

    /// Ends the program from outside: the runtime ends it as a failure and unwinds its threads.
    void stop() {
        if (std::exchange(stopped_, true))
            return;
        QCoreApplication::quit();
    }

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int again_ = 0;
    Phase phase_ = Phase::Steps;
    Clock::time_point since_;
    Clock::time_point lastClose_;
    QPointer<QTimer> limit_;
    bool failed_ = false;
    bool stopped_ = false;
};

} // namespace

std::vector<Grantee> grantees(int count) {
    std::vector<Grantee> list;
    for (int i = 0; i < count; ++i) {
        // The index as three letters, base 26: i = 27 gives 0, 1, 1, so ABB. Codes repeat from
        // 17576 on.
        std::string id = {char('A' + i / 676 % 26), char('A' + i / 26 % 26), char('A' + i % 26)};
        // Counts down as i counts up: of 30 grantees AAA gets r = 29, Name BD, and ABD gets r = 0,
        // Name AA. A test can thus tell the two key orders apart.
        const int r = count - 1 - i;
        std::string name = "Name "s + char('A' + r / 26 % 26) + char('A' + r % 26);
        list.push_back({id, name});
    }
    return list;
}

void BrowseTest::makeRegister(const std::vector<Grantee>& list) {
    files::FileInstance file(granteeDeclaration());
    files::CREATEfile(file);
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(files::ERRCODE(), 0);
    files::OPENfile(file);
    ASSERT_EQ(files::ERRCODE(), 0);
    for (const Grantee& g : list) {
        // Empties the record first, so fields not set below stay blank instead of keeping the
        // previous grantee's values.
        file.clear();
        file.setField(GID_GRANTEE_ID_FIELD, g.id);
        file.setField(GID_GRANTEE_FIELD, g.name);
        file.setField(GID_ADDR1_FIELD, "Street " + g.id);
        file.setMemo("About " + g.id);
        files::ADDfile(file);
        ASSERT_EQ(files::ERRCODE(), 0) << g.id;
    }
    files::CLOSEfile(file);
}

int BrowseTest::run(void (*procedure)(), std::vector<Step> steps) {
    firstProcedure = procedure;
    StepDriver driver(std::move(steps));
    rt::testing::setIdleDriver([&driver] { driver.onIdle(); });
    static char name[] = "app_tests";
    char* argv[] = {name, nullptr};
    rt::Program program = kelvoProgram();
    program.main = &testMain;
    const int code = rt::runProgram(1, argv, program);
    rt::testing::setIdleDriver({});
    EXPECT_TRUE(driver.failed() || driver.completed()) << "the program ended before its steps were done";
    return code;
}
QWidget* window(const QString& caption) {
    for (QWidget* w : QApplication::allWidgets())
        if (w->isVisible() && w->windowTitle() == caption && (w->isWindow() || qobject_cast<QMdiSubWindow*>(w)))
            return w;
    return nullptr;
}

QAbstractItemView* listView(const char* caption) {
    QWidget* w = window(caption);
    // The object name ?LIST belongs to the list control; the item view is looked up by type among
    // its descendants.
    QWidget* list = w == nullptr ? nullptr : w->findChild<QWidget*>("?LIST");
    return list == nullptr ? nullptr : list->findChild<QAbstractItemView*>();
}

QScrollBar* listBar(const char* caption) {
    QWidget* list = window(caption)->findChild<QWidget*>("?LIST");
    // Hidden bars are found too, so a test can ask whether the bar is visible.
    for (QScrollBar* bar : list->findChildren<QScrollBar*>())
        if (bar->maximum() == 100)
            return bar;
    return nullptr;
}

std::vector<std::string> rows(const char* caption, int column) {
    std::vector<std::string> texts;
    QAbstractItemView* view = listView(caption);
    if (view == nullptr)
        return texts;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        texts.push_back(view->model()->index(r, column).data().toString().trimmed().toStdString());
    return texts;
}

int highlighted(const char* caption) {
    const QModelIndexList selected = listView(caption)->selectionModel()->selectedRows();
    return selected.isEmpty() ? 0 : selected.first().row() + 1;
}

std::string highlightedText(const char* caption, int column) {
    const int row = highlighted(caption);
    return row == 0 ? std::string() : rows(caption, column).at(static_cast<std::size_t>(row - 1));
}

QWidget* control(const QString& caption, const char* label) {
    QWidget* w = window(caption);
    return w == nullptr ? nullptr : w->findChild<QWidget*>(label);
}

std::string textOf(const QString& caption, const char* label) {
    // A missing control falls through every cast to the last line, whose marker cannot be mistaken
    // for an empty entry. A control of another type is read through the line edit inside it, if it
    // has one.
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

bool focused(const QString& caption, const char* label) {
    QWidget* c = control(caption, label);
    QWidget* focus = window(caption) == nullptr ? nullptr : window(caption)->focusWidget();
    // In a composite control the focus sits on an inner widget, so a descendant counts as well.
    return c != nullptr && focus != nullptr && (focus == c || c->isAncestorOf(focus));
}

bool enabled(const QString& caption, const char* label) {
    QWidget* c = control(caption, label);
    return c != nullptr && c->isEnabled();
}

void press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &up);
}

void keyOnList(const char* caption, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    listView(caption)->setFocus();
    press(listView(caption), key, modifiers);
}

QMessageBox* messageBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible())
            return box;
    return nullptr;
}

Step answerBox(std::string caption, QMessageBox::StandardButton button, std::string* text) {
    return [caption, button, text] {
        QMessageBox* box = messageBox();
        if (box == nullptr)
            return false;
        EXPECT_EQ(box->windowTitle().toStdString(), caption);
        if (text != nullptr)
            *text = box->text().toStdString();
        if (QAbstractButton* b = box->button(button))
            b->click();
        else
            [&] { FAIL() << "the box " << box->windowTitle().toStdString() << " has no such button"; }();
        return true;
    };
}

Step once(std::function<void()> action) {
    return [action = std::move(action)] {
        action();
        return true;
    };
}

Step waitFor(std::string caption) {
    // An open message box keeps the step waiting, so an unexpected one surfaces as a step that
    // never completed.
    return [caption] { return window(QString::fromStdString(caption)) != nullptr && messageBox() == nullptr; };
}

std::vector<std::string> codes(const std::vector<Grantee>& list, std::size_t from, std::size_t count) {
    std::vector<std::string> result;
    for (std::size_t i = from; i < from + count && i < list.size(); ++i)
        result.push_back(list[i].id);
    return result;
}

int visibleRowCount() {
    // Initialised on the first call only, by a separate run over 60 records in which the browse's
    // row count is read.
    static int count = [] {
        QTemporaryDir folder;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
        int n = 0;
        {
            // run and makeRegister are protected in the fixture, and TestBody is pure virtual, so
            // a derived type with an empty body is needed to use them outside a test.
            struct Probe : BrowseTest {
                void TestBody() override {}
                using BrowseTest::makeRegister;
                using BrowseTest::run;
            } probe;
            probe.makeRegister(grantees(60));
            probe.run(&BrowseByID, {waitFor(BY_ID), once([&n] { n = static_cast<int>(rows(BY_ID).size()); })});
        }
        // The probe's destructor has already left its own folder and returned to the one made
        // here; the caller's folder comes back last.
        QDir::setCurrent(previous);
        return n;
    }();
    return count;
}

std::vector<Qt::Key> repeat(Qt::Key key, int times, std::vector<Qt::Key> then) {
    // A negative count is taken as 0; converted to size_t it would ask for a huge vector.
    std::vector<Qt::Key> keys(static_cast<std::size_t>(std::max(times, 0)), key);
    keys.insert(keys.end(), then.begin(), then.end());
    return keys;
}

void typeInto(QWidget* widget, const std::string& text) {
    widget->setFocus();
    for (char ch : text) {
        const char up = text::upperAscii(ch);
        const Qt::Key key = up == ' ' ? Qt::Key_Space : static_cast<Qt::Key>(up);
        press(widget, key, Qt::NoModifier, QString(QChar(ch)));
    }
}

void asAnotherStation(const std::function<void(files::FileInstance&)>& work) {
    // The program's file state is per cooperative thread; the main stack uses the process-wide one.
    files::setThreadFileStateLocator(nullptr);
    {
        // The instance lives in an inner block so that it is closed and destroyed while the
        // process-wide state is still in force.
        files::FileInstance station(granteeDeclaration());
        files::OPENfile(station);
        EXPECT_EQ(files::ERRCODE(), 0);
        work(station);
        files::CLOSEfile(station);
    }
    files::setThreadFileStateLocator(&app::threadFileState);
}

void removeRecords(files::FileInstance& station, const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
        station.clear();
        station.setField(GID_GRANTEE_ID_FIELD, id);
        files::SETkeykey(station.key(GID_KEYGRANTEEID_INDEX), station.key(GID_KEYGRANTEEID_INDEX));
        files::View view(station);
        files::OPENfile(view, files::ViewOpenMode);
        files::NEXTfile(view);
        ASSERT_EQ(files::ERRCODE(), 0) << id;
        // The search starts at the code given, so an absent code could deliver the record after
        // it; comparing first keeps that one from being deleted.
        ASSERT_EQ(std::string(station.fieldText(GID_GRANTEE_ID_FIELD)), id);
        files::DELETEfile(station);
        ASSERT_EQ(files::ERRCODE(), 0) << id;
    }
}

void resizeWindow(const char* caption) {
    QWidget* w = window(caption);
    // Qt sends a resize event only when the size changes, hence the 10 pixels at each call; the
    // height stays, and with it the room for rows.
    w->resize(w->width() + 10, w->height());
}

void releaseThumb(const char* caption, int position) {
    QScrollBar* bar = listBar(caption);
    bar->setSliderDown(true);
    bar->setSliderPosition(position);
    bar->setSliderDown(false);
}

QMenu* popupMenu() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(w); menu != nullptr && menu->isVisible())
            return menu;
    return nullptr;
}

void rightClickList(const char* caption) {
    QWidget* viewport = listView(caption)->viewport();
    const QPoint at(10, 5);
    QMouseEvent down(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::RightButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(viewport, &up);
}

QWidget* editOf(const char* caption, const char* label) {
    QWidget* c = control(caption, label);
    if (c == nullptr || qobject_cast<QLineEdit*>(c) || qobject_cast<QPlainTextEdit*>(c))
        return c;
    if (auto* line = c->findChild<QLineEdit*>())
        return line;
    return c->findChild<QPlainTextEdit*>();
}

void retype(const char* caption, const char* label, const std::string& text) {
    QWidget* edit = editOf(caption, label);
    // Focus first: a line edit given the focus afterwards would drop the selection.
    edit->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(edit))
        line->selectAll();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(edit))
        plain->selectAll();
    // The first character typed replaces the selection; an empty text would send no key and leave
    // the old contents.
    typeInto(edit, text);
}

void clickButton(const char* caption, const char* label) {
    auto* button = qobject_cast<QAbstractButton*>(control(caption, label));
    ASSERT_NE(button, nullptr) << label;
    // A mouse click moves the focus to the button first, which completes the entry the user leaves.
    if (button->focusPolicy() & Qt::ClickFocus)
        button->setFocus(Qt::MouseFocusReason);
    button->click();
}

} // namespace kelvo::app::testing::browse
