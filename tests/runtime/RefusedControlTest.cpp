// A control whose definition its kind refuses (a list with a malformed or missing column format) makes the
// window's declaration a fatal runtime error, as a malformed window definition is: the Halt box names the
// window, the control and what is wrong, and the program ends as a failure without going on.
#include "RuntimeHarness.h"
#include "kelvo/runtime/Queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvo::rt {
namespace {

using namespace harness;

const char* windowLabel = nullptr;
bool declared = false;

void useListToo(bool ending) {
    useTestControls(ending);
    if (!ending)
        USEcontrols({"list"});
}

void declaringProcedure() {
    char text[10];
    Queue rows{8};
    const WindowHandle w = DECLAREwindow(kModule, windowLabel, {bind(text), bind(rows)});
    declared = true;
    DISPOSEwindow(w);
}

TEST(RefusedControl, AListWithoutAValidColumnFormatCannotBeDeclared) {
    struct Case {
        const char* window;
        const char* wrong;
    };
    const std::vector<Case> cases = {
        {"BADFORMAT", "at 18: expected the alignment"},
        {"NOFORMAT", "no column"},
    };
    for (const Case& c : cases) {
        windowLabel = c.window;
        declared = false;
        QString caption;
        QString text;
        bool timedOut = false;
        const int code = runScripted(Program{{useListToo}, declaringProcedure}, {[&] {
                                         QMessageBox* box = messageBox();
                                         ASSERT_NE(box, nullptr);
                                         caption = box->windowTitle();
                                         text = box->text();
                                         QTest::keyClick(box, Qt::Key_Return);
                                     }},
                                     &timedOut);
        EXPECT_EQ(code, 1) << c.window;
        EXPECT_FALSE(timedOut) << c.window;
        EXPECT_FALSE(declared) << c.window;
        EXPECT_EQ(visibleWindows(), 0) << c.window;
        EXPECT_EQ(caption, QStringLiteral("Halt")) << c.window;
        const QString prefix =
            QStringLiteral("window %1 of module kelvo$RTTEST: control 2 (?LIST): ").arg(QString::fromLatin1(c.window));
        EXPECT_TRUE(text.startsWith(prefix)) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.wrong))) << text.toStdString();
    }
}

} // namespace
} // namespace kelvo::rt
