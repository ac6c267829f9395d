// The event loop of a window procedure, driven through real Qt input on the offscreen platform: posted
// events, alert keys, the accept-all pass, skip-default on close, input refused by a field, the window's
// own keys (Enter for the default button, a button's key, Escape).
#include "RuntimeHarness.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvo::rt {
namespace {

using namespace harness;

// Runs small window procedures under scripted key, mouse and close input and compares the events
// they saw with the expected ones. A test passes run() a procedure and a list of steps; the
// procedure opens the form through runForm() and notes its events in `seen`, which the test reads
// once the program has ended. Procedures are plain function pointers and cannot capture, so
// `seen`, `form` and a few flags are shared globals that have to be reset for each run. The
// control numbers count up from PA = 1 to CANCEL = 7 and stand as bare digits in several expected
// texts, so a new control in between would break those.
enum FormControl { PA = 1, A, B, T, SHOW, OK, CANCEL };

/// What a test's procedure saw, one line per event of interest.
std::vector<std::string> seen;

/// The test form's variables.
struct FormData {
    // The sizes are the limits that the input tests run into: three bytes for ?A, five for ?B,
    // forty for ?T. A value may fill its array completely, leaving no terminating zero, so the
    // tests read these through clipped() or with an explicit size.
    char a[3];
    char b[5];
    char t[40];
    char show[10];
};
FormData form;

// Gives "event/field"; the field is 0 for an event of the window itself, such as its opening.
std::string describe(int event, int field) {
    return std::to_string(event) + "/" + std::to_string(field);
}

// The variables outlive a run, so they are set afresh before the window opens on them. Otherwise
// one case would start with the text typed in the case before.
WindowHandle openForm() {
    assign(form.a, "");
    assign(form.b, "");
    assign(form.t, "");
    assign(form.show, "shown");
    const WindowHandle w = DECLAREwindow(kModule, "FORM", {bind(form.a), bind(form.b), bind(form.t), bind(form.show)});
    OPENwindow(w);
    return w;
}

/// Runs the form's loop, handing each event to `handle`; the handler returns the skip-default flag.
void runForm(const std::function<bool()>& handle) {
    // The flag returned for one event goes into the next ACCEPTnext call, which is where the
    // event's default effect is carried out or skipped. The first call has no event behind it and
    // gets false. Once ACCEPTnext returns false, the loop is ended and then the window is disposed
    // of, in that order.
    const WindowHandle w = openForm();
    ACCEPTbegin(w);
    bool skip = false;
    while (ACCEPTnext(skip))
        skip = handle();
    ACCEPTend();
    DISPOSEwindow(w);
}

// Clears the record first, so that tests and the cases within a test do not see each other's
// events. It also checks on every run that the program ended through its own events and not
// through the time limit, and that no window is still showing.
int run(void (*main)(), std::vector<Step> steps) {
    seen.clear();
    bool timedOut = false;
    const int code = runScripted(Program{{useTestControls}, main}, std::move(steps), &timedOut);
    EXPECT_FALSE(timedOut) << "the program did not end by itself";
    EXPECT_EQ(visibleWindows(), 0) << "a window was left behind";
    return code;
}

// Looks the window up by its title, so it finds nothing once a procedure has changed the caption.
QLineEdit* entry(const char* label) {
    return control<QLineEdit>(QStringLiteral("Test Form"), QString::fromLatin1(label));
}

void postedEventsProcedure() {
    runForm([] {
        // Focus events are kept out of the record, because the test is about the order of the
        // posted ones.
        if (EVENT() == EVENT_GAIN_FOCUS)
            return false;
        seen.push_back(describe(EVENT(), FIELD()));
        if (EVENT() == EVENT_OPEN_WINDOW) {
            // All three are posted while the opening event is still being handled. "open handled"
            // is noted after them and must still come first in the record, which shows that
            // POSTevent queues an event and does not call the handler at once.
            POSTevent(EVENT_ACCEPTED, CANCEL);
            POSTevent(EVENT_NEW_SELECTION, T);
            POSTevent(EVENT_CLOSE_WINDOW);
            seen.push_back("open handled");
        }
        return false;
    });
}

// The posted accepted event for CANCEL arrives like a real one, but does not close the window: the
// events after it still come. The close event is posted without a control and arrives with field
// 0.
TEST(EventLoop, PostedEventsArriveInOrderAfterTheCurrentOne) {
    EXPECT_EQ(run(postedEventsProcedure, {}), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{describe(EVENT_OPEN_WINDOW, 0), "open handled",
                                              describe(EVENT_ACCEPTED, CANCEL), describe(EVENT_NEW_SELECTION, T),
                                              describe(EVENT_CLOSE_WINDOW, 0)}));
}

