// The control kinds of the browse windows, which both browse modules make available at start.
//
// Cooperative threads only (module initialisers run on thread 1).
#pragma once

#include "kelvo/runtime/Windows.h"

namespace kelvo::app {

/// Makes the kinds of the browse windows' controls available: entry, button, prompt, list and text.
inline void useBrowseControlKinds() {
    (void)rt::USEcontrols({"entry", "button", "prompt", "list", "text"});
}

} // namespace kelvo::app
