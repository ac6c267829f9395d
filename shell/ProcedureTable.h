// The procedures the frame's menu starts on new threads, in the order of their entries: 1 BrowseByID,
// 2 BrowseByGrantee, 3 AboutWindow.
//
// Program-wide, read only once the program runs.
#pragma once

#include <array>
#include <cstddef>

namespace kelvo::app {

/// A procedure started on a thread of its own.
using Procedure = void (*)();

/// The number of entries.
inline constexpr std::size_t PROCEDURE_COUNT = 3;

/// The table, entry 1 first.
[[nodiscard]] const std::array<Procedure, PROCEDURE_COUNT>& ProcedureTable();

/// The procedure of entry `entry` (from 1); nullptr for an entry out of range or without a procedure.
[[nodiscard]] Procedure procedureEntry(std::size_t entry);

} // namespace kelvo::app
