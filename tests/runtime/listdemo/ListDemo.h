// The list demo: a program on the platform runtime that shows the list control at work, for people to look
// at and for tests and scenarios to drive. Its window definitions are listdemo.json (module
// "kelvo$LISTDEMO"), compiled in.
//
// Windows and what a scenario can use:
// - "List Demo" (the application frame, thread 1), with a status bar. Menu bar: "E&xit" (?EXIT) ends the
//   program; "&Rows" (?ROWS) opens another "List Rows" on a new thread. One "List Rows" opens at start.
// - "List Rows" (an MDI child, one thread each):
//     ?LIST    a list in immediate mode of 30 rows (ID "001".."030", GRANTEE "GRANTEE NUMBER 1"..), 10 whole
//              rows high, message "Browsing Records"; row 4 highlighted and the thumb at 40 when it opens,
//              the focus on it. Alert keys: double click (5), Delete (0x2E), Ctrl+Enter (0x20D, which also
//              hides the scroll bar when shown and shows it when hidden); Insert is no alert key and presses
//              ?INSERT, while Delete, an alert key, does not press ?DELETE. The procedure moves the highlight itself:
//              line up/down by one (within the visible rows), page up and top to row 1, page down and bottom to the
//              last visible row (top and bottom also put the thumb at 0 and 100). A right click opens the popup menu
//              "&First|~&Disabled|&Last" at the mouse; First highlights row 1, Last the last visible row.
//     ?LOG     display-only @s40: what the procedure saw last: "visible N", "scroll E key 0xK",
//              "selected N key 0xK", "alert 0xK", "alert 0x20D bar B"
//              (B the scroll bar property afterwards), "thumb P", "popup N", "insert N", "delete N" (presses so far)
//     ?INSERT  "&Insert", key Insert   ?DELETE "&Delete", key Delete   ?CLOSE "Close": closes the window
//
// Cooperative threads only, except listDemoProgram().
#pragma once

#include "kelvo/runtime/Program.h"

namespace kelvo::listdemo {

/// The demo's module initialiser: makes its control kinds available.
void InitListDemoModule(bool ending);
/// The demo's main procedure: runs the frame until it closes.
void ListDemoMain();
/// One "List Rows" window, on its own thread.
void ListRowsWindow();

/// The demo as runProgram runs it.
[[nodiscard]] kelvo::rt::Program listDemoProgram();

} // namespace kelvo::listdemo
