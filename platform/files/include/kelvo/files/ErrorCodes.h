// The file layer's error numbers and their texts.
//
// Every file operation leaves one of these numbers as the current error (ERRCODE), 0 on success; the
// application tests them by number and shows their texts (ERROR). Number 90 stands for an error of the
// record file driver itself, whose own code and text FILEERRORCODE and FILEERROR give.
// Pure data; safe on any thread.
#pragma once

#include <string_view>

namespace kelvo::files {

/// The numbers of the file layer's errors.
enum ErrorCode : int {
    NoError = 0,
    FileNotFound = 2,                   ///< OPENfile or BUILDfile of a file that does not exist.
    AccessDenied = 5,                   ///< A write through an instance opened read-only.
    FileIsAlreadyLocked = 32,           ///< Another station holds a lock longer than the wait allowed.
    RecordNotAvailable = 33,            ///< End of data in a read; no such record; no current record to write.
    FileNotOpen = 37,                   ///< An operation on a closed instance or view.
    CreatesDuplicateKey = 40,           ///< A write would give a unique key a second entry of one value.
    KeyFileMustBeRebuilt = 46,          ///< The file's keys are missing or marked invalid; BUILDfile mends them.
    InvalidRecordDeclaration = 47,      ///< The declaration is malformed, or the file was built for another one.
    InvalidPosition = 48,               ///< A record position that this layer did not give, or of another key.
    FileAlreadyOpen = 52,               ///< OPENfile of an instance that is open already.
    FileAlreadyExists = 54,             ///< CREATEfile where a file of that name exists; it is left untouched.
    NoTransactionActive = 56,           ///< COMMIT with no transaction running.
    TransactionAlreadyActive = 57,      ///< LOGOUTfiles while a transaction is running on this thread.
    InvalidDriverOption = 75,           ///< SENDfile with an option the driver does not know.
    InvalidAccessMode = 76,             ///< OPENfile with an access mode the layer does not support.
    RecordChangedByAnotherStation = 89, ///< PUTfile of a watched record that another station changed.
    FileSystemError = 90,               ///< An error of the record file driver itself.
    OwnerPasswordNotSet = 91,           ///< Neither KELVO_OWNER nor owner= in kelvo.conf is set.
    OwnerSettingsNotPrivate = 92,       ///< kelvo.conf, read for the owner password, is open to other users.
};

/// The text of an error number, as ERROR gives it (at most 80 characters); "Unknown Error" for a number
/// that the layer does not give.
[[nodiscard]] std::string_view errorText(int code);

} // namespace kelvo::files
