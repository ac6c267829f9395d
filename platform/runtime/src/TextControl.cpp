// The multi-line text control (see TextControl.h).
#include "TextControl.h"

#include "ControlRegistry.h"
#include "TextCodec.h"
#include "kelvo/runtime/Controls.h"
#include "kelvo/runtime/Events.h"
#include "kelvo/runtime/KeyCodes.h"

#include <QScrollBar>
#include <QTextBlock>

namespace kelvo::rt {
namespace {

std::unique_ptr<Control> makeText(const ControlContext& context, QString&) {
    return std::make_unique<TextControl>(context);
}

// Initialising this constant registers the kind before any window can ask for it by name; nothing
// reads the value itself.
[[maybe_unused]] const bool registered = registerControlKind("text", ControlKind{makeText, true});

} // namespace

TextControl::TextControl(const ControlContext& context) : Control(context) {
    edit_ = new QPlainTextEdit(context.parent);
    edit_->setObjectName(definition().label);
    edit_->setReadOnly(definition().readOnly);
    edit_->setTabChangesFocus(true);
    edit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit_->setVerticalScrollBarPolicy(definition().vscroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit_->setFocusPolicy(definition().skip ? Qt::ClickFocus : Qt::StrongFocus);
    edit_->document()->setDocumentMargin(1);
    applyLook(edit_);
    watchKeys(edit_);
    completeOnLeave(edit_);
    QObject::connect(edit_, &QPlainTextEdit::textChanged, edit_, [this] { changed(); });
}

// setPlainText() emits textChanged before it returns, so `showing_` keeps changed() from judging
// text the program sets. That text then becomes the one a refused edit goes back to.
void TextControl::show(const QString& text) {
    showing_ = true;
    edit_->setPlainText(text);
    showing_ = false;
    accepted_ = text;
}

void TextControl::display() {
    // The QPointer turns null when Qt destroys the widget, for instance along with its parent.
    if (edit_.isNull())
        return;
    show(showVariable(binding().text, binding().size, binding().size, true));
}

void TextControl::take() {
    if (edit_.isNull() || binding().text == nullptr)
        return;
    // Text that cannot be converted would fill the variable with blanks; changed() undoes such
    // typing before it gets here.
    const std::string bytes = variableBytes(edit_->toPlainText(), true).value_or(std::string());
    storeVariable(binding().text, binding().size, bytes);
}

std::optional<std::string> TextControl::property(int property, int index) const {
    if (property == PROP_TEXT && !edit_.isNull())
        return variableBytes(edit_->toPlainText(), true);
    if (property == PROP_VSCROLL && !edit_.isNull())
        return edit_->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ? "1" : "";
    return Control::property(property, index);
}

bool TextControl::setProperty(int property, std::string_view value, int index) {
    if (edit_.isNull())
        return false;
    if (property == PROP_TEXT) {
        // The value is cut at the bound variable's size. Only the widget changes here: the
        // variable keeps its old bytes until take().
        show(showVariable(value.data(), value.size(), binding().size, true));
        return true;
    }
    if (property == PROP_VSCROLL) {
        // Empty and "0" switch the bar off and any other value switches it on; property() answers
        // with "1" or an empty string.
        const bool on = !value.empty() && value != "0";
        edit_->setVerticalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        return true;
    }
    return Control::setProperty(property, value, index);
}

void TextControl::changed() {
    if (showing_)
        return;
    const QString text = edit_->toPlainText();
    const auto bytes = variableBytes(text, true);
    // The limit counts stored bytes, not characters: with a size of 5, "ab\ncd" has five
    // characters but needs six bytes, so it is refused.
    if (bytes && bytes->size() <= binding().size) {
        accepted_ = text;
        return;
    }
    // Worked out before show(), which moves the cursor to the start. If three characters are
    // pasted at position 4 of a ten-character text, the cursor is at 7 and the lengths differ by
    // 3, giving 4 again.
    const int cursor = edit_->textCursor().position() - static_cast<int>(text.size() - accepted_.size());
    show(accepted_);
    QTextCursor restored = edit_->textCursor();
    // The clamp keeps the position inside the restored text.
    restored.setPosition(std::clamp(cursor, 0, static_cast<int>(accepted_.size())));
    edit_->setTextCursor(restored);
    post(EVENT_INPUT_REJECTED);
}

// Tab and Shift+Tab complete the control, each passing on its own key code; the result is false
// for every key.
bool TextControl::keyPressed(int keyCode) {
    if (keyCode == KEY_TAB || keyCode == (KEY_TAB | KEY_SHIFT))
        complete(keyCode);
    return false;
}

} // namespace kelvo::rt
