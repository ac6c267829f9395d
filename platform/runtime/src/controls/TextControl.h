// The multi-line text control: a block of text bound to a fixed-width variable whose size is its limit
// (each line break takes two bytes, CR LF, in the variable). Read-only or editable; a vertical scroll bar
// always when the definition asks for one, else whenever the text is taller than the control. A key or a paste that
// would leave more than the variable holds, or a character Windows-1252 cannot hold, is refused alone with the beep;
// nothing is ever cut. Text the user has not changed is taken back into the variable exactly as it was shown, whatever
// its line breaks; changed text is taken with its line breaks as CR LF. Enter starts a new line; Tab leaves the
// control, completing it like an entry. GUI thread.
#pragma once

#include "controls/Control.h"

#include <QPlainTextEdit>

namespace kelvo::rt {

/// A multi-line text.
class TextControl : public Control {
public:
    explicit TextControl(const ControlContext& context);

    [[nodiscard]] QWidget* widget() const override { return edit_; }
    void display() override;
    void take() override;
    [[nodiscard]] bool acceptsInPass() const override { return !definition().readOnly; }
    [[nodiscard]] bool wantsEnter() const override { return !definition().readOnly; }
    [[nodiscard]] QSize defaultSize() const override { return {100, 40}; }
    [[nodiscard]] std::optional<std::string> property(int property, int index) const override;
    bool setProperty(int property, std::string_view value, int index) override;
    bool keyPressed(int keyCode) override;

private:
    /// The widget's text, each line break one "\n".
    [[nodiscard]] QString text() const;
    /// Shows the variable's `bytes`.
    void show(std::string_view bytes);
    void changed();

    QPointer<QPlainTextEdit> edit_;
    /// The bytes last shown (at most the variable's size) and the text they showed as.
    std::string shownBytes_;
    QString shown_;
    /// The text as it last stood within what the variable holds.
    QString held_;
    bool showing_ = false;
};

} // namespace kelvo::rt
