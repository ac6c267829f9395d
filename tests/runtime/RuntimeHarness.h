// Running a small program on the runtime inside a test: runProgram with a scripted driver that performs one
// step (real Qt input, or a look at the widgets) each time the program is idle, and a time limit so that a
// broken program ends the test instead of hanging it. Test programs use the window definitions of
// rttest.json (module "kelvo$RTTEST"), compiled into the test binary.
// Main stack; one program at a time.
#pragma once

#include "kelvo/runtime/Runtime.h"
#include "kelvo/runtime/Testing.h"
#include "kelvo/text/Ascii.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelvo::rt::harness {

inline constexpr std::string_view kModule = "kelvo$RTTEST";

/// One scripted step, run on the main stack while the program is idle.
using Step = std::function<void()>;

/// The Qt application shared by every test of the binary; it lives until the process ends.
inline void ensureApplication() {
    if (QApplication::instance() != nullptr)
        return;
    static int argc = 1;
    static char name[] = "runtime_tests";
    static char* argv[] = {name, nullptr};
    // Deliberately never destroyed: Qt's own static teardown would otherwise race it at process exit.
    new QApplication(argc, argv);
}

/// Runs `program`, performing `steps` in order at idle points; returns runProgram's result. Once the steps
/// are done the program must end by itself; after `limitMs` it is stopped and `timedOut` set.
inline int runScripted(const Program& program, std::vector<Step> steps, bool* timedOut = nullptr, int limitMs = 10000) {
    ensureApplication();
    auto remaining = std::make_shared<std::vector<Step>>(std::move(steps));
    auto next = std::make_shared<std::size_t>(0);
    testing::setIdleDriver([remaining, next] {
        if (*next < remaining->size())
            (*remaining)[(*next)++]();
    });
    bool expired = false;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [&expired] {
        expired = true;
        QCoreApplication::exit(0);
    });
    limit.start(limitMs);
    const int code = runProgram(0, nullptr, program);
    testing::setIdleDriver({});
    if (timedOut != nullptr)
        *timedOut = expired;
    return code;
}

/// The visible top-level or MDI window with this caption, or nullptr.
inline QWidget* windowTitled(const QString& caption) {
    for (QWidget* w : QApplication::allWidgets())
        if (w->isVisible() && w->windowTitle() == caption && !qobject_cast<QMessageBox*>(w) &&
            (w->isWindow() || w->inherits("QMdiSubWindow")))
            return w;
    return nullptr;
}

/// The control labelled `label` in the window with this caption, or nullptr.
template <class T> T* control(const QString& caption, const QString& label) {
    QWidget* w = windowTitled(caption);
    return w == nullptr ? nullptr : w->findChild<T*>(label);
}

/// The message box showing, or nullptr.
inline QMessageBox* messageBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible())
            return box;
    return nullptr;
}

/// Types `text` into `widget` key by key, "\n" as Enter; characters beyond ASCII go as key events carrying
/// their text.
inline void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c == QLatin1Char('\n'))
            QTest::keyClick(widget, Qt::Key_Return);
        else if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

/// Counts the visible windows of the program (frames, MDI children, plain windows, message boxes).
inline int visibleWindows() {
    int n = 0;
    for (QWidget* w : QApplication::allWidgets())
        if (w->isVisible() && (w->isWindow() || w->inherits("QMdiSubWindow")))
            ++n;
    return n;
}

/// Fixed-width text helpers for the test programs' variables.
template <std::size_t N> void assign(char (&field)[N], std::string_view text) {
    const std::size_t n = std::min(N, text.size());
    std::copy_n(text.data(), n, field);
    std::fill(field + n, field + N, ' ');
}
template <std::size_t N> std::string clipped(const char (&field)[N]) {
    return std::string(text::trimTrailingBlanks({field, N}));
}

/// Makes the kinds the test windows use available (a module initialiser).
inline void useTestControls(bool ending) {
    if (!ending)
        USEcontrols({"entry", "text", "prompt", "button"});
}

} // namespace kelvo::rt::harness
