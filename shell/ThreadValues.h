// The values every cooperative thread keeps for itself: the request and response handed between window
// procedures, the navigation request, the count of window procedures that hold the grantee file open, and
// the file layer's state (current error, running transaction). Zero at a thread's start.
//
// Cooperative threads only: each accessor gives the running thread's copy.
#pragma once

#include "kelvo/files/ThreadFileState.h"

#include <cstdint>

namespace kelvo::app {

/// RequestCode values: the request to the window procedure about to be called.
inline constexpr std::int32_t REQ_NONE = 0;
inline constexpr std::int32_t REQ_INSERT = 1;
inline constexpr std::int32_t REQ_CHANGE = 2;
inline constexpr std::int32_t REQ_DELETE = 3;
inline constexpr std::int32_t REQ_SELECT = 4;
/// ResponseCode values: the result of the window procedure that has just returned.
inline constexpr std::int32_t RESP_NONE = 0;
inline constexpr std::int32_t RESP_COMPLETED = 1;
inline constexpr std::int32_t RESP_CANCELLED = 2;

/// The running thread's request to the window procedure it is about to call.
[[nodiscard]] std::int32_t& RequestCode();
/// The running thread's result of the window procedure that has just returned.
[[nodiscard]] std::int32_t& ResponseCode();
/// The running thread's navigation request (always 0 in this program).
[[nodiscard]] std::int32_t& NavigationRequest();
/// The number of window procedures of the running thread that hold the grantee file open.
[[nodiscard]] std::int32_t& GranteeUseCount();

/// The running thread's file-layer state; the file layer is pointed here at program start.
[[nodiscard]] files::ThreadFileState& threadFileState();

} // namespace kelvo::app
