// The transaction-framed change of a grantee record.
#include "shell/UpdateGrantee.h"

#include "shell/GranteeFile.h"
#include "shell/SavedFileError.h"
#include "shell/ShowWarning.h"
#include "shell/WarningTable.h"

#include "kelvo/files/ErrorCodes.h"
#include "kelvo/files/FileOperations.h"
#include "kelvo/files/ThreadFileState.h"
#include "kelvo/runtime/Threads.h"

#include <cassert>

namespace kelvo::app {

files::RecordPosition& SavedGranteePosition() {
    static files::RecordPosition position(files::RecordPositionSize, ' ');
    return position;
}

std::int32_t UpdateGrantee() {
    assert(rt::THREAD() != 0 && "works on the running cooperative thread's instance");
    files::LOGOUTfiles(2, GRANTEE());
    if (files::ERRCODE() != files::NoError) {
        SaveErrorAndRollback();
        static_cast<void>(ShowWarning(WARN_TRANSACTION_FRAMING_ERROR, "Update", "GRANTEE"));
        return WRITE_FAILED;
    }
    // Taken after the user's changes are in the buffer; the re-read below goes by its record number, so it
    // finds the record also when the user changed its code.
    SavedGranteePosition() = files::POSITIONkey(GID_KEYGRANTEEID());

    // The file layer writes over the instance's current record only: after a re-read that found the record
    // gone there is none, and the write fails without landing on any other record.
    files::PUTfile(GRANTEE());
    if (files::ERRCODE() == files::NoError) {
        // Only a commit that succeeded has saved the change: one that failed (another station's reader
        // outlasting its wait) has rolled it back, and ends as a failed write.
        files::COMMIT();
        if (files::ERRCODE() == files::NoError) {
            return WRITE_DONE;
        }
    }
    SaveErrorAndRollback();
    // Read before the warning, which empties the saved error.
    if (savedFileError().SavedErrorCode != files::RecordChangedByAnotherStation) {
        static_cast<void>(ShowWarning(WARN_UPDATE_OPERATION_ERROR, "GRANTEE"));
        return WRITE_FAILED;
    }
    static_cast<void>(ShowWarning(WARN_RECORD_NOT_UPDATED));
    files::WATCHfile(GRANTEE());
    files::REGETfile(GRANTEE(), SavedGranteePosition());
    return WRITE_CHANGED_ELSEWHERE;
}

} // namespace kelvo::app
