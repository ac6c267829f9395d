// The entry control: one line of text bound to a fixed-width variable, holding at most its picture's
// characters (and never more than the variable's size). A key or a paste that would leave text the entry
// cannot hold (a character Windows-1252 cannot hold, or more than that) is refused alone, with the beep;
// what is already typed and the caret stay. The entry is completed when the user leaves
// it (Tab, Shift+Tab, a click elsewhere) or presses Enter in it: its text is then taken into its variable
// and its accepted event is posted. Read-only entries ignore typed keys and are never completed.
// GUI thread.
#pragma once

#include "controls/Control.h"

#include <QLineEdit>

namespace kelvo::rt {

/// An entry.
class EntryControl : public Control {
public:
    explicit EntryControl(const ControlContext& context);

    [[nodiscard]] QWidget* widget() const override { return edit_; }
    void display() override;
    void take() override;
    [[nodiscard]] bool acceptsInPass() const override { return !definition().readOnly; }
    [[nodiscard]] QSize defaultSize() const override;
    [[nodiscard]] std::optional<std::string> property(int property, int index) const override;
    bool setProperty(int property, std::string_view value, int index) override;
    bool keyPressed(int keyCode) override;

    /// The most characters the entry holds.
    [[nodiscard]] std::size_t capacity() const { return capacity_; }

private:
    /// Pictures of at most this many characters are short: codes, often all capitals.
    static constexpr std::size_t SHORT_PICTURE = 10;

    /// The width, in dialog units, of an entry that shows `count` of its font's widest capitals whole.
    [[nodiscard]] int widestCapitalsWidth(std::size_t count) const;

    QPointer<QLineEdit> edit_;
    std::size_t capacity_ = 0;
};

} // namespace kelvo::rt
