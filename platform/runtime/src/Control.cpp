// What every control kind shares (see Control.h).
#include "Control.h"

#include "KeyWatcher.h"
#include "TextCodec.h"
#include "Window.h"
#include "kelvo/runtime/Controls.h"
#include "kelvo/runtime/Events.h"

#include <QPalette>

namespace kelvo::rt {

// Only records what the context names. The derived constructor makes the widget and then hands it
// to applyLook and watchKeys, as EntryControl does.
Control::Control(const ControlContext& context)
    : window_(context.window), number_(context.number), definition_(context.definition), binding_(context.binding),
      units_(context.units) {}

Control::~Control() = default;

bool Control::press(int) {
    return false;
}

// In dialog units: at four to an average character, 40 is ten characters wide.
QSize Control::defaultSize() const {
    return {40, 12};
}

void Control::focus() {
    if (QWidget* w = widget())
        w->setFocus(Qt::OtherFocusReason);
}

bool Control::isEnabled() const {
    const QWidget* w = widget();
    // The control's own state in its window: a plain window over the frame disables whole windows, which
    // leaves their controls' own states as the procedures set them.
    const QWidget* top = window_.topWidget();
    return w != nullptr && (top == nullptr || w == top || w->isEnabledTo(top));
}

void Control::setEnabled(bool enabled) {
    if (QWidget* w = widget())
        w->setEnabled(enabled);
}

// The fallback for derived kinds, which answer their own properties first and pass the rest here;
// nullopt means the property is unknown here too.
std::optional<std::string> Control::property(int property, int index) const {
    switch (property) {
    case PROP_DISABLED:
        // A control without a widget counts as disabled and reads "1". Either result can be given
        // back to setProperty unchanged, since it takes empty text as enabled.
        return isEnabled() ? "" : "1";
    case PROP_ALERT_KEY:
        return std::to_string(alertKeys_.get(index));
    default:
        return std::nullopt;
    }
}

bool Control::setProperty(int property, std::string_view value, int index) {
    switch (property) {
    case PROP_DISABLED: {
        // Only empty text and exactly "0" enable the control; "00" or a single blank disables it.
        const bool disabled = !value.empty() && value != "0";
        setEnabled(!disabled);
        return true;
    }
    case PROP_ALERT_KEY: {
        int code = 0;
        try {
            // Base 0 lets the prefix choose the radix: "112" and "0x70" both give 112, while "010"
            // is octal and gives 8. Text after the number is ignored.
            code = std::stoi(std::string(value), nullptr, 0);
        } catch (const std::exception&) {
            // Reached for text that doesn't start with a number or exceeds an int; code 0 is then
            // still passed to the key table, whose answer is returned.
            code = 0;
        }
        return alertKeys_.set(index, code);
    }
    default:
        return false;
    }
}

bool Control::raiseAlert(int keyCode) {
    if (!alertKeys_.contains(keyCode))
        return false;
    post(EVENT_ALERT_KEY, keyCode);
    return true;
}

void Control::post(int event, int keyCode) {
    window_.post(Event{event, number_, keyCode, false});
}

// False leaves the key unused, so its normal handling goes on.
bool Control::keyPressed(int) {
    return false;
}

void Control::watchKeys(QWidget* w) {
    if (w == nullptr)
        return;
    w->installEventFilter(new KeyWatcher(window_, this, w));
}

void Control::applyLook(QWidget* w) const {
    if (w == nullptr)
        return;
    if (definition_.font)
        w->setFont(DialogUnits::fontFor(*definition_.font));
    // The font is already set by now; without a colour of its own the widget keeps following the
    // inherited palette.
    if (!definition_.color && !definition_.background)
        return;
    QPalette palette = w->palette();
    if (definition_.color) {
        // Widgets differ in the role they paint their text with, so all three get the colour.
        palette.setColor(QPalette::Text, *definition_.color);
        palette.setColor(QPalette::WindowText, *definition_.color);
        palette.setColor(QPalette::ButtonText, *definition_.color);
    }
    if (definition_.background) {
        palette.setColor(QPalette::Base, *definition_.background);
        palette.setColor(QPalette::Window, *definition_.background);
        palette.setColor(QPalette::Button, *definition_.background);
        // Without this, a child widget that doesn't paint its own background, such as a label,
        // would let its parent show through.
        w->setAutoFillBackground(true);
    }
    // A read-only widget is drawn with the disabled or inactive colours by some styles; keep the chosen ones.
    for (const QPalette::ColorGroup group : {QPalette::Inactive, QPalette::Disabled}) {
        if (definition_.color)
            palette.setColor(group, QPalette::Text, *definition_.color);
        if (definition_.background)
            palette.setColor(group, QPalette::Base, *definition_.background);
    }
    w->setPalette(palette);
}

} // namespace kelvo::rt
