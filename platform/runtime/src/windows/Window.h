// One declared window: its definition, its widgets (the frame's QMainWindow with its MDI area, an MDI
// child's QMdiSubWindow, or a plain top-level widget), its controls in definition order, its menu, and its
// queue of events. The window turns what happens to its widgets (close command, activation, resizing, keys
// of the window itself) into events of its queue; the event loop functions read the queue through Runtime.
//
// The top-level widget carries the caption as windowTitle, each control widget its label as objectName,
// each menu action its label as objectName and its text with '&'.
//
// GUI thread; built and driven by the thread that declared it, and fed events from the main stack.
#pragma once

#include "controls/Control.h"
#include "windows/DialogUnits.h"
#include "windows/Event.h"
#include "windows/WindowDefinition.h"

#include <QMdiArea>
#include <QObject>
#include <QPointer>

#include <deque>
#include <memory>
#include <string>
#include <vector>

class QMainWindow;

class QMdiSubWindow;

namespace kelvo::rt {

class Runtime;

/// A declared window.
class Window : public QObject {
    Q_OBJECT

public:
    Window(Runtime& runtime, int id, int thread, WindowDefinition definition, std::vector<Binding> bindings);
    ~Window() override;

    /// Builds the widgets and controls; false with `error` set when the definition cannot be built.
    [[nodiscard]] bool build(QString& error);

    [[nodiscard]] int id() const { return id_; }
    [[nodiscard]] int thread() const { return thread_; }
    [[nodiscard]] WindowKind kind() const { return definition_.kind; }
    [[nodiscard]] const WindowDefinition& definition() const { return definition_; }
    [[nodiscard]] const DialogUnits& units() const { return units_; }

    /// The top-level widget (QMainWindow, QMdiSubWindow or the plain window).
    [[nodiscard]] QWidget* topWidget() const;
    /// The widget the controls sit in.
    [[nodiscard]] QWidget* clientArea() const { return client_; }
    /// The frame's MDI area (application frame only).
    [[nodiscard]] QMdiArea* mdiArea() const { return mdiArea_; }

    /// Shows the window and posts its open-window event.
    void open();
    /// Hides the window; its loop ends.
    void close();
    [[nodiscard]] bool isOpen() const { return open_; }

    // The queue.
    void post(const Event& event);
    [[nodiscard]] bool hasEvent() const { return !queue_.empty(); }
    [[nodiscard]] Event takeEvent();
    /// Ends an event handed to the procedure: its default action unless skipped.
    void endEvent(const Event& event, bool skipDefault);

    // The accept-all pass.
    void startAcceptAll();
    [[nodiscard]] bool acceptAllRunning() const { return acceptAll_; }

    // Controls.
    [[nodiscard]] int controlCount() const { return static_cast<int>(controls_.size()); }
    /// Control `number` (from 1), or nullptr.
    [[nodiscard]] Control* control(int number) const;
    /// The control whose widget holds the window's focus; 0 for none.
    [[nodiscard]] int focusedControl() const;
    void display(int number);
    void update(int number);
    void select(int number);
    /// Completes the focused entry or text, as Tab would, before the window is left (Escape, the close
    /// command) or a button is pressed by a key; the accepted event carries `keyCode`.
    void completeFocused(int keyCode);

    /// The window's own keys pressed while `from` (or nothing) has the focus: button keys, Enter for the
    /// default button, Alt with an access letter, Escape. True when the key was used.
    bool handleKey(Control* from, int keyCode);
    /// Whether handleKey would use the key (so that Qt's shortcuts leave it to the window).
    [[nodiscard]] bool wantsKey(Control* from, int keyCode) const;

    // Properties and position of the window itself (control 0).
    [[nodiscard]] std::string property(int property) const;
    void setProperty(int property, std::string_view value);
    [[nodiscard]] QRect positionInUnits() const;
    void moveInUnits(int x, int y, int width, int height);

    /// Shows a text in the frame's status bar (empty: clears it); any window of the program may ask.
    void showStatus(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] bool buildFrame();
    [[nodiscard]] bool buildChild();
    [[nodiscard]] bool buildPlain();
    [[nodiscard]] bool buildControls(QString& error);
    void buildMenu(QMainWindow& frame);
    void attachPrompts();
    void placeInitially();
    [[nodiscard]] Control* buttonForKey(int keyCode) const;
    [[nodiscard]] Control* defaultButton() const;
    [[nodiscard]] Control* controlForLetter(QChar letter) const;
    void wakeOwner();

    Runtime& runtime_;
    int id_;
    int thread_;
    WindowDefinition definition_;
    std::vector<Binding> bindings_;
    DialogUnits units_;
    QFont font_;
    // The top-level widget owns the client area and the controls' widgets.
    QPointer<QWidget> top_;
    QPointer<QWidget> client_;
    QPointer<QMdiArea> mdiArea_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::deque<Event> queue_;
    bool open_ = false;
    bool everOpened_ = false;
    bool shownOnce_ = false;
    bool closingByRuntime_ = false;
    bool acceptAll_ = false;
    QSize lastSize_;
};

} // namespace kelvo::rt
