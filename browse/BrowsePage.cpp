// The browse's page engine: the view BrowseView restarted on the browse key (RestartView), the row reader
// ReadRows that grows the page from its edge in either direction, the page rebuild RefillPage, and the two
// copies between a page row and the grantee record buffer.
//
// The page never holds more rows than the list shows. Paging does not search the key again: ReadRows resets
// the view to the stored position of the page's edge row and recognises that row, read again first, by its
// position. Reads of more than one row run under the driver's quick scan, which every way out of ReadRows
// switches off again.
#include "browse/BrowseProcedure.h"

#include "browse/PageRow.h"
#include "shell/FixedText.h"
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

void BrowseProcedure::RestartView() {
    files::CLOSEfile(BrowseView);
    files::SETkey(browseKey());
    if (files::ERRCODE() != files::NoError) {
        (void)ShowWarning(WARN_VIEW_OPEN_ERROR);
    }
    files::OPENfile(BrowseView, files::ViewOpenMode);
    if (files::ERRCODE() != files::NoError) {
        (void)ShowWarning(WARN_VIEW_OPEN_ERROR);
    }
}

void BrowseProcedure::ReadRows() {
    if (RowsToRead > 1) {
        (void)files::SENDfile(GRANTEE(), "QUICKSCAN=on");
        QuickScanOn = 1;
    }
    std::string edgePosition;
    if (RowsInPage == 0) {
        SkipEdgeRow = 0;
    } else {
        (void)rt::GETqueuepos(PageQueue, ReadDirection == READ_FORWARD ? RowsInPage : 1);
        edgePosition = rowPosition(rowBuffer());
        files::RESETfile(BrowseView, edgePosition);
        SkipEdgeRow = 1;
    }
    // No event is handled within one call, so the list keeps its size: one property read serves every row.
    const std::int32_t pageSize = visibleRows();
    const auto switchQuickScanOff = [this] {
        if (QuickScanOn == 1) {
            (void)files::SENDfile(GRANTEE(), "QUICKSCAN=off");
            QuickScanOn = 0;
        }
    };
    while (RowsToRead != 0) {
        if (ReadDirection == READ_FORWARD) {
            files::NEXTfile(BrowseView);
        } else {
            files::PREVIOUSfile(BrowseView);
        }
        const int error = files::ERRCODE();
        if (error == files::RecordNotAvailable) {
            break;
        }
        if (error != files::NoError) {
            (void)ShowWarning(WARN_RECORD_RETRIEVAL_ERROR, "GRANTEE");
            rt::POSTevent(rt::EVENT_CLOSE_WINDOW);
            switchQuickScanOff();
            return;
        }
        if (SkipEdgeRow == 1) {
            SkipEdgeRow = 0;
            // Only the first record after the reset can be the edge row itself, read again.
            if (samePosition(files::POSITIONfile(BrowseView), edgePosition)) {
                continue;
            }
        }
        if (AppendRows == 1) {
            if (RowsInPage >= pageSize) {
                (void)rt::GETqueuepos(PageQueue, ReadDirection == READ_FORWARD ? 1 : RowsInPage);
                if (rt::DELETEqueue(PageQueue) == 0) {
                    --RowsInPage;
                }
            }
            RecordToRow();
            if (ReadDirection == READ_FORWARD) {
                rt::ADDqueue(PageQueue);
            } else {
                (void)rt::ADDqueuepos(PageQueue, 1);
            }
            ++RowsInPage;
        }
        --RowsToRead;
    }
    switchQuickScanOff();
    AppendRows = 1;
}

void BrowseProcedure::RefillPage() {
    rt::SETCURSOR(rt::Cursor::Wait);
    const files::ReadTransaction reads(GRANTEE());
    const bool fromBottom = RefillMode == REFILL_FROM_BOTTOM;
    bool pageWasEmpty = false;
    if (RefillMode == REFILL_AROUND_VIEW) {
        KeptPosition = files::POSITIONfile(BrowseView);
        KeptPosition.resize(files::RecordPositionSize, ' ');
        files::RESETfile(BrowseView, KeptPosition);
    } else if (rt::RECORDSqueue(PageQueue) != 0) {
        // A highlighted row beyond the page (its row was removed from the bottom) keeps the last row instead.
        if (rt::GETqueuepos(PageQueue, CurrentRow) != 0) {
            (void)rt::GETqueuepos(PageQueue, rt::RECORDSqueue(PageQueue));
        }
        KeptPosition = rowPosition(rowBuffer());
        (void)rt::GETqueuepos(PageQueue, 1);
        files::RESETfile(BrowseView, rowPosition(rowBuffer()));
    } else {
        KeptPosition.assign(files::RecordPositionSize, ' ');
        RestartView();
        pageWasEmpty = true;
    }

    rt::FREEqueue(PageQueue);
    RowsInPage = 0;
    RowsToRead = visibleRows();
    ReadDirection = fromBottom && pageWasEmpty ? READ_BACKWARD : READ_FORWARD;
    ReadRows();

    const bool kept = !trimmed(KeptPosition).empty();
    if (kept && RowsToRead != 0) {
        // The key ended before the page was full: the missing rows go in above the first pass's rows.
        if (RowsInPage == 0) {
            RestartView();
        }
        ReadDirection = READ_BACKWARD;
        ReadRows();
    }

    if (RowsInPage == 0) {
        GRANTEE().clear();
        setDisabled(c_.locator, true);
        CurrentRow = 0;
        setDisabled(c_.change, true);
        setDisabled(c_.remove, true);
    } else {
        setDisabled(c_.locator, false);
        if (kept) {
            CurrentRow = RowsInPage;
            for (std::int32_t row = 1; row <= RowsInPage; ++row) {
                (void)rt::GETqueuepos(PageQueue, row);
                if (samePosition(rowPosition(rowBuffer()), KeptPosition)) {
                    CurrentRow = row;
                    break;
                }
            }
        } else {
            CurrentRow = fromBottom && pageWasEmpty ? RowsInPage : 1;
        }
        rt::SETPROPERTYcontrolvar(c_.list, rt::PROP_SELECTED_ROW, CurrentRow);
        (void)rt::GETqueuepos(PageQueue, CurrentRow);
        RowToRecord();
        setDisabled(c_.change, false);
        setDisabled(c_.remove, false);
    }
    rt::SETCURSOR(rt::Cursor::Normal);
    RefillMode = REFILL_NONE;
}

void BrowseProcedure::RowToRecord() {
    rowToRecord(order_, rowBuffer(), GranteeRecord(), GID_COMMENTS());
}

void BrowseProcedure::RecordToRow() {
    recordToRow(order_, GranteeRecord(), GID_COMMENTS(), files::POSITIONfile(BrowseView), rowBuffer());
}

} // namespace kelvo::app
