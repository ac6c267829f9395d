// A declared window: building it from its definition, showing and hiding it, and turning what happens to
// its widgets into events (see Window.h).
#include "windows/Window.h"

// Up: the runtime object, which a window tells of its opening, activation and closing.
#include "Runtime.h"
#include "controls/ControlRegistry.h"
#include "controls/PromptControl.h"
#include "controls/TextCodec.h"
#include "kelvo/runtime/Controls.h"
#include "kelvo/runtime/Events.h"
#include "kelvo/runtime/KeyCodes.h"
#include "windows/ClientArea.h"
#include "windows/KeyWatcher.h"
#include "windows/Picture.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

namespace kelvo::rt {
namespace {

/// The property on a top-level widget naming its window's id, so that activation can find the window.
constexpr char kWindowIdProperty[] = "kelvoWindowId";

// CustomizeWindowHint switches off the platform's default title bar buttons, so the window gets
// only those its definition asks for. The close button comes and goes with the system menu.
Qt::WindowFlags titleFlags(const WindowDefinition& d) {
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (d.systemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (d.minimize)
        flags |= Qt::WindowMinimizeButtonHint;
    if (d.maximize)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

/// Moves a child placed by the frame so that it lies inside the frame's client area where it fits.
void keepInside(QWidget& child, QSize area) {
    // The lower bound is applied last, so a child larger than the area lands at 0 and keeps its
    // top left corner visible. With an area 800 wide, a child 300 wide at x 600 moves to 500; one
    // 900 wide moves to 0.
    const int x = std::max(0, std::min(child.x(), area.width() - child.width()));
    const int y = std::max(0, std::min(child.y(), area.height() - child.height()));
    if (x != child.x() || y != child.y())
        child.move(x, y);
}

// Icons are looked up in the Qt resources; an empty name gives a null icon.
QIcon iconFor(const QString& name) {
    if (name.isEmpty())
        return {};
    return QIcon(QStringLiteral(":/") + name);
}

} // namespace

Window::Window(Runtime& runtime, int id, int thread, WindowDefinition definition, std::vector<Binding> bindings)
    : runtime_(runtime), id_(id), thread_(thread), definition_(std::move(definition)), bindings_(std::move(bindings)) {
    // Set in the body because units_ is declared before font_ and would be initialised first,
    // while the dialog units are measured from the font.
    font_ = DialogUnits::fontFor(definition_.font);
    units_ = DialogUnits(font_);
}

Window::~Window() {
    // Balances the report made by open(). After close() open_ is already false, so the runtime is
    // not told twice.
    if (open_ && definition_.kind == WindowKind::Plain)
        runtime_.plainWindowShown(this, false);
    // The widgets go first: their watchers refer to the controls.
    delete top_.data();
}

QWidget* Window::topWidget() const {
    return top_.data();
}

// The steps depend on each other: the top-level widget and client area must exist before the
// controls, which are created inside them, and the controls before they can be placed. After a
// failure top_ may already be set; the destructor deletes it.
bool Window::build(QString& error) {
    bool built = false;
    switch (definition_.kind) {
    case WindowKind::Application:
        built = buildFrame();
        break;
    case WindowKind::MdiChild:
        // Without a frame an MDI child becomes a top-level widget of its own, yet definition_.kind
        // stays MdiChild. Code that needs the real QMdiSubWindow therefore tests the widget's type
        // and not only the kind.
        built = runtime_.frame() != nullptr ? buildChild() : buildPlain();
        break;
    case WindowKind::Plain:
        built = buildPlain();
        break;
    }
    if (!built) {
        error = QStringLiteral("window %1 of module %2 cannot be built").arg(definition_.label, definition_.module);
        return false;
    }
    // The frame reads this id back from a QMdiSubWindow to find the window that was activated.
    top_->setProperty(kWindowIdProperty, id_);
    top_->setWindowTitle(definition_.title);
    top_->setFont(font_);
    top_->installEventFilter(this);
    if (!buildControls(error))
        return false;
    // Handles keys that reach the client area itself, with no control behind them. The client area
    // owns the watcher, so both go together.
    if (client_ != nullptr)
        client_->installEventFilter(new KeyWatcher(*this, nullptr, client_));
    placeInitially();
    return true;
}

bool Window::buildFrame() {
    // The MDI area fills the frame, so a definition with controls is refused before any widget is
    // made.
    if (!definition_.controls.empty())
        return false;
    auto* frame = new QMainWindow(nullptr, Qt::Window | titleFlags(definition_));
    top_ = frame;
    frame->setWindowIcon(iconFor(definition_.icon));
    mdiArea_ = new QMdiArea(frame);
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    if (!definition_.background.isEmpty()) {
        const QPixmap picture(QStringLiteral(":/") + definition_.background);
        // A picture that cannot be loaded is no error; the area keeps its default background.
        if (!picture.isNull())
            mdiArea_->setBackground(QBrush(picture));
    }
    frame->setCentralWidget(mdiArea_);
    client_ = mdiArea_.data();
    buildMenu(*frame);
    if (definition_.statusBar)
        frame->statusBar()->setSizeGripEnabled(definition_.resizable);
    QObject::connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        // Qt emits this signal with a null pointer when no child is active any more; that is not
        // the activation of a window.
        if (sub == nullptr)
            return;
        const int child = sub->property(kWindowIdProperty).toInt();
        if (Window* w = runtime_.window(child))
            runtime_.windowActivated(w);
    });
    return true;
}

bool Window::buildChild() {
    auto* sub = new QMdiSubWindow(nullptr, titleFlags(definition_));
    top_ = sub;
    // Closing must not destroy the widget: a closed window is only hidden and may be opened again,
    // and the destructor does the deleting.
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->setWindowIcon(iconFor(definition_.icon));
    const QSize size(units_.toPixelsX(definition_.width), units_.toPixelsY(definition_.height));
    auto* client = new ClientArea(size, sub);
    client_ = client;
    sub->setWidget(client);
    return true;
}

bool Window::buildPlain() {
    QWidget* parent = nullptr;
    // With the frame as parent the window stays above it and is also deleted with it by Qt; top_
    // is a QPointer and then turns null.
    if (Window* frame = runtime_.frame())
        parent = frame->topWidget();
    const QSize size(units_.toPixelsX(definition_.width), units_.toPixelsY(definition_.height));
    auto* plain = new ClientArea(size, parent);
    // A widget with a parent would be embedded in it; the Dialog flag makes it a window of its
    // own.
    plain->setWindowFlags(Qt::Dialog | titleFlags(definition_));
    plain->setWindowIcon(iconFor(definition_.icon));
    top_ = plain;
    // Top-level widget and client area are the same object here. placeInitially() and
    // moveInUnits() compare the two pointers to avoid sizing one widget twice.
    client_ = plain;
    return true;
}

bool Window::buildControls(QString& error) {
    // Variables are matched by position, and only controls whose kind takes one use up a binding.
    // For an entry, a button and an entry bound to a and b, control 1 gets a and control 3 gets b.
    std::size_t nextBinding = 0;
    int number = 0;
    for (const ControlDefinition& def : definition_.controls) {
        ++number;
        const std::string kindName = def.kind.toStdString();
        const ControlKind* kind = findControlKind(kindName);
        if (kind == nullptr || !isControlKindAvailable(kindName)) {
            error = QStringLiteral("window %1 of module %2: control %3 (%4) is of a kind not made available: %5")
                        .arg(definition_.label, definition_.module)
                        .arg(number)
                        .arg(def.label, def.kind);
            return false;
        }
        Binding binding;
        if (kind->takesVariable) {
            if (nextBinding >= bindings_.size()) {
                error = QStringLiteral("window %1 of module %2: no variable bound to control %3 (%4)")
                            .arg(definition_.label, definition_.module)
                            .arg(number)
                            .arg(def.label);
                return false;
            }
            binding = bindings_[nextBinding++];
        }
        // The factory's reason for returning no control; it ends up in the error text.
        QString refused;
        std::unique_ptr<Control> control =
            kind->factory(ControlContext{*this, number, def, binding, client_, units_}, refused);
        if (!control) {
            error = QStringLiteral("window %1 of module %2: control %3 (%4): %5")
                        .arg(definition_.label, definition_.module)
                        .arg(number)
                        .arg(def.label, refused);
            return false;
        }
        controls_.push_back(std::move(control));
    }
    // Too many variables fail as well as too few: with matching by position, a surplus means that
    // the declaration and the bindings disagree.
    if (nextBinding != bindings_.size()) {
        error = QStringLiteral("window %1 of module %2: %3 variables bound, %4 controls take one")
                    .arg(definition_.label, definition_.module)
                    .arg(bindings_.size())
                    .arg(nextBinding);
        return false;
    }
    // Runs after the loop because a prompt looks for a control defined after it.
    attachPrompts();
    // Tab goes through the tab stops in definition order.
    QWidget* previous = nullptr;
    for (const auto& control : controls_) {
        QWidget* w = control->widget();
        // Controls that cannot take the focus are left out, so the chain links each tab stop
        // directly to the one before it.
        if (w == nullptr || !control->isTabStop() || w->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous != nullptr)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
    return true;
}

// Ties each prompt to the first later control whose widget can take the focus. Two prompts in a
// row share the same target, and a prompt with no such control after it stays unattached.
void Window::attachPrompts() {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        auto* prompt = dynamic_cast<PromptControl*>(controls_[i].get());
        if (prompt == nullptr)
            continue;
        for (std::size_t j = i + 1; j < controls_.size(); ++j) {
            QWidget* next = controls_[j]->widget();
            if (next != nullptr && next->focusPolicy() != Qt::NoFocus) {
                prompt->attachTo(next);
                break;
            }
        }
    }
}

void Window::buildMenu(QMainWindow& frame) {
    // A std::function, since the lambda calls itself for submenus. It captures by reference, which
    // is fine because it runs only during this call.
    std::function<void(QWidget*, const MenuItemDefinition&)> add = [&](QWidget* into, const MenuItemDefinition& item) {
        QAction* action = nullptr;
        if (!item.items.empty()) {
            auto* menu = new QMenu(item.text, into);
            menu->setObjectName(item.label);
            for (const MenuItemDefinition& sub : item.items)
                add(menu, sub);
            action = menu->menuAction();
        } else {
            action = new QAction(item.text, into);
            // Copied into the slot, which outlives this call and so must not hold references to
            // its locals.
            const int number = item.number;
            const bool closes = item.closesWindow;
            // The item's number travels in the field that otherwise holds a control number. An
            // item that closes the window posts the close event instead, so the procedure can
            // still decide about it.
            QObject::connect(action, &QAction::triggered, this, [this, number, closes] {
                post(closes ? Event{EVENT_CLOSE_WINDOW, 0, 0, false} : Event{EVENT_ACCEPTED, number, 0, false});
            });
        }
        action->setObjectName(item.label);
        action->setStatusTip(item.status);
        into->addAction(action);
    };
    for (const MenuItemDefinition& item : definition_.menu)
        add(frame.menuBar(), item);
}

void Window::placeInitially() {
    for (const auto& control : controls_) {
        QWidget* w = control->widget();
        if (w == nullptr)
            continue;
        const ControlDefinition& d = control->definition();
        const QSize fallback = control->defaultSize();
        int width = d.width.value_or(fallback.width());
        // A control left at its default width stays inside the window.
        if (!d.width)
            width = std::max(8, std::min(width, definition_.width - d.x - 4));
        w->setGeometry(units_.toPixels(d.x, d.y, width, d.height.value_or(fallback.height())));
    }
    const QSize client(units_.toPixelsX(definition_.width), units_.toPixelsY(definition_.height));
    switch (definition_.kind) {
    case WindowKind::Application: {
        auto* frame = static_cast<QMainWindow*>(top_.data());
        // The defined height is that of the client area, so the bars are added on top: 600 with a
        // menu bar of 22 and a status bar of 20 makes a frame 642 high.
        int extra = frame->menuBar()->sizeHint().height();
        if (definition_.statusBar)
            extra += frame->statusBar()->sizeHint().height();
        frame->resize(client.width(), client.height() + extra);
        break;
    }
    case WindowKind::MdiChild:
    case WindowKind::Plain:
        // The client area gets its size before the widget around it adjusts to its contents.
        client_->resize(client);
        if (top_ != client_)
            top_->adjustSize();
        break;
    }
    // The defined size leaves out the decorations, so a separate client area is fixed rather than
    // the widget around it.
    if (!definition_.resizable) {
        if (top_ == client_)
            top_->setFixedSize(client);
        else
            client_->setFixedSize(client);
    }
}

void Window::open() {
    if (open_)
        return;
    // Must be set before the first post(), which drops events of a window that is not open.
    open_ = true;
    // The open-window event comes before the gain focus that showing the window brings.
    post(Event{EVENT_OPEN_WINDOW, 0, 0, false});
    // A window opened while the program closes down is asked to close as well.
    if (runtime_.phase() == Runtime::Phase::ClosingDown)
        post(Event{EVENT_CLOSE_DOWN, 0, 0, false});
    // The controls take their values before the window shows, so it does not first appear with
    // empty fields.
    for (const auto& control : controls_)
        control->display();
    switch (definition_.kind) {
    case WindowKind::Application:
        top_->show();
        break;
    case WindowKind::MdiChild:
        if (auto* sub = qobject_cast<QMdiSubWindow*>(top_.data())) {
            Window* frame = runtime_.frame();
            // A child joins the area only at its first opening; later it still belongs to the area
            // and keeps its size.
            if (frame != nullptr && frame->mdiArea() != nullptr && sub->mdiArea() == nullptr) {
                frame->mdiArea()->addSubWindow(sub);
                // Only inside the area does the child know its decorations: size it around its client area.
                sub->resize(sub->sizeHint());
            }
            // A position counts only when both coordinates are given; it is relative to the area,
            // not to the screen.
            if (definition_.x && definition_.y && sub->parentWidget() != nullptr)
                sub->move(units_.toPixelsX(*definition_.x), units_.toPixelsY(*definition_.y));
            sub->show();
            if (QMdiArea* area = sub->mdiArea()) {
                // Only a child without a position of its own is pulled into view; a defined
                // position is kept even when it lies partly outside.
                if (!definition_.x || !definition_.y)
                    keepInside(*sub, area->viewport()->size());
                area->setActiveSubWindow(sub);
            }
        } else {
            top_->show();
        }
        break;
    case WindowKind::Plain: {
        // Reported before the widget shows; close() or the destructor makes the matching report
        // with false.
        runtime_.plainWindowShown(this, true);
        if (definition_.x && definition_.y) {
            top_->move(units_.toPixelsX(*definition_.x), units_.toPixelsY(*definition_.y));
        } else if (QWidget* over = top_->parentWidget()) {
            // Centred over the frame, on a whole dialog unit: the position read in dialog units then puts a
            // window back exactly there.
            const QRect area = over->geometry();
            const QPoint centred = area.center() - QPoint(top_->width() / 2, top_->height() / 2);
            top_->move(units_.toPixelsX(units_.fromPixelsX(centred.x())),
                       units_.toPixelsY(units_.fromPixelsY(centred.y())));
        }
        top_->show();
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            top_->raise();
        top_->activateWindow();
        break;
    }
    }
    // Set only after showing, so that the resizes of the first showing do not count as
    // EVENT_SIZED. lastSize_ is the size that later resizes are compared with.
    shownOnce_ = true;
    lastSize_ = top_->size();
    // Catches a window that is already active at this point. An MDI child is left out, as its
    // activation is reported through the frame's area.
    if (definition_.kind != WindowKind::MdiChild && QApplication::activeWindow() == top_)
        runtime_.windowActivated(this);
}

void Window::close() {
    if (!open_)
        return;
    // Cleared first, so that anything posted while the window is being hidden is dropped and the
    // emptied queue stays empty.
    open_ = false;
    acceptAll_ = false;
    queue_.clear();
    // While this is set, eventFilter() lets a close event pass instead of turning it into a new
    // EVENT_CLOSE_WINDOW.
    closingByRuntime_ = true;
    if (definition_.kind == WindowKind::Plain)
        runtime_.plainWindowShown(this, false);
    if (!top_.isNull())
        top_->hide();
    closingByRuntime_ = false;
    runtime_.windowClosed(id_);
    // The queue is empty, but the owner must run once more to notice that isOpen() is now false.
    wakeOwner();
}

// Events of a closed window are dropped silently, so widget signals may call this at any time.
void Window::post(const Event& event) {
    if (!open_)
        return;
    queue_.push_back(event);
    wakeOwner();
}

Event Window::takeEvent() {
    // The queue must not be empty; callers ask hasEvent() first.
    Event event = queue_.front();
    queue_.pop_front();
    return event;
}

// Runs once the procedure is done with an event. Closing is the default action of both close
// events, and skipping it keeps the window open. The end of an accept-all pass is recorded even
// when the default is skipped.
void Window::endEvent(const Event& event, bool skipDefault) {
    switch (event.code) {
    case EVENT_CLOSE_WINDOW:
    case EVENT_CLOSE_DOWN:
        if (!skipDefault)
            close();
        break;
    case EVENT_COMPLETED:
        acceptAll_ = false;
        break;
    default:
        break;
    }
}

// Queues one accepted event per enabled control that takes part, in definition order, then
// EVENT_COMPLETED, all behind the events already waiting. With controls 1 to 3 taking part and 2
// disabled, the queue gains accepted 1, accepted 3, completed. The last field marks an event as
// part of the pass.
void Window::startAcceptAll() {
    acceptAll_ = true;
    for (const auto& control : controls_)
        if (control->acceptsInPass() && control->isEnabled())
            queue_.push_back(Event{EVENT_ACCEPTED, control->number(), 0, true});
    queue_.push_back(Event{EVENT_COMPLETED, 0, 0, false});
    wakeOwner();
}

Control* Window::control(int number) const {
    // Number 0 stands for the window itself and gives null, so the result of focusedControl() can
    // be passed in unchecked.
    if (number < 1 || number > controlCount())
        return nullptr;
    return controls_[static_cast<std::size_t>(number - 1)].get();
}

int Window::focusedControl() const {
    if (top_.isNull())
        return 0;
    QWidget* focus = QApplication::focusWidget();
    // When the focus is in another window, the widget that last had it in this one counts instead.
    if (focus == nullptr || !top_->isAncestorOf(focus))
        focus = top_->focusWidget();
    if (focus == nullptr)
        return 0;
    for (const auto& control : controls_) {
        QWidget* w = control->widget();
        // The focus may sit on an inner widget of a composite control, so descendants count as the
        // control.
        if (w != nullptr && (w == focus || w->isAncestorOf(focus)))
            return control->number();
    }
    return 0;
}

void Window::display(int number) {
    // Number 0 means all controls here and in update(); an unknown number does nothing.
    if (number == 0) {
        for (const auto& control : controls_)
            control->display();
        return;
    }
    if (Control* c = control(number))
        c->display();
}

void Window::update(int number) {
    if (number == 0) {
        for (const auto& control : controls_)
            control->take();
        return;
    }
    if (Control* c = control(number))
        c->take();
}

void Window::select(int number) {
    // Unlike display() and update(), 0 does not address every control but starts the accept-all
    // pass.
    if (number == 0) {
        startAcceptAll();
        return;
    }
    if (Control* c = control(number))
        c->focus();
}

// Does nothing when no control has the focus, since control(0) is null.
void Window::completeFocused(int keyCode) {
    if (Control* c = control(focusedControl()))
        c->completeBeforeLeaving(keyCode);
}

// The first enabled match in definition order wins, so a disabled button leaves its key to a later
// one with the same key.
Control* Window::buttonForKey(int keyCode) const {
    for (const auto& control : controls_)
        if (control->definition().key == keyCode && control->isEnabled())
            return control.get();
    return nullptr;
}

Control* Window::defaultButton() const {
    for (const auto& control : controls_)
        if (control->definition().isDefault && control->isEnabled())
            return control.get();
    return nullptr;
}

Control* Window::controlForLetter(QChar letter) const {
    // Two null letters compare equal, so without the null test a key that is no Alt+letter could
    // match a control that has no access letter.
    for (const auto& control : controls_)
        if (!letter.isNull() && control->accessLetter() == letter && control->isEnabled())
            return control.get();
    return nullptr;
}

namespace {

/// The letter of an Alt+letter key code, or 0.
QChar altLetter(int keyCode) {
    // Ctrl+Alt is excluded because on Windows AltGr arrives as that pair and is used for typing
    // characters.
    if ((keyCode & KEY_ALT) == 0 || (keyCode & KEY_CTRL) != 0)
        return {};
    // The low byte is the key without its modifiers: Alt+F is 0x446, which leaves 0x46, 'F'. Shift
    // is ignored.
    const int key = keyCode & 0xFF;
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        return QChar(key);
    return {};
}

} // namespace

// Answers for the ShortcutOverride event that Qt sends ahead of the key press, so it must not
// press or post anything. Its tests follow those of handleKey(); a key added to one belongs in the
// other too, or a menu mnemonic may take it first.
bool Window::wantsKey(Control* from, int keyCode) const {
    if (keyCode == KEY_ENTER && from != nullptr && from->wantsEnter())
        return false;
    if (buttonForKey(keyCode) != nullptr)
        return true;
    if (keyCode == KEY_ENTER && defaultButton() != nullptr)
        return true;
    if (controlForLetter(altLetter(keyCode)) != nullptr)
        return true;
    return keyCode == KEY_ESCAPE && definition_.kind == WindowKind::Plain;
}

bool Window::handleKey(Control* from, int keyCode) {
    // Comes before the buttons, so a control that uses Enter itself keeps it even when the window
    // has a default button.
    if (keyCode == KEY_ENTER && from != nullptr && from->wantsEnter())
        return false;
    // An explicit key comes before the built-in meanings: a button defined with Enter or Escape
    // replaces the default button or the closing of the window.
    if (Control* button = buttonForKey(keyCode))
        return button->press(keyCode);
    if (keyCode == KEY_ENTER) {
        if (Control* button = defaultButton())
            return button->press(keyCode);
        return false;
    }
    if (Control* target = controlForLetter(altLetter(keyCode)))
        return target->press(keyCode);
    if (keyCode == KEY_ESCAPE && definition_.kind == WindowKind::Plain) {
        // Completed before the close event is posted, so that whatever the control posts is
        // handled ahead of the close.
        completeFocused(KEY_ESCAPE);
        post(Event{EVENT_CLOSE_WINDOW, 0, KEY_ESCAPE, false});
        return true;
    }
    return false;
}

std::string Window::property(int property) const {
    switch (property) {
    case PROP_TEXT:
        // A title that cannot be turned into the program's bytes reads as empty text.
        return top_.isNull() ? std::string() : variableBytes(top_->windowTitle(), false).value_or(std::string());
    case PROP_ACCEPT_ALL:
        return acceptAll_ ? "1" : "";
    default:
        return {};
    }
}

void Window::setProperty(int property, std::string_view value) {
    // The caption is the only property that can be written; others are ignored.
    if (property == PROP_TEXT && !top_.isNull())
        top_->setWindowTitle(fromWindows1252(value));
}

QRect Window::positionInUnits() const {
    if (top_.isNull())
        return {};
    const QPoint at = top_->pos();
    // The position is that of the window with its decorations, the size that of the client area
    // alone; moveInUnits() takes the values in the same sense.
    const QSize size = client_ != nullptr ? client_->size() : top_->size();
    return {units_.fromPixelsX(at.x()), units_.fromPixelsY(at.y()), units_.fromPixelsX(size.width()),
            units_.fromPixelsY(size.height())};
}

void Window::moveInUnits(int x, int y, int width, int height) {
    if (top_.isNull())
        return;
    QPoint at = top_->pos();
    // Each value can be left out on its own, and the current pixel value then stays, with no
    // rounding through dialog units.
    if (x != POSITION_UNCHANGED)
        at.setX(units_.toPixelsX(x));
    if (y != POSITION_UNCHANGED)
        at.setY(units_.toPixelsY(y));
    top_->move(at);
    if (width == POSITION_UNCHANGED && height == POSITION_UNCHANGED)
        return;
    QWidget* sized = client_ != nullptr ? client_.data() : top_.data();
    QSize size = sized->size();
    if (width != POSITION_UNCHANGED)
        size.setWidth(units_.toPixelsX(width));
    if (height != POSITION_UNCHANGED)
        size.setHeight(units_.toPixelsY(height));
    // The outer widget changes by the same amount as the client area, which keeps room for the
    // decorations. Widening a client area from 400 to 450 makes a child 410 wide 460 wide.
    const QSize delta = size - sized->size();
    if (top_ != sized)
        top_->resize(top_->size() + delta);
    sized->resize(size);
}

void Window::showStatus(const QString& text) {
    if (definition_.kind != WindowKind::Application) {
        // Any other window passes the text on to the frame. The comparison with this keeps the
        // call from repeating itself.
        if (Window* frame = runtime_.frame(); frame != nullptr && frame != this)
            frame->showStatus(text);
        return;
    }
    auto* frame = qobject_cast<QMainWindow*>(top_.data());
    if (frame == nullptr || !definition_.statusBar)
        return;
    if (text.isEmpty())
        frame->statusBar()->clearMessage();
    else
        frame->statusBar()->showMessage(text);
}

bool Window::eventFilter(QObject* watched, QEvent* event) {
    if (watched != top_.data())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Close:
        // The runtime is closing the window itself, so the event takes its normal course.
        if (closingByRuntime_)
            return false;
        // The close command becomes an event; the procedure's loop decides whether the window closes.
        event->ignore();
        // While the frame is blocked its close command is swallowed: it is ignored and no event is
        // posted.
        if (!(definition_.kind == WindowKind::Application && runtime_.frameBlocked())) {
            // What is typed in the focused entry or text is completed first, so that the procedure deciding on
            // the close sees it.
            completeFocused(0);
            post(Event{EVENT_CLOSE_WINDOW, 0, 0, false});
        }
        return true;
    case QEvent::Resize:
        // Reports only a real change of size in an open, visible window that has been shown
        // before; resizes during building or with the same size are passed over.
        if (open_ && shownOnce_ && top_->isVisible() && top_->size() != lastSize_) {
            lastSize_ = top_->size();
            post(Event{EVENT_SIZED, 0, 0, false});
        }
        return false;
    case QEvent::WindowActivate:
        // The frame stands for the window the user works in inside it (its active child, or the plain window
        // over it); an MDI child's activation comes through the frame's area.
        if (definition_.kind == WindowKind::Application) {
            runtime_.windowActivated(runtime_.activeTarget());
            return false;
        }
        // An MDI child built without a frame has no area to report its activation, so it does so
        // here like a plain window.
        if (definition_.kind != WindowKind::MdiChild || qobject_cast<QMdiSubWindow*>(top_.data()) == nullptr)
            runtime_.windowActivated(this);
        return false;
    default:
        return false;
    }
}

void Window::wakeOwner() {
    // Wakes the thread that declared the window, since that is the one that reads its queue.
    runtime_.scheduler().makeRunnable(thread_);
}

} // namespace kelvo::rt
