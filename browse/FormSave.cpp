// Saving in the update form: SaveRecord on the completed event of the accept-all pass (the insert adds the
// record itself, the change writes it through UpdateGrantee with its retry), the close confirmation
// ConfirmClose, the ditto key DittoField, and the edits test that both use.
//
// The form does no validation of its own: any text that fits an entry's picture is saved as it stands.
#include "browse/FormMemory.h"
#include "browse/FormProcedure.h"
#include "shell/ShowWarning.h"
#include "shell/ThreadValues.h"
#include "shell/UpdateGrantee.h"
#include "shell/WarningTable.h"

#include "kelvo/files/ErrorCodes.h"
#include "kelvo/files/FileOperations.h"
#include "kelvo/files/ThreadFileState.h"
#include "kelvo/runtime/Controls.h"
#include "kelvo/runtime/Events.h"
#include "kelvo/runtime/Messages.h"

#include <algorithm>

namespace kelvo::app {

void FormProcedure::SaveRecord(bool& skipDefault) {
    // The values of this attempt are kept for Ctrl+' whatever becomes of them.
    std::ranges::copy(GranteeRecord(), formMemory().DittoRecord.begin());
    if (proc_->locals.ActiveRequest == REQ_INSERT) {
        InsertRecord(skipDefault);
    } else {
        ChangeRecord();
    }
}

void FormProcedure::InsertRecord(bool& skipDefault) {
    files::ADDfile(GRANTEE());
    const int error = files::ERRCODE();
    if (error == files::NoError) {
        proc_->locals.ExitResponse = RESP_COMPLETED;
        rt::POSTevent(rt::EVENT_CLOSE_WINDOW);
        return;
    }
    if (error == files::CreatesDuplicateKey) {
        if (!files::DUPLICATEkey(GID_KEYGRANTEEID())) {
            return;
        }
        if (ShowWarning(WARN_DUPLICATE_KEY, "GID:KeyGranteeID") != 0) {
            rt::SELECTcontrol(FORM_GRANTEE_ID);
            skipDefault = true;
        }
        return;
    }
    if (ShowWarning(WARN_RECORD_INSERT_ERROR) != 0) {
        rt::SELECTcontrol(FORM_GRANTEE_ID);
        skipDefault = true;
    }
}

void FormProcedure::ChangeRecord() {
    WindowLocals& locals = proc_->locals;
    for (;;) {
        locals.ExitResponse = RESP_CANCELLED;
        rt::SETCURSOR(rt::Cursor::Wait);
        EditsTest();
        UpdateError = EditsMade == 1 ? UpdateGrantee() : WRITE_DONE;
        rt::SETCURSOR(rt::Cursor::Normal);
        if (UpdateError == WRITE_DONE) {
            locals.ExitResponse = RESP_COMPLETED;
            rt::POSTevent(rt::EVENT_CLOSE_WINDOW);
            return;
        }
        if (UpdateError == WRITE_FAILED) {
            const std::int32_t answer = ShowWarning(WARN_CHANGE_RETRY);
            if (answer == rt::BUTTON_YES) {
                continue;
            }
            if (answer == rt::BUTTON_NO) {
                rt::POSTevent(rt::EVENT_CLOSE_WINDOW);
                return;
            }
        }
        // Kept open: after a refused retry, or showing the version another station stored.
        rt::DISPLAYcontrol(0);
        rt::SELECTcontrol(FORM_GRANTEE_ID);
        return;
    }
}

void FormProcedure::ConfirmClose() {
    KeepOpen = 0;
    if (proc_->locals.ExitResponse == RESP_COMPLETED) {
        return;
    }
    EditsTest();
    if (EditsMade == 0) {
        return;
    }
    switch (ShowWarning(WARN_SAVE_CHANGES)) {
    case rt::BUTTON_YES:
        rt::POSTevent(rt::EVENT_ACCEPTED, FORM_OK);
        KeepOpen = 1;
        break;
    case rt::BUTTON_CANCEL:
        rt::SELECTcontrol(FORM_GRANTEE_ID);
        KeepOpen = 1;
        break;
    default:
        break;
    }
}

void FormProcedure::DittoField() {
    const int focus = rt::FOCUS();
    // Controls 1 to 6 are the six record fields in record order; the comments have no ditto.
    if (focus >= FORM_GRANTEE_ID && focus < FORM_COMMENTS) {
        const GranteeFieldLayout& field = GRANTEE_RECORD_LAYOUT[static_cast<std::size_t>(focus - FORM_GRANTEE_ID)];
        std::copy_n(formMemory().DittoRecord.begin() + static_cast<std::ptrdiff_t>(field.offset), field.width,
                    GranteeRecord().begin() + static_cast<std::ptrdiff_t>(field.offset));
    }
    rt::DISPLAYcontrol(0);
}

void FormProcedure::EditsTest() {
    const bool recordChanged = !std::ranges::equal(GranteeRecord(), SavedRecord);
    const bool commentsChanged = !std::ranges::equal(GID_COMMENTS(), SavedComments);
    EditsMade = recordChanged || commentsChanged ? 1 : 0;
}

} // namespace kelvo::app
