// The user's operations on a browse that the browse benchmarks time, by the names they are reported under.
// One table, walked by the benchmarks, their raw and OFFSET counterparts (BrowseReads.h) and the ratios.
//
// Pure data; any thread.
#pragma once

namespace kelvo::bench {

/// The operations, in the order they are reported. Resize is the full refresh a resized window does; a
/// gain of focus is the refresh when the user comes back to the program from another one. Insert,
/// Change and Delete are the key that starts the command and the button that ends it (the typing into the
/// form is not timed). LineInPage, a line up or down inside the page, reads nothing: it is the floor of what
/// an action costs the program in Qt and the runtime, and has no raw or OFFSET counterpart.
enum class Op {
    Open,
    PageDown,
    PageUp,
    LineDown,
    Locate,
    ThumbJump,
    ScrollToBottom,
    ScrollToTop,
    Resize,
    GainFocus,
    Insert,
    Change,
    Delete,
    LineInPage
};

inline constexpr const char* OpNames[] = {"Open",      "PageDown",       "PageUp",      "LineDown",  "Locate",
                                          "ThumbJump", "ScrollToBottom", "ScrollToTop", "Resize",    "GainFocus",
                                          "Insert",    "Change",         "Delete",      "LineInPage"};
inline constexpr Op AllOps[] = {Op::Open,      Op::PageDown,       Op::PageUp,      Op::LineDown,  Op::Locate,
                                Op::ThumbJump, Op::ScrollToBottom, Op::ScrollToTop, Op::Resize,    Op::GainFocus,
                                Op::Insert,    Op::Change,         Op::Delete,      Op::LineInPage};

/// Whether `op` has raw and OFFSET counterparts: every operation that only reads, except LineInPage.
inline constexpr bool readsOnly(Op op) {
    return op != Op::Insert && op != Op::Change && op != Op::Delete && op != Op::LineInPage;
}

/// Whether `op` walks on to new rows each time, as a user paging through the register does.
inline constexpr bool walks(Op op) {
    return op == Op::PageDown || op == Op::PageUp || op == Op::LineDown;
}

} // namespace kelvo::bench
