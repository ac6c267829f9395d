// The browse procedure as a whole: its locals at entry, the set-up OpenBrowse, the event loop that hands each
// event to its routine, the locator, the repaint RepaintBrowse, PostSelectionOnce and the exit routine
// CloseBrowse.
#include "browse/BrowseProcedure.h"

#include "browse/PageRow.h"
#include "shell/FixedText.h"
#include "shell/GranteeFileUse.h"
#include "shell/ThreadValues.h"

#include "kelvo/files/FileOperations.h"
#include "kelvo/runtime/Controls.h"
#include "kelvo/runtime/Events.h"
#include "kelvo/runtime/KeyCodes.h"
#include "kelvo/runtime/Threads.h"

#include <algorithm>
#include <cassert>
#include <charconv>

namespace kelvo::app {
namespace {

/// The alert-key slots of the list and the keys in them.
struct AlertKey {
    int slot;
    int keyCode;
};
// OnListKey must have a case for each key listed here. Double click and Ctrl+Enter both lead to
// the Change button, and on an empty page only Insert acts.
constexpr AlertKey LIST_ALERT_KEYS[] = {
    {252, rt::MOUSE_LEFT_DOUBLE},
    {255, rt::KEY_INSERT},
    {254, rt::KEY_DELETE},
    {253, rt::KEY_CTRL | rt::KEY_ENTER},
};

} // namespace

// The key-sized buffers start blank at the length of this order's key. The view belongs to the
// running thread's grantee file, so construction and run must happen on the same thread.
BrowseProcedure::BrowseProcedure(const SortOrder& order)
    : order_(order), c_(order.controls), thread_(rt::THREAD()), PageQueue(PAGE_ROW_SIZE),
      KeptPosition(files::RecordPositionSize, ' '), ThumbStops(THUMB_STOP_COUNT, std::string(order.keySize(), ' ')),
      LowKey(order.keySize(), ' '), HighKey(order.keySize(), ' '), PopupText(128, ' '), BrowseView(GRANTEE()) {
    std::ranges::fill(rowBuffer(), ' ');
}

BrowseProcedure::~BrowseProcedure() {
    assert(rt::THREAD() == thread_);
    // The exit path: the window goes first (it is bound to the page), then the view.
    proc_.reset();
    files::CLOSEfile(BrowseView);
}

void BrowseProcedure::run() {
    assert(rt::THREAD() == thread_ && !proc_);
    // The window is bound to these fields and the page queue by address, so they must stay in
    // place until proc_ is reset.
    proc_.emplace(rt::DECLAREmdiwindow(
        order_.module, order_.windowLabel,
        {rt::bind(keyField().data(), keyField().size()), rt::bind(PageQueue),
         rt::bind(GID_ADDR1().data(), GID_ADDR1().size()), rt::bind(GID_ADDR2().data(), GID_ADDR2().size()),
         rt::bind(GID_CITY_STATE().data(), GID_CITY_STATE().size()), rt::bind(GID_ZIP().data(), GID_ZIP().size()),
         rt::bind(GID_COMMENTS().data(), GID_COMMENTS().size())}));
    OpenBrowse();
    proc_->beginEvents();
    while (proc_->nextEvent()) {
        handleEvent();
    }
    // The exit routine is called here only when the loop ended without the procedure having left
    // already.
    if (!proc_->hasLeft()) {
        CloseBrowse();
    }
}

void BrowseProcedure::OpenBrowse() {
    holdGranteeFile(proc_->locals.FileHeld);
    proc_->openWindow();
    // With AppendRows at 0, ReadRows counts records down but puts none on the page; only the probe
    // in Reposition wants that.
    AppendRows = 1;
    RowsInPage = 0;
    for (const AlertKey& key : LIST_ALERT_KEYS) {
        rt::SETPROPERTYcontrolvar(c_.list, rt::PROP_ALERT_KEY, key.keyCode, key.slot);
    }
}

void BrowseProcedure::handleEvent() {
    // The shared frame sees every event first. Set-up and repaint run from here, before the event
    // is matched to a control below.
    proc_->handleWindowEvents([this] { RepaintBrowse(); }, SizedEvent::Handled, [this] { InitBrowseWindow(); });
    const int event = rt::EVENT();
    const int field = rt::FIELD();
    if (field == 0) {
        return;
    }
    if (field == c_.list) {
        switch (event) {
        case rt::EVENT_NEW_SELECTION:
            OnRowSelected();
            return;
        case rt::EVENT_SCROLL_UP:
        case rt::EVENT_SCROLL_DOWN:
        case rt::EVENT_PAGE_UP:
        case rt::EVENT_PAGE_DOWN:
        case rt::EVENT_SCROLL_TOP:
        case rt::EVENT_SCROLL_BOTTOM:
            OnListScroll();
            return;
        case rt::EVENT_ALERT_KEY:
            OnListKey();
            return;
        case rt::EVENT_THUMB_RELEASED:
            OnThumbDrag();
            return;
        default:
            return;
        }
    }
    if (event != rt::EVENT_ACCEPTED) {
        return;
    }
    if (field == c_.locator) {
        LocatorAccepted();
    } else if (field == c_.close) {
        // The re-read takes CurrentRow from the list and fetches that record again through the
        // view; on an empty page it does nothing.
        LoadHighlighted();
        proc_->locals.ExitResponse = RESP_CANCELLED;
        rt::POSTevent(rt::EVENT_CLOSE_WINDOW);
    } else if (field == c_.insert) {
        LoadHighlighted();
        InsertClicked();
    } else if (field == c_.change) {
        LoadHighlighted();
        ChangeClicked();
    } else if (field == c_.remove) {
        LoadHighlighted();
        DeleteClicked();
    }
}

void BrowseProcedure::LocatorAccepted() {
    // The typed text has to reach the key field before it is tested; a blank entry leaves the page
    // where it is.
    rt::UPDATEcontrol(c_.locator);
    if (trimmed({keyField().data(), keyField().size()}).empty()) {
        return;
    }
    // By value, Reposition anchors the view on what the key field holds now, so nothing may
    // overwrite the field in between.
    RepositionMode = REPOSITION_BY_VALUE;
    Reposition();
    rt::SELECTcontrol(c_.list);
    PostSelectionOnce();
}

// The page is still empty: the repaint's RefreshList fills it the first time.
void BrowseProcedure::InitBrowseWindow() {
    RepaintBrowse();
}

void BrowseProcedure::RepaintBrowse() {
    proc_->repaint([this] {
        RefreshList();
        rt::SETPROPERTYcontrolvar(c_.list, rt::PROP_THUMB, ThumbPosition);
        // RefreshList sets ActiveSort to 1 on its first run, so the key field ends each repaint
        // blank. A later full refresh gets its value back from RereadHighlighted before
        // repositioning on it.
        if (ActiveSort == 1) {
            std::ranges::fill(keyField(), ' ');
        }
    });
}

// Merges several requests into one event: after a locator entry Reposition posts it, and the
// second call finds the flag at 1 and returns. OnRowSelected clears the flag first thing, so the
// next change can post again.
void BrowseProcedure::PostSelectionOnce() {
    if (SelectionPosted == 1) {
        return;
    }
    SelectionPosted = 1;
    rt::POSTevent(rt::EVENT_NEW_SELECTION, c_.list);
}

void BrowseProcedure::CloseBrowse() {
    proc_->exitRoutine();
}

files::Key& BrowseProcedure::browseKey() const {
    return GRANTEE().key(order_.browseKey);
}

std::span<char> BrowseProcedure::keyField() const {
    return granteeField(order_.keyField);
}

std::int32_t BrowseProcedure::visibleRows() const {
    return numberProperty(c_.list, rt::PROP_VISIBLE_ROWS);
}

std::int32_t BrowseProcedure::numberProperty(int control, int property) {
    const std::string text = rt::GETPROPERTYcontrol(control, property);
    const std::string_view digits = trimmed(text);
    // The 0 stands when the text has no leading number or one too large for 32 bits, since
    // from_chars then stores nothing; "12" gives 12.
    std::int32_t value = 0;
    (void)std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

// The span is a window on the queue's single buffer, not a copy of a row: the next GETqueuepos
// replaces what it shows. Copy out anything needed later, as RefillPage does with KeptPosition.
std::span<char> BrowseProcedure::rowBuffer() {
    const std::span<std::byte> bytes = PageQueue.buffer();
    return {reinterpret_cast<char*>(bytes.data()), bytes.size()};
}

void BrowseProcedure::setDisabled(int control, bool disabled) {
    rt::SETPROPERTYcontrolvar(control, rt::PROP_DISABLED, disabled ? 1 : 0);
}

} // namespace kelvo::app
