// Choosing a menu item with the mouse (see MenuWalk.h).
#include "MenuWalk.h"

#include "Screen.h"
#include "Target.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace kelvo::scenario {
namespace {

/// A submenu that has not shown within this time did not open.
constexpr std::chrono::seconds kOpenLimit{2};

// Separators are skipped, so the result reads like "Open" "Close", each text in quotes with one
// space between. Hidden actions are listed too, and a list with nothing to name gives none.
std::string itemList(const QList<QAction*>& actions) {
    std::string list;
    for (QAction* a : actions)
        if (!a->isSeparator())
            list += (list.empty() ? "" : " ") + ("\"" + a->text().toStdString() + "\"");
    return list.empty() ? "none" : list;
}

// Compares the whole text as the action stores it, so a mnemonic's & is part of what must match.
// Hidden actions are passed over, and of several equal texts the first wins.
QAction* itemCalled(const QList<QAction*>& actions, const QString& text) {
    for (QAction* a : actions)
        if (a->text() == text && a->isVisible())
            return a;
    return nullptr;
}

/// The frame whose menu bar the target window uses.
QMainWindow* frameOf(QWidget* window) {
    if (auto* frame = qobject_cast<QMainWindow*>(window->window()))
        return frame;
    // The target may be a top-level window of its own without a menu bar; then the first main
    // window on the screen is used.
    for (QWidget* w : screen::windows())
        if (auto* frame = qobject_cast<QMainWindow*>(w))
            return frame;
    return nullptr;
}

} // namespace

// clicked_ says where the walk stands: 0 means the menu bar is next, any other value is the index
// of the text to find in open_. With the texts File and Open, the first call clicks File and
// returns Again, the second clicks Open and returns Done. The list of texts must not be empty.
Outcome MenuWalk::step(Session& session) {
    if (clicked_ == 0)
        return clickInMenuBar(session);
    return clickInMenu();
}

Outcome MenuWalk::clickInMenuBar(Session& session) {
    const Found window = targetWindow(session);
    if (!window)
        return finish(window.failure);
    if (auto blocked = blockedByMessageBox(window.widget))
        return finish(*blocked);
    QMainWindow* frame = frameOf(window.widget);
    if (frame == nullptr || frame->menuBar() == nullptr)
        return finish(Outcome::failed("no window with a menu bar is showing\n" + screen::describeScreen()));
    QMenuBar* bar = frame->menuBar();
    QAction* item = itemCalled(bar->actions(), texts_[0]);
    if (item == nullptr)
        return finish(Outcome::failed("the menu bar has no item \"" + texts_[0].toStdString() +
                                      "\" (its items: " + itemList(bar->actions()) + ")"));
    // A click on a disabled item has no effect but would still be counted, so it is refused
    // beforehand.
    if (!bar->isEnabled() || !item->isEnabled())
        return finish(Outcome::failed("the menu bar item \"" + texts_[0].toStdString() + "\" is disabled"));
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(item).center());
    // Counted before the checks below, so clicked_ equals the number of texts exactly when the
    // item just clicked was the last one named.
    ++clicked_;
    if (item->menu() == nullptr)
        return finish(clicked_ == texts_.size()
                          ? Outcome::done()
                          : Outcome::failed("the menu bar item \"" + texts_[0].toStdString() + "\" has no menu"));
    // open_ is a QPointer and turns null if the program deletes the menu between two steps;
    // clickInMenu then reports it as gone. The time limit for the menu to show starts here.
    open_ = item->menu();
    openedAt_ = std::chrono::steady_clock::now();
    if (clicked_ == texts_.size())
        return finish(Outcome::failed("the menu bar item \"" + texts_[0].toStdString() +
                                      "\" opens a menu: name one of its items (" + itemList(open_->actions()) + ")"));
    return Outcome::again();
}

// Relies on clicked_ being at least 1 and below the number of texts. Each path that reaches the
// last text goes through finish, which sets clicked_ back to 0.
Outcome MenuWalk::clickInMenu() {
    const QString& text = texts_[clicked_];
    const std::string previous = "\"" + texts_[clicked_ - 1].toStdString() + "\"";
    if (open_.isNull())
        return finish(Outcome::failed("the menu " + previous + " has gone"));
    // Not yet visible is no failure until the limit has passed; Again lets the program go on and
    // the same text is tried at the next step.
    if (!open_->isVisible()) {
        if (std::chrono::steady_clock::now() - openedAt_ < kOpenLimit)
            return Outcome::again();
        return finish(Outcome::failed("the menu " + previous + " did not open"));
    }
    QAction* item = itemCalled(open_->actions(), text);
    if (item == nullptr)
        return finish(Outcome::failed("the menu " + previous + " has no item \"" + text.toStdString() +
                                      "\" (its items: " + itemList(open_->actions()) + ")"));
    if (!item->isEnabled())
        return finish(Outcome::failed("the menu item \"" + text.toStdString() + "\" is disabled"));
    QTest::mouseClick(open_, Qt::LeftButton, Qt::NoModifier, open_->actionGeometry(item).center());
    ++clicked_;
    const bool last = clicked_ == texts_.size();
    if (item->menu() == nullptr)
        return finish(last ? Outcome::done()
                           : Outcome::failed("the menu item \"" + text.toStdString() + "\" has no menu"));
    if (last)
        return finish(Outcome::failed("the menu item \"" + text.toStdString() +
                                      "\" opens a menu: name one of its items (" + itemList(item->menu()->actions()) +
                                      ")"));
    // The submenu takes its parent's place and gets a fresh time limit, so the limit applies to
    // each level and not to the whole walk.
    open_ = item->menu();
    openedAt_ = std::chrono::steady_clock::now();
    return Outcome::again();
}

// Each end of the walk passes through here, because the same object must start again at the menu
// bar when its command runs another time.
Outcome MenuWalk::finish(Outcome outcome) {
    // Each close takes away the innermost popup, which makes its parent the active one. The bound
    // of eight keeps a popup that refuses to close from holding the loop forever.
    if (outcome.kind == Outcome::Kind::Failed)
        for (int i = 0; i < 8 && QApplication::activePopupWidget() != nullptr; ++i)
            QApplication::activePopupWidget()->close();
    clicked_ = 0;
    open_.clear();
    return outcome;
}

} // namespace kelvo::scenario
