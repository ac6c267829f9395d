// Counting window procedures in and out of the running thread's hold of the grantee file.
#include "shell/GranteeFileUse.h"

#include "shell/EnsureFileOpen.h"
#include "shell/GranteeFile.h"
#include "shell/ThreadValues.h"

#include "kelvo/files/FileOperations.h"
#include "kelvo/runtime/Threads.h"

#include <cassert>

namespace kelvo::app {

void holdGranteeFile(std::int32_t& FileHeld) {
    assert(rt::THREAD() != 0 && FileHeld == 0 && GranteeUseCount() >= 0);
    if (GranteeUseCount() == 0) {
        EnsureFileOpen(GRANTEE(), 0);
    }
    ++GranteeUseCount();
    FileHeld = 1;
}

void releaseGranteeFile(std::int32_t& FileHeld) {
    if (FileHeld != 1) {
        return;
    }
    FileHeld = 0;
    assert(GranteeUseCount() > 0);
    if (--GranteeUseCount() == 0) {
        files::CLOSEfile(GRANTEE());
    }
}

} // namespace kelvo::app
