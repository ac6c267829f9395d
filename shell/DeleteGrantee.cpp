// The transaction-framed removal of a grantee record.
#include "shell/DeleteGrantee.h"

#include "shell/GranteeFile.h"
#include "shell/ShowWarning.h"
#include "shell/WarningTable.h"

#include "kelvo/files/ErrorCodes.h"
#include "kelvo/files/FileOperations.h"
#include "kelvo/files/ThreadFileState.h"
#include "kelvo/runtime/Threads.h"

#include <cassert>

namespace kelvo::app {
namespace {

/// The end of a delete that failed inside its transaction.
std::int32_t failDelete() {
    SaveErrorAndRollback();
    static_cast<void>(ShowWarning(WARN_DELETE_OPERATION_ERROR, "GRANTEE"));
    return WRITE_FAILED;
}

} // namespace

std::int32_t DeleteGrantee() {
    assert(rt::THREAD() != 0 && "works on the running cooperative thread's instance");
    const files::RecordPosition position = files::POSITIONkey(GID_KEYGRANTEEID());

    files::LOGOUTfiles(2, GRANTEE());
    if (files::ERRCODE() != files::NoError) {
        SaveErrorAndRollback();
        static_cast<void>(ShowWarning(WARN_TRANSACTION_FRAMING_ERROR, "Delete", "GRANTEE"));
        return WRITE_FAILED;
    }
    // Read again under the lock: what is removed is the record as it now stands, or nothing when it is gone.
    files::REGETkey(GID_KEYGRANTEEID(), position);
    if (files::ERRCODE() != files::NoError) {
        return failDelete();
    }
    files::DELETEfile(GRANTEE());
    if (files::ERRCODE() != files::NoError) {
        return failDelete();
    }
    // A commit that failed has rolled the removal back: the record is still there.
    files::COMMIT();
    if (files::ERRCODE() != files::NoError) {
        return failDelete();
    }
    return WRITE_DONE;
}

} // namespace kelvo::app
