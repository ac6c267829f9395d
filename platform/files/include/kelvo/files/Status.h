// The outcome of one file-layer or driver step: an error number with, for driver errors, the driver's
// own code and text.
//
// Steps inside the layer and the driver return a Status instead of throwing; the public operations copy
// the last one into the running thread's current error. Plain value; safe on any thread.
#pragma once

#include "kelvo/files/ErrorCodes.h"

#include <string>

namespace kelvo::files {

/// An error number (0: success) and, when the driver reported it, the driver's own code and text.
struct Status {
    int code = NoError;
    std::string driverCode; ///< The driver's own code as text ("26"); empty when the driver gave none.
    std::string driverText; ///< The driver's own message; empty when the driver gave none.

    [[nodiscard]] bool ok() const { return code == NoError; }
    [[nodiscard]] static Status success() { return {}; }
    [[nodiscard]] static Status error(int code) { return Status{code, {}, {}}; }
};

} // namespace kelvo::files
