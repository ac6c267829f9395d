// Opening a file on demand: the open, the single retry on a locked file, the offer to rebuild the keys, and
// the fatal warnings.
#include "shell/EnsureFileOpen.h"

#include "shell/ShowWarning.h"
#include "shell/WarningTable.h"

#include "kelvo/files/ErrorCodes.h"
#include "kelvo/files/FileOperations.h"
#include "kelvo/files/ThreadFileState.h"
#include "kelvo/runtime/Messages.h"
#include "kelvo/runtime/Threads.h"

#include <cassert>
#include <string>

namespace kelvo::app {
namespace {

/// The create value that makes a missing file be created.
constexpr std::uint8_t CREATE_MISSING_FILE = 1;

/// The end of every open that failed for good: warning 30 with the current error, then the stop box.
void failOpen(const std::string& fileName) {
    static_cast<void>(ShowWarning(WARN_FILE_ACCESS_ERROR, fileName));
    // Warning 30 has the single button OK, so its answer is never 0: the program always ends here.
    rt::HALT(FATAL_STOP_EXIT_CODE, "Disk Error");
}

/// Rebuilds the keys once the user has agreed to it (warning 2; No ends the program inside the warning), and
/// opens the file again; ends the program with warning 3 when the rebuild fails.
void rebuildAndReopen(files::FileInstance& file, std::uint8_t accessMode, const std::string& fileName) {
    static_cast<void>(ShowWarning(WARN_INVALID_KEY, fileName));
    files::BUILDfile(file);
    if (files::ERRCODE() != files::NoError) {
        static_cast<void>(ShowWarning(WARN_KEY_REBUILD_ERROR, fileName));
        return;
    }
    files::OPENfile(file, accessMode);
}

} // namespace

void EnsureFileOpen(files::FileInstance& file, std::optional<std::uint8_t> create,
                    std::optional<std::uint8_t> accessMode) {
    assert(rt::THREAD() != 0 && "opens the running cooperative thread's instance");
    const std::uint8_t mode = accessMode.value_or(DEFAULT_OPEN_ACCESS_MODE);
    // Taken before the first open: asking the file layer for the name resets its current error, which the
    // warnings below must still show.
    const std::string fileName = files::NAMEfile(file);

    files::OPENfile(file, mode);
    if (files::ERRCODE() == files::FileIsAlreadyLocked) {
        static_cast<void>(files::SENDfile(file, "Recover=10"));
        files::OPENfile(file, mode);
    }

    switch (files::ERRCODE()) {
    case files::NoError:
    case files::FileAlreadyOpen:
        return;
    case files::FileNotFound:
        if (!create.has_value()) {
            break;
        }
        if (*create == CREATE_MISSING_FILE) {
            CreateAndOpen(file, mode, fileName);
            return;
        }
        static_cast<void>(ShowWarning(WARN_FILE_CREATION_ERROR, fileName));
        return;
    case files::InvalidRecordDeclaration:
        static_cast<void>(ShowWarning(WARN_INVALID_FILE, fileName));
        return;
    case files::KeyFileMustBeRebuilt:
        rebuildAndReopen(file, mode, fileName);
        break;
    default:
        break;
    }
    if (files::ERRCODE() == files::NoError) {
        return;
    }
    failOpen(fileName);
}

void CreateAndOpen(files::FileInstance& file, std::uint8_t accessMode, const std::string& fileName) {
    files::CREATEfile(file);
    if (files::ERRCODE() != files::NoError) {
        static_cast<void>(ShowWarning(WARN_FILE_CREATION_ERROR, fileName));
        return;
    }
    files::OPENfile(file, accessMode);
    if (files::ERRCODE() != files::NoError) {
        static_cast<void>(ShowWarning(WARN_CREATED_FILE_OPEN_ERROR, fileName));
    }
}

} // namespace kelvo::app
