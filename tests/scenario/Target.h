// The window and control a command acts on: the target window chosen by `window "CAPTION"`, else the
// active window; a control of it by label. Failing look-ups say what the screen shows instead, so that
// every command reports alike.
//
// Main stack only.
#pragma once

#include "Command.h"

#include <QString>

#include <optional>

class QWidget;

namespace kelvo::scenario {

class Session;

/// A widget found, or what was seen instead.
struct Found {
    QWidget* widget = nullptr;
    Outcome failure;

    explicit operator bool() const { return widget != nullptr; }
};

/// The window commands act on: the window `window` chose (the active one among several with its caption,
/// else the newest), or the active window.
[[nodiscard]] Found targetWindow(const Session& session);
/// The control labelled `label` in the target window.
[[nodiscard]] Found targetControl(const Session& session, const QString& label);
/// A failure when a message box shows over `widget`'s window, which the user then cannot reach.
[[nodiscard]] std::optional<Outcome> blockedByMessageBox(QWidget* widget);

} // namespace kelvo::scenario
