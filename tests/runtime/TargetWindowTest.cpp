// Which window the control operations address on a thread with more than one window: a plain window opened
// from inside an MDI child's event loop is placed, captioned and given an alert key before its own loop
// begins, and those land on it rather than on the child; once it closes (with its loop or without one) the
// operations address the child again.
#include "RuntimeHarness.h"
#include "windows/DialogUnits.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvo::rt {
namespace {

using namespace harness;

/// Control 2 is the form's entry ?A and the child's button ?GO: an operation sent to the wrong window shows.
constexpr int SECOND = 2;
constexpr int FORM_X = 20;
constexpr int FORM_Y = 30;

std::vector<std::string> seen;
char childText[10];
char formA[3], formB[5], formT[40], formShow[10];

WindowHandle declareForm() {
    return DECLAREwindow(kModule, "FORM", {bind(formA), bind(formB), bind(formT), bind(formShow)});
}

/// What the operations without a window read now: the target's caption and its control 2's text.
std::string addressed() {
    return GETPROPERTYcontrol(0, PROP_TEXT) + " | " + GETPROPERTYcontrol(SECOND, PROP_TEXT);
}

/// The form as a procedure sets it up: opened, placed, given an alert key and a caption, then its loop.
void runPlacedForm() {
    const WindowHandle form = declareForm();
    OPENwindow(form);
    SETPOSITIONcontrol(0, FORM_X, FORM_Y);
    SETPROPERTYcontrol(SECOND, PROP_ALERT_KEY, std::to_string(letterKey('X')), 1);
    SETPROPERTYcontrol(0, PROP_TEXT, "Placed Form");
    seen.push_back("set up: " + addressed());
    ACCEPTbegin(form);
    while (ACCEPTnext())
        if (EVENT() == EVENT_ALERT_KEY)
            seen.push_back("form alert " + std::to_string(FIELD()));
    ACCEPTend();
    DISPOSEwindow(form);
}

void childProcedure() {
    assign(childText, "");
    const WindowHandle child = DECLAREmdiwindow(kModule, "CHILD", {bind(childText)});
    OPENwindow(child);
    ACCEPTbegin(child);
    while (ACCEPTnext()) {
        if (EVENT() != EVENT_OPEN_WINDOW)
            continue;
        runPlacedForm();
        seen.push_back("after its loop: " + addressed());
        // A window opened and closed again without a loop of its own is the target only while it is open.
        const WindowHandle quick = declareForm();
        OPENwindow(quick);
        seen.push_back("quick open: " + addressed());
        CLOSEwindow(quick);
        seen.push_back("quick closed: " + addressed());
        DISPOSEwindow(quick);
        POSTevent(EVENT_CLOSE_WINDOW);
    }
    ACCEPTend();
    DISPOSEwindow(child);
}

void frameProcedure() {
    const WindowHandle frame = DECLAREapplication(kModule, "FRAME");
    OPENwindow(frame);
    static_cast<void>(STARTprocedure(childProcedure, 25000));
    ACCEPTbegin(frame);
    while (ACCEPTnext()) {
    }
    ACCEPTend();
    DISPOSEwindow(frame);
}

TEST(TargetWindow, AWindowOpenedInsideAnotherLoopIsAddressedUntilItCloses) {
    seen.clear();
    QPoint formAt;
    QString childCaption;
    QString goText;
    bool timedOut = false;
    const int code =
        runScripted(Program{{useTestControls}, frameProcedure},
                    {
                        [&] {
                            QWidget* form = windowTitled(QStringLiteral("Placed Form"));
                            ASSERT_NE(form, nullptr);
                            formAt = form->pos();
                            QWidget* child = windowTitled(QStringLiteral("Test Child"));
                            ASSERT_NE(child, nullptr);
                            childCaption = child->windowTitle();
                            goText = child->findChild<QPushButton*>(QStringLiteral("?GO"))->text();
                            QTest::keyClick(form->findChild<QLineEdit*>(QStringLiteral("?A")), Qt::Key_X);
                        },
                        [] {
                            QTest::keyClick(control<QLineEdit>(QStringLiteral("Placed Form"), QStringLiteral("?A")),
                                            Qt::Key_Escape);
                        },
                        [] {
                            auto* frame = windowTitled(QStringLiteral("Test Frame"));
                            ASSERT_NE(frame, nullptr);
                            frame->close();
                        },
                    },
                    &timedOut);
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(visibleWindows(), 0);
    const DialogUnits units(DialogUnits::fontFor(FontDefinition{}));
    EXPECT_EQ(formAt, QPoint(units.toPixelsX(FORM_X), units.toPixelsY(FORM_Y)));
    EXPECT_EQ(childCaption, QStringLiteral("Test Child"));
    EXPECT_EQ(goText, QStringLiteral("&Go"));
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "set up: Placed Form | ",
                        "form alert " + std::to_string(SECOND),
                        "after its loop: Test Child | &Go",
                        "quick open: Test Form | ",
                        "quick closed: Test Child | &Go",
                    }));
}

} // namespace
} // namespace kelvo::rt