void alertKeyProcedure() {
    runForm([] {
        switch (EVENT()) {
        case EVENT_OPEN_WINDOW:
            // A control has numbered slots for alert keys; the test uses 1 and 255 to show that
            // they need not be filled in sequence. The property is text, so the key goes in as a
            // decimal number and Enter reads back as "13".
            SETPROPERTYcontrol(A, PROP_ALERT_KEY, std::to_string(letterKey('X')), 1);
            SETPROPERTYcontrol(A, PROP_ALERT_KEY, std::to_string(KEY_ENTER), 255);
            seen.push_back("slot 255 holds " + GETPROPERTYcontrol(A, PROP_ALERT_KEY, 255));
            SELECTcontrol(A);
            break;
        case EVENT_ALERT_KEY:
            seen.push_back("alert " + std::to_string(FIELD()) + " key " + std::to_string(KEYCODE()));
            break;
        case EVENT_ACCEPTED:
            seen.push_back("accepted " + std::to_string(ACCEPTED()));
            // Only Cancel ends the run; the accepted event of ?A that comes before it is just
            // noted.
            if (ACCEPTED() == CANCEL)
                POSTevent(EVENT_CLOSE_WINDOW);
            break;
        default:
            break;
        }
        return false;
    });
}

TEST(EventLoop, AnAlertKeyRaisesItsEventInsteadOfItsNormalEffect) {
    QString typed;
    const int code = run(alertKeyProcedure, {
                                                [] {
                                                    QTest::keyClicks(entry("?A"), QStringLiteral("aXb"));
                                                    QTest::keyClick(entry("?A"), Qt::Key_Return);
                                                },
                                                [&] {
                                                    // The text is read before F2 is sent, since F2
                                                    // presses Cancel and so leads to the window's end.
                                                    typed = entry("?A")->text();
                                                    QTest::keyClick(entry("?A"), Qt::Key_F2);
                                                },
                                            });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(typed, QStringLiteral("ab")) << "the alert key X typed nothing";
    // Enter is an alert key of ?A: it neither completes the entry nor presses the default button. F2
    // presses Cancel, which completes ?A first.
    EXPECT_EQ(seen, (std::vector<std::string>{"slot 255 holds 13", "alert 2 key 88", "alert 2 key 13",
                                              "accepted " + std::to_string(A), "accepted " + std::to_string(CANCEL)}));
}

// Tells the click on OK that starts the pass apart from the accepted events that the pass raises
// afterwards.
bool passStarted = false;

void acceptAllProcedure() {
    passStarted = false;
    runForm([] {
        // Read at the start of each event. The case that starts the pass has to ask for the
        // property again, because this value dates from before SELECTcontrol(0) and would still
        // say "idle".
        const std::string running = GETPROPERTYcontrol(0, PROP_ACCEPT_ALL).empty() ? "idle" : "running";
        switch (EVENT()) {
        case EVENT_OPEN_WINDOW:
            // The focus starts on OK, so that ?A is not completed by the focus leaving it before
            // the pass has begun.
            SELECTcontrol(OK);
            break;
        case EVENT_ACCEPTED:
            if (ACCEPTED() == OK && !passStarted) {
                passStarted = true;
                // Selecting control 0 starts the pass. The property already reads as set when the
                // call returns, before any control has had its turn.
                SELECTcontrol(0);
                seen.push_back("pass " +
                               std::string(GETPROPERTYcontrol(0, PROP_ACCEPT_ALL).empty() ? "idle" : "running"));
            } else if (passStarted) {
                seen.push_back("accepted " + std::to_string(ACCEPTED()) + " " + running + " a=" + clipped(form.a) +
                               " b=" + clipped(form.b) + " t=" + clipped(form.t));
            }
            break;
        // This event comes after the last control's turn and still counts as part of the pass. The
        // close posted from here arrives when the pass is over and the property is empty again.
        case EVENT_COMPLETED:
            seen.push_back("completed " + running);
            POSTevent(EVENT_CLOSE_WINDOW);
            break;
        case EVENT_CLOSE_WINDOW:
            seen.push_back("close " + running + " show=" + clipped(form.show));
            break;
        default:
            break;
        }
        return false;
    });
}

