// The runtime's demo program: a small program on the platform runtime that shows each of its parts at work,
// for people to look at and for the scenario runner to drive. Its window definitions are rtdemo.json
// (module "kelvo$RTDEMO"), compiled in.
//
// Windows and what a scenario can use:
// - "Runtime Demo" (the application frame, thread 1). Menu bar: "E&xit" (?EXIT, status text "Exit this
//   application"; closes the frame and ends the program with exit code 0) and the submenu "&Windows"
//   (?WINDOWS) holding "&New Child" (?NEWCHILD): each choice opens a new "Demo Child" on a new thread.
// - "Demo Child" (an MDI child, one thread each). Controls:
//     ?PROMPTNAME "&Name:"   ?NAME entry @s20: completing it (Tab, Enter, a click elsewhere) shows
//                            "Hello, <name>" in ?ANSWER; F5 in it is an alert key that writes "Alert F5" to
//                            ?LOG instead of anything else
//     ?PROMPTNOTES "Notes:"  ?NOTES multi-line text of 200 bytes, editable, vertical scroll bar
//     ?PROMPTANSWER          ?ANSWER display-only entry @s20 (read-only, not a tab stop, blue on gray)
//     ?PROMPTLOG             ?LOG display-only entry @s20
//     ?ASK "&Ask"            a message box "Demo Question" / "Do you like the demo?" with Yes, No and
//                            Cancel (default Yes); the answer ("Yes", "No", "Cancel") goes to ?ANSWER
//     ?PLAIN "&Plain"        opens "Demo Plain Window" over the frame (the frame and its children are
//                            disabled until it closes)
//     ?POST "P&ost" (key F2) writes "P" to ?LOG, posts two accepted events to ?COUNT, then appends "."; the
//                            posted events come after, in order: ?LOG reads "P.12"
//     ?COUNT "&Count"        appends the number of counts since the last ?POST to ?LOG
//     ?CLOSE "Close"         the default button (Enter): closes the child; its thread ends
//   Typing beyond a field's size, or a character Windows-1252 cannot hold, beeps and leaves the field as it
//   was.
// - "Demo Plain Window" (a plain window on the child's thread). ?PROMPTCODE "Code:", ?CODE entry @s10,
//   ?OK "OK" (default button; takes every control in and completes: ?ANSWER of the child then reads
//   "Code: <code>"), ?CANCEL "Cancel". Any close (Cancel, Escape, the close box, OK) is refused while ?CODE
//   holds "KEEP".
//
// Cooperative threads only, except demoProgram().
#pragma once

#include "kelvo/runtime/Program.h"

namespace kelvo::rtdemo {

/// The demo's module initialiser: makes its control kinds available.
void InitDemoModule(bool ending);
/// The demo's main procedure: runs the frame until it closes.
void DemoMain();
/// One demo child window, on its own thread.
void DemoChild();

/// The demo as runProgram runs it.
[[nodiscard]] kelvo::rt::Program demoProgram();

} // namespace kelvo::rtdemo
