// Cooperative threads in a running program: a started thread runs only once the starting one waits, each
// thread keeps its own per-thread data (released when it ends), a message box makes only its own thread
// wait, HALT ends the program with its code, and the program's end closes every window still open.
#include "RuntimeHarness.h"
#include "kelvo/runtime/PopupMenu.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvo::rt {
namespace {

using namespace harness;

std::vector<std::string> seen;

int run(void (*main)(), std::vector<Step> steps) {
    seen.clear();
    bool timedOut = false;
    const int code = runScripted(Program{{useTestControls}, main}, std::move(steps), &timedOut);
    EXPECT_FALSE(timedOut) << "the program did not end by itself";
    EXPECT_EQ(visibleWindows(), 0) << "a window was left behind";
    return code;
}

/// Per-thread data that counts its live instances.
struct Counted {
    static inline int alive = 0;
    int value = 0;
    Counted() { ++alive; }
    ~Counted() { --alive; }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
};
PerThread<Counted> counted;

char childEntry[10];

/// A thread with a child window: it sets its per-thread value, waits in its loop until the program ends it,
/// and reports what it sees of its value on the way.
void childThread() {
    counted->value = THREAD() * 10;
    char local[10];
    assign(local, "");
    const WindowHandle w = DECLAREmdiwindow(kModule, "CHILD", {bind(local)});
    OPENwindow(w);
    ACCEPTbegin(w);
    while (ACCEPTnext()) {
        if (EVENT() == EVENT_OPEN_WINDOW)
            seen.push_back("child " + std::to_string(THREAD()) + " runs");
        if (EVENT() == EVENT_CLOSE_DOWN)
            seen.push_back("child " + std::to_string(THREAD()) + " closes down with " + std::to_string(counted->value));
    }
    ACCEPTend();
    DISPOSEwindow(w);
}

void startingProcedure() {
    counted->value = 1;
    const int first = STARTprocedure(childThread, 25000);
    const int second = STARTprocedure(childThread, 25000);
    seen.push_back("started " + std::to_string(first) + " and " + std::to_string(second));
    // Nothing here waits: the new threads have not run yet.
    seen.push_back("main still has " + std::to_string(counted->value));
    static_cast<void>(MESSAGE("Go on?", "Wait"));
    seen.push_back("main after wait has " + std::to_string(counted->value));
}

TEST(Threads, AStartedThreadRunsOnlyWhenTheStarterWaitsAndKeepsItsOwnData) {
    Counted::alive = 0;
    int aliveWhileRunning = 0;
    const int code = run(startingProcedure, {[&] {
                             aliveWhileRunning = Counted::alive;
                             QTest::keyClick(messageBox(), Qt::Key_Return);
                         }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(aliveWhileRunning, 3);
    EXPECT_EQ(Counted::alive, 0) << "every thread's instance is released at its end";
    // The program's end gives each child its close-down event; each still sees its own value.
    EXPECT_EQ(seen, (std::vector<std::string>{"started 2 and 3", "main still has 1", "child 2 runs", "child 3 runs",
                                              "main after wait has 1", "child 2 closes down with 20",
                                              "child 3 closes down with 30"}));
}

int ticks = 0;
int answer = 0;

/// A thread that keeps itself busy with posted events while another thread's message box is up.
void tickingThread() {
    assign(childEntry, "");
    const WindowHandle w = DECLAREmdiwindow(kModule, "CHILD", {bind(childEntry)});
    OPENwindow(w);
    ACCEPTbegin(w);
    while (ACCEPTnext()) {
        if (EVENT() == EVENT_OPEN_WINDOW || (EVENT() == EVENT_NEW_SELECTION && ++ticks < 5))
            POSTevent(EVENT_NEW_SELECTION, 1);
        if (EVENT() == EVENT_ACCEPTED)
            seen.push_back("child accepted " + clipped(childEntry));
    }
    ACCEPTend();
    DISPOSEwindow(w);
}

void askingProcedure() {
    ticks = 0;
    static_cast<void>(STARTprocedure(tickingThread, 25000));
    answer = MESSAGE("Save the changes?", "Question", MessageIcon::Question, BUTTON_YES + BUTTON_NO + BUTTON_CANCEL,
                     BUTTON_YES);
}

TEST(Threads, AMessageBoxReturnsTheButtonPressedWhileAnotherThreadGoesOn) {
    QString caption;
    QString text;
    int ticksWhileAsking = 0;
    const int code =
        run(askingProcedure, {
                                 [&] {
                                     ASSERT_NE(messageBox(), nullptr);
                                     caption = messageBox()->windowTitle();
                                     text = messageBox()->text();
                                     ticksWhileAsking = ticks;
                                     // The other thread's window still takes its input.
                                     auto* e = control<QLineEdit>(QStringLiteral("Test Child"), QStringLiteral("?E"));
                                     QTest::keyClicks(e, QStringLiteral("hi"));
                                     QTest::keyClick(e, Qt::Key_Return);
                                 },
                                 [] { messageBox()->button(QMessageBox::No)->click(); },
                             });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(caption, QStringLiteral("Question"));
    EXPECT_EQ(text, QStringLiteral("Save the changes?"));
    EXPECT_EQ(ticksWhileAsking, 5);
    EXPECT_EQ(answer, BUTTON_NO);
    EXPECT_EQ(seen, (std::vector<std::string>{"child accepted hi"}));
}

TEST(Threads, MessageAnswersTableOfButtonSets) {
    struct Case {
        int buttons;
        int defaultButton;
        Qt::Key key;
        int expected;
    };
    // Enter presses the default button (the set's first when none is given); Escape answers Cancel when the
    // set has it.
    const std::vector<Case> cases = {
        {BUTTON_OK, 0, Qt::Key_Return, BUTTON_OK},
        {BUTTON_YES + BUTTON_NO, BUTTON_NO, Qt::Key_Return, BUTTON_NO},
        {BUTTON_OK + BUTTON_CANCEL, BUTTON_CANCEL, Qt::Key_Return, BUTTON_CANCEL},
        {BUTTON_YES + BUTTON_NO + BUTTON_CANCEL, BUTTON_YES, Qt::Key_Escape, BUTTON_CANCEL},
    };
    static const Case* current = nullptr;
    for (const Case& c : cases) {
        current = &c;
        answer = 0;
        const int code = run(
            [] {
                answer = MESSAGE("text", "caption", MessageIcon::Exclamation, current->buttons, current->defaultButton);
            },
            {[&] { QTest::keyClick(messageBox(), c.key); }});
        EXPECT_EQ(code, 0);
        EXPECT_EQ(answer, c.expected) << "buttons " << c.buttons << " default " << c.defaultButton;
    }
}

bool unwound = false;

/// Marks its thread's stack as unwound when destroyed.
struct UnwindMark {
    ~UnwindMark() { unwound = true; }
};

void waitingThread() {
    const UnwindMark mark;
    char local[10];
    const WindowHandle w = DECLAREmdiwindow(kModule, "CHILD", {bind(local)});
    OPENwindow(w);
    ACCEPTbegin(w);
    while (ACCEPTnext()) {
    }
    ACCEPTend();
    DISPOSEwindow(w);
}

void haltingProcedure() {
    static_cast<void>(STARTprocedure(waitingThread, 25000));
    static_cast<void>(MESSAGE("first", "Before"));
    HALT(3, "Invalid File!");
}

TEST(Threads, HaltEndsTheProgramWithItsCode) {
    unwound = false;
    QString caption;
    QString text;
    const int code = run(haltingProcedure, {
                                               [] { QTest::keyClick(messageBox(), Qt::Key_Return); },
                                               [&] {
                                                   caption = messageBox()->windowTitle();
                                                   text = messageBox()->text();
                                                   QTest::keyClick(messageBox(), Qt::Key_Return);
                                               },
                                           });
    EXPECT_EQ(code, 3);
    EXPECT_EQ(caption, QStringLiteral("Halt"));
    EXPECT_EQ(text, QStringLiteral("Invalid File!"));
    EXPECT_TRUE(unwound) << "the other thread's stack is unwound";
}

void faultingProcedure() {
    throw std::runtime_error("a fault in the main procedure");
}

TEST(Threads, AnExceptionInTheMainProcedureEndsTheProgramAsAFailure) {
    EXPECT_EQ(run(faultingProcedure, {}), 1);
}

} // namespace
} // namespace kelvo::rt

namespace kelvo::rt {
namespace {

bool refusingLoopEnded = false;

void windowThatNeverCloses() {
    refusingLoopEnded = false;
    char local[10];
    const WindowHandle w = DECLAREmdiwindow(kModule, "CHILD", {bind(local)});
    OPENwindow(w);
    ACCEPTbegin(w);
    // Every close is refused.
    while (ACCEPTnext(EVENT() == EVENT_CLOSE_WINDOW || EVENT() == EVENT_CLOSE_DOWN)) {
    }
    refusingLoopEnded = true;
    ACCEPTend();
    DISPOSEwindow(w);
}

void startsARefusingWindow() {
    static_cast<void>(STARTprocedure(windowThatNeverCloses, 25000));
    static_cast<void>(MESSAGE("The other window is open", "Wait"));
}

TEST(Threads, TheProgramsEndClosesAWindowThatRefusesItsCloseDown) {
    // The refusing thread has had its close-down event and waits again: the runtime then ends its loop.
    EXPECT_EQ(run(startsARefusingWindow, {[] { QTest::keyClick(messageBox(), Qt::Key_Return); }}), 0);
    EXPECT_TRUE(refusingLoopEnded);
}

TEST(Threads, AQuitRequestFromOutsideEndsTheProgramAsAFailure) {
    EXPECT_EQ(run(windowThatNeverCloses, {[] { QCoreApplication::quit(); }}), 1);
}

} // namespace
} // namespace kelvo::rt

namespace kelvo::rt {
namespace {

// A box or menu opened by one thread over another thread's plain window goes when that window is disposed;
// the asking thread gets the answer of a box closed without a choice and goes on.
struct AskCase {
    bool popup;
    int buttons;
    int defaultButton;
    int expected;
};
const AskCase* asking = nullptr;
int askedAnswer = -1;

void askOverAnotherThreadsWindow() {
    askedAnswer = asking->popup ? POPUPmenu("&One|&Two")
                                : MESSAGE("Over the form", "Asking", MessageIcon::Question, asking->buttons,
                                          asking->defaultButton);
    seen.push_back("asker goes on");
}

void plainWindowThread() {
    char a[3], b[5], t[40], show[10];
    const WindowHandle form = DECLAREwindow(kModule, "FORM", {bind(a), bind(b), bind(t), bind(show)});
    OPENwindow(form);
    ACCEPTbegin(form);
    while (ACCEPTnext())
        if (EVENT() == EVENT_OPEN_WINDOW)
            static_cast<void>(STARTprocedure(askOverAnotherThreadsWindow, 25000));
    ACCEPTend();
    DISPOSEwindow(form);
    seen.push_back("form disposed");
}

void frameWithAPlainWindow() {
    const WindowHandle frame = DECLAREapplication(kModule, "FRAME");
    OPENwindow(frame);
    static_cast<void>(STARTprocedure(plainWindowThread, 25000));
    ACCEPTbegin(frame);
    while (ACCEPTnext()) {
    }
    ACCEPTend();
    DISPOSEwindow(frame);
}

QWidget* openedOverTheForm() {
    if (QMessageBox* box = messageBox())
        return box->parentWidget();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("popupMenu") && w->isVisible())
            return w->parentWidget();
    return nullptr;
}

TEST(Threads, ABoxOrMenuWhoseParentWindowIsDisposedAnswersAsClosedAndItsThreadGoesOn) {
    const std::vector<AskCase> cases = {
        {false, BUTTON_OK + BUTTON_CANCEL, BUTTON_OK, BUTTON_CANCEL},
        {false, BUTTON_YES + BUTTON_NO, BUTTON_NO, BUTTON_NO},
        {true, 0, 0, 0},
    };
    for (const AskCase& c : cases) {
        asking = &c;
        askedAnswer = -1;
        bool overTheForm = false;
        std::vector<std::string> seenAfterDispose;
        const int code = run(frameWithAPlainWindow, {
                                                        [&] {
                                                            QWidget* form = windowTitled(QStringLiteral("Test Form"));
                                                            ASSERT_NE(form, nullptr);
                                                            overTheForm = openedOverTheForm() == form;
                                                            form->close();
                                                        },
                                                        [&] {
                                                            seenAfterDispose = seen;
                                                            windowTitled(QStringLiteral("Test Frame"))->close();
                                                        },
                                                    });
        const std::string which = c.popup ? "popup" : "buttons " + std::to_string(c.buttons);
        EXPECT_EQ(code, 0) << which;
        EXPECT_TRUE(overTheForm) << which;
        EXPECT_EQ(seenAfterDispose, (std::vector<std::string>{"form disposed", "asker goes on"})) << which;
        EXPECT_EQ(askedAnswer, c.expected) << which;
    }
}

// The initialisers' ending calls are the program's exit procedures: they run once however the program ends,
// after the threads still suspended are unwound, on a thread of their own.
std::vector<std::string> endings;

void recordingInitialiser(bool ending) {
    if (ending)
        endings.push_back(std::string(unwound ? "unwound" : "not unwound") + (THREAD() != 0 ? ", on a thread" : ""));
}

void haltsInTheMiddle() {
    static_cast<void>(STARTprocedure(waitingThread, 25000));
    static_cast<void>(MESSAGE("first", "Before"));
    HALT(3);
}

TEST(Threads, TheInitialisersEndingCallsRunAfterTheThreadsAreUnwoundHoweverTheProgramEnds) {
    struct Case {
        const char* name;
        void (*main)();
        int presses;
        int code;
        const char* ending;
    };
    const std::vector<Case> cases = {
        {"halt", haltsInTheMiddle, 2, 3, "unwound, on a thread"},
        {"fault", faultingProcedure, 0, 1, "not unwound, on a thread"},
        {"normal end", startsARefusingWindow, 1, 0, "not unwound, on a thread"},
    };
    for (const Case& c : cases) {
        unwound = false;
        endings.clear();
        std::vector<Step> steps;
        for (int i = 0; i < c.presses; ++i)
            steps.push_back([] { QTest::keyClick(messageBox(), Qt::Key_Return); });
        bool timedOut = false;
        const int code =
            runScripted(Program{{useTestControls, recordingInitialiser}, c.main}, std::move(steps), &timedOut);
        EXPECT_FALSE(timedOut) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
        EXPECT_EQ(endings, std::vector<std::string>{c.ending}) << c.name;
    }
}

} // namespace
} // namespace kelvo::rt