TEST(EventLoop, TheAcceptAllPassTakesEveryControlInTurnThenCompletes) {
    const int code = run(acceptAllProcedure, {[] {
                             QTest::keyClicks(entry("?A"), QStringLiteral("abc"));
                             QTest::keyClicks(entry("?B"), QStringLiteral("hello"));
                             auto* text = control<QPlainTextEdit>(QStringLiteral("Test Form"), QStringLiteral("?T"));
                             QTest::keyClicks(text, QStringLiteral("one"));
                             // In the multi-line text Enter makes a line break and does not press
                             // the default button. The break reaches the variable as CR LF.
                             QTest::keyClick(text, Qt::Key_Return);
                             QTest::keyClicks(text, QStringLiteral("two"));
                             QTest::mouseClick(control<QPushButton>(QStringLiteral("Test Form"), QStringLiteral("?OK")),
                                               Qt::LeftButton);
                         }});
    EXPECT_EQ(code, 0);
    // Each control is taken into its variable when its turn comes, so ?B is still blank at ?A's turn; the
    // read-only ?SHOW is left as it is.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "pass running",
                        "accepted 2 running a=abc b= t=",
                        "accepted 3 running a=abc b=hello t=",
                        "accepted 4 running a=abc b=hello t=one\r\ntwo",
                        "completed running",
                        "close idle show=shown",
                    }));
}

// Counts the close events of one run, so that the handler can refuse the first and let the second
// through.
int refusals = 0;

void refusingCloseProcedure() {
    refusals = 0;
    runForm([] {
        if (EVENT() != EVENT_CLOSE_WINDOW)
            return false;
        seen.push_back("close " + std::to_string(KEYCODE()));
        // The first close is refused with the skip-default flag; the second is let through.
        return ++refusals == 1;
    });
}

TEST(EventLoop, SkipDefaultOnACloseEventKeepsTheWindowOpen) {
    bool openAfterRefusal = false;
    const int code = run(refusingCloseProcedure, {
                                                     [] { windowTitled(QStringLiteral("Test Form"))->close(); },
                                                     [&] {
                                                         // This step runs after the first close was refused,
                                                         // so finding the window proves that it stayed.
                                                         // Escape then asks for the second close, and
                                                         // KEYCODE() tells the two apart: 0 for the close
                                                         // command, the key's code for Escape.
                                                         openAfterRefusal =
                                                             windowTitled(QStringLiteral("Test Form")) != nullptr;
                                                         QTest::keyClick(entry("?A"), Qt::Key_Escape);
                                                     },
                                                 });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(seen, (std::vector<std::string>{"close 0", "close " + std::to_string(KEY_ESCAPE)}));
}

// Notes refused input as well as completions. The test expects no refusal event at all, so one
// that did arrive would make its record too long.
void refusedInputProcedure() {
    runForm([] {
        if (EVENT() == EVENT_INPUT_REJECTED)
            seen.push_back("rejected " + std::to_string(FIELD()));
        if (EVENT() == EVENT_ACCEPTED) {
            seen.push_back("accepted " + std::to_string(ACCEPTED()) + " a=" + clipped(form.a) +
                           " b=" + clipped(form.b) + " t=" + clipped(form.t));
            if (ACCEPTED() == CANCEL)
                POSTevent(EVENT_CLOSE_WINDOW);
        }
        return false;
    });
}

