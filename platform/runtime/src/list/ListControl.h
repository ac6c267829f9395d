// The "list" control kind: a list in immediate mode bound to a queue (ListBox is its widget). The control
// turns what the list reports into events of its window: scroll requests (3 to 8) and the thumb's release
// (0x14) as they come; a left click on a row highlights it and is a new selection (2) with key code 1; a
// right click highlights the row under the mouse, if any, and is a new selection with key code 2; a left
// double click is key code 5. A mouse code set as an alert key of the list raises the alert-key event
// instead; a double click that is no alert key is an accepted event (1) of the list. Keys go through the
// runtime's key handling first (alert keys, then the window's keys), so Insert on a list without that alert
// key presses the window's button with that key, once.
//
// Properties: visible rows (read only), selected row, vertical scroll bar ("1" shown, "0" hidden) and thumb
// position (0 to 100); alert keys and disabled as every control. The definition's "format" is the column
// format (a malformed or missing one refuses the window's declaration); "message" is shown in the frame's
// status bar while the list has the focus; "vscroll" shows the bar from the start. The runtime's lists are
// all in immediate mode.
// GUI thread.
#pragma once

#include "controls/Control.h"
#include "list/ColumnFormat.h"
#include "list/ListBox.h"

#include <QPointer>

namespace kelvo::rt {

/// A list control.
class ListControl : public Control {
public:
    /// Builds the list with its parsed, valid column format.
    ListControl(const ControlContext& context, ColumnFormat format);

    [[nodiscard]] QWidget* widget() const override { return box_; }
    [[nodiscard]] ListBox* box() const { return box_; }
    /// The column format.
    [[nodiscard]] const ColumnFormat& format() const { return format_; }

    void display() override;
    [[nodiscard]] bool acceptsInPass() const override { return true; }
    [[nodiscard]] int choice() const override;
    [[nodiscard]] QSize defaultSize() const override { return {100, 60}; }
    [[nodiscard]] std::optional<std::string> property(int property, int index) const override;
    bool setProperty(int property, std::string_view value, int index) override;

private:
    void clicked(int row, int keyCode);
    void doubleClicked();
    void focusChanged(bool gained);

    ColumnFormat format_;
    QString message_;
    QPointer<ListBox> box_;
    bool showingMessage_ = false;
};

} // namespace kelvo::rt
