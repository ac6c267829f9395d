// The commands on windows: choosing the target, closing it, the frame's menu, and what windows show.
#include "ArgReader.h"
#include "Input.h"
#include "MenuWalk.h"
#include "Screen.h"
#include "Session.h"
#include "StandardCommands.h"
#include "Target.h"
#include "kelvo/runtime/Testing.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QWidget>

namespace kelvo::scenario {
namespace {

/// Makes `window` the active window as the user would: a click on an MDI child's title bar; a top-level
/// window is raised and activated.
void activate(QWidget* window) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window)) {
        // A child that is already active gets no click, so choosing it again sends the program no
        // mouse events.
        if (sub->mdiArea() != nullptr && sub->mdiArea()->activeSubWindow() == sub)
            return;
        // The height that the client does not take is roughly the title bar, and half of it is the
        // bar's middle: a child 230 high with a client of 200 is clicked at 15. The lower bound of
        // 2 keeps the click inside the window when there is hardly any difference.
        const int titleMiddle = (sub->height() - sub->widget()->height()) / 2;
        QTest::mouseClick(sub, Qt::LeftButton, Qt::NoModifier, QPoint(sub->width() / 2, std::max(2, titleMiddle)));
        return;
    }
    window->raise();
    window->activateWindow();
}

Action parseWindow(ArgReader& in) {
    const QString caption = QString::fromStdString(in.text());
    return [caption](Session& session) {
        // Set before the look-up because targetWindow() reads the caption from the session. If no
        // such window shows, it is cleared again, and later commands act on the active window.
        session.setTargetCaption(caption);
        const Found window = targetWindow(session);
        if (!window) {
            session.setTargetCaption(std::nullopt);
            return window.failure;
        }
        activate(window.widget);
        return Outcome::done();
    };
}

Action parseClose(ArgReader&) {
    return [](Session& session) {
        const Found window = targetWindow(session);
        if (!window)
            return window.failure;
        if (auto blocked = blockedByMessageBox(window.widget))
            return *blocked;
        window.widget->close();
        // The chosen caption is dropped with the window it named; later commands would otherwise
        // keep looking for it and fail.
        session.setTargetCaption(std::nullopt);
        return Outcome::done();
    };
}

Action parseMenu(ArgReader& in) {
    std::vector<QString> texts{QString::fromStdString(in.text())};
    // At least one text is required and any number may follow. The error check ends the loop after
    // a text that could not be read, when the end of the line may never be reached.
    while (in.error().empty() && !in.atEnd())
        texts.push_back(QString::fromStdString(in.text()));
    // Copies of the action share this one walk, and each run of the action calls step() on the
    // same object.
    auto walk = std::make_shared<MenuWalk>(std::move(texts));
    return [walk](Session& session) { return walk->step(session); };
}

Action parseExpectCaption(ArgReader& in) {
    const QString caption = QString::fromStdString(in.text());
    return [caption](Session& session) {
        const Found window = targetWindow(session);
        if (!window)
            return window.failure;
        // The comparison is exact, including case and blanks.
        if (window.widget->windowTitle() == caption)
            return Outcome::done();
        return Outcome::failed("the caption is " + screen::quotedCaption(window.widget));
    };
}

Action parseExpectWindows(ArgReader& in) {
    const int count = in.integer("a number of windows");
    const QString caption = QString::fromStdString(in.text());
    // Counts over the whole screen, whatever target `window` chose. A count of 0 is met when no
    // window has the caption; a count of 2 with one showing fails and reports 1.
    return [count, caption](Session&) {
        const auto shown = static_cast<int>(screen::windowsCaptioned(caption).size());
        if (shown == count)
            return Outcome::done();
        return Outcome::failed(std::to_string(shown) + " windows \"" + caption.toStdString() + "\" are showing\n" +
                               screen::describeScreen());
    };
}

/// `switch away` and `switch back`: the user clicks another program, and comes back to this one.
/// `expect active "CAPTION"`: the window the user works in (the active MDI child, or the active top-level
/// window) has this caption, whichever window the commands target.
Action parseExpectActive(ArgReader& in) {
    const QString caption = QString::fromStdString(in.text());
    return [caption](Session&) {
        QWidget* active = screen::activeWindow();
        if (active != nullptr && active->windowTitle() == caption)
            return Outcome::done();
        return Outcome::failed(std::string(active != nullptr ? "the active window is " + screen::quotedCaption(active)
                                                             : "no window is active") +
                               "\n" + screen::describeScreen());
    };
}

Action parseSwitch(ArgReader& in) {
    const bool back = in.oneOf({"away", "back"}) == "back";
    return [back](Session&) {
        rt::testing::setProgramActive(back);
        return Outcome::done();
    };
}

} // namespace

void addWindowCommands(CommandTable& table) {
    table.add({"window", RUNNING, parseWindow});
    table.add({"close", RUNNING, parseClose});
    table.add({"menu", RUNNING, parseMenu});
    table.add({"expect caption", RUNNING, parseExpectCaption});
    table.add({"expect windows", RUNNING, parseExpectWindows});
    table.add({"expect active", RUNNING, parseExpectActive});
    table.add({"switch", RUNNING, parseSwitch});
}

} // namespace kelvo::scenario
