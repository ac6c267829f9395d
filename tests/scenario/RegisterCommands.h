// The scenario commands that set up the register in the working folder before the program starts, and check
// it afterwards:
//
//     register empty | csv FILE | demo N    a new register (kelvo-admin create), FILE found beside the scenario
//     register none                          no register at all
//     register damaged-keys                  the register's keys must be rebuilt (an empty one made first if none)
//     register garbage                       a GRANTEE.RFD that is not a register
//     register locked                        another process holds the whole register locked for the rest of
//                                            the scenario (an empty one made first if none)
//     expect register FILE                   the records equal the CSV in FILE, as kelvo-admin dump prints them
//     expect register none                   no file of a register in the working folder: neither GRANTEE.RFD
//                                            nor its journals, nor a copy being built (.GRANTEE.RFD.building-PID)
//
// Main stack only.
#pragma once

#include "CommandTable.h"

#include <string_view>

namespace kelvo::scenario {

/// Adds the `register` and `expect register` rows.
void addRegisterCommands(CommandTable& table);

/// Whether `name` (a file name, no folder) is a file of the register: GRANTEE.RFD, a file beside it named after
/// it (a journal), or a copy being built (.GRANTEE.RFD.building-PID and its journal).
[[nodiscard]] bool isRegisterFileName(std::string_view name);

} // namespace kelvo::scenario
