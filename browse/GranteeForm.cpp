// GranteeForm: the call of the update form, its set-up OpenForm (with the delete, which never opens the
// window), the caption, the event loop, the redisplay and the exit routine CloseForm.
#include "browse/GranteeForm.h"

#include "browse/FormMemory.h"
#include "browse/FormProcedure.h"
#include "shell/DeleteGrantee.h"
#include "shell/FixedText.h"
#include "shell/GranteeFileUse.h"
#include "shell/ShowWarning.h"
#include "shell/ThreadValues.h"
#include "shell/WarningTable.h"

#include "kelvo/runtime/Controls.h"
#include "kelvo/runtime/Events.h"
#include "kelvo/runtime/KeyCodes.h"
#include "kelvo/runtime/Messages.h"
#include "kelvo/runtime/Threads.h"

#include <algorithm>
#include <cassert>

namespace kelvo::app {
namespace {

/// Ctrl+': the ditto key, an alert key of the data controls (slot 255).
constexpr int DITTO_KEY = rt::KEY_CTRL | rt::KEY_APOSTROPHE;
constexpr int DITTO_SLOT = 255;

} // namespace

void GranteeForm() {
    FormProcedure form;
    form.run();
}

void InitGranteeFormModule(bool ending) {
    if (!ending) {
        // The form's memory starts blank with every run of the program.
        formMemory() = FormMemory{};
    }
    (void)rt::USEcontrols({"entry", "button", "prompt", "text"});
}

// Both saved copies start blank at full size. The constructing thread is remembered so that run
// and the destructor can assert that the form never moves to another one.
FormProcedure::FormProcedure() : SavedComments(GID_COMMENTS_SIZE, ' '), thread_(rt::THREAD()) {
    SavedRecord.fill(' ');
}

FormProcedure::~FormProcedure() {
    assert(rt::THREAD() == thread_);
}

// Carries out one request per object: a second call would trip the assertion on proc_.
void FormProcedure::run() {
    assert(rt::THREAD() == thread_ && !proc_);
    // The entries are bound to the thread's record buffer and memo themselves, so edits land there
    // and EditsTest can find them by comparing those buffers with the saved copies.
    proc_.emplace(rt::DECLAREwindow(
        "kelvo$KELVO003", "P1$FORMWINDOW",
        {rt::bind(GID_GRANTEE_ID().data(), GID_GRANTEE_ID().size()),
         rt::bind(GID_GRANTEE().data(), GID_GRANTEE().size()), rt::bind(GID_ADDR1().data(), GID_ADDR1().size()),
         rt::bind(GID_ADDR2().data(), GID_ADDR2().size()), rt::bind(GID_CITY_STATE().data(), GID_CITY_STATE().size()),
         rt::bind(GID_ZIP().data(), GID_ZIP().size()), rt::bind(GID_COMMENTS().data(), GID_COMMENTS().size())}));
    FormMemory& memory = formMemory();
    // Ctrl+' pressed before the first save attempt copies blanks; later forms find the record that
    // SaveRecord last kept.
    if (memory.DittoReady == 0) {
        memory.DittoRecord.fill(' ');
        memory.DittoReady = 1;
    }
    OpenForm();
    // A delete has already gone through CloseForm inside OpenForm, so going on would run the event
    // loop without a window.
    if (proc_->hasLeft()) {
        return;
    }
    SetCaption();
    proc_->beginEvents();
    bool skipDefault = false;
    while (proc_->nextEvent(skipDefault)) {
        // The flag set for one event is read by the following nextEvent call, then cleared here so
        // that it cannot suppress the default action of a later event.
        skipDefault = false;
        handleEvent(skipDefault);
    }
    if (!proc_->hasLeft()) {
        CloseForm();
    }
}

void FormProcedure::OpenForm() {
    holdGranteeFile(proc_->locals.FileHeld);
    // These copies must be taken before the user can type: they are the baseline by which
    // ConfirmClose decides whether to ask about unsaved changes.
    std::ranges::copy(GranteeRecord(), SavedRecord.begin());
    SavedComments.assign(GID_COMMENTS().data(), GID_COMMENTS().size());
    if (proc_->locals.ActiveRequest == REQ_DELETE) {
        DeleteRecord();
        return;
    }
    proc_->openWindow();

    FormMemory& memory = formMemory();
    // The first form keeps the place where its window opened; later forms are moved to the
    // remembered place.
    if (memory.FormPlaced != 0) {
        rt::SETPOSITIONcontrol(0, memory.FormX, memory.FormY);
    } else {
        const rt::ControlPosition at = rt::GETPOSITIONcontrol(0);
        memory.FormX = static_cast<std::int16_t>(at.x);
        memory.FormY = static_cast<std::int16_t>(at.y);
        memory.FormPlaced = 1;
    }
    // The comments entry gets the key too, but there DittoField copies nothing and only redisplays
    // the window.
    for (int control = FORM_GRANTEE_ID; control <= FORM_COMMENTS; ++control) {
        rt::SETPROPERTYcontrolvar(control, rt::PROP_ALERT_KEY, DITTO_KEY, DITTO_SLOT);
    }
}

void FormProcedure::DeleteRecord() {
    WindowLocals& locals = proc_->locals;
    if (ShowWarning(WARN_CONFIRM_DELETE) == rt::BUTTON_OK) {
        for (;;) {
            // Set again before each attempt, so that a failed delete whose retry is refused leaves
            // as cancelled. Only WRITE_DONE turns it into completed.
            locals.ExitResponse = RESP_CANCELLED;
            rt::SETCURSOR(rt::Cursor::Wait);
            const std::int32_t result = DeleteGrantee();
            rt::SETCURSOR(rt::Cursor::Normal);
            if (result == WRITE_DONE) {
                locals.ExitResponse = RESP_COMPLETED;
                break;
            }
            if (ShowWarning(WARN_DELETE_RETRY) != rt::BUTTON_YES) {
                break;
            }
        }
    }
    CloseForm();
}

void FormProcedure::SetCaption() {
    const bool insert = proc_->locals.ActiveRequest == REQ_INSERT;
    ActionText = insert ? "Record will be Added" : "Record will be Changed";
    rt::SETPROPERTYcontrolvar(0, rt::PROP_TEXT, ActionText.c_str());
    // The caption is built on the text just set: a change of code A12 reads "Record will be
    // Changed  (A12)", an insert "Record will be Added  (New)".
    std::string caption(trimmed(rt::GETPROPERTYcontrol(0, rt::PROP_TEXT)));
    if (insert) {
        caption += "  (New)";
    } else {
        caption += "  (";
        caption += trimmed({GID_GRANTEE_ID().data(), GID_GRANTEE_ID().size()});
        caption += ")";
    }
    rt::SETPROPERTYcontrol(0, rt::PROP_TEXT, caption);
}

// Saving takes several events: OK starts the accept-all pass, its completed event calls
// SaveRecord, and a successful save posts the close, which ConfirmClose lets through because
// ExitResponse is then RESP_COMPLETED.
void FormProcedure::handleEvent(bool& skipDefault) {
    proc_->handleWindowEvents([this] { RepaintForm(); }, SizedEvent::Ignored);
    switch (rt::EVENT()) {
    case rt::EVENT_ALERT_KEY:
        if (rt::KEYCODE() == DITTO_KEY) {
            DittoField();
        }
        break;
    case rt::EVENT_CLOSE_WINDOW:
    case rt::EVENT_CLOSE_DOWN:
        ConfirmClose();
        // KeepOpen is 1 after Yes or Cancel in the save question; skipping the default then keeps
        // the window open, for the save or for further editing.
        skipDefault = KeepOpen == 1;
        break;
    case rt::EVENT_COMPLETED:
        SaveRecord(skipDefault);
        break;
    case rt::EVENT_ACCEPTED:
        if (rt::FIELD() == FORM_OK) {
            rt::SELECTcontrol(0);
        } else if (rt::FIELD() == FORM_CANCEL) {
            // Cancel still passes through ConfirmClose, so edited fields bring up the save
            // question before the form goes.
            proc_->locals.ExitResponse = RESP_CANCELLED;
            rt::POSTevent(rt::EVENT_CLOSE_WINDOW);
        }
        break;
    default:
        break;
    }
}

void FormProcedure::RepaintForm() {
    proc_->repaint();
}

void FormProcedure::CloseForm() {
    proc_->exitRoutine();
}

} // namespace kelvo::app