/// The text and caret of an entry or a multi-line text (its paragraphs joined by "\n").
std::pair<QString, int> textAndCaret(QWidget* w) {
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return {line->text(), line->cursorPosition()};
    auto* text = qobject_cast<QPlainTextEdit*>(w);
    // A paragraph break counts as one position here although it takes two bytes in the variable:
    // after "one\ntwo" the caret stands at 7, while the variable holds 8 bytes.
    return {text->toPlainText(), text->textCursor().position()};
}

// Setting the position also drops any selection, so what is typed or pasted next is inserted and
// replaces nothing.
void placeCaret(QWidget* w, int at) {
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        line->setCursorPosition(at);
        return;
    }
    auto* text = qobject_cast<QPlainTextEdit*>(w);
    QTextCursor cursor = text->textCursor();
    cursor.setPosition(at);
    text->setTextCursor(cursor);
}

TEST(EventLoop, AKeyOrAPasteAFieldCannotHoldIsRefusedAloneWithABeep) {
    // `typed` goes in first; the caret is put at `caret`; then `more` is typed, or pasted with Ctrl+V. What
    // does not fit is refused whole: the text and the caret stay, one beep sounds, and no event is raised.
    struct Case {
        const char* label;
        QString typed;
        int caret;
        QString more;
        bool paste;
        QString kept;
        int keptCaret;
        int beeps;
    };
    const QString z20(20, QLatin1Char('z'));
    // Room is counted in Windows-1252 bytes. "xy" with é and € between them is 4 bytes and fits
    // the five of ?B, though it would be 7 in UTF-8. In ?T, 39 characters and a line break come to
    // 41 bytes and are refused. A paste is judged as a whole: "c" alone would fit ?B, but the
    // character after it cannot be stored, so neither goes in.
    const std::vector<Case> cases = {
        {"?A", "abc", 1, "d", false, "abc", 1, 1},                              // beyond the picture @s3
        {"?B", "Gdask", 3, "\u0144", false, "Gdask", 3, 1},                     // not in Windows-1252
        {"?B", "xy", 1, "\u00e9\u20ac", false, "x\u00e9\u20acy", 3, 0},         // both in Windows-1252
        {"?T", z20 + z20, 5, "z", false, z20 + z20, 5, 1},                      // beyond the variable's 40 bytes
        {"?T", z20 + z20.left(19), 39, "\n", false, z20 + z20.left(19), 39, 1}, // a line break takes two bytes
        {"?A", "ab", 1, "XY", true, "ab", 1, 1},                                // a paste is not cut to fit
        {"?B", "ab", 2, "c\u03a9", true, "ab", 2, 1},
        {"?T", z20, 20, z20 + "z", true, z20, 20, 1},
        {"?T", "one", 3, "\r\ntwo", true, "one\ntwo", 7, 0},
    };
    for (const Case& c : cases) {
        std::pair<QString, int> shown;
        int beeps = -1;
        const int code = run(
            refusedInputProcedure,
            {
                [&] {
                    QWidget* w =
                        windowTitled(QStringLiteral("Test Form"))->findChild<QWidget*>(QString::fromLatin1(c.label));
                    w->setFocus(Qt::OtherFocusReason);
                    typeText(w, c.typed);
                    placeCaret(w, c.caret);
                    (void)testing::takeBeeps();
                    // Beeps from the preparation were taken off just above, so the count read in
                    // the next step belongs to `more` alone.
                    if (c.paste) {
                        QApplication::clipboard()->setText(c.more);
                        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
                    } else {
                        typeText(w, c.more);
                    }
                },
                [&] {
                    // Text, caret and beeps are read before F2, which completes the control,
                    // presses Cancel and thereby ends the run.
                    QWidget* w =
                        windowTitled(QStringLiteral("Test Form"))->findChild<QWidget*>(QString::fromLatin1(c.label));
                    shown = textAndCaret(w);
                    beeps = testing::takeBeeps();
                    QTest::keyClick(w, Qt::Key_F2);
                },
            });
        const std::string what = std::string(c.label) + (c.paste ? " pasted " : " typed ") + c.more.toStdString();
        EXPECT_EQ(code, 0);
        EXPECT_EQ(shown.first, c.kept) << what;
        EXPECT_EQ(shown.second, c.keptCaret) << what;
        EXPECT_EQ(beeps, c.beeps) << what;
        // Nothing but the completion by F2 reached the procedure, with all that was kept.
        ASSERT_EQ(seen.size(), 2u) << what;
        // The letter after the question mark picks the control number: "?B" must give a text that
        // begins with "accepted 3". rfind with position 0 matches at the very start or not at all,
        // so the values that follow are not compared here.
        EXPECT_EQ(seen[0].rfind("accepted " + std::to_string(c.label[1] == 'A'   ? A
                                                             : c.label[1] == 'B' ? B
                                                                                 : T),
                                0),
                  0u)
            << seen[0];
    }
}

