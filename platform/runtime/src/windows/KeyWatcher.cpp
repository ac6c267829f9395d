// Key handling on control widgets (see KeyWatcher.h).
#include "windows/KeyWatcher.h"

#include "controls/Control.h"
#include "windows/KeyCode.h"
#include "windows/Window.h"

#include <QKeyEvent>

namespace kelvo::rt {

KeyWatcher::KeyWatcher(Window& window, Control* control, QObject* parent)
    : QObject(parent), window_(window), control_(control) {}

bool KeyWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const int code = keyCodeOf(*key);
    if (code == 0)
        return false;
    const bool alert = control_ != nullptr && control_->alertKeys().contains(code);
    if (event->type() == QEvent::ShortcutOverride) {
        // Claim the key from Qt's shortcuts (menu mnemonics) when this window means to use it.
        if (alert || window_.wantsKey(control_, code)) {
            event->accept();
            return true;
        }
        return false;
    }
    if (alert) {
        control_->raiseAlert(code);
        return true;
    }
    if (control_ != nullptr && control_->keyPressed(code))
        return true;
    return window_.handleKey(control_, code);
}

} // namespace kelvo::rt
