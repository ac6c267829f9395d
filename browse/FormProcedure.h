// The update form's procedure: its locals are the members of one object, made on the calling browse's thread
// for one call, and its local routines are the member functions.
//   GranteeForm.cpp  the call, OpenForm with the delete, the caption, the event loop, RepaintForm, CloseForm
//   FormSave.cpp     SaveRecord, ConfirmClose, DittoField and the edits test
//
// Cooperative threads only: one object per call, used by the thread that made it.
#pragma once

#include "shell/GranteeFile.h"
#include "shell/WindowProcedure.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace kelvo::app {

/// The form's controls, by number.
inline constexpr int FORM_GRANTEE_ID = 1;
inline constexpr int FORM_COMMENTS = 7;
inline constexpr int FORM_OK = 8;
inline constexpr int FORM_CANCEL = 9;

/// One call of the update form.
class FormProcedure {
public:
    /// The locals at entry.
    FormProcedure();
    FormProcedure(const FormProcedure&) = delete;
    FormProcedure& operator=(const FormProcedure&) = delete;
    ~FormProcedure();

    /// Declares the window and carries out the request found in RequestCode; returns when it is finished.
    void run();

private:
    // GranteeForm.cpp
    void OpenForm();
    void DeleteRecord();
    void SetCaption();
    /// One pass of the event loop; sets `skipDefault` when the event's default action is to be omitted.
    void handleEvent(bool& skipDefault);
    void RepaintForm();
    void CloseForm();

    // FormSave.cpp
    void SaveRecord(bool& skipDefault);
    void InsertRecord(bool& skipDefault);
    void ChangeRecord();
    void ConfirmClose();
    void DittoField();
    void EditsTest();

    std::array<char, GRANTEE_RECORD_SIZE> SavedRecord{};
    std::string SavedComments;
    /// The caption's first part; at most 39 characters (a CSTRING(40)).
    std::string ActionText;
    std::uint8_t EditsMade = 0;
    std::uint8_t KeepOpen = 0;
    std::int32_t UpdateError = 0;

    /// The cooperative thread of the calling browse.
    const int thread_;

    /// The shared frame of the window procedure: the seven locals, the window, the exit path.
    std::optional<WindowProcedure> proc_;
};

} // namespace kelvo::app
