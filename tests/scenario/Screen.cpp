// Reading the running program's windows and controls (see Screen.h).
#include "Screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace kelvo::scenario::screen {
namespace {

// Boxes and menus are left out because messageBoxes and the popup handling look after them. The
// check of the type drops tooltips, popups and the like, for which isWindow is true as well.
bool isProgramTopLevel(QWidget* w) {
    if (!w->isWindow() || !w->isVisible())
        return false;
    if (qobject_cast<QMessageBox*>(w) != nullptr || qobject_cast<QMenu*>(w) != nullptr)
        return false;
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

QList<QMdiSubWindow*> childrenShowing(QWidget* top) {
    QList<QMdiSubWindow*> children;
    for (QMdiArea* area : top->findChildren<QMdiArea*>())
        for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder))
            if (sub->isVisible())
                children.push_back(sub);
    return children;
}

/// The active child of a frame, or the window itself.
QWidget* innermost(QWidget* top) {
    // An area without an active child, or with a hidden one, does not count, so a frame whose
    // children are all closed is itself the answer.
    for (QMdiArea* area : top->findChildren<QMdiArea*>())
        if (QMdiSubWindow* sub = area->activeSubWindow(); sub != nullptr && sub->isVisible())
            return sub;
    return top;
}

std::string quoted(const QString& text) {
    return "\"" + text.toStdString() + "\"";
}

} // namespace

QList<QMessageBox*> messageBoxes() {
    QList<QMessageBox*> boxes;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible())
            boxes.push_back(box);
    return boxes;
}

QMessageBox* currentMessageBox() {
    const QList<QMessageBox*> boxes = messageBoxes();
    if (boxes.isEmpty())
        return nullptr;
    // The active window may be null or no box at all; the cast then gives null, which the list
    // does not contain, and the last box found is taken.
    if (auto* active = qobject_cast<QMessageBox*>(QApplication::activeWindow()); boxes.contains(active))
        return active;
    return boxes.back();
}

QList<QWidget*> windows() {
    // The frames are kept in a list of their own because `found` grows while their children are
    // added. Top-level windows therefore come before all MDI children, an order the runner relies
    // on when it picks the window to close.
    QList<QWidget*> found;
    QList<QWidget*> frames;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (isProgramTopLevel(w)) {
            found.push_back(w);
            frames.push_back(w);
        }
    for (QWidget* top : frames)
        for (QMdiSubWindow* sub : childrenShowing(top))
            found.push_back(sub);
    return found;
}

// The title must match exactly. Several windows may share it, so the caller gets them all.
QList<QWidget*> windowsCaptioned(const QString& caption) {
    QList<QWidget*> found;
    for (QWidget* w : windows())
        if (w->windowTitle() == caption)
            found.push_back(w);
    return found;
}

QWidget* activeWindow() {
    // From a box whose parent lies in a frame, the climb goes to that frame and then to its active
    // child. A box without a parent ends the climb with null, as does an application with no
    // active window.
    QWidget* top = QApplication::activeWindow();
    // A box or a menu stands over the window the user works in.
    while (top != nullptr && !isProgramTopLevel(top))
        top = top->parentWidget() != nullptr ? top->parentWidget()->window() : nullptr;
    if (top == nullptr)
        return nullptr;
    return innermost(top);
}

// An MDI child counts as a window here although Qt treats it as a plain widget inside the frame.
// This is what assigns a control to the child it sits in.
QWidget* windowOf(QWidget* widget) {
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget())
        if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w) != nullptr)
            return w;
    return nullptr;
}

// findChildren goes down through the whole tree, so a search from a frame also meets the controls
// of its MDI children. The windowOf check drops these, and the same label may then exist in
// several windows.
QWidget* findControl(QWidget* window, const QString& label) {
    if (window == nullptr)
        return nullptr;
    for (QWidget* w : window->findChildren<QWidget*>(label))
        if (windowOf(w) == window)
            return w;
    return nullptr;
}

QStringList controlLabels(QWidget* window) {
    QStringList labels;
    if (window == nullptr)
        return labels;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->objectName().startsWith('?') && windowOf(w) == window)
            labels.push_back(w->objectName());
    return labels;
}

// The widget given may be an inner part of a control, such as the viewport of a text edit. The
// climb finds the labelled control around it and stops below the window, so a window's own name is
// not returned.
QString labelOf(QWidget* widget) {
    QWidget* window = windowOf(widget);
    for (QWidget* w = widget; w != nullptr && w != window; w = w->parentWidget())
        if (w->objectName().startsWith('?'))
            return w->objectName();
    return {};
}

// No value means a kind of control that has no text to compare, which differs from an empty text.
// A button's text still has its `&`.
std::optional<QString> shownText(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    if (auto* text = qobject_cast<QPlainTextEdit*>(control))
        return text->toPlainText();
    if (auto* text = qobject_cast<QTextEdit*>(control))
        return text->toPlainText();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    return std::nullopt;
}

// Just spaces at the end of each line go; the line breaks stay. "a  \nb " becomes "a\nb", and
// empty lines at the end are kept.
QString withoutTrailingBlanks(const QString& text) {
    QStringList lines = text.split('\n');
    for (QString& line : lines) {
        qsizetype end = line.size();
        while (end > 0 && line[end - 1] == ' ')
            --end;
        line.truncate(end);
    }
    return lines.join('\n');
}

std::string quotedCaption(QWidget* window) {
    return quoted(window->windowTitle());
}

// The buttons are listed in this fixed order, whatever their place on the box, so the text is
// stable. The `&` of a shortcut is removed from a copy: "&Yes" is shown as "Yes".
std::string describeBox(QMessageBox* box) {
    std::string buttons;
    for (QMessageBox::StandardButton which : {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
        if (QAbstractButton* b = box->button(which))
            buttons += (buttons.empty() ? "" : " ") + QString(b->text()).remove('&').toStdString();
    return quoted(box->windowTitle()) + " " + quoted(box->text()) + " [" + buttons + "]";
}

// Meant for failure reports. A window is marked as disabled only when it is not the active one,
// which is what a modal dialog does to the windows behind it. Without any window or box the text
// says so instead of leaving a gap.
std::string describeScreen() {
    std::string text = "windows showing:";
    const QList<QWidget*> shown = windows();
    QWidget* active = activeWindow();
    for (QWidget* w : shown) {
        text += " " + quotedCaption(w);
        if (w == active)
            text += " (active)";
        else if (!w->isEnabled())
            text += " (disabled)";
    }
    if (shown.isEmpty())
        text += " none";
    const QList<QMessageBox*> boxes = messageBoxes();
    if (boxes.isEmpty())
        return text + "\nno message box is showing";
    for (QMessageBox* box : boxes)
        text += "\nmessage box showing: " + describeBox(box);
    return text;
}

} // namespace kelvo::scenario::screen
