// The update form (module kelvo003): carries out one request on one grantee record for the browse that calls
// it, on the browse's own thread. Insert and change open the form window, with the six fields and the
// comments editable; delete asks for confirmation in a message box and never opens the window.
//
// Input: RequestCode (1 insert, 2 change, 3 delete) and the running thread's record buffer and memo (blank
// for an insert; the highlighted record, just re-read under a change watch, for a change or a delete).
// Output: ResponseCode 1 when the request was carried out, 2 when not; after a completed insert or change the
// record buffer holds the record as written.
//
// Cooperative threads only.
#pragma once

namespace kelvo::app {

/// Runs one request of the update form; returns when it is finished.
void GranteeForm();

/// The initialiser of module kelvo003: makes the form window's control kinds available.
void InitGranteeFormModule(bool ending);

} // namespace kelvo::app
