// The entry control (see EntryControl.h).
#include "EntryControl.h"

#include "ControlRegistry.h"
#include "Picture.h"
#include "TextCodec.h"
#include "kelvo/runtime/Controls.h"
#include "kelvo/runtime/Events.h"
#include "kelvo/runtime/KeyCodes.h"

#include <algorithm>

namespace kelvo::rt {
namespace {

std::unique_ptr<Control> makeEntry(const ControlContext& context, QString&) {
    return std::make_unique<EntryControl>(context);
}

[[maybe_unused]] const bool registered = registerControlKind("entry", ControlKind{makeEntry, true});

} // namespace

EntryControl::EntryControl(const ControlContext& context) : Control(context) {
    edit_ = new QLineEdit(context.parent);
    edit_->setObjectName(definition().label);
    capacity_ = std::min(pictureWidth(definition().picture).value_or(binding().size), binding().size);
    edit_->setReadOnly(definition().readOnly);
    edit_->setFocusPolicy(definition().skip ? Qt::ClickFocus : Qt::StrongFocus);
    edit_->setTextMargins(0, 0, 0, 0);
    applyLook(edit_);
    watchKeys(edit_);
    completeOnLeave(edit_);
    QObject::connect(edit_, &QLineEdit::textEdited, edit_, [this](const QString& text) { edited(text); });
}

void EntryControl::display() {
    if (edit_.isNull())
        return;
    accepted_ = showVariable(binding().text, binding().size, capacity_, false);
    edit_->setText(accepted_);
}

void EntryControl::take() {
    if (edit_.isNull() || binding().text == nullptr)
        return;
    // The widget only ever holds text that passed edited(), so the conversion cannot fail here.
    const std::string bytes = variableBytes(edit_->text(), false).value_or(std::string());
    storeVariable(binding().text, binding().size, bytes);
}

QSize EntryControl::defaultSize() const {
    // Four dialog units are one average character; a little more for the frame.
    return {static_cast<int>(std::min<std::size_t>(capacity_, 100)) * 4 + 6, 12};
}

std::optional<std::string> EntryControl::property(int property, int index) const {
    if (property == PROP_TEXT && !edit_.isNull())
        return variableBytes(edit_->text(), false);
    return Control::property(property, index);
}

bool EntryControl::setProperty(int property, std::string_view value, int index) {
    if (property == PROP_TEXT && !edit_.isNull()) {
        accepted_ = fromWindows1252(value.substr(0, std::min(value.size(), capacity_)));
        edit_->setText(accepted_);
        return true;
    }
    return Control::setProperty(property, value, index);
}

bool EntryControl::keyPressed(int keyCode) {
    // Enter completes the entry; the window then presses its default button, so the key is not used up.
    // Tab and Shift+Tab complete it and go on to move the focus.
    if (keyCode == KEY_ENTER || keyCode == KEY_TAB || keyCode == (KEY_TAB | KEY_SHIFT))
        complete(keyCode);
    return false;
}

void EntryControl::edited(const QString& text) {
    const auto bytes = variableBytes(text, false);
    if (bytes && bytes->size() <= capacity_) {
        accepted_ = text;
        return;
    }
    const int cursor = std::max(0, edit_->cursorPosition() - static_cast<int>(text.size() - accepted_.size()));
    edit_->setText(accepted_);
    edit_->setCursorPosition(std::min(cursor, static_cast<int>(accepted_.size())));
    post(EVENT_INPUT_REJECTED);
}

} // namespace kelvo::rt
