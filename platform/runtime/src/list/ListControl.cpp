// The "list" control kind (see ListControl.h).
#include "list/ListControl.h"

// Up: the runtime object, for the frame whose status bar shows the focused list's message.
#include "Runtime.h"
#include "controls/ControlRegistry.h"
#include "controls/PropertyNumber.h"
#include "kelvo/runtime/Controls.h"
#include "kelvo/runtime/Events.h"
#include "kelvo/runtime/KeyCodes.h"
#include "windows/Window.h"

#include <cassert>

namespace kelvo::rt {
namespace {

// Refuses a bad format by setting the error and returning nullptr, before a control exists; the
// constructor relies on this and only asserts it. An empty format text is refused too, as it has
// no column.
std::unique_ptr<Control> makeList(const ControlContext& context, QString& error) {
    ColumnFormat format = parseColumnFormat(context.definition.raw.value(QLatin1String("format")).toString());
    // A list without columns would show nothing of its rows: its definition is wrong.
    if (!format.ok()) {
        error = format.error;
        return nullptr;
    }
    return std::make_unique<ListControl>(context, std::move(format));
}

// The variable is never read; it exists so that its initialiser registers the kind at start-up.
[[maybe_unused]] const bool registered = registerControlKind("list", ControlKind{makeList, true});

// The control's own font wins; without one the window's is used.
QFont listFont(const ControlContext& context) {
    return DialogUnits::fontFor(context.definition.font.value_or(context.window.definition().font));
}

} // namespace

ListControl::ListControl(const ControlContext& context, ColumnFormat format)
    : Control(context), format_(std::move(format)),
      message_(context.definition.raw.value(QLatin1String("message")).toString()) {
    assert(format_.ok() && "the factory refuses a malformed column format");
    const QFont font = listFont(context);
    // The same font gives the dialog units and the text, so column widths scale with the letters
    // shown in them.
    box_ = new ListBox(format_, DialogUnits(font), font, context.parent);
    box_->setObjectName(context.definition.label);
    // A control marked skip is passed over by Tab but still takes the focus when clicked.
    box_->setFocusPolicy(definition().skip ? Qt::ClickFocus : Qt::StrongFocus);
    box_->setScrollBarShown(context.definition.vscroll);
    box_->setReports({.event = [this](int event, int keyCode) { post(event, keyCode); },
                      .click = [this](int row, int keyCode) { clicked(row, keyCode); },
                      .doubleClick = [this] { doubleClicked(); },
                      .focus = [this](bool gained) { focusChanged(gained); }});
    box_->bind(binding().queue);
    // The view is watched, not the box: the box hands its focus on to the view, so that is where
    // keys arrive.
    watchKeys(box_->view());
}

void ListControl::display() {
    if (box_)
        box_->refresh();
}

int ListControl::choice() const {
    return box_ ? box_->selectedRow() : 0;
}

// The alert is tried first; when raiseAlert() returns true the click is used up, and neither the
// highlight nor the selection event follows.
void ListControl::clicked(int row, int keyCode) {
    if (raiseAlert(keyCode))
        return;
    // A left click below the rows changes nothing; a right click anywhere asks for the list's menu.
    if (keyCode == MOUSE_LEFT && row == 0)
        return;
    // The highlight moves before the event is posted, so code handling the event reads the clicked
    // row. A right click below the rows leaves the highlight where it was.
    if (row != 0)
        box_->setSelectedRow(row);
    post(EVENT_NEW_SELECTION, keyCode);
}

void ListControl::doubleClicked() {
    if (raiseAlert(MOUSE_LEFT_DOUBLE))
        return;
    post(EVENT_ACCEPTED, MOUSE_LEFT_DOUBLE);
}

void ListControl::focusChanged(bool gained) {
    Runtime* runtime = Runtime::find();
    Window* frame = runtime != nullptr ? runtime->frame() : nullptr;
    if (frame == nullptr || message_.isEmpty())
        return;
    if (gained) {
        frame->showStatus(message_);
        // Remembers that the status text is this list's own, so that losing the focus blanks it
        // only if gaining the focus had set it.
        showingMessage_ = true;
    } else if (showingMessage_) {
        frame->showStatus(QString());
        showingMessage_ = false;
    }
}

std::optional<std::string> ListControl::property(int property, int index) const {
    if (!box_)
        return Control::property(property, index);
    switch (property) {
    case PROP_VISIBLE_ROWS:
        return std::to_string(box_->visibleRows());
    case PROP_SELECTED_ROW:
        return std::to_string(box_->selectedRow());
    case PROP_VSCROLL:
        return box_->scrollBarShown() ? "1" : "0";
    case PROP_THUMB:
        return std::to_string(box_->thumb());
    default:
        return Control::property(property, index);
    }
}

bool ListControl::setProperty(int property, std::string_view value, int index) {
    if (!box_)
        return Control::setProperty(property, value, index);
    switch (property) {
    case PROP_SELECTED_ROW:
        // A value that yields no number counts as 0, which here removes the highlight.
        box_->setSelectedRow(propertyNumber(value).value_or(0));
        return true;
    case PROP_VSCROLL:
        box_->setScrollBarShown(propertyNumber(value).value_or(0) != 0);
        return true;
    case PROP_THUMB:
        // The box limits the position to its range: 150 becomes 100.
        box_->setThumb(propertyNumber(value).value_or(0));
        return true;
    // Follows from the list's height, so setting it is refused here and not passed to the base
    // class.
    case PROP_VISIBLE_ROWS:
        return false;
    default:
        return Control::setProperty(property, value, index);
    }
}

} // namespace kelvo::rt
