// ShowWarning and SaveErrorAndRollback on the runtime's message boxes and the file layer's error state.
#include "shell/ShowWarning.h"

#include "shell/WarningTable.h"
#include "shell/WarningText.h"

#include "kelvo/files/FileOperations.h"
#include "kelvo/files/ReadTransaction.h"
#include "kelvo/files/ThreadFileState.h"
#include "kelvo/runtime/Messages.h"

namespace kelvo::app {

CurrentFileError currentFileError() {
    return CurrentFileError{files::ERRCODE(), files::ERROR(), files::FILEERRORCODE(), files::FILEERROR()};
}

std::int32_t ShowWarning(std::int32_t code, std::string_view text1, std::string_view text2) {
    const std::string errorText = buildErrorText(savedFileError(), currentFileError());
    // Emptied before the box opens: while it waits another thread may save an error of its own.
    savedFileError() = SavedFileError{};
    const WarningRow* row = findWarning(code);
    if (row == nullptr) {
        return 0;
    }
    // A warning after a failed read may come inside the reads' scope: no other station's commit may wait for
    // the user's answer.
    files::endReadTransactions();
    const int answer = rt::MESSAGE(buildWarningText(*row, errorText, text1, text2), row->caption, row->icon,
                                   row->buttons, row->defaultButton);
    const WarningOutcome outcome = finishWarning(*row, answer);
    if (outcome.stop) {
        rt::HALT(FATAL_STOP_EXIT_CODE, outcome.stopText);
    }
    return outcome.result;
}

void SaveErrorAndRollback() {
    savedFileError() = saveFileError(currentFileError());
    // Whatever error state the rollback leaves is never shown: the next warning shows the saved one.
    files::ROLLBACK();
}

} // namespace kelvo::app
