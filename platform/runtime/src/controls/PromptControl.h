// The prompt control: a fixed text beside another control. Its access letter ('&' in the text), with Alt,
// moves the focus to the control that follows it in the definition. It takes no variable and no focus.
// GUI thread.
#pragma once

#include "controls/Control.h"

#include <QLabel>

namespace kelvo::rt {

/// A prompt.
class PromptControl : public Control {
public:
    explicit PromptControl(const ControlContext& context);

    [[nodiscard]] QWidget* widget() const override { return label_; }
    [[nodiscard]] bool isTabStop() const override { return false; }
    [[nodiscard]] QChar accessLetter() const override;
    /// Alt with the access letter: the next control of the window gets the focus.
    bool press(int keyCode) override;
    [[nodiscard]] QSize defaultSize() const override;
    /// Names the control the access letter leads to (the next one in the definition that takes the focus).
    void attachTo(QWidget* next);
    [[nodiscard]] std::optional<std::string> property(int property, int index) const override;
    bool setProperty(int property, std::string_view value, int index) override;

private:
    QPointer<QLabel> label_;
};

} // namespace kelvo::rt
