// The entry control (see EntryControl.h).
#include "controls/EntryControl.h"

#include "controls/Beep.h"
#include "controls/ControlRegistry.h"
#include "controls/ShownText.h"
#include "controls/TextCodec.h"
#include "kelvo/runtime/Controls.h"
#include "kelvo/runtime/Events.h"
#include "kelvo/runtime/KeyCodes.h"
#include "windows/Picture.h"
#include "windows/Window.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

#include <algorithm>

namespace kelvo::rt {
namespace {

std::unique_ptr<Control> makeEntry(const ControlContext& context, QString&) {
    return std::make_unique<EntryControl>(context);
}

[[maybe_unused]] const bool registered = registerControlKind("entry", ControlKind{makeEntry, true});

/// Lets through only text the entry's variable can hold. QLineEdit then refuses, whole, a key, a paste or a
/// composed character that would make any other text, and keeps the text, the caret and the undo history
/// as they were.
class HeldTextOnly : public QValidator {
public:
    HeldTextOnly(std::size_t capacity, QObject* parent) : QValidator(parent), capacity_(capacity) {}

    State validate(QString& text, int&) const override {
        return fitsVariable(text, false, capacity_) ? Acceptable : Invalid;
    }

private:
    std::size_t capacity_;
};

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
    edit_->setValidator(new HeldTextOnly(capacity_, edit_));
    // A refused key raises no event: the beep is all, and the text typed so far stays. Input rejected is
    // for a completed entry that fails its picture, which the validator leaves no way to reach.
    QObject::connect(edit_, &QLineEdit::inputRejected, edit_, [] { soundBeep(); });
}

void EntryControl::display() {
    if (edit_.isNull())
        return;
    const QString text = showVariable(binding().text, binding().size, capacity_, false);
    if (!showsAsSet(*edit_, text))
        edit_->setText(text);
}

void EntryControl::take() {
    if (edit_.isNull() || binding().text == nullptr)
        return;
    // The validator lets the widget hold only text the variable can, so the conversion cannot fail here.
    const std::string bytes = variableBytes(edit_->text(), false).value_or(std::string());
    storeVariable(binding().text, binding().size, bytes);
}

QSize EntryControl::defaultSize() const {
    // Four dialog units are one average character, a little more for the frame: long pictures, which hold
    // text of mixed case, fit the windows at this width. A short picture (a code) is often all capitals, so
    // the entry also holds up to SHORT_PICTURE of the font's widest capitals whole, the caret after them.
    const int average = static_cast<int>(std::min<std::size_t>(capacity_, 100)) * 4 + 6;
    return {std::max(average, widestCapitalsWidth(std::min(capacity_, SHORT_PICTURE))), 12};
}

int EntryControl::widestCapitalsWidth(std::size_t count) const {
    const QFontMetrics metrics(edit_->font());
    QChar widest(u'A');
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        if (metrics.horizontalAdvance(QChar(c)) > metrics.horizontalAdvance(widest))
            widest = QChar(c);
    // The text, the line edit's own margin of 2 pixels on each side and the caret, inside the style's frame.
    const int text = metrics.horizontalAdvance(QString(static_cast<qsizetype>(count), widest));
    const int caret = edit_->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, edit_);
    QStyleOptionFrame frame;
    frame.initFrom(edit_);
    frame.lineWidth = edit_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit_);
    const QSize contents(text + 2 * 2 + caret, metrics.height());
    const int pixels = edit_->style()->sizeFromContents(QStyle::CT_LineEdit, &frame, contents, edit_).width();
    const DialogUnits& units = window().units();
    int dlu = units.fromPixelsX(pixels);
    if (units.toPixelsX(dlu) < pixels)
        ++dlu;
    return dlu;
}

std::optional<std::string> EntryControl::property(int property, int index) const {
    if (property == PROP_TEXT && !edit_.isNull())
        return variableBytes(edit_->text(), false);
    return Control::property(property, index);
}

bool EntryControl::setProperty(int property, std::string_view value, int index) {
    if (property == PROP_TEXT && !edit_.isNull()) {
        edit_->setText(fromWindows1252(value.substr(0, std::min(value.size(), capacity_))));
        return true;
    }
    return Control::setProperty(property, value, index);
}

bool EntryControl::keyPressed(int keyCode) {
    // Tab and Shift+Tab complete the entry and go on to move the focus. Enter completes it too; when the
    // window presses a button for Enter, that press completes it, so the key is not used up here.
    if (keyCode == KEY_TAB || keyCode == (KEY_TAB | KEY_SHIFT) ||
        (keyCode == KEY_ENTER && !window().wantsKey(this, keyCode)))
        complete(keyCode);
    return false;
}

} // namespace kelvo::rt
