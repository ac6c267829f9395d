// Where the scenario commands come from: each group of commands adds its rows from its own file, and
// standardCommands() gathers the groups. A later group (list rows, registers, a second station) is one more
// file and one more line in StandardCommands.cpp.
//
// Main stack only.
#pragma once

#include "CommandTable.h"

namespace kelvo::scenario {

/// `start [PROGRAM]`, `expect exit CODE`.
void addProgramCommands(CommandTable& table);
/// `window "CAPTION"`, `close`, `menu "TEXT" ...`, `expect caption "TEXT"`, `expect windows N "CAPTION"`.
void addWindowCommands(CommandTable& table);
/// `click LABEL`, `focus LABEL`, `type "TEXT"`, `key NAME`.
void addInputCommands(CommandTable& table);
/// `answer OK|Yes|No|Cancel`, `expect message "CAPTION" "TEXT"`, `expect no message`.
void addMessageCommands(CommandTable& table);
/// `expect text LABEL "TEXT"`, `expect enabled LABEL`, `expect disabled LABEL`, `expect focus LABEL`.
void addControlExpectations(CommandTable& table);

/// Every command the runner knows.
[[nodiscard]] const CommandTable& standardCommands();

} // namespace kelvo::scenario
