// The view inside a list control. It never moves by itself: keys, the wheel and the mouse are reported to
// the control (as scroll requests, clicks and double clicks) and the view changes only when the control
// tells it to. It has no scroll bars of its own, does not scroll to follow the current row, does not search
// as the user types and does not drag out a selection.
// GUI thread.
#pragma once

#include <QTreeView>

#include "list/ListWheel.h"

#include <functional>

namespace kelvo::rt {

/// A QTreeView that reports user input instead of acting on it.
class ListView : public QTreeView {
    Q_OBJECT

public:
    /// Reports to the list control.
    struct Reports {
        /// A scroll request (a scroll event number, 3 to 8) and the key code that caused it (0 for the wheel).
        std::function<void(int event, int keyCode)> scroll;
        /// A mouse button pressed on row `row` (from 1; 0 below the rows); `keyCode` 1 left, 2 right.
        std::function<void(int row, int keyCode)> click;
        /// A left double click anywhere in the rows' area.
        std::function<void()> doubleClick;
    };

    explicit ListView(QWidget* parent);
    void setReports(Reports reports) { reports_ = std::move(reports); }

    /// The scroll event a key code asks for; 0 for a key that is no scroll request.
    [[nodiscard]] static int scrollEventForKey(int keyCode);

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void keyboardSearch(const QString& search) override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    /// Nothing: the rows are a flat list, with no branches and no room kept for them, and the style would be
    /// asked to draw the empty branch area of every row painted.
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}

private:
    Reports reports_;
    ListWheel wheel_;
};

} // namespace kelvo::rt
