// The texts of the file layer's error numbers, as ERROR gives them.
#include "kelvo/files/ErrorCodes.h"

#include <array>
#include <utility>

namespace kelvo::files {

namespace {
// Pairs each error number with its fixed text, which a linear search looks up. The last row
// doubles as the answer for numbers without a row, so new rows go before it. The declared size
// must equal the number of rows: a larger one would pad the end with empty pairs, and the fallback
// text would become empty.
constexpr std::array<std::pair<int, std::string_view>, 21> errorTexts{{
    {NoError, "No Error"},
    {FileNotFound, "File Not Found"},
    {AccessDenied, "Access Denied"},
    {FileIsAlreadyLocked, "File Is Already Locked"},
    {RecordNotAvailable, "Record Not Available"},
    {FileNotOpen, "File Not Open"},
    {CreatesDuplicateKey, "Creates Duplicate Key"},
    {KeyFileMustBeRebuilt, "Key File Must Be Rebuilt"},
    {InvalidRecordDeclaration, "Invalid Record Declaration"},
    {InvalidPosition, "Invalid Record Position"},
    {FileAlreadyOpen, "File Already Open"},
    {FileAlreadyExists, "File Already Exists"},
    {NoTransactionActive, "No Transaction Active"},
    {TransactionAlreadyActive, "Transaction Already Active"},
    {InvalidDriverOption, "Invalid Driver Option"},
    {InvalidAccessMode, "Invalid Access Mode"},
    {RecordChangedByAnotherStation, "Record Changed By Another Station"},
    {FileSystemError, "File System Error"},
    {OwnerPasswordNotSet, "Owner Password Not Set (KELVO_OWNER, or owner= in kelvo.conf)"},
    {OwnerSettingsNotPrivate, "Settings File Open To Other Users (chmod 600 kelvo.conf)"},
    {-1, "Unknown Error"},
}};
} // namespace

// The returned view points into a string literal, so it stays valid for the whole run and the
// caller frees nothing.
std::string_view errorText(int code) {
    for (const auto& [number, text] : errorTexts) {
        // The first match wins, so a second row for the same number would never be reached.
        if (number == code) {
            return text;
        }
    }
    // An unlisted number gets the last row's text, \"Unknown Error\", just as -1 does by matching
    // that row.
    return errorTexts.back().second;
}

} // namespace kelvo::files
