// The browse window procedure, told once for both sort orders: its locals are the members of one object,
// made on the browse's own thread for one run, and its local routines are the member functions. BrowseByID
// and BrowseByGrantee each run it with their row of the sort-order table (SortOrder.h).
//
// The routines are kept in files by what they do:
//   BrowseProcedure.cpp   the run, OpenBrowse, the event loop, the locator, RepaintBrowse, PostSelectionOnce,
//                         CloseBrowse
//   BrowsePage.cpp        the page and its view: RestartView, ReadRows, RefillPage, RowToRecord, RecordToRow
//   BrowseScrolling.cpp   OnListScroll, ScrollByRow, ScrollByPage, ScrollToEnd, Reposition, RereadHighlighted,
//                         RefreshList
//   BrowseListEvents.cpp  OnRowSelected, OnListKey, OnThumbDrag, LoadHighlighted
//   BrowseCommands.cpp    InsertClicked, ChangeClicked, DeleteClicked, RunForm
//   BrowseThumbStops.cpp  ComputeThumbStops
//
// Cooperative threads only: one object per run, used by the thread that made it.
#pragma once

#include "browse/SortOrder.h"
#include "shell/WindowProcedure.h"

#include "kelvo/files/Key.h"
#include "kelvo/files/View.h"
#include "kelvo/runtime/Queue.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kelvo::app {

/// ReadDirection values.
inline constexpr std::uint8_t READ_BACKWARD = 1;
inline constexpr std::uint8_t READ_FORWARD = 2;

/// RefillMode values: what RefillPage is asked to do.
inline constexpr std::uint8_t REFILL_NONE = 0;
inline constexpr std::uint8_t REFILL_AROUND_VIEW = 1;
inline constexpr std::uint8_t REFILL_KEEP_PAGE = 2;
inline constexpr std::uint8_t REFILL_FROM_TOP = 3;
inline constexpr std::uint8_t REFILL_FROM_BOTTOM = 4;

/// RepositionMode values.
inline constexpr std::uint8_t REPOSITION_NONE = 0;
inline constexpr std::uint8_t REPOSITION_BY_VALUE = 2;
inline constexpr std::uint8_t REPOSITION_BY_POSITION = 3;

/// The number of thumb stops.
inline constexpr int THUMB_STOP_COUNT = 100;

/// One run of the browse procedure.
class BrowseProcedure {
public:
    /// The locals at entry, for the browse of `order`, on the running thread.
    explicit BrowseProcedure(const SortOrder& order);
    BrowseProcedure(const BrowseProcedure&) = delete;
    BrowseProcedure& operator=(const BrowseProcedure&) = delete;
    ~BrowseProcedure();

    /// Declares the window, runs its set-up and event loop until the window has closed, and leaves through
    /// the exit routine. Called once.
    void run();

private:
    // --- the procedure (BrowseProcedure.cpp) -----------------------------------------------------------
    void OpenBrowse();
    void handleEvent();
    void LocatorAccepted();
    void InitBrowseWindow();
    void RepaintBrowse();
    void PostSelectionOnce();
    void CloseBrowse();

    // --- the page (BrowsePage.cpp) ------------------------------------------------------------------------
    void RestartView();
    void ReadRows();
    void RefillPage();
    void RowToRecord();
    void RecordToRow();

    // --- scrolling, repositioning, refresh (BrowseScrolling.cpp) ------------------------------------------
    void OnListScroll();
    void ScrollByRow();
    void ScrollByPage();
    void ScrollToEnd();
    void Reposition();
    void RereadHighlighted();
    void RefreshList();

    // --- list events and the thumb (BrowseListEvents.cpp) -------------------------------------------------
    void OnRowSelected();
    void OnListKey();
    void OnThumbDrag();
    void LoadHighlighted();

    // --- commands (BrowseCommands.cpp) --------------------------------------------------------------------
    void InsertClicked();
    void ChangeClicked();
    void DeleteClicked();
    void RunForm();
    void AfterCommand(bool completed);
    void FinishCommand();

    // --- thumb stops (BrowseThumbStops.cpp) ---------------------------------------------------------------
    void ComputeThumbStops();

    // --- small helpers ------------------------------------------------------------------------------------
    /// The browse key of the running thread's grantee file.
    [[nodiscard]] files::Key& browseKey() const;
    /// The key field of the running thread's record buffer.
    [[nodiscard]] std::span<char> keyField() const;
    /// The list's visible-row count, read afresh.
    [[nodiscard]] std::int32_t visibleRows() const;
    /// A control property read as a number; 0 when it reads as none.
    [[nodiscard]] static std::int32_t numberProperty(int control, int property);
    /// The page queue's row buffer.
    [[nodiscard]] std::span<char> rowBuffer();
    /// Enables (false) or disables (true) a control.
    static void setDisabled(int control, bool disabled);

    const SortOrder& order_;
    const BrowseControls& c_;
    /// The cooperative thread the run belongs to.
    const int thread_;

    // Buffers first: the window bound to them is disposed of (the exit path) before they are released.
    rt::Queue PageQueue;
    std::string KeptPosition;
    std::vector<std::string> ThumbStops;
    std::string LowKey;
    std::string HighKey;
    std::string PopupText;
    files::View BrowseView;

    std::int32_t RowsInPage = 0;
    std::int32_t CurrentRow = 0;
    std::int32_t RowsToRead = 0;
    std::uint8_t ReadDirection = 0;
    std::uint8_t RefillMode = 0;
    std::uint8_t SkipEdgeRow = 0;
    std::uint8_t QuickScanOn = 0;
    std::uint8_t AppendRows = 0;
    std::uint8_t RepositionMode = 0;
    std::int32_t ScrollEvent = 0;
    std::uint8_t ActiveSort = 0;
    std::uint8_t PreviousSort = 0;
    std::uint8_t SelectionPosted = 0;
    std::uint8_t ThumbPosition = 0;

    /// The shared frame of the window procedure: the seven locals, the window, the exit path.
    std::optional<WindowProcedure> proc_;
};

} // namespace kelvo::app
