// The commands on message boxes: answering the one showing, and what boxes show.
#include "ArgReader.h"
#include "Input.h"
#include "Screen.h"
#include "Session.h"
#include "StandardCommands.h"

#include <QAbstractButton>
#include <QMessageBox>

#include <array>

namespace kelvo::scenario {
namespace {

// Pairs the word written in a scenario with the Qt button it stands for. The names must agree with
// the words parseAnswer accepts, since the lookup there compares them literally.
struct Answer {
    std::string_view name;
    QMessageBox::StandardButton button;
};

constexpr std::array<Answer, 4> kAnswers{{
    {"OK", QMessageBox::Ok},
    {"Yes", QMessageBox::Yes},
    {"No", QMessageBox::No},
    {"Cancel", QMessageBox::Cancel},
}};

/// True when `shown` is `expected`, or begins with it when `expected` ends in '*'.
bool textMatches(const QString& shown, const QString& expected) {
    // With "Saved*" the star is cut off and any text beginning with "Saved" matches; "*" alone
    // leaves an empty prefix, which matches every text.
    if (expected.endsWith('*'))
        return shown.startsWith(expected.chopped(1));
    return shown == expected;
}

// The word is turned into a button while parsing; the box is looked up only when the action runs,
// since it need not exist before then.
Action parseAnswer(ArgReader& in) {
    const std::string name = in.oneOf({"OK", "Yes", "No", "Cancel"});
    QMessageBox::StandardButton button = QMessageBox::NoButton;
    for (const Answer& a : kAnswers)
        if (a.name == name)
            button = a.button;
    return [name, button](Session&) {
        QMessageBox* box = screen::currentMessageBox();
        if (box == nullptr)
            return Outcome::failed("no message box is showing\n" + screen::describeScreen());
        // QMessageBox::button gives null when the box was not set up with that standard button.
        QAbstractButton* pressed = box->button(button);
        if (pressed == nullptr)
            return Outcome::failed("the message box has no " + name + " button: " + screen::describeBox(box));
        click(pressed);
        return Outcome::done();
    };
}

// The caption is read first and must match exactly; only the text may end in a star. Every box
// showing is tried, not just the current one, so a box beneath another counts as well.
Action parseExpectMessage(ArgReader& in) {
    const QString caption = QString::fromStdString(in.text());
    const QString text = QString::fromStdString(in.text());
    return [caption, text](Session&) {
        for (QMessageBox* box : screen::messageBoxes())
            if (box->windowTitle() == caption && textMatches(box->text(), text))
                return Outcome::done();
        return Outcome::failed(screen::describeScreen());
    };
}

Action parseExpectNoMessage(ArgReader&) {
    return [](Session&) {
        if (screen::messageBoxes().isEmpty())
            return Outcome::done();
        return Outcome::failed(screen::describeScreen());
    };
}

} // namespace

void addMessageCommands(CommandTable& table) {
    table.add({"answer", RUNNING, parseAnswer});
    table.add({"expect message", RUNNING, parseExpectMessage});
    table.add({"expect no message", RUNNING, parseExpectNoMessage});
}

} // namespace kelvo::scenario
