// Turning core dumps off for the running process (see CoreDumps.h).
#include "kelvo/files/CoreDumps.h"

#include <cerrno>

#include <sys/prctl.h>
#include <sys/resource.h>

namespace kelvo::files {

std::error_code disableCoreDumps() {
    // Not dumpable stops every core, a piped one to a crash handler too, and keeps other processes of the
    // same user (a debugger) out of the memory. The limit, at zero for good, still holds while something sets
    // the flag back for a while (a leak checker stopping the process, say), for cores written to a file.
    if (::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) != 0) {
        return {errno, std::system_category()};
    }
    const rlimit none{0, 0};
    if (::setrlimit(RLIMIT_CORE, &none) != 0) {
        return {errno, std::system_category()};
    }
    return {};
}

} // namespace kelvo::files
