// The per-thread values, kept through the runtime's per-thread data.
#include "shell/ThreadValues.h"

#include "kelvo/runtime/PerThread.h"

namespace kelvo::app {
namespace {

// Keeps one Values and one file-layer state per cooperative thread and hands out references into
// the running thread's copy. Fetch the reference again after a thread switch rather than passing
// it on, since it stays tied to the thread that asked.
struct Values {
    std::int32_t request = 0;
    std::int32_t response = 0;
    std::int32_t navigation = 0;
    std::int32_t granteeUseCount = 0;
};

const rt::PerThread<Values> values;
const rt::PerThread<files::ThreadFileState> fileStates;

} // namespace

std::int32_t& RequestCode() {
    return values->request;
}
std::int32_t& ResponseCode() {
    return values->response;
}
std::int32_t& NavigationRequest() {
    return values->navigation;
}
std::int32_t& GranteeUseCount() {
    return values->granteeUseCount;
}
files::ThreadFileState& threadFileState() {
    return *fileStates;
}

} // namespace kelvo::app
