// The scenario commands of another station working on the same register while the program runs, each
// through kelvo-station in a process of its own:
//
//     station change CODE FIELD "VALUE"   writes VALUE into FIELD (a column of the CSV header: ADDR1, COMMENTS...)
//                                         of the grantee with this code
//     station delete CODE                 removes the grantee with this code
//     station add CODE "NAME"             adds a grantee
//     station lock SECONDS                holds the register's write lock that long while the scenario goes on
//     station read-lock SECONDS           holds a read transaction on the register that long while the scenario
//                                         goes on (no write can be committed meanwhile)
//     station wait                        waits until the locks of the commands above have ended by themselves
//
// Main stack only.
#pragma once

#include "CommandTable.h"

namespace kelvo::scenario {

/// Adds the `station` rows.
void addStationCommands(CommandTable& table);

} // namespace kelvo::scenario
