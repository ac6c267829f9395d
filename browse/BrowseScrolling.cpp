// Moving the browse's page through the register and bringing it back in line with the file: the list's
// scroll events (a line, a page, to either end), Reposition (anchor the page anew on a key value or on the
// key position of a record just written), RereadHighlighted, and RefreshList, which every repaint runs.
//
// A line scroll inside the page reads nothing; at the page's edge it reads one record and shifts the page by
// one row. Only the first refresh and the full refreshes after a gain of focus or a resize read the file
// again and recompute the thumb stops; every other repaint is a light refresh that reads nothing. The reads of
// a scroll, a reposition or a full refresh share one read transaction (files::ReadTransaction), which ends
// with the routine, before the thread waits again.
#include "browse/BrowseProcedure.h"

#include "browse/PageRow.h"
#include "shell/ShowWarning.h"
#include "shell/WarningTable.h"

#include "kelvo/files/ErrorCodes.h"
#include "kelvo/files/FileOperations.h"
#include "kelvo/files/ReadTransaction.h"
#include "kelvo/files/ThreadFileState.h"
#include "kelvo/runtime/Controls.h"
#include "kelvo/runtime/Events.h"

#include <algorithm>

namespace kelvo::app {

void BrowseProcedure::OnListScroll() {
    if (RowsInPage == 0) {
        return;
    }
    const files::ReadTransaction reads(GRANTEE());
    ScrollEvent = rt::EVENT();
    switch (ScrollEvent) {
    case rt::EVENT_SCROLL_UP:
    case rt::EVENT_SCROLL_DOWN:
        ScrollByRow();
        break;
    case rt::EVENT_PAGE_UP:
    case rt::EVENT_PAGE_DOWN:
        ScrollByPage();
        break;
    default:
        ScrollToEnd();
        break;
    }
    rt::SETPROPERTYcontrolvar(c_.list, rt::PROP_SELECTED_ROW, CurrentRow);
    PostSelectionOnce();
}

void BrowseProcedure::ScrollByRow() {
    if (ScrollEvent == rt::EVENT_SCROLL_UP && CurrentRow > 1) {
        --CurrentRow;
        return;
    }
    if (ScrollEvent == rt::EVENT_SCROLL_DOWN && CurrentRow < RowsInPage) {
        ++CurrentRow;
        return;
    }
    // The highlight stays on the edge row, which now shows the record beyond it.
    RowsToRead = 1;
    ReadDirection = static_cast<std::uint8_t>(ScrollEvent - 2);
    ReadRows();
}

void BrowseProcedure::ScrollByPage() {
    RowsToRead = visibleRows();
    ReadDirection = static_cast<std::uint8_t>(ScrollEvent - 4);
    ReadRows();
    if (RowsToRead == 0) {
        return;
    }
    // The register ended before a page was read: the highlight moves by what is missing instead.
    if (ScrollEvent == rt::EVENT_PAGE_UP) {
        CurrentRow = std::max(CurrentRow - RowsToRead, 1);
    } else {
        CurrentRow = std::min(CurrentRow + RowsToRead, RowsInPage);
    }
}

void BrowseProcedure::ScrollToEnd() {
    rt::FREEqueue(PageQueue);
    RowsInPage = 0;
    RestartView();
    RowsToRead = visibleRows();
    ReadDirection = ScrollEvent == rt::EVENT_SCROLL_TOP ? READ_FORWARD : READ_BACKWARD;
    ReadRows();
    CurrentRow = ScrollEvent == rt::EVENT_SCROLL_TOP ? 1 : RowsInPage;
}

void BrowseProcedure::Reposition() {
    const files::ReadTransaction reads(GRANTEE());
    files::CLOSEfile(BrowseView);
    if (RepositionMode == REPOSITION_BY_POSITION) {
        KeptPosition = files::POSITIONkey(browseKey());
        KeptPosition.resize(files::RecordPositionSize, ' ');
        files::RESETkey(browseKey(), KeptPosition);
    } else {
        files::SETkeykey(browseKey(), browseKey());
    }
    if (files::ERRCODE() != files::NoError) {
        (void)ShowWarning(WARN_VIEW_OPEN_ERROR);
    }
    files::OPENfile(BrowseView, files::ViewOpenMode);
    if (files::ERRCODE() != files::NoError) {
        (void)ShowWarning(WARN_VIEW_OPEN_ERROR);
    }
    rt::FREEqueue(PageQueue);
    RowsInPage = 0;

    // The probe reads the first record at or after the anchor without putting it on the page.
    RowsToRead = 1;
    ReadDirection = READ_FORWARD;
    AppendRows = 0;
    ReadRows();
    AppendRows = 1;

    RefillMode = RowsToRead == 1 ? REFILL_FROM_BOTTOM : REFILL_AROUND_VIEW;
    RefillPage();
    PostSelectionOnce();
    RepositionMode = REPOSITION_NONE;
}

void BrowseProcedure::RereadHighlighted() {
    if (RowsInPage == 0) {
        return;
    }
    CurrentRow = rt::CHOICEcontrol(c_.list);
    (void)rt::GETqueuepos(PageQueue, CurrentRow);
    files::WATCHfile(BrowseView);
    files::REGETfile(BrowseView, rowPosition(rowBuffer()));
}

void BrowseProcedure::RefreshList() {
    PreviousSort = ActiveSort;
    if (ActiveSort == 0) {
        ActiveSort = 1;
    }
    if (ActiveSort == PreviousSort && proc_->locals.ForceRepaint == 0) {
        if (RowsInPage != 0) {
            (void)rt::GETqueuepos(PageQueue, CurrentRow);
            RowToRecord();
        }
        return;
    }
    const files::ReadTransaction reads(GRANTEE());
    RereadHighlighted();
    RestartView();
    if (PreviousSort == 0) {
        rt::FREEqueue(PageQueue);
        RowsInPage = 0;
        RefillMode = REFILL_FROM_TOP;
        RefillPage();
        PostSelectionOnce();
    } else {
        RepositionMode = REPOSITION_BY_VALUE;
        Reposition();
    }
    if (RowsInPage != 0) {
        (void)rt::GETqueuepos(PageQueue, CurrentRow);
        RowToRecord();
    }
    ComputeThumbStops();
}

} // namespace kelvo::app
