// The button control: pressing it (a click, Space or Enter while it has the focus, its key code, Alt with its
// access letter, Enter anywhere in the window when it is the default button) posts its accepted event. It
// takes no variable.
// GUI thread.
#pragma once

#include "controls/Control.h"

#include <QPushButton>

namespace kelvo::rt {

/// A button.
class ButtonControl : public Control {
public:
    explicit ButtonControl(const ControlContext& context);

    [[nodiscard]] QWidget* widget() const override { return button_; }
    [[nodiscard]] QChar accessLetter() const override;
    bool press(int keyCode) override;
    bool keyPressed(int keyCode) override;
    [[nodiscard]] QSize defaultSize() const override;
    [[nodiscard]] std::optional<std::string> property(int property, int index) const override;
    bool setProperty(int property, std::string_view value, int index) override;

private:
    QPointer<QPushButton> button_;
};

} // namespace kelvo::rt
