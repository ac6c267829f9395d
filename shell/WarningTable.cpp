// The rows of the numbered warnings, word for word as the program shows them. The texts join their pieces
// with nothing added in between, so every blank a box shows is written here.
#include "shell/WarningTable.h"

#include <algorithm>

namespace kelvo::app {
namespace {

using rt::BUTTON_CANCEL;
using rt::BUTTON_NO;
using rt::BUTTON_OK;
using rt::BUTTON_YES;
using rt::MessageIcon;

// Holds the warnings as rows that are built once, on the first request, and then looked up by
// code. A row's text is a list of pieces: fixed words wrapped by lit, and markers whose values
// buildWarningText fills in when a box is to be shown. The row also carries the buttons, the
// default and the finish, from which finishWarning works out the result or the stop. All the text
// is held as views of string literals, so it stays valid for the whole run; a view of a temporary
// string would not.
constexpr TextPiece lit(std::string_view text) {
    return TextPiece{PieceKind::Literal, text};
}
// The four markers carry no words of their own: the kind alone tells buildWarningText which of its
// arguments to insert.
constexpr TextPiece ERROR_TEXT{PieceKind::ErrorText, {}};
constexpr TextPiece TEXT1{PieceKind::Text1, {}};
// The caller's first text again, for use inside a sentence. With "Update" and "GRANTEE" the
// framing warning reads "attempting to frame the update transaction on GRANTEE.  Update
// transaction cancelled.", so one argument serves both spellings.
constexpr TextPiece TEXT1_LOWER{PieceKind::Text1LowerCase, {}};
constexpr TextPiece TEXT2{PieceKind::Text2, {}};

// A button set is the sum of its button values, so a button may be added only once; adding it
// twice would give the number of some other set.
constexpr int YES_NO = BUTTON_YES + BUTTON_NO;
constexpr int YES_NO_CANCEL = BUTTON_YES + BUTTON_NO + BUTTON_CANCEL;
constexpr int OK_CANCEL = BUTTON_OK + BUTTON_CANCEL;
// Starts with the full stop that closes the sentence before it, so a row that ends with it adds
// none after the inserted name: "creating GRANTEE.  Press OK to end this application." The rows
// that use it are the ones that finish with Stop, which keeps the words true.
constexpr std::string_view END_APPLICATION = ".  Press OK to end this application.";

// The initializers are positional: code, name, caption, pieces, icon, buttons, default button,
// finish, stop text. Reordering the members of WarningRow means reordering every row here. Keep
// the rows in ascending code order, as warningTable promises; gaps between codes are fine. A code
// entered twice would hide its second row, because the search stops at the first match.
std::vector<WarningRow> buildTable() {
    const auto E = MessageIcon::Exclamation;
    // The question icon marks the rows that ask before anything has been done: rebuild, confirm
    // delete, save changes. The two retry rows also ask, but they follow an error and so take the
    // exclamation icon.
    const auto Q = MessageIcon::Question;
    using enum WarningFinish;
    // The default button must be one of the row's own buttons. It is chosen row by row: Cancel for
    // confirming a delete and for both retries, No for saving changes, Yes for rebuilding a key.
    // Only rows that can stop the program have a stop text; finishWarning does not read it for the
    // others, which leave it empty.
    return {
        {WARN_INVALID_FILE,
         "WARN_INVALID_FILE",
         "Invalid File",
         {lit("Error: ("), ERROR_TEXT, lit(") accessing "), TEXT1, lit(END_APPLICATION)},
         E,
         BUTTON_OK,
         BUTTON_OK,
         Stop,
         "Invalid File!"},
        {WARN_INVALID_KEY,
         "WARN_INVALID_KEY",
         "Invalid Key",
         {TEXT1, lit(" key file is invalid.  Do you want to rebuild the key?")},
         Q,
         YES_NO,
         BUTTON_YES,
         StopOnNo,
         "Invalid Key!"},
        {WARN_KEY_REBUILD_ERROR,
         "WARN_KEY_REBUILD_ERROR",
         "Key Rebuild Error",
         {lit("Error: ("), ERROR_TEXT, lit(") repairing key for "), TEXT1, lit(END_APPLICATION)},
         E,
         BUTTON_OK,
         BUTTON_OK,
         Stop,
         "Error Rebuilding Key!"},
        {WARN_FILE_CREATION_ERROR,
         "WARN_FILE_CREATION_ERROR",
         "File Creation Error",
         {lit("Error: ("), ERROR_TEXT, lit(") creating "), TEXT1, lit(END_APPLICATION)},
         E,
         BUTTON_OK,
         BUTTON_OK,
         Stop,
         "File Creation Error!"},
        {WARN_CREATED_FILE_OPEN_ERROR,
         "WARN_CREATED_FILE_OPEN_ERROR",
         "File Creation Error",
         {lit("Error: ("), ERROR_TEXT, lit(") opening created file:"), TEXT1, lit(END_APPLICATION)},
         E,
         BUTTON_OK,
         BUTTON_OK,
         Stop,
         "File Creation Error!"},
        {WARN_RECORD_INSERT_ERROR,
         "WARN_RECORD_INSERT_ERROR",
         "Record Insert Error",
         {lit("An error was experienced during the update of record.  Error: "), ERROR_TEXT, lit(".")},
         E,
         BUTTON_OK,
         BUTTON_OK,
         ReturnButton,
         {}},
        {WARN_UPDATE_OPERATION_ERROR,
         "WARN_UPDATE_OPERATION_ERROR",
         "Update Operation Error",
         {lit("An error ("), ERROR_TEXT, lit(") was experienced"),
          lit(" when attempting to update a record from the file.  Probable Cause: "), TEXT1, lit(".")},
         E,
         BUTTON_OK,
         BUTTON_OK,
         ReturnButton,
         {}},
        {WARN_CHANGE_RETRY,
         "WARN_CHANGE_RETRY",
         "Record Update Error",
         {lit("An error was experienced changing this record.  Do you want to try to save again?")},
         E,
         YES_NO_CANCEL,
         BUTTON_CANCEL,
         ReturnButton,
         {}},
        {WARN_DELETE_OPERATION_ERROR,
         "WARN_DELETE_OPERATION_ERROR",
         "Delete Operation Error",
         {lit("An error ("), ERROR_TEXT, lit(") was experienced"),
          lit(" when attempting to delete a record from the file "), TEXT1, lit(".")},
         E,
         BUTTON_OK,
         BUTTON_OK,
         ReturnButton,
         {}},
        {WARN_DELETE_RETRY,
         "WARN_DELETE_RETRY",
         "Record Update Error",
         {lit("An error was experienced deleting this record.  Do you want to try to save again?")},
         E,
         YES_NO_CANCEL,
         BUTTON_CANCEL,
         ReturnButton,
         {}},
        {WARN_DUPLICATE_KEY,
         "WARN_DUPLICATE_KEY",
         "Duplicate Key Error",
         {lit("Adding this record creates a duplicate entry for the key:"), TEXT1},
         E,
         BUTTON_OK,
         BUTTON_OK,
         ReturnButton,
         {}},
        {WARN_FILE_ACCESS_ERROR,
         "WARN_FILE_ACCESS_ERROR",
         "File Access Error",
         {lit("File ("), TEXT1, lit(") could not be "), lit("opened.  Error: "), ERROR_TEXT, lit(".")},
         E,
         BUTTON_OK,
         BUTTON_OK,
         ReturnButton,
         {}},
        {WARN_CONFIRM_DELETE,
         "WARN_CONFIRM_DELETE",
         "Confirm Delete",
         {lit("You've selected to delete the highlighted record.  Press OK to confirm deletion of this record.")},
         Q,
         OK_CANCEL,
         BUTTON_CANCEL,
         ReturnButton,
         {}},
        {WARN_SAVE_CHANGES,
         "WARN_SAVE_CHANGES",
         "Update Cancelled",
         {lit("Do you want to save the changes to this record?")},
         Q,
         YES_NO_CANCEL,
         BUTTON_NO,
         ReturnButton,
         {}},
        {WARN_TRANSACTION_FRAMING_ERROR,
         "WARN_TRANSACTION_FRAMING_ERROR",
         "Transaction Framing Error",
         {lit("Error: ("), ERROR_TEXT, lit(") attempting to frame the "), TEXT1_LOWER, lit(" transaction on "), TEXT2,
          lit(".  "), TEXT1, lit(" transaction cancelled.")},
         E,
         BUTTON_OK,
         BUTTON_OK,
         ReturnNothing,
         {}},
        {WARN_RECORD_RETRIEVAL_ERROR,
         "WARN_RECORD_RETRIEVAL_ERROR",
         "Record Retrieval Error",
         {lit("Error: ("), ERROR_TEXT, lit(") attempting to access a "), lit("record from the "), TEXT1,
          lit(" file.  Returning to "), lit("previous window.")},
         E,
         BUTTON_OK,
         BUTTON_OK,
         ReturnNothing,
         {}},
        {WARN_VIEW_OPEN_ERROR,
         "WARN_VIEW_OPEN_ERROR",
         "View Open Error",
         {lit("Error: ("), ERROR_TEXT, lit(") attempting to open the "),
          lit("current VIEW. Filter and Range Limits ignored.")},
         E,
         BUTTON_OK,
         BUTTON_OK,
         ReturnNothing,
         {}},
        {WARN_RECORD_NOT_UPDATED,
         "WARN_RECORD_NOT_UPDATED",
         "Record Was Not Updated",
         {lit("This record was changed by another station. Those changes will now be displayed. Use the Ditto "
              "Button or Ctrl+' to recall your changes.")},
         E,
         BUTTON_OK,
         BUTTON_OK,
         ReturnButton,
         {}},
    };
}

} // namespace

const std::vector<WarningRow>& warningTable() {
    // A function-local static is built by the first call, and the language makes that safe when
    // threads race to it. The vector is const and lives until the program ends, so references to
    // it and pointers to its rows stay good.
    static const std::vector<WarningRow> table = buildTable();
    return table;
}

// The pointer leads into the shared table, so the caller must not delete it. Codes have gaps: 5
// finds a row, 6 gives nullptr, and a caller has to test for that before using the row.
const WarningRow* findWarning(std::int32_t code) {
    const auto& table = warningTable();
    const auto row = std::find_if(table.begin(), table.end(), [code](const WarningRow& r) { return r.code == code; });
    // The end iterator must be ruled out before it is dereferenced; &*row then turns the iterator
    // into a plain pointer.
    return row == table.end() ? nullptr : &*row;
}

} // namespace kelvo::app
