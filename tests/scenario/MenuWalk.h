// Choosing a menu item by its texts, as the user does with the mouse: a click on the item of the frame's
// menu bar, then on each item of the menu that opens, one click per idle point of the program, waiting for
// each submenu to show.
//
// Main stack only.
#pragma once

#include "Command.h"

#include <QPointer>
#include <QString>

#include <chrono>
#include <vector>

class QMenu;

namespace kelvo::scenario {

class Session;

/// The progress of one `menu "TEXT" ...` command.
class MenuWalk {
public:
    explicit MenuWalk(std::vector<QString> texts) : texts_(std::move(texts)) {}

    /// Performs the next click; Again until the last item has been clicked.
    [[nodiscard]] Outcome step(Session& session);

private:
    Outcome clickInMenuBar(Session& session);
    Outcome clickInMenu();
    /// Ends the walk: the next command starts afresh; a failure first closes the menus left open.
    Outcome finish(Outcome outcome);

    std::vector<QString> texts_;
    std::size_t clicked_ = 0;
    QPointer<QMenu> open_;
    std::chrono::steady_clock::time_point openedAt_;
};

} // namespace kelvo::scenario
