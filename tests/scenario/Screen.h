// What the user sees of the running program, read from its Qt widgets: the windows showing (top-level
// windows and MDI children, by caption), the message boxes, the controls by their definition labels and
// the texts they show. The runtime names every window and control so (kelvo/runtime/Testing.h); this file
// is the runner's one reader of that naming, and it describes the screen for failure reports.
//
// Main stack only.
#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <string>

class QMessageBox;
class QWidget;

namespace kelvo::scenario::screen {

/// The message boxes showing, oldest first.
[[nodiscard]] QList<QMessageBox*> messageBoxes();
/// The message box that takes keys: the active one, else the newest; nullptr when none shows.
[[nodiscard]] QMessageBox* currentMessageBox();
/// The program's windows showing: top-level windows (not message boxes or menus), then MDI children.
[[nodiscard]] QList<QWidget*> windows();
/// The windows showing with exactly this caption.
[[nodiscard]] QList<QWidget*> windowsCaptioned(const QString& caption);
/// The window the user works in: the active MDI child of the active frame, else the active top-level
/// window; the window under a message box when the box is active; nullptr when no window shows.
[[nodiscard]] QWidget* activeWindow();
/// The window that holds `widget`: its nearest MDI child or top-level window.
[[nodiscard]] QWidget* windowOf(QWidget* widget);

/// The control of `window` (not of a window inside it) whose definition label is `label`, or nullptr.
[[nodiscard]] QWidget* findControl(QWidget* window, const QString& label);
/// The labels of the controls of `window`, in the order found.
[[nodiscard]] QStringList controlLabels(QWidget* window);
/// The definition label of the control that holds `widget` (a control may be built of several widgets).
[[nodiscard]] QString labelOf(QWidget* widget);
/// The text a control shows: an entry's text, a multi-line text's paragraphs joined by "\n", a prompt's
/// or a button's text as the definition writes it (with its '&'); nothing for other widgets.
[[nodiscard]] std::optional<QString> shownText(QWidget* control);
/// `text` without the blanks at the end of each of its lines.
[[nodiscard]] QString withoutTrailingBlanks(const QString& text);

/// The caption of `window` in double quotes.
[[nodiscard]] std::string quotedCaption(QWidget* window);
/// A message box as `"CAPTION" "TEXT" [Buttons]`, its standard buttons in the order OK Yes No Cancel.
[[nodiscard]] std::string describeBox(QMessageBox* box);
/// The windows and message boxes showing, one line each, for a failure report.
[[nodiscard]] std::string describeScreen();

} // namespace kelvo::scenario::screen
