// Operations on the controls of the running thread's current window (public Controls.h).
#include "kelvo/runtime/Controls.h"
// Up: the runtime object, for the running thread's current window and the wait cursor.
#include "Runtime.h"
#include "controls/Beep.h"
#include "controls/Control.h"
#include "windows/Window.h"

#include <QApplication>

namespace kelvo::rt {
namespace {

// Forwards operations to the window that is current at the moment of the call, asked of Runtime
// each time and never kept. In the property and position calls, number 0 means the window itself
// and other numbers are looked up among its controls. Without a current window or a matching
// control, the setters do nothing and the getters give an empty text, 0 or an all-zero position.
// SETCURSOR and BEEP work without a window.
Window* current() {
    return Runtime::get().currentWindow();
}

Control* controlOf(int number) {
    Window* w = current();
    return w == nullptr ? nullptr : w->control(number);
}

} // namespace

void SELECTcontrol(int control) {
    if (Window* w = current())
        w->select(control);
}

void DISPLAYcontrol(int control) {
    if (Window* w = current())
        w->display(control);
}

void UPDATEcontrol(int control) {
    if (Window* w = current())
        w->update(control);
}

void SETPROPERTYcontrol(int control, int property, std::string_view value, int index) {
    if (control == 0) {
        if (Window* w = current())
            w->setProperty(property, value);
        return;
    }
    // The control's answer is dropped, so a property it refuses gives the caller no sign.
    if (Control* c = controlOf(control))
        static_cast<void>(c->setProperty(property, value, index));
}

void SETPROPERTYcontrolvar(int control, int property, std::int64_t value, int index) {
    SETPROPERTYcontrol(control, property, std::to_string(value), index);
}

void SETPROPERTYcontrolvar(int control, int property, const char* value, int index) {
    // Null counts as an empty text, because building a string_view from a null pointer is
    // undefined.
    SETPROPERTYcontrol(control, property, value == nullptr ? std::string_view() : std::string_view(value), index);
}

std::string GETPROPERTYcontrol(int control, int property, int index) {
    if (control == 0) {
        Window* w = current();
        return w == nullptr ? std::string() : w->property(property);
    }
    Control* c = controlOf(control);
    if (c == nullptr)
        return {};
    // A property the control has no value for comes back as an empty text, so callers cannot tell
    // the two apart.
    return c->property(property, index).value_or(std::string());
}

int CHOICEcontrol(int control) {
    Control* c = controlOf(control);
    return c == nullptr ? 0 : c->choice();
}

void SETPOSITIONcontrol(int control, int x, int y, int width, int height) {
    Window* w = current();
    if (w == nullptr)
        return;
    if (control == 0) {
        w->moveInUnits(x, y, width, height);
        return;
    }
    Control* c = w->control(control);
    if (c == nullptr || c->widget() == nullptr)
        return;
    const DialogUnits& u = w->units();
    // A side left unchanged keeps its present pixel value. Converting it to dialog units and back
    // could move it by rounding.
    const QRect now = c->widget()->geometry();
    const int px = x == POSITION_UNCHANGED ? now.x() : u.toPixelsX(x);
    const int py = y == POSITION_UNCHANGED ? now.y() : u.toPixelsY(y);
    const int pw = width == POSITION_UNCHANGED ? now.width() : u.toPixelsX(width);
    const int ph = height == POSITION_UNCHANGED ? now.height() : u.toPixelsY(height);
    c->widget()->setGeometry(px, py, pw, ph);
}

ControlPosition GETPOSITIONcontrol(int control) {
    Window* w = current();
    if (w == nullptr)
        return {};
    // A default QRect has position 0, 0 and size 0 by 0, which is what a missing control or widget
    // reports.
    QRect r;
    if (control == 0) {
        r = w->positionInUnits();
    } else if (Control* c = w->control(control); c != nullptr && c->widget() != nullptr) {
        const DialogUnits& u = w->units();
        const QRect g = c->widget()->geometry();
        // The widget's geometry is in pixels, so it is converted back to the dialog units that
        // SETPOSITIONcontrol takes.
        r = QRect(u.fromPixelsX(g.x()), u.fromPixelsY(g.y()), u.fromPixelsX(g.width()), u.fromPixelsY(g.height()));
    }
    return {r.x(), r.y(), r.width(), r.height()};
}

void SETCURSOR(Cursor cursor) {
    // Any value other than Wait turns the wait cursor off.
    Runtime::get().setWaitCursor(cursor == Cursor::Wait);
}

// Both arguments are ignored; each call makes the same sound.
void BEEP(int, int) {
    soundBeep();
}

} // namespace kelvo::rt
