// The control kinds the runtime can build, by name, each with its factory. A kind registers itself once
// (at start-up, from its own file: `const bool registered = registerControlKind("list", makeList);` at
// namespace scope; the runtime library is linked whole, so such a file is never dropped). A module
// initialiser then makes the kinds its windows use available (USEcontrols); a window whose definition names
// a kind not made available cannot be declared.
//
// A factory may refuse a control whose definition it cannot build (a list's malformed column format): it
// answers nullptr with what is wrong, and the window's declaration then fails as for a malformed window
// definition, naming the window and the control.
//
// Registration happens during static initialisation or on the main stack; look-ups from any stack of the
// GUI thread.
#pragma once

#include "controls/Control.h"

#include <QString>

#include <functional>
#include <memory>
#include <string_view>

namespace kelvo::rt {

/// Builds one control of a kind; nullptr with `error` set to what is wrong with the control's definition
/// when it cannot be built.
using ControlFactory = std::function<std::unique_ptr<Control>(const ControlContext&, QString& error)>;

/// Describes a kind: its factory and whether its controls take a variable (a binding).
struct ControlKind {
    ControlFactory factory;
    bool takesVariable = false;
};

/// Registers a kind under `name`; a second registration of the same name is ignored. Returns true, so that
/// it can initialise a namespace-scope constant.
bool registerControlKind(std::string_view name, ControlKind kind);

/// The kind registered under `name`, or nullptr.
[[nodiscard]] const ControlKind* findControlKind(std::string_view name);

/// Makes a registered kind available to windows declared from now on; false when no kind has that name.
bool makeControlKindAvailable(std::string_view name);
/// Whether the kind has been made available.
[[nodiscard]] bool isControlKindAvailable(std::string_view name);
/// Forgets which kinds were made available (at the end of a program).
void resetAvailableControlKinds();

} // namespace kelvo::rt