/// The bytes ?T's variable starts with, shown when the window opens.
std::string startingText;

void textKeptProcedure() {
    runForm([] {
        if (EVENT() == EVENT_OPEN_WINDOW) {
            // The bytes go straight into the variable, past any check on input, and DISPLAYcontrol
            // then brings them to the screen. startingText must not be longer than the variable;
            // the cases use exactly its 40 bytes.
            std::copy(startingText.begin(), startingText.end(), form.t);
            DISPLAYcontrol(T);
            // ?T needs the focus, because F2 completes the focused control before it presses
            // Cancel.
            SELECTcontrol(T);
        }
        // Takes all 40 bytes, trailing blanks included, as the test compares byte for byte.
        if (EVENT() == EVENT_ACCEPTED && ACCEPTED() == T)
            seen.push_back(std::string(form.t, sizeof form.t));
        if (EVENT() == EVENT_ACCEPTED && ACCEPTED() == CANCEL)
            POSTevent(EVENT_CLOSE_WINDOW);
        return false;
    });
}

TEST(EventLoop, ATextTakesBackWhatTheUserDidNotChangeByteForByte) {
    // Line feeds and carriage returns alone, as an older import left them; the last case takes 48 bytes once
    // its line breaks are CR LF, more than the 40 its variable holds, and is neither cut nor let grow.
    struct Case {
        std::string start;
        QString typed;
        std::string taken;
        int beeps;
    };
    // Fills up with blanks to the variable's size. The text must not be longer than that, or the
    // unsigned subtraction would wrap round to a huge count.
    const auto padded = [](std::string text) { return text + std::string(sizeof form.t - text.size(), ' '); };
    // 30 + 9 + 1 characters make exactly 40 bytes, so this value needs no padding.
    const std::string over = std::string(30, 'a') + std::string(9, '\n') + "b";
    // Left alone, the text comes back with its single line feeds and carriage returns. Typing "!"
    // is a real change, and then every break becomes CR LF: 14 bytes turn into 16. The "x" in the
    // last case is refused with a beep, so that text still counts as unchanged and comes back as
    // it was.
    const std::vector<Case> cases = {
        {padded("one\ntwo\rthree"), "", padded("one\ntwo\rthree"), 0},
        {padded("one\ntwo\rthree"), "!", padded("one\r\ntwo\r\nthree!"), 0},
        {over, "", over, 0},
        {over, "x", over, 1},
    };
    for (const Case& c : cases) {
        startingText = c.start;
        int beeps = -1;
        const int code = run(textKeptProcedure, {
                                                    [&] {
                                                        auto* text = control<QPlainTextEdit>(
                                                            QStringLiteral("Test Form"), QStringLiteral("?T"));
                                                        // The caret goes to the end, so that typed
                                                        // characters are appended.
                                                        text->moveCursor(QTextCursor::End);
                                                        (void)testing::takeBeeps();
                                                        typeText(text, c.typed);
                                                        // Read before F2 starts the completion, so only
                                                        // beeps from typing are counted.
                                                        beeps = testing::takeBeeps();
                                                        QTest::keyClick(text, Qt::Key_F2);
                                                    },
                                                });
        EXPECT_EQ(code, 0);
        EXPECT_EQ(seen, std::vector<std::string>{c.taken}) << "typed " << c.typed.toStdString();
        EXPECT_EQ(beeps, c.beeps) << "typed " << c.typed.toStdString();
    }
}

