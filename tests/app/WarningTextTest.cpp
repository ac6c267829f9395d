// Tests of the numbered warnings as data and text: every row's caption, text, icon, buttons, default and
// what follows the answer; ErrorText from the saved or the current error (the driver's error 90, trailing
// blanks, the cut at 150); and the saving of the current error.
#include "shell/WarningText.h"
#include "shell/SavedFileError.h"
#include "shell/WarningTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kelvo::app;
using kelvo::rt::BUTTON_CANCEL;
using kelvo::rt::BUTTON_NO;
using kelvo::rt::BUTTON_OK;
using kelvo::rt::BUTTON_YES;
using kelvo::rt::MessageIcon;

namespace {

// Checks the warnings from literal cases, without running a program or opening a box. The cases
// follow the path of an error: saveFileError turns a current error into a saved one,
// buildErrorText makes a description from the saved or the current error, buildWarningText puts it
// into a row's text, and finishWarning turns the answer into an outcome. Each stage gets its input
// directly from the case, so a failure points to one function. The row test uses a fixed
// description and does not depend on how descriptions are built.
constexpr auto EXCL = MessageIcon::Exclamation;
constexpr auto QUES = MessageIcon::Question;
// Button sets are sums of the single values, so a button may appear only once in a sum.
constexpr int YES_NO = BUTTON_YES + BUTTON_NO;
constexpr int YES_NO_CANCEL = BUTTON_YES + BUTTON_NO + BUTTON_CANCEL;

// One call of a warning: the code, the two texts and `answer` go in, the other fields are
// expected. A code may appear several times, with other texts or another answer.
struct RowCase {
    std::int32_t code;
    const char* text1;
    const char* text2;
    const char* caption;
    const char* text;
    MessageIcon icon;
    int buttons;
    int defaultButton;
    // An input, not an expectation: the button handed to finishWarning as if the user had pressed
    // it. It may be one that the box does not offer, as with code 2 answered by Cancel.
    int answer;
    WarningOutcome outcome;
};

// The fields are whether the program stops, the text it stops with, and the value returned to the
// caller. Here the caller gets the OK button back.
const WarningOutcome CONTINUE_OK{false, {}, BUTTON_OK};
// Also goes on after OK, but returns 0 instead of the button. Codes 34, 35 and 36 end this way, so
// their callers cannot read the answer from the result.
const WarningOutcome NO_RESULT{false, {}, 0};
// A stop carries result 0, since no caller is left to use it.
WarningOutcome stopWith(std::string_view text) {
    return {true, text, 0};
}

// ErrorText is "File Not Found (2)" throughout.
const std::vector<RowCase> ROWS = {
    {1, "GRANTEE", "", "Invalid File",
     "Error: (File Not Found (2)) accessing GRANTEE.  Press OK to end this application.", EXCL, BUTTON_OK, BUTTON_OK,
     BUTTON_OK, stopWith("Invalid File!")},
    {2, "GRANTEE", "", "Invalid Key", "GRANTEE key file is invalid.  Do you want to rebuild the key?", QUES, YES_NO,
     BUTTON_YES, BUTTON_NO, stopWith("Invalid Key!")},
    {2,
     "GRANTEE",
     "",
     "Invalid Key",
     "GRANTEE key file is invalid.  Do you want to rebuild the key?",
     QUES,
     YES_NO,
     BUTTON_YES,
     BUTTON_YES,
     {false, {}, 2}},
    // Closing the box without an answer is "any other answer".
    {2,
     "GRANTEE",
     "",
     "Invalid Key",
     "GRANTEE key file is invalid.  Do you want to rebuild the key?",
     QUES,
     YES_NO,
     BUTTON_YES,
     BUTTON_CANCEL,
     {false, {}, 2}},
    {3, "GRANTEE", "", "Key Rebuild Error",
     "Error: (File Not Found (2)) repairing key for GRANTEE.  Press OK to end this application.", EXCL, BUTTON_OK,
     BUTTON_OK, BUTTON_OK, stopWith("Error Rebuilding Key!")},
    {4, "GRANTEE", "", "File Creation Error",
     "Error: (File Not Found (2)) creating GRANTEE.  Press OK to end this application.", EXCL, BUTTON_OK, BUTTON_OK,
     BUTTON_OK, stopWith("File Creation Error!")},
    {5, "GRANTEE", "", "File Creation Error",
     "Error: (File Not Found (2)) opening created file:GRANTEE.  Press OK to end this application.", EXCL, BUTTON_OK,
     BUTTON_OK, BUTTON_OK, stopWith("File Creation Error!")},
    {14, "", "", "Record Insert Error",
     "An error was experienced during the update of record.  Error: File Not Found (2).", EXCL, BUTTON_OK, BUTTON_OK,
     BUTTON_OK, CONTINUE_OK},
    {15, "GRANTEE", "", "Update Operation Error",
     "An error (File Not Found (2)) was experienced when attempting to update a record from the file.  Probable "
     "Cause: GRANTEE.",
     EXCL, BUTTON_OK, BUTTON_OK, BUTTON_OK, CONTINUE_OK},
    {16,
     "",
     "",
     "Record Update Error",
     "An error was experienced changing this record.  Do you want to try to save again?",
     EXCL,
     YES_NO_CANCEL,
     BUTTON_CANCEL,
     BUTTON_NO,
     {false, {}, BUTTON_NO}},
    {17, "GRANTEE", "", "Delete Operation Error",
     "An error (File Not Found (2)) was experienced when attempting to delete a record from the file GRANTEE.", EXCL,
     BUTTON_OK, BUTTON_OK, BUTTON_OK, CONTINUE_OK},
    {18,
     "",
     "",
     "Record Update Error",
     "An error was experienced deleting this record.  Do you want to try to save again?",
     EXCL,
     YES_NO_CANCEL,
     BUTTON_CANCEL,
     BUTTON_YES,
     {false, {}, BUTTON_YES}},
    {24, "GID:KeyGranteeID", "", "Duplicate Key Error",
     "Adding this record creates a duplicate entry for the key:GID:KeyGranteeID", EXCL, BUTTON_OK, BUTTON_OK, BUTTON_OK,
     CONTINUE_OK},
    // An empty Text1 leaves nothing after the colon.
    {24, "", "", "Duplicate Key Error", "Adding this record creates a duplicate entry for the key:", EXCL, BUTTON_OK,
     BUTTON_OK, BUTTON_OK, CONTINUE_OK},
    {30, "GRANTEE", "", "File Access Error", "File (GRANTEE) could not be opened.  Error: File Not Found (2).", EXCL,
     BUTTON_OK, BUTTON_OK, BUTTON_OK, CONTINUE_OK},
    {32,
     "",
     "",
     "Confirm Delete",
     "You've selected to delete the highlighted record.  Press OK to confirm deletion of this record.",
     QUES,
     BUTTON_OK + BUTTON_CANCEL,
     BUTTON_CANCEL,
     BUTTON_CANCEL,
     {false, {}, BUTTON_CANCEL}},
    {33,
     "",
     "",
     "Update Cancelled",
     "Do you want to save the changes to this record?",
     QUES,
     YES_NO_CANCEL,
     BUTTON_NO,
     BUTTON_YES,
     {false, {}, BUTTON_YES}},
    // Text1 goes in lower case first, then as given; trailing blanks of both texts are dropped.
    {34, "Delete   ", "GRANTEE  ", "Transaction Framing Error",
     "Error: (File Not Found (2)) attempting to frame the delete transaction on GRANTEE.  Delete transaction "
     "cancelled.",
     EXCL, BUTTON_OK, BUTTON_OK, BUTTON_OK, NO_RESULT},
    {34, "Update", "GRANTEE", "Transaction Framing Error",
     "Error: (File Not Found (2)) attempting to frame the update transaction on GRANTEE.  Update transaction "
     "cancelled.",
     EXCL, BUTTON_OK, BUTTON_OK, BUTTON_OK, NO_RESULT},
    // Leading blanks stay.
    {35, " GRANTEE ", "", "Record Retrieval Error",
     "Error: (File Not Found (2)) attempting to access a record from the  GRANTEE file.  Returning to previous "
     "window.",
     EXCL, BUTTON_OK, BUTTON_OK, BUTTON_OK, NO_RESULT},
    {36, "", "", "View Open Error",
     "Error: (File Not Found (2)) attempting to open the current VIEW. Filter and Range Limits ignored.", EXCL,
     BUTTON_OK, BUTTON_OK, BUTTON_OK, NO_RESULT},
    {38, "", "", "Record Was Not Updated",
     "This record was changed by another station. Those changes will now be displayed. Use the Ditto Button or "
     "Ctrl+' to recall your changes.",
     EXCL, BUTTON_OK, BUTTON_OK, BUTTON_OK, CONTINUE_OK},
};

TEST(WarningTable, EveryRowAsShown) {
    for (const RowCase& c : ROWS) {
        // The answer is part of the trace because the code alone does not identify a case: code 2
        // has three of them.
        SCOPED_TRACE("warning " + std::to_string(c.code) + " answered " + std::to_string(c.answer));
        const WarningRow* row = findWarning(c.code);
        // The lines below dereference the row, so a missing one ends the whole test and the later
        // cases go unchecked.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->caption, c.caption);
        // Texts lose trailing blanks only. In the case for code 35, " GRANTEE " becomes "
        // GRANTEE", and its leading blank after the one in the row's text gives the two blanks in
        // "from the  GRANTEE file".
        EXPECT_EQ(buildWarningText(*row, "File Not Found (2)", c.text1, c.text2), c.text);
        EXPECT_EQ(row->icon, c.icon);
        EXPECT_EQ(row->buttons, c.buttons);
        EXPECT_EQ(row->defaultButton, c.defaultButton);
        // The outcome depends on both row and answer. For code 2, No stops with "Invalid Key!",
        // while Yes and Cancel both go on with 2; for code 16, No is simply returned.
        EXPECT_EQ(finishWarning(*row, c.answer), c.outcome);
    }
}

// The whole list is compared, so order and duplicates count as well as presence. A new row needs
// its code added here in the same position as in the table.
TEST(WarningTable, OnlyTheListedCodesHaveRows) {
    const std::vector<std::int32_t> codes = {1, 2, 3, 4, 5, 14, 15, 16, 17, 18, 24, 30, 32, 33, 34, 35, 36, 38};
    std::vector<std::int32_t> inTable;
    for (const WarningRow& row : warningTable()) {
        inTable.push_back(row.code);
    }
    EXPECT_EQ(inTable, codes);
    // These codes lie below the first row, in gaps between rows and above the last, so a lookup
    // that settled for a neighbouring row would fail.
    for (std::int32_t code : {0, 6, 31, 37, 39, 99, -1}) {
        EXPECT_EQ(findWarning(code), nullptr) << code;
    }
}

// `{}` for `saved` means that no error is saved and lets the current one through. The driver's
// code is a number in the saved error but text in the current one.
struct ErrorTextCase {
    const char* name;
    SavedFileError saved;
    CurrentFileError current;
    std::string expected;
};

// A saved error wins whenever there is one, even with a negative code such as -7. Error 90, saved
// or current, is described by the driver's text and code in place of its own.
TEST(ErrorText, FromSavedOrCurrentError) {
    // Set beside most of the saved errors below, so that reading the wrong source shows up as
    // "File Not Found (2)".
    const CurrentFileError notFound{2, "File Not Found", "", ""};
    const CurrentFileError driver{90, "File System Error", "26", "file is not a database"};
    const std::string long160(160, 'x');
    // The limit of 150 applies to text and number together. 160 x's fill it and the number is
    // lost; 146 y's plus " (35)" make 151, so just the closing bracket goes.
    const std::vector<ErrorTextCase> cases = {
        {"current error", {}, notFound, "File Not Found (2)"},
        {"current driver error", {}, driver, "file is not a database (26)"},
        // The driver's code goes in as the driver gives it, without trailing blanks.
        {"current driver code as text", {}, {90, "", "SQLITE 26  ", "not a database  "}, "not a database (SQLITE 26)"},
        {"saved error before the current one",
         {40, "Creates Duplicate Key", 0, ""},
         notFound,
         "Creates Duplicate Key (40)"},
        {"saved driver error", {90, "File System Error", 5, "database is locked"}, notFound, "database is locked (5)"},
        {"trailing blanks of the text", {}, {33, "Record Not Available    ", "", ""}, "Record Not Available (33)"},
        {"negative number", {-7, "Odd", 0, ""}, notFound, "Odd (-7)"},
        {"no error at all", {}, {}, " (0)"},
        {"cut at 150", {}, {35, long160, "", ""}, std::string(150, 'x')},
        {"cut inside the number", {}, {35, std::string(146, 'y'), "", ""}, std::string(146, 'y') + " (35"},
    };
    for (const ErrorTextCase& c : cases) {
        EXPECT_EQ(buildErrorText(c.saved, c.current), c.expected) << c.name;
    }
}

TEST(ErrorText, InsertedWithoutTheBlanksLeftByTheCut) {
    // The full description is 148 z's, three blanks and "end (35)"; the cut at 150 leaves the z's
    // and two blanks.
    const std::string description = buildErrorText({}, {35, std::string(148, 'z') + "   end", "", ""});
    // The size shows that the blanks are still there after the cut. They are dropped only when the
    // description is inserted, which puts the full stop right after the last z.
    ASSERT_EQ(description.size(), 150u);
    EXPECT_EQ(buildWarningText(*findWarning(14), description, "", ""),
              "An error was experienced during the update of record.  Error: " + std::string(148, 'z') + ".");
}

// `current` holds the driver's code as text, `expected` as a 32-bit number; the conversion between
// them is what most cases vary.
struct SaveCase {
    const char* name;
    CurrentFileError current;
    SavedFileError expected;
};

// The number is read from the start of the driver's code: leading blanks are skipped, a sign is
// kept and reading ends at the first other character, so "  5 (busy)" gives 5. "none" gives 0, and
// a value too large becomes 2147483647 instead of wrapping round.
TEST(SaveFileError, KeepsCodeTextsAndDriverNumber) {
    // Longer than the 254 characters a saved text keeps. It is used for both texts of one case, as
    // each is cut on its own.
    const std::string text300(300, 't');
    const std::vector<SaveCase> cases = {
        {"plain error",
         {89, "Record Changed By Another Station", "", ""},
         {89, "Record Changed By Another Station", 0, ""}},
        {"driver error",
         {90, "File System Error", "26", "file is not a database"},
         {90, "File System Error", 26, "file is not a database"}},
        {"negative code keeps its sign", {-3, "x", "-12", ""}, {-3, "x", -12, ""}},
        {"driver code with blanks and words", {90, "", "  5 (busy)", ""}, {90, "", 5, ""}},
        {"driver code without a number", {90, "", "none", ""}, {90, "", 0, ""}},
        {"driver code beyond 32 bits", {90, "", "99999999999", ""}, {90, "", 2147483647, ""}},
        {"texts cut at 254", {35, text300, "", text300}, {35, std::string(254, 't'), 0, std::string(254, 't')}},
    };
    for (const SaveCase& c : cases) {
        // The saved errors are compared whole, so a case for one field also checks that the others
        // come through as expected.
        EXPECT_EQ(saveFileError(c.current), c.expected) << c.name;
    }
}

} // namespace
