// The register's two browse windows, entries 1 and 2 of the frame's ProcedureTable, and the initialisers of
// their modules: kelvo002 (sorted by grantee code) and kelvo006 (sorted by grantee name). Both run one browse
// procedure (BrowseProcedure.h) with their row of the sort-order table (SortOrder.h).
//
// Cooperative threads only: each is started on a thread of its own and returns when its window has closed.
#pragma once

namespace kelvo::app {

/// The browse sorted by grantee code (module kelvo002).
void BrowseByID();
/// The browse sorted by grantee name (module kelvo006).
void BrowseByGrantee();

/// The initialisers of modules kelvo002 and kelvo006: make the control kinds of their windows available.
void InitBrowseByIDModule(bool ending);
void InitBrowseByGranteeModule(bool ending);

} // namespace kelvo::app
