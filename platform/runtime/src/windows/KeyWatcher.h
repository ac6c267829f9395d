// The runtime's key handling on a control's widgets: an alert key of the control raises its alert-key
// event instead of its normal effect; otherwise the control, then its window, may use the key (button
// keys, Enter, Alt with an access letter, Escape). Keys nobody uses reach the widget as usual.
// GUI thread.
#pragma once

#include <QObject>

namespace kelvo::rt {

class Control;
class Window;

/// An event filter on the widgets of one control (or on a window's own widgets, with no control).
class KeyWatcher : public QObject {
    Q_OBJECT

public:
    KeyWatcher(Window& window, Control* control, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Window& window_;
    Control* control_;
};

} // namespace kelvo::rt
