// The browse's three commands, Insert, Change and Delete: each hands its request to the update form on the
// browse's own thread and then brings the page back onto the record written, or keeps the page after a
// cancel or a delete. The view is closed while the form runs and restarted from scratch after it.
#include "browse/BrowseProcedure.h"

#include "browse/GranteeForm.h"
#include "shell/ThreadValues.h"

#include "kelvo/files/FileOperations.h"
#include "kelvo/runtime/Controls.h"
#include "kelvo/runtime/Queue.h"

namespace kelvo::app {

void BrowseProcedure::InsertClicked() {
    files::GETfileptr(GRANTEE(), 0);
    GRANTEE().clear();
    proc_->locals.ActiveRequest = REQ_INSERT;
    RunForm();
    AfterCommand(ResponseCode() == RESP_COMPLETED);
}

void BrowseProcedure::ChangeClicked() {
    proc_->locals.ActiveRequest = REQ_CHANGE;
    RunForm();
    AfterCommand(ResponseCode() == RESP_COMPLETED);
}

void BrowseProcedure::DeleteClicked() {
    proc_->locals.ActiveRequest = REQ_DELETE;
    RunForm();
    if (ResponseCode() == RESP_COMPLETED) {
        // LoadHighlighted fetched the highlighted row last; CurrentRow now names the row that followed it.
        (void)rt::DELETEqueue(PageQueue);
        RowsInPage = static_cast<std::int32_t>(rt::RECORDSqueue(PageQueue));
    }
    RefillMode = REFILL_KEEP_PAGE;
    RefillPage();
    FinishCommand();
}

void BrowseProcedure::RunForm() {
    files::CLOSEfile(BrowseView);
    RequestCode() = proc_->locals.ActiveRequest;
    GranteeForm();
    RestartView();
}

void BrowseProcedure::AfterCommand(bool completed) {
    if (completed) {
        RepositionMode = REPOSITION_BY_POSITION;
        Reposition();
    } else {
        RefillMode = REFILL_KEEP_PAGE;
        RefillPage();
    }
    FinishCommand();
}

void BrowseProcedure::FinishCommand() {
    ComputeThumbStops();
    PostSelectionOnce();
    rt::SELECTcontrol(c_.list);
    proc_->locals.ActiveRequest = proc_->locals.StartRequest;
    proc_->locals.ExitResponse = RESP_CANCELLED;
    RepaintBrowse();
}

} // namespace kelvo::app