// Notes the variables at both events, which shows that the typed text is there before the close is
// decided. It posts no close itself: Escape or the close command ends the loop, because the
// handler returns false.
void leavingProcedure() {
    runForm([] {
        const std::string taken = " b=" + clipped(form.b) + " t=" + clipped(form.t);
        if (EVENT() == EVENT_ACCEPTED)
            seen.push_back("accepted " + std::to_string(ACCEPTED()) + " key " + std::to_string(KEYCODE()) + taken);
        if (EVENT() == EVENT_CLOSE_WINDOW)
            seen.push_back("close " + std::to_string(KEYCODE()) + taken);
        return false;
    });
}

TEST(EventLoop, LeavingTheWindowCompletesTheFocusedEntryOrTextFirst) {
    // Escape and the close command: the procedure deciding on the close sees what was typed.
    struct Case {
        const char* label;
        int field;
        bool escape;
        std::string taken;
    };
    // Two controls by two ways of leaving. The variable of the control that was not typed into
    // must stay blank.
    for (const Case& c : {Case{"?B", B, true, " b=hi t="}, Case{"?B", B, false, " b=hi t="},
                          Case{"?T", T, true, " b= t=hi"}, Case{"?T", T, false, " b= t=hi"}}) {
        const int code = run(leavingProcedure, {[&] {
                                 QWidget* window = windowTitled(QStringLiteral("Test Form"));
                                 QWidget* w = window->findChild<QWidget*>(QString::fromLatin1(c.label));
                                 w->setFocus(Qt::OtherFocusReason);
                                 QTest::keyClicks(w, QStringLiteral("hi"));
                                 // Escape goes to the control that has the focus, the close
                                 // command to the window. The completion reports the same key as
                                 // the close that caused it: Escape's code, or 0 when no key was
                                 // involved.
                                 if (c.escape)
                                     QTest::keyClick(w, Qt::Key_Escape);
                                 else
                                     window->close();
                             }});
        EXPECT_EQ(code, 0);
        const std::string key = c.escape ? std::to_string(KEY_ESCAPE) : "0";
        EXPECT_EQ(seen, (std::vector<std::string>{"accepted " + std::to_string(c.field) + " key " + key + c.taken,
                                                  "close " + key + c.taken}))
            << c.label << (c.escape ? " Escape" : " close command");
    }
}

// Closes for OK alone, so a press of Cancel is noted and the window stays open for the next key.
void windowKeysProcedure() {
    runForm([] {
        if (EVENT() == EVENT_ACCEPTED) {
            seen.push_back("accepted " + std::to_string(ACCEPTED()) + " key " + std::to_string(KEYCODE()) +
                           " a=" + clipped(form.a));
            if (ACCEPTED() == OK)
                POSTevent(EVENT_CLOSE_WINDOW);
        }
        return false;
    });
}

