// What every control kind shares (see Control.h).
#include "controls/Control.h"

#include "controls/PropertyNumber.h"
#include "controls/TextCodec.h"
#include "kelvo/runtime/Controls.h"
#include "kelvo/runtime/Events.h"
#include "kelvo/runtime/KeyCodes.h"
#include "windows/KeyWatcher.h"
#include "windows/Window.h"

#include <QFocusEvent>
#include <QPalette>

#include <functional>

namespace kelvo::rt {

// The definition and binding are copied, but the window is kept by reference and so has to outlive
// the control.
Control::Control(const ControlContext& context)
    : window_(context.window), number_(context.number), definition_(context.definition), binding_(context.binding),
      units_(context.units) {}

Control::~Control() = default;

bool Control::press(int) {
    return false;
}

QSize Control::defaultSize() const {
    return {40, 12};
}

// The reason given matters: LeaveWatcher ignores OtherFocusReason, so a focus moved by the program
// does not complete the control that loses it.
void Control::focus() {
    if (QWidget* w = widget())
        w->setFocus(Qt::OtherFocusReason);
}

bool Control::isEnabled() const {
    const QWidget* w = widget();
    // The control's own state in its window: a plain window over the frame disables whole windows, which
    // leaves their controls' own states as the procedures set them.
    const QWidget* top = window_.topWidget();
    // isEnabledTo checks the widget and its parents below `top`, leaving out `top` itself. With no
    // widget the control counts as disabled, which also keeps complete() from running.
    return w != nullptr && (top == nullptr || w == top || w->isEnabledTo(top));
}

void Control::setEnabled(bool enabled) {
    if (QWidget* w = widget())
        w->setEnabled(enabled);
}

std::optional<std::string> Control::property(int property, int index) const {
    switch (property) {
    case PROP_DISABLED:
        // Both answers are engaged values: an empty text means enabled, while nullopt means the
        // property is not known here.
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
        // Just an empty text and exactly "0" enable the control; any other text disables it, even
        // "00" or a single blank.
        const bool disabled = !value.empty() && value != "0";
        setEnabled(!disabled);
        return true;
    }
    case PROP_ALERT_KEY: {
        // A value that propertyNumber cannot read is passed on as key 0, and the slot table's
        // answer becomes the result.
        return alertKeys_.set(index, propertyNumber(value).value_or(0));
    }
    default:
        return false;
    }
}

// False leaves the key unused, so the caller can go on to its normal effect.
bool Control::raiseAlert(int keyCode) {
    if (!alertKeys_.contains(keyCode))
        return false;
    post(EVENT_ALERT_KEY, keyCode);
    return true;
}

void Control::post(int event, int keyCode) {
    window_.post(Event{event, number_, keyCode, false});
}

bool Control::keyPressed(int) {
    return false;
}

void Control::watchKeys(QWidget* w) {
    if (w == nullptr)
        return;
    w->installEventFilter(new KeyWatcher(window_, this, w));
}

namespace {

/// Completes its control when the user's own move takes the focus away from the watched widget.
class LeaveWatcher : public QObject {
public:
    LeaveWatcher(QObject* parent, std::function<void(int)> left) : QObject(parent), left_(std::move(left)) {}

protected:
    // The event is only observed and goes on to the widget. Other focus reasons, such as Tab or a
    // change of active window, fall to the default and complete nothing here.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            switch (static_cast<QFocusEvent*>(event)->reason()) {
            case Qt::MouseFocusReason:
                left_(MOUSE_LEFT);
                break;
            case Qt::ShortcutFocusReason:
                left_(0);
                break;
            default:
                break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(int)> left_;
};

} // namespace

// The flag also opts the control in to completeBeforeLeaving(), which does nothing for kinds that
// never call this. The watcher is a child of the widget and is deleted with it.
void Control::completeOnLeave(QWidget* w) {
    if (w == nullptr)
        return;
    completesOnLeave_ = true;
    w->installEventFilter(new LeaveWatcher(w, [this](int keyCode) { complete(keyCode); }));
}

void Control::completeBeforeLeaving(int keyCode) {
    if (completesOnLeave_)
        complete(keyCode);
}

// The variable is filled before the event is queued, so whoever handles the event already finds
// the new contents there.
void Control::complete(int keyCode) {
    if (definition_.readOnly || !isEnabled())
        return;
    take();
    post(EVENT_ACCEPTED, keyCode);
}

void Control::applyLook(QWidget* w) const {
    if (w == nullptr)
        return;
    if (definition_.font)
        w->setFont(DialogUnits::fontFor(*definition_.font));
    if (!definition_.color && !definition_.background)
        return;
    // Starting from the widget's own palette keeps every role not set below. A definition with
    // neither colour has returned already, leaving the palette untouched.
    QPalette palette = w->palette();
    if (definition_.color) {
        // Widgets draw their text with different roles: entries with Text, labels with WindowText,
        // buttons with ButtonText. Setting all three lets one routine serve every kind.
        palette.setColor(QPalette::Text, *definition_.color);
        palette.setColor(QPalette::WindowText, *definition_.color);
        palette.setColor(QPalette::ButtonText, *definition_.color);
    }
    if (definition_.background) {
        palette.setColor(QPalette::Base, *definition_.background);
        palette.setColor(QPalette::Window, *definition_.background);
        palette.setColor(QPalette::Button, *definition_.background);
        // Without this, a child widget that does not paint its own background would let its
        // parent's show through instead of the chosen colour.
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
