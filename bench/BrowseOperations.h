// The user's operations on a browse that the browse benchmarks time, by the names they are reported under.
// One table, walked by the benchmarks, their raw and OFFSET counterparts (BrowseReads.h) and the ratios.
//
// Pure data; any thread.
#pragma once

namespace kelvo::bench {

/// The operations, in the order they are reported. LineInPage, a line up or down inside the page, reads
/// nothing: it is the floor of what an action costs the program in Qt and the runtime, and has no raw or
/// OFFSET counterpart.
enum class Op {
    Open,
    PageDown,
    PageUp,
    LineDown,
    Locate,
    ThumbJump,
    ScrollToBottom,
    ScrollToTop,
    ThumbStops,
    LineInPage
};

inline constexpr const char* OpNames[] = {"Open",      "PageDown",       "PageUp",      "LineDown",   "Locate",
                                          "ThumbJump", "ScrollToBottom", "ScrollToTop", "ThumbStops", "LineInPage"};
inline constexpr Op AllOps[] = {Op::Open,      Op::PageDown,       Op::PageUp,      Op::LineDown,   Op::Locate,
                                Op::ThumbJump, Op::ScrollToBottom, Op::ScrollToTop, Op::ThumbStops, Op::LineInPage};

} // namespace kelvo::bench