TEST(EventLoop, EnterCompletesTheEntryThenPressesTheDefaultButton) {
    const int code = run(windowKeysProcedure, {
                                                  [] {
                                                      QTest::keyClicks(entry("?A"), QStringLiteral("ab"));
                                                      // All three keys are sent to the entry, not to a
                                                      // button; the window has to pass them on. As Cancel
                                                      // does not close this form, one run can try its
                                                      // access letter, its own key and then Enter.
                                                      QTest::keyClick(entry("?A"), Qt::Key_C, Qt::AltModifier);
                                                      QTest::keyClick(entry("?A"), Qt::Key_F2);
                                                  },
                                                  [] { QTest::keyClick(entry("?A"), Qt::Key_Return); },
                                              });
    EXPECT_EQ(code, 0);
    // Alt+C is the access letter of "&Cancel", F2 its key; Enter presses OK. Each press completes ?A first.
    const std::string altC = std::to_string(KEY_ALT | letterKey('C'));
    // Function keys have consecutive codes, so F2 is one above F1.
    const std::string f2 = std::to_string(KEY_F1 + 1);
    // Each key gives a pair: ?A (2) is completed, then the button is pressed, Cancel (7) twice and
    // OK (6) at the end. ?A is completed again each time although its text has not changed since
    // "ab" was typed, and both events of a pair carry the same key.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "accepted 2 key " + altC + " a=ab",
                        "accepted 7 key " + altC + " a=ab",
                        "accepted 2 key " + f2 + " a=ab",
                        "accepted 7 key " + f2 + " a=ab",
                        "accepted 2 key 13 a=ab",
                        "accepted 6 key 13 a=ab",
                    }));
}

// Notes ?B and ?T with every completion, so the record shows both when a value was taken and that
// it was still there at the later events.
void leaveByAccessLetterProcedure() {
    runForm([] {
        if (EVENT() == EVENT_ACCEPTED) {
            seen.push_back("accepted " + std::to_string(ACCEPTED()) + " key " + std::to_string(KEYCODE()) +
                           " b=" + clipped(form.b) + " t=" + clipped(form.t));
            if (ACCEPTED() == CANCEL)
                POSTevent(EVENT_CLOSE_WINDOW);
        }
        return false;
    });
}

TEST(EventLoop, LeavingByAnAccessLetterCompletesTheEntryAndTheTextAlike) {
    // Alt+A is the prompt's access letter: it moves the focus to ?A, which completes the control left; F2
    // then presses Cancel, which completes ?A before its own accepted event.
    struct Case {
        const char* label;
        int field;
        std::string taken;
    };
    for (const Case& c : {Case{"?B", B, " b=hi t="}, Case{"?T", T, " b= t=hi"}}) {
        const int code = run(
            leaveByAccessLetterProcedure,
            {
                [&] {
                    QWidget* w =
                        windowTitled(QStringLiteral("Test Form"))->findChild<QWidget*>(QString::fromLatin1(c.label));
                    w->setFocus(Qt::OtherFocusReason);
                    QTest::keyClicks(w, QStringLiteral("hi"));
                    // The focus moves to ?A, and the control it leaves is completed with key 0:
                    // the completion counts as a change of focus, not as the work of Alt+A. An
                    // entry and a multi-line text must behave alike in this.
                    QTest::keyClick(w, Qt::Key_A, Qt::AltModifier);
                },
                [] { QTest::keyClick(entry("?A"), Qt::Key_F2); },
            });
        EXPECT_EQ(code, 0);
        // The first line comes from the focus leaving the control, the other two from F2: ?A (2)
        // is completed, then Cancel (7) is pressed. All three show the typed text.
        EXPECT_EQ(seen, (std::vector<std::string>{
                            "accepted " + std::to_string(c.field) + " key 0" + c.taken,
                            "accepted 2 key " + std::to_string(KEY_F1 + 1) + c.taken,
                            "accepted 7 key " + std::to_string(KEY_F1 + 1) + c.taken,
                        }))
            << c.label;
    }
}

} // namespace
} // namespace kelvo::rt

