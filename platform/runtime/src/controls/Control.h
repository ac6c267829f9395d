// The runtime's inner interface of a control: what a window asks of each of its controls, whatever its kind.
//
// A window builds its controls through the ControlRegistry (one factory per kind name) in definition order,
// numbering them from 1, and then speaks to them only through this interface: show the bound variable
// (display), take the widget's contents into it (take), accept-all participation, focus, enabled state,
// properties by number, the list's choice, and the keys. The base class keeps what every kind shares: the
// number, the definition, the binding, the alert-key slots, and the key handling it installs on the kind's
// widgets (an alert key raises EVENT_ALERT_KEY instead of its normal effect; then the window's own keys:
// button keys, Enter for the default button, Alt with an access letter, Escape).
//
// A kind reports to its window through post() (events go into the window's queue in order; the thread
// waiting on it is woken). Texts of variables are Windows-1252 bytes; TextCodec.h converts them.
//
// Main stack and cooperative threads alike (all on the GUI thread); widgets are never touched from another
// OS thread.
#pragma once

#include "kelvo/runtime/Windows.h"
#include "windows/AlertKeys.h"
#include "windows/DialogUnits.h"
#include "windows/WindowDefinition.h"

#include <QPointer>
#include <QWidget>

#include <optional>
#include <string>
#include <string_view>

namespace kelvo::rt {

class Window;

/// What a factory needs to build one control.
struct ControlContext {
    Window& window;
    int number;
    const ControlDefinition& definition;
    /// The control's variable (empty for kinds that take none).
    Binding binding;
    /// The widget the control's widget goes into (the window's client area).
    QWidget* parent;
    /// The dialog units of the window's font.
    DialogUnits units;
};

/// One control of a window.
class Control {
public:
    explicit Control(const ControlContext& context);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    [[nodiscard]] int number() const { return number_; }
    [[nodiscard]] const ControlDefinition& definition() const { return definition_; }
    [[nodiscard]] Window& window() const { return window_; }
    [[nodiscard]] const Binding& binding() const { return binding_; }
    [[nodiscard]] const DialogUnits& units() const { return units_; }

    /// The control's outer widget, placed in the window's client area; its objectName is the label.
    [[nodiscard]] virtual QWidget* widget() const = 0;

    /// Shows the bound variable's contents (DISPLAYcontrol).
    virtual void display() {}
    /// Takes the widget's contents into the bound variable (UPDATEcontrol, accepting).
    virtual void take() {}
    /// Whether the accept-all pass takes and accepts this control (entries, texts, lists: yes).
    [[nodiscard]] virtual bool acceptsInPass() const { return false; }
    /// Whether Tab stops at the control.
    [[nodiscard]] virtual bool isTabStop() const { return !definition_.skip; }
    /// Whether the control keeps Enter for itself (a multi-line text starts a new line).
    [[nodiscard]] virtual bool wantsEnter() const { return false; }
    /// The letter that, with Alt, presses or selects the control (from the '&' of its text); 0 for none.
    [[nodiscard]] virtual QChar accessLetter() const { return {}; }
    /// Presses the control as a user would (a button: its accepted event). False when it cannot be pressed.
    virtual bool press(int keyCode);
    /// The selected row of a list, from 1 (CHOICEcontrol); 0 for other kinds.
    [[nodiscard]] virtual int choice() const { return 0; }
    /// The default size in dialog units, for a definition that gives none.
    [[nodiscard]] virtual QSize defaultSize() const;

    /// Gives the control the focus.
    virtual void focus();
    /// Whether the control is enabled within its window (PROP_DISABLED), whatever the window's own state.
    [[nodiscard]] bool isEnabled() const;
    virtual void setEnabled(bool enabled);

    /// Reads a property; nothing when the kind has none of that number. The base answers PROP_DISABLED,
    /// PROP_ALERT_KEY and PROP_TEXT (the widget's text); kinds override and fall back to it.
    [[nodiscard]] virtual std::optional<std::string> property(int property, int index) const;
    /// Sets a property; false when the kind has none of that number. The base takes PROP_DISABLED and
    /// PROP_ALERT_KEY.
    virtual bool setProperty(int property, std::string_view value, int index);

    /// The control's alert keys (slots 1..255).
    [[nodiscard]] AlertKeys& alertKeys() { return alertKeys_; }
    /// Raises EVENT_ALERT_KEY for `keyCode` when it is one of the control's alert keys; true when it did.
    bool raiseAlert(int keyCode);

    /// Queues an event of this control in its window.
    void post(int event, int keyCode = 0);

    /// A key pressed while the control has the focus, before the window's own keys; true when the control
    /// used it up. The base does nothing.
    virtual bool keyPressed(int keyCode);

    /// Completes an entry or a text as leaving it would, when its window is left or a button pressed by a
    /// key while it has the focus (the accepted event carries `keyCode`); other kinds do nothing.
    void completeBeforeLeaving(int keyCode);

protected:
    /// Installs the runtime's key handling on `widget` (the kind's focusable widget, and any other that can
    /// hold the focus) and names it after the control when it is the outer widget.
    void watchKeys(QWidget* widget);
    /// Completes the control when the user moves the focus away from `widget`: by the mouse (the accepted
    /// event carries MOUSE_LEFT) or by an access letter (no key code). The program moving the focus, or the
    /// window being deactivated, does not complete it; Tab and Shift+Tab complete it from the key itself.
    void completeOnLeave(QWidget* widget);
    /// Takes the widget's contents into the variable and posts the accepted event with `keyCode`; a
    /// read-only or disabled control is never completed.
    void complete(int keyCode);
    /// Applies the definition's font and colours to `widget`.
    void applyLook(QWidget* widget) const;

private:
    Window& window_;
    int number_;
    ControlDefinition definition_;
    Binding binding_;
    DialogUnits units_;
    AlertKeys alertKeys_;
    bool completesOnLeave_ = false;
};

} // namespace kelvo::rt
