// Tests of the steps every window procedure shares, on a small test window in a running program: the
// request bookkeeping and the right-button rule at entry, the response the exit routine hands back, the
// repaint rule while the accept-all pass runs, the first repaint standing in until the window is ready, the
// release of the grantee file, and the per-thread record buffers and values.
#include "ProgramRun.h"
#include "RegisterFolder.h"

#include "shell/GranteeFile.h"
#include "shell/ThreadValues.h"
#include "shell/WindowProcedure.h"

#include "kelvo/files/FileOperations.h"
#include "kelvo/runtime/Controls.h"
#include "kelvo/runtime/Events.h"
#include "kelvo/runtime/KeyCodes.h"
#include "kelvo/runtime/Threads.h"
#include "kelvo/runtime/Windows.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace kelvo::app;
using kelvo::app::testing::RegisterFolder;
using kelvo::app::testing::runProgramWith;
namespace rt = kelvo::rt;

namespace {

// It has static storage, so the bytes handed to the window binding exist for the whole program
// run, whichever test opens the window.
char nameField[10];

rt::WindowHandle declareTestWindow() {
    return rt::DECLAREwindow("kelvo$APPTEST", "P1$TESTWINDOW", {rt::bind(nameField)});
}

/// What a test procedure saw.
struct Seen {
    WindowLocals atEntry;
    std::int32_t requestAtEntry = -1;
    std::int32_t responseAtEntry = -1;
    // The tests expect 0 here after entry, so the -1 start also exposes a run that ended before
    // the procedure began.
    int keyCodeAtEntry = -1;
    int repaints = 0;
    WindowLocals atClose;
    std::int32_t responseAfter = -1;
};
// The program body and the procedure take no arguments and capture nothing. These file-level
// variables therefore carry a case's input in and its findings out, and a test must set them
// before each run.
Seen seen;
std::int32_t exitResponse = 0;

/// A procedure that opens its window, closes it at once, and runs the shared steps.
void closingProcedure() {
    // The constructor does the entry work: it takes the request into the locals and clears the
    // thread's values. The reads below must come before the window opens, because later steps may
    // change the same values.
    WindowProcedure proc(declareTestWindow());
    seen.atEntry = proc.locals;
    seen.requestAtEntry = RequestCode();
    seen.responseAtEntry = ResponseCode();
    seen.keyCodeAtEntry = rt::KEYCODE();
    // This is set after the copy into atEntry, so atEntry still shows the response the constructor
    // chose by itself, while the exit routine sees the one this case asks for.
    proc.locals.ExitResponse = exitResponse;
    proc.openWindow();
    proc.beginEvents();
    while (proc.nextEvent()) {
        proc.handleWindowEvents([&] { proc.repaint([&] { ++seen.repaints; }); }, SizedEvent::Handled);
        if (rt::EVENT() == rt::EVENT_OPEN_WINDOW) {
            // The close is only posted here. A later turn of the loop receives it, after the
            // opening event has been fully handled.
            rt::POSTevent(rt::EVENT_CLOSE_WINDOW);
        }
        // The copy is taken while the loop still runs, so it shows the window flags before the
        // exit routine has had a chance to change them.
        if (rt::EVENT() == rt::EVENT_CLOSE_WINDOW) {
            seen.atClose = proc.locals;
        }
    }
    // The exit routine may already have run by the time the loop ends, so it is called here only
    // when the procedure has not left yet.
    if (!proc.hasLeft()) {
        proc.exitRoutine();
    }
}

// Pairs the value left in ExitResponse with the number the caller must then find in ResponseCode.
struct ResponseCase {
    std::int32_t exitResponse;
    std::int32_t response;
};

TEST(WindowProcedure, TakesOverTheRequestAndHandsBackTheResponse) {
    // Only a completed exit hands back 1. A procedure that sets no response at all is reported
    // like a cancelled one: RESP_NONE goes in and 2 comes out.
    for (const ResponseCase c :
         {ResponseCase{RESP_CANCELLED, 2}, ResponseCase{RESP_COMPLETED, 1}, ResponseCase{RESP_NONE, 2}}) {
        SCOPED_TRACE("ExitResponse " + std::to_string(c.exitResponse));
        seen = {};
        exitResponse = c.exitResponse;
        const auto run = runProgramWith([] {
            // Both values start different from what entry must leave behind. REQ_DELETE has to
            // move into the locals and read REQ_NONE afterwards, and a stale RESP_COMPLETED has to
            // become RESP_NONE, so a skipped reset shows up.
            RequestCode() = REQ_DELETE;
            ResponseCode() = RESP_COMPLETED;
            // A procedure started from a right click.
            rt::SETKEYCODE(rt::MOUSE_RIGHT);
            closingProcedure();
            // Read after closingProcedure has returned, which is the point where a real caller
            // would look at the response.
            seen.responseAfter = ResponseCode();
        });
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(seen.atEntry.ActiveRequest, REQ_DELETE);
        EXPECT_EQ(seen.atEntry.StartRequest, REQ_DELETE);
        EXPECT_EQ(seen.atEntry.ExitResponse, RESP_CANCELLED);
        EXPECT_EQ(seen.atEntry.WindowShown + seen.atEntry.WindowReady + seen.atEntry.FileHeld, 0);
        EXPECT_EQ(seen.requestAtEntry, REQ_NONE);
        EXPECT_EQ(seen.responseAtEntry, RESP_NONE);
        EXPECT_EQ(seen.keyCodeAtEntry, 0);
        EXPECT_EQ(seen.atClose.WindowShown, 1);
        EXPECT_EQ(seen.atClose.WindowReady, 1);
        EXPECT_EQ(seen.repaints, 1) << "the first repaint, once";
        EXPECT_EQ(seen.responseAfter, c.response);
    }
}

/// What handleWindowEvents called, by event and WindowReady before it: "first", "repaint" or nothing.
std::map<std::pair<int, std::int32_t>, std::string> readyCalls;

// Each of the two events is handled once with WindowReady at 0 and once at 1, and the map records
// which callback ran. The events are chained: opening posts the focus event, and focus posts the
// close that ends the loop.
TEST(WindowProcedure, FirstRepaintStandsInUntilTheWindowIsReady) {
    readyCalls.clear();
    const auto run = runProgramWith([] {
        WindowProcedure proc(declareTestWindow());
        proc.openWindow();
        proc.beginEvents();
        while (proc.nextEvent()) {
            const int event = rt::EVENT();
            if (event != rt::EVENT_OPEN_WINDOW && event != rt::EVENT_GAIN_FOCUS) {
                continue;
            }
            // An event that comes a second time is skipped, so it neither overwrites the recorded
            // calls nor posts the next event of the chain again.
            if (readyCalls.contains({event, 0})) {
                continue;
            }
            for (const std::int32_t ready : {0, 1}) {
                // The flag is set by hand in both rounds because handling an event can change it.
                // Without this, the second result would depend on what the first round left.
                proc.locals.WindowReady = ready;
                std::string called;
                // The callbacks append instead of assigning, so a callback run twice would leave
                // "firstfirst" or "repaintrepaint" and fail the comparison.
                proc.handleWindowEvents([&] { called += "repaint"; }, SizedEvent::Handled, [&] { called += "first"; });
                readyCalls[{event, ready}] = called;
            }
            rt::POSTevent(event == rt::EVENT_OPEN_WINDOW ? rt::EVENT_GAIN_FOCUS : rt::EVENT_CLOSE_WINDOW);
        }
        if (!proc.hasLeft()) {
            proc.exitRoutine();
        }
    });
    EXPECT_EQ(run.exitCode, 0);
    // While the window is not ready, either event runs the first repaint. Once it is ready,
    // opening does nothing more and gaining focus runs the ordinary repaint.
    const std::map<std::pair<int, std::int32_t>, std::string> expected = {
        {{rt::EVENT_OPEN_WINDOW, 0}, "first"},
        {{rt::EVENT_OPEN_WINDOW, 1}, ""},
        {{rt::EVENT_GAIN_FOCUS, 0}, "first"},
        {{rt::EVENT_GAIN_FOCUS, 1}, "repaint"},
    };
    EXPECT_EQ(readyCalls, expected);
}

/// What the repaint did during and after the accept-all pass.
struct PassSeen {
    // The expected count during the pass is 0, so a start of -1 tells a repaint that was held back
    // from a pass that never reached the control.
    int refreshesDuringPass = -1;
    std::int32_t forceDuringPass = -1;
    int refreshesAfter = -1;
    std::int32_t forceAfter = -1;
    bool completed = false;
};
PassSeen passSeen;

TEST(WindowProcedure, NoRepaintWhileTheAcceptAllPassRuns) {
    passSeen = {};
    const auto run = runProgramWith([] {
        WindowProcedure proc(declareTestWindow());
        int refreshes = 0;
        const auto refresh = [&] { ++refreshes; };
        proc.openWindow();
        proc.beginEvents();
        while (proc.nextEvent()) {
            switch (rt::EVENT()) {
            case rt::EVENT_OPEN_WINDOW:
                // Starts the accept-all pass: the control's accepted event follows, then the
                // completed event, which posts the close.
                rt::SELECTcontrol(0);
                break;
            case rt::EVENT_ACCEPTED:
                if (rt::FIELD() == 1) {
                    // The repaint is forced in the middle of the pass. It must neither call
                    // refresh nor clear the flag, so the request stays pending: the count is still
                    // 0 and ForceRepaint still 1.
                    proc.locals.ForceRepaint = 1;
                    proc.repaint(refresh);
                    passSeen.refreshesDuringPass = refreshes;
                    passSeen.forceDuringPass = proc.locals.ForceRepaint;
                }
                break;
            case rt::EVENT_COMPLETED:
                passSeen.completed = true;
                rt::POSTevent(rt::EVENT_CLOSE_WINDOW);
                break;
            case rt::EVENT_CLOSE_WINDOW:
                // The same call after the pass serves the pending request. The refresh count goes
                // from 0 to 1 and ForceRepaint from 1 to 0.
                proc.repaint(refresh);
                passSeen.refreshesAfter = refreshes;
                passSeen.forceAfter = proc.locals.ForceRepaint;
                break;
            default:
                break;
            }
        }
        if (!proc.hasLeft()) {
            proc.exitRoutine();
        }
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(passSeen.completed);
    EXPECT_EQ(passSeen.refreshesDuringPass, 0);
    EXPECT_EQ(passSeen.forceDuringPass, 1);
    EXPECT_EQ(passSeen.refreshesAfter, 1);
    EXPECT_EQ(passSeen.forceAfter, 0);
}

struct ReleaseSeen {
    int openError = -1;
    bool openAfter = false;
    std::int32_t countAfter = -1;
    std::int32_t fileHeldAfter = -1;
};
ReleaseSeen releaseSeen;
// Carries the case's use count into the program body, which captures nothing.
std::int32_t heldCount = 0;

// The count includes the procedure under test. With 1 it is the last user and its exit closes the
// file; with 2 the file stays open and the count drops to 1.
struct ReleaseCase {
    std::int32_t count;
    bool openAfter;
};

TEST(WindowProcedure, ExitRoutineReleasesTheGranteeFile) {
    const RegisterFolder folder;
    for (const ReleaseCase c : {ReleaseCase{1, false}, ReleaseCase{2, true}}) {
        SCOPED_TRACE("use count " + std::to_string(c.count));
        releaseSeen = {};
        heldCount = c.count;
        const auto run = runProgramWith([] {
            kelvo::files::CREATEfile(GRANTEE());
            kelvo::files::OPENfile(GRANTEE());
            // The error code is kept right after the open, before another file call can replace
            // it.
            releaseSeen.openError = kelvo::files::ERRCODE();
            // The count is set directly, so a value of 2 stands for a second user without a second
            // window having to be opened.
            GranteeUseCount() = heldCount;
            WindowProcedure proc(declareTestWindow());
            // As a browse's open routine leaves it once it has counted itself in.
            proc.locals.FileHeld = 1;
            proc.openWindow();
            proc.beginEvents();
            while (proc.nextEvent()) {
                if (rt::EVENT() == rt::EVENT_OPEN_WINDOW) {
                    rt::POSTevent(rt::EVENT_CLOSE_WINDOW);
                }
            }
            proc.exitRoutine();
            // These values are read inside the program body because the record buffer and the use
            // count belong to the running thread.
            releaseSeen.openAfter = GRANTEE().isOpen();
            releaseSeen.countAfter = GranteeUseCount();
            releaseSeen.fileHeldAfter = proc.locals.FileHeld;
        });
        // The next case creates the file again, so it must not find the one from this case.
        std::filesystem::remove("GRANTEE.RFD");
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(releaseSeen.openError, 0);
        EXPECT_EQ(releaseSeen.openAfter, c.openAfter);
        EXPECT_EQ(releaseSeen.countAfter, c.count - 1);
        EXPECT_EQ(releaseSeen.fileHeldAfter, 0);
    }
}

/// What each of two threads saw of its own record buffer and values.
struct ThreadSeen {
    std::string firstGrantee;
    std::int32_t firstCounts = -1;
    std::string lastGrantee;
};
ThreadSeen mainSeen;
ThreadSeen otherSeen;

// Returns the field with its padding, so a blank field reads as 56 blanks and not as an empty
// string.
std::string granteeText() {
    const auto field = GID_GRANTEE();
    return std::string(field.begin(), field.end());
}
// The text must fit the field, since the copy does not check the length. Blanking the field first
// keeps the tail of a longer earlier value from showing behind a shorter one.
void storeGrantee(std::string_view text) {
    const auto field = GID_GRANTEE();
    std::fill(field.begin(), field.end(), ' ');
    std::copy(text.begin(), text.end(), field.begin());
}

// Looks at the buffer and the values before storing anything, so whatever the main thread had put
// there would be seen.
void otherThread() {
    otherSeen.firstGrantee = granteeText();
    otherSeen.firstCounts = RequestCode() + ResponseCode() + GranteeUseCount();
    storeGrantee("OTHER THREAD");
    otherSeen.lastGrantee = granteeText();
}

// The main thread fills its buffer and sets a request and a use count before it starts the second
// thread. If the storage were shared, the second thread would not find blanks and zeros, and its
// own text would later replace "MAIN THREAD".
TEST(GranteeFile, EachThreadHasItsOwnRecordBufferAndValues) {
    mainSeen = {};
    otherSeen = {};
    const auto run = runProgramWith(
        [] {
            mainSeen.firstGrantee = granteeText();
            storeGrantee("MAIN THREAD");
            RequestCode() = REQ_CHANGE;
            GranteeUseCount() = 1;
            (void)rt::STARTprocedure(&otherThread, 25000);
            // The other thread runs while this one waits in its window's loop.
            WindowProcedure proc(declareTestWindow());
            proc.openWindow();
            proc.beginEvents();
            while (proc.nextEvent()) {
            }
            mainSeen.lastGrantee = granteeText();
        },
        {}, {[] {
            // The event loop above posts no close of its own. It ends when this callback finds the
            // visible window by its title and closes it.
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->isVisible() && widget->windowTitle() == "Pattern Test") {
                    widget->close();
                }
            }
        }});
    EXPECT_EQ(run.exitCode, 0);
    const std::string blank(56, ' ');
    EXPECT_EQ(mainSeen.firstGrantee, blank) << "blank right after start";
    EXPECT_EQ(otherSeen.firstGrantee, blank);
    EXPECT_EQ(otherSeen.firstCounts, 0);
    // Only the first 12 characters are compared, because the rest of the 56-character field is
    // blank padding.
    EXPECT_EQ(otherSeen.lastGrantee.substr(0, 12), "OTHER THREAD");
    EXPECT_EQ(mainSeen.lastGrantee.substr(0, 11), "MAIN THREAD");
}

} // namespace
