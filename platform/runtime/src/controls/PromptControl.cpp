// The prompt control (see PromptControl.h).
#include "controls/PromptControl.h"

#include "controls/ControlRegistry.h"
#include "controls/TextCodec.h"
#include "kelvo/runtime/Controls.h"
#include "windows/Picture.h"
#include "windows/Window.h"

namespace kelvo::rt {
namespace {

// Shows a label and passes the focus on to the label's buddy widget. attachTo sets that buddy
// after construction; until then press returns false and moves nothing. The label is held in a
// QPointer, which turns null when Qt deletes the widget, so the methods test it before use.
std::unique_ptr<Control> makePrompt(const ControlContext& context, QString&) {
    return std::make_unique<PromptControl>(context);
}

[[maybe_unused]] const bool registered = registerControlKind("prompt", ControlKind{makePrompt, false});

} // namespace

PromptControl::PromptControl(const ControlContext& context) : Control(context) {
    label_ = new QLabel(definition().text, context.parent);
    label_->setObjectName(definition().label);
    label_->setFocusPolicy(Qt::NoFocus);
    // Plain text keeps Qt from reading markup in the definition's text as formatting.
    label_->setTextFormat(Qt::PlainText);
    applyLook(label_);
}

void PromptControl::attachTo(QWidget* next) {
    // With a buddy the label shows its access letter underlined instead of the '&'.
    if (!label_.isNull())
        label_->setBuddy(next);
}

QChar PromptControl::accessLetter() const {
    return label_.isNull() ? QChar() : accessLetterOf(label_->text());
}

bool PromptControl::press(int) {
    if (label_.isNull() || label_->buddy() == nullptr)
        return false;
    // With this reason a QLineEdit selects its whole text, as it does when reached by Tab.
    label_->buddy()->setFocus(Qt::ShortcutFocusReason);
    return true;
}

QSize PromptControl::defaultSize() const {
    if (label_.isNull())
        return {20, 8};
    const QSize hint = label_->sizeHint();
    // Conversion to dialog units can round down, so one unit is added to keep the end of the text
    // from being cut; the height is never below 8.
    return {units().fromPixelsX(hint.width()) + 1, std::max(8, units().fromPixelsY(hint.height()))};
}

std::optional<std::string> PromptControl::property(int property, int index) const {
    if (property == PROP_TEXT && !label_.isNull())
        return variableBytes(label_->text(), false);
    return Control::property(property, index);
}

bool PromptControl::setProperty(int property, std::string_view value, int index) {
    if (property == PROP_TEXT && !label_.isNull()) {
        // accessLetter reads the label's present text, so a new text can also change the access
        // letter.
        label_->setText(fromWindows1252(value));
        return true;
    }
    return Control::setProperty(property, value, index);
}

} // namespace kelvo::rt