namespace kelvo::rt {
namespace {

// Does all its work in the opening event and notes each property as it reads back. Nothing here
// closes the window; the test's script does so with Escape.
void propertiesProcedure() {
    runForm([] {
        if (EVENT() != EVENT_OPEN_WINDOW)
            return false;
        // The caption is set from a text variable, read back and extended, as the update form does.
        const char action[] = "Record will be Added";
        SETPROPERTYcontrolvar(0, PROP_TEXT, action);
        // Control number 0 stands for the window itself, so PROP_TEXT is its caption. From here on
        // the window can no longer be found as "Test Form".
        SETPROPERTYcontrol(0, PROP_TEXT, GETPROPERTYcontrol(0, PROP_TEXT) + "  (New)");
        SETPROPERTYcontrol(B, PROP_DISABLED, "1");
        // A set flag reads back as "1" and an unset one as an empty text, hence "disabled 1|" with
        // nothing after the bar.
        seen.push_back("disabled " + GETPROPERTYcontrol(B, PROP_DISABLED) + "|" + GETPROPERTYcontrol(A, PROP_DISABLED));
        const ControlPosition before = GETPOSITIONcontrol(0);
        seen.push_back("size " + std::to_string(before.width) + "x" + std::to_string(before.height));
        // Only a position is given; the size has to stay as it was, which the second reading
        // checks.
        SETPOSITIONcontrol(0, 30, 40);
        const ControlPosition after = GETPOSITIONcontrol(0);
        seen.push_back("at " + std::to_string(after.x) + "," + std::to_string(after.y) + " size " +
                       std::to_string(after.width) + "x" + std::to_string(after.height));
        const ControlPosition a = GETPOSITIONcontrol(A);
        seen.push_back("?A at " + std::to_string(a.x) + "," + std::to_string(a.y));
        // A number that no control has reads as an empty text and does not end the program. The
        // full stop makes the empty value visible in the record.
        seen.push_back("no such control: " + GETPROPERTYcontrol(99, PROP_TEXT) + ".");
        return false;
    });
}

TEST(EventLoop, CaptionDisabledAndPositionProperties) {
    QString caption;
    bool bEnabled = true;
    const int code = run(propertiesProcedure, {[&] {
                             caption = windowTitled(QStringLiteral("Record will be Added  (New)")) != nullptr
                                           ? QStringLiteral("found")
                                           : QString();
                             // The window is looked up under its new caption and the controls are
                             // found inside it, as entry() searches by the old title.
                             auto* w = windowTitled(QStringLiteral("Record will be Added  (New)"));
                             bEnabled = w->findChild<QLineEdit*>(QStringLiteral("?B"))->isEnabled();
                             // Escape asks for the close, which the procedure lets through, and so
                             // ends the run.
                             QTest::keyClick(w->findChild<QLineEdit*>(QStringLiteral("?A")), Qt::Key_Escape);
                         }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(caption, QStringLiteral("found"));
    EXPECT_FALSE(bEnabled);
    // Positions are dialog units: the window keeps its definition's size when only moved.
    EXPECT_EQ(seen, (std::vector<std::string>{"disabled 1|", "size 200x120", "at 30,40 size 200x120", "?A at 40,5",
                                              "no such control: ."}));
}

} // namespace
} // namespace kelvo::rt

namespace kelvo::rt {
namespace {

// Puts the focus on ?T, the control before the display-only one, and closes when OK is pressed.
void tabOrderProcedure() {
    runForm([] {
        if (EVENT() == EVENT_OPEN_WINDOW)
            SELECTcontrol(T);
        if (EVENT() == EVENT_ACCEPTED && ACCEPTED() == OK)
            POSTevent(EVENT_CLOSE_WINDOW);
        return false;
    });
}

TEST(EventLoop, TabPassesOverADisplayOnlyControl) {
    QString afterTab;
    QString shownAfterTyping;
    const int code = run(tabOrderProcedure, {[&] {
                             auto* show = entry("?SHOW");
                             // The keys are sent to ?SHOW directly, without giving it the focus,
                             // to show that it ignores typing however the keys reach it.
                             QTest::keyClicks(show, QStringLiteral("xyz"));
                             shownAfterTyping = show->text();
                             // Goes to the widget that has the focus, here ?T. Tab has to move on
                             // from a multi-line text too, and not be typed into it.
                             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                             afterTab = QApplication::focusWidget()->objectName();
                             // Space presses the button that now has the focus. If Tab had stopped
                             // on ?SHOW, OK would not be pressed and run() would report that the
                             // program did not end by itself.
                             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
                         }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(shownAfterTyping, QStringLiteral("shown")) << "typed keys are ignored";
    EXPECT_EQ(afterTab, QStringLiteral("?OK")) << "from ?T, Tab skips ?SHOW";
}

} // namespace
} // namespace kelvo::rt
