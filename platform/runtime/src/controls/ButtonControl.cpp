// The button control (see ButtonControl.h).
#include "controls/ButtonControl.h"

#include "controls/ControlRegistry.h"
#include "controls/TextCodec.h"
#include "kelvo/runtime/Controls.h"
#include "kelvo/runtime/Events.h"
#include "kelvo/runtime/KeyCodes.h"
#include "windows/Picture.h"
#include "windows/Window.h"

namespace kelvo::rt {
namespace {

std::unique_ptr<Control> makeButton(const ControlContext& context, QString&) {
    return std::make_unique<ButtonControl>(context);
}

[[maybe_unused]] const bool registered = registerControlKind("button", ControlKind{makeButton, false});

} // namespace

ButtonControl::ButtonControl(const ControlContext& context) : Control(context) {
    button_ = new QPushButton(definition().text, context.parent);
    button_->setObjectName(definition().label);
    // The window handles Alt with the access letter itself: Qt's own mnemonic would be ambiguous between two
    // windows of the same definition in one frame.
    button_->setShortcut(QKeySequence());
    button_->setAutoDefault(false);
    button_->setDefault(definition().isDefault);
    button_->setFocusPolicy(definition().skip ? Qt::ClickFocus : Qt::StrongFocus);
    applyLook(button_);
    watchKeys(button_);
    QObject::connect(button_, &QPushButton::clicked, button_, [this] { post(EVENT_ACCEPTED, MOUSE_LEFT); });
}

QChar ButtonControl::accessLetter() const {
    return button_.isNull() ? QChar() : accessLetterOf(button_->text());
}

bool ButtonControl::press(int keyCode) {
    if (button_.isNull() || !isEnabled())
        return false;
    // Pressed by a key, the button leaves the focused entry or text completed, as a click on it would.
    window().completeFocused(keyCode);
    post(EVENT_ACCEPTED, keyCode);
    return true;
}

bool ButtonControl::keyPressed(int keyCode) {
    // Enter and Space on a focused button press that button, not the default one.
    if (keyCode == KEY_ENTER || keyCode == KEY_SPACE)
        return press(keyCode);
    return false;
}

QSize ButtonControl::defaultSize() const {
    if (button_.isNull())
        return {40, 14};
    const QSize hint = button_->sizeHint();
    return {std::max(40, units().fromPixelsX(hint.width())), 14};
}

std::optional<std::string> ButtonControl::property(int property, int index) const {
    if (property == PROP_TEXT && !button_.isNull())
        return variableBytes(button_->text(), false);
    return Control::property(property, index);
}

bool ButtonControl::setProperty(int property, std::string_view value, int index) {
    if (property == PROP_TEXT && !button_.isNull()) {
        button_->setText(fromWindows1252(value));
        button_->setShortcut(QKeySequence());
        return true;
    }
    return Control::setProperty(property, value, index);
}

} // namespace kelvo::rt
