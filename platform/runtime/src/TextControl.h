// The multi-line text control: a block of text bound to a fixed-width variable whose size is its limit
// (each line break takes two bytes, CR LF, in the variable). Read-only or editable; an optional vertical
// scroll bar. Input the variable cannot hold is refused with the input-rejected event. Enter starts a new
// line; Tab leaves the control, completing it like an entry.
// GUI thread.
#pragma once

#include "Control.h"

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
    void changed();
    void show(const QString& text);

    QPointer<QPlainTextEdit> edit_;
    QString accepted_;
    bool showing_ = false;
};

} // namespace kelvo::rt
