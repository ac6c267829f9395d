// The multi-line text control (see TextControl.h).
#include "controls/TextControl.h"

#include "controls/Beep.h"
#include "controls/ControlRegistry.h"
#include "controls/ShownText.h"
#include "controls/TextCodec.h"
#include "kelvo/runtime/Controls.h"
#include "kelvo/runtime/Events.h"
#include "kelvo/runtime/KeyCodes.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>

#include <cassert>

namespace kelvo::rt {
namespace {

std::unique_ptr<Control> makeText(const ControlContext& context, QString&) {
    return std::make_unique<TextControl>(context);
}

[[maybe_unused]] const bool registered = registerControlKind("text", ControlKind{makeText, true});

/// Line breaks as the variable counts them, whatever form they come in: each "\r\n", "\r", paragraph or
/// line separator becomes one "\n".
QString withNewlines(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

/// What a key would type into the text: Enter a line break, a printable key its text; nothing for a key
/// that types nothing (moves, deletions, shortcuts).
std::optional<QString> typedBy(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        return modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier ? std::optional(QStringLiteral("\n"))
                                                                             : std::nullopt;
    const QString text = key.text();
    if (text.isEmpty() || modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return std::nullopt;
    const QChar first = text.front();
    if (first.isPrint() || first.category() == QChar::Other_Format || first.isHighSurrogate())
        return text;
    return std::nullopt;
}

/// The text edit of a text control. It refuses, before anything changes, a key, a paste, a drop or a
/// composed character that would leave more than the variable holds or a character Windows-1252 cannot
/// hold: the text, the caret, the scroll position and the undo history stay as they were, and the beep
/// sounds.
class HeldTextEdit : public QPlainTextEdit {
public:
    HeldTextEdit(std::size_t capacity, QWidget* parent) : QPlainTextEdit(parent), capacity_(capacity) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (const std::optional<QString> typed = typedBy(*event); typed && !admits(*typed)) {
            event->accept();
            soundBeep();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }

    void inputMethodEvent(QInputMethodEvent* event) override {
        if (!event->commitString().isEmpty() && !admits(event->commitString())) {
            event->accept();
            soundBeep();
            return;
        }
        QPlainTextEdit::inputMethodEvent(event);
    }

    void insertFromMimeData(const QMimeData* source) override {
        if (source != nullptr && source->hasText() && !admits(source->text())) {
            soundBeep();
            return;
        }
        QPlainTextEdit::insertFromMimeData(source);
    }

private:
    /// Whether the text still fits with the selection replaced by `inserted`.
    [[nodiscard]] bool admits(const QString& inserted) const {
        const QTextCursor cursor = textCursor();
        QString text = withNewlines(document()->toRawText());
        text.replace(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart(), withNewlines(inserted));
        return fitsVariable(text, true, capacity_);
    }

    std::size_t capacity_;
};

/// Gives `bar` the standard colours, every one set on it, so that it inherits none of the text's: the
/// text's colour is not its arrows', nor the text's background its groove.
void keepStandardLook(QScrollBar* bar) {
    QPalette palette = QApplication::palette(bar);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            palette.setColor(group, static_cast<QPalette::ColorRole>(role),
                             palette.color(group, static_cast<QPalette::ColorRole>(role)));
    bar->setPalette(palette);
}

} // namespace

TextControl::TextControl(const ControlContext& context) : Control(context) {
    edit_ = new HeldTextEdit(binding().size, context.parent);
    edit_->setObjectName(definition().label);
    edit_->setReadOnly(definition().readOnly);
    edit_->setTabChangesFocus(true);
    edit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A text without a scroll bar of its own still shows one when its text is taller than the control, so
    // that nothing is hidden without a sign.
    edit_->setVerticalScrollBarPolicy(definition().vscroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit_->setFocusPolicy(definition().skip ? Qt::ClickFocus : Qt::StrongFocus);
    edit_->document()->setDocumentMargin(1);
    applyLook(edit_);
    keepStandardLook(edit_->verticalScrollBar());
    watchKeys(edit_);
    completeOnLeave(edit_);
    QObject::connect(edit_, &QPlainTextEdit::textChanged, edit_, [this] { changed(); });
}

QString TextControl::text() const {
    // The raw text keeps what the plain text would turn into something else (a no-break space).
    return withNewlines(edit_->document()->toRawText());
}

void TextControl::show(std::string_view bytes) {
    const QString shown = showVariable(bytes.data(), bytes.size(), binding().size, true);
    // Setting the text the edit already shows, as setting it would leave it, would only repaint it.
    if (!showsAsSet(*edit_, shown)) {
        showing_ = true;
        edit_->setPlainText(shown);
        showing_ = false;
    }
    shownBytes_ = std::string(bytes.substr(0, std::min(bytes.size(), binding().size)));
    shown_ = text();
    held_ = shown_;
}

void TextControl::display() {
    if (edit_.isNull())
        return;
    show(binding().text == nullptr ? std::string_view() : std::string_view(binding().text, binding().size));
}

void TextControl::take() {
    if (edit_.isNull() || binding().text == nullptr)
        return;
    // Text the user has not changed goes back exactly as it came, whatever its line breaks: a record opened
    // and saved without an edit is written back byte for byte.
    const QString current = text();
    if (current == shown_) {
        storeVariable(binding().text, binding().size, shownBytes_);
        return;
    }
    const std::optional<std::string> bytes = variableBytes(current, true);
    // The widget holds only text the variable can (HeldTextEdit, changed()), so nothing is ever cut here.
    assert(bytes && bytes->size() <= binding().size);
    if (bytes)
        storeVariable(binding().text, binding().size, *bytes);
}

std::optional<std::string> TextControl::property(int property, int index) const {
    if (property == PROP_TEXT && !edit_.isNull())
        return variableBytes(text(), true);
    if (property == PROP_VSCROLL && !edit_.isNull())
        return edit_->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ? "1" : "";
    return Control::property(property, index);
}

bool TextControl::setProperty(int property, std::string_view value, int index) {
    if (edit_.isNull())
        return false;
    if (property == PROP_TEXT) {
        show(value);
        return true;
    }
    if (property == PROP_VSCROLL) {
        const bool on = !value.empty() && value != "0";
        edit_->setVerticalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        return true;
    }
    return Control::setProperty(property, value, index);
}

void TextControl::changed() {
    if (showing_)
        return;
    const QString current = text();
    if (current == shown_ || fitsVariable(current, true, binding().size)) {
        held_ = current;
        return;
    }
    // A change the edit could not foresee (an undo past a refusal, a drag within the text) that leaves
    // text the variable cannot hold is undone whole.
    const int cursor = edit_->textCursor().position() - static_cast<int>(current.size() - held_.size());
    showing_ = true;
    edit_->setPlainText(held_);
    showing_ = false;
    QTextCursor restored = edit_->textCursor();
    restored.setPosition(std::clamp(cursor, 0, static_cast<int>(held_.size())));
    edit_->setTextCursor(restored);
    soundBeep();
}

bool TextControl::keyPressed(int keyCode) {
    if (keyCode == KEY_TAB || keyCode == (KEY_TAB | KEY_SHIFT))
        complete(keyCode);
    return false;
}

} // namespace kelvo::rt
