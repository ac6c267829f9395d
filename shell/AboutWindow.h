// The About window (module kelvo005): a fixed text about the program and the origin of its data, with an OK
// button, as an MDI child of the frame on a thread of its own.
//
// Cooperative threads only.
#pragma once

namespace kelvo::app {

/// The About window's procedure; started by the frame's "&About".
void AboutWindow();

/// The module's initialiser: the control kinds its window uses.
void InitAboutModule(bool ending);

} // namespace kelvo::app
