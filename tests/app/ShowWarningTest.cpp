// Tests of ShowWarning and SaveErrorAndRollback in a running program, with the real boxes answered as a user
// would: the saved error shown by the next warning only, the current error read from the running thread's
// file-layer state (the driver's error 90 among them), a code without a row, and the fatal warnings ending
// the program with the "Halt" box and exit code 1.
#include "ProgramRun.h"

#include "shell/SavedFileError.h"
#include "shell/ShowWarning.h"
#include "shell/ThreadValues.h"
#include "shell/WarningTable.h"

#include "kelvo/files/ErrorCodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kelvo::app;
using kelvo::app::testing::runProgramWith;

namespace {

// Each test runs a lambda as the main procedure of a program, lets the runner answer the boxes,
// and checks the recorded boxes once the program has ended. The runner takes a plain function
// pointer, so the lambdas can capture nothing: `fatalCode` carries a value in and `results`
// carries values out. Both outlive a single test, so a test that reads `results` clears it before
// its run. The saved and current errors are set inside the procedure, just before the call that
// reads them.
std::vector<std::int32_t> results;
std::int32_t fatalCode = 0;

// Built from the file layer's own text for code 0, so the expectation follows that text if its
// wording changes.
std::string noErrorText() {
    return std::string(kelvo::files::errorText(0)) + " (0)";
}

// The first call uses up the saved error 40, so the second falls back to the current error, which
// is 0 here. Both return 1, the result of going on after OK.
TEST(ShowWarning, SavedErrorIsShownOnceThenTheCurrentOne) {
    results.clear();
    const auto run = runProgramWith([] {
        savedFileError() = SavedFileError{40, "Creates Duplicate Key", 0, ""};
        results.push_back(ShowWarning(WARN_UPDATE_OPERATION_ERROR, "GRANTEE"));
        results.push_back(ShowWarning(WARN_UPDATE_OPERATION_ERROR, "GRANTEE"));
    });
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.boxes.size(), 2u);
    EXPECT_EQ(run.boxes[0].caption, "Update Operation Error");
    EXPECT_EQ(run.boxes[0].text, "An error (Creates Duplicate Key (40)) was experienced when attempting to update a "
                                 "record from the file.  Probable Cause: GRANTEE.");
    EXPECT_EQ(run.boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(run.boxes[0].buttons, QMessageBox::Ok);
    EXPECT_NE(run.boxes[1].text.find("(" + noErrorText() + ")"), std::string::npos) << run.boxes[1].text;
    EXPECT_EQ(results, (std::vector<std::int32_t>{1, 1}));
}

TEST(ShowWarning, EveryCallEmptiesTheSavedError) {
    results.clear();
    const auto run = runProgramWith(
        [] {
            savedFileError() = SavedFileError{33, "Record Not Available", 0, ""};
            // Code 99 shows no box and returns 0, yet the saved error must still be emptied;
            // otherwise a later, unrelated warning would report error 33.
            results.push_back(ShowWarning(99));
            results.push_back(savedFileError().SavedErrorCode);
            savedFileError() = SavedFileError{33, "Record Not Available", 0, ""};
            // The text of this warning has no place for an error, and the saved one is emptied all
            // the same.
            results.push_back(ShowWarning(WARN_CONFIRM_DELETE));
            results.push_back(savedFileError().SavedErrorCode);
        },
        {QMessageBox::Ok});
    ASSERT_EQ(run.boxes.size(), 1u) << "a code without a row shows nothing";
    EXPECT_EQ(run.boxes[0].caption, "Confirm Delete");
    EXPECT_EQ(run.boxes[0].icon, QMessageBox::Question);
    EXPECT_EQ(run.boxes[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(run.boxes[0].defaultButton, QMessageBox::Cancel);
    // Read in pairs of return value and saved code afterwards: (0, 0) for code 99, then (1, 0) for
    // the confirmed delete.
    EXPECT_EQ(results, (std::vector<std::int32_t>{0, 0, 1, 0}));
}

TEST(ShowWarning, ReadsTheRunningThreadsDriverError) {
    const auto run = runProgramWith([] {
        // For error 90 the box shows the driver's own text and code, so "26" appears in the
        // brackets and 90 does not.
        threadFileState().error = kelvo::files::Status{90, "26", "file is not a database"};
        (void)ShowWarning(WARN_FILE_ACCESS_ERROR, "GRANTEE.RFD");
    });
    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_EQ(run.boxes[0].text, "File (GRANTEE.RFD) could not be opened.  Error: file is not a database (26).");
}

// The code is read after the rollback and again through the warning, so the saved copy has to hold
// 89 whatever the rollback leaves in the current error.
TEST(SaveErrorAndRollback, TheSavedErrorOutlivesTheRollback) {
    results.clear();
    const auto run = runProgramWith([] {
        threadFileState().error = kelvo::files::Status{89, "", ""};
        SaveErrorAndRollback();
        results.push_back(savedFileError().SavedErrorCode);
        (void)ShowWarning(WARN_UPDATE_OPERATION_ERROR, "GRANTEE");
    });
    EXPECT_EQ(results, (std::vector<std::int32_t>{89}));
    ASSERT_EQ(run.boxes.size(), 1u);
    const std::string expected = "(" + std::string(kelvo::files::errorText(89)) + " (89))";
    EXPECT_NE(run.boxes[0].text.find(expected), std::string::npos) << run.boxes[0].text;
}

// `answer` is for the warning's own box; `stopText` is the text expected in the "Halt" box that
// follows it.
struct FatalCase {
    std::int32_t code;
    QMessageBox::StandardButton answer;
    const char* caption;
    const char* stopText;
};

// The invalid key is the one case here that offers a choice, and it stops on No; the others stop
// on OK.
TEST(ShowWarning, FatalWarningsStopWithTheHaltBox) {
    const std::vector<FatalCase> cases = {
        {WARN_INVALID_FILE, QMessageBox::Ok, "Invalid File", "Invalid File!"},
        {WARN_INVALID_KEY, QMessageBox::No, "Invalid Key", "Invalid Key!"},
        {WARN_KEY_REBUILD_ERROR, QMessageBox::Ok, "Key Rebuild Error", "Error Rebuilding Key!"},
        {WARN_FILE_CREATION_ERROR, QMessageBox::Ok, "File Creation Error", "File Creation Error!"},
        {WARN_CREATED_FILE_OPEN_ERROR, QMessageBox::Ok, "File Creation Error", "File Creation Error!"},
    };
    for (const FatalCase& c : cases) {
        SCOPED_TRACE("warning " + std::to_string(c.code));
        fatalCode = c.code;
        results.clear();
        // One answer is given for two boxes, so "Halt" is closed with its default button.
        const auto run = runProgramWith(
            [] {
                (void)ShowWarning(fatalCode, "GRANTEE");
                results.push_back(-1); // never reached
            },
            {c.answer});
        EXPECT_EQ(run.exitCode, 1) << "a fatal stop is a failure";
        // Still empty because a fatal warning does not return to its caller.
        EXPECT_TRUE(results.empty());
        ASSERT_EQ(run.boxes.size(), 2u);
        EXPECT_EQ(run.boxes[0].caption, c.caption);
        EXPECT_EQ(run.boxes[1].caption, "Halt");
        EXPECT_EQ(run.boxes[1].text, c.stopText);
    }
}

// The counterpart of the No case above: Yes returns 2, opens no "Halt" box and lets the program
// end with exit code 0.
TEST(ShowWarning, RebuildOfferAcceptedGoesOn) {
    results.clear();
    const auto run =
        runProgramWith([] { results.push_back(ShowWarning(WARN_INVALID_KEY, "GRANTEE")); }, {QMessageBox::Yes});
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_EQ(run.boxes[0].defaultButton, QMessageBox::Yes);
    EXPECT_EQ(results, (std::vector<std::int32_t>{2}));
}

} // namespace
