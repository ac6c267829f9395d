// A view over a file instance: reads every record in the order of one key, forward and backward.
//
// A view is opened (OPENfile with mode 0x22) after its instance's key was set or reset, and reads in that
// key's order from there; each read brings the record and memo into the instance's buffers and makes it
// the instance's current record. Under "QUICKSCAN=on" it reads ahead in batches; without it, the first read
// from a place (a reset, a set key) inside a read transaction brings the record after it as well, kept for
// the next read in that transaction, since a page edge is read again before the row beyond it. No statement stays open
// between two reads. A view lives on its instance's thread, must not outlive its instance, and closes
// itself when destroyed.
#pragma once

#include "kelvo/files/RecordFileDriver.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

namespace kelvo::files {

class FileInstance;
namespace detail {
class FileAccess;
}

/// A view of one instance in one key's order.
class View {
public:
    explicit View(FileInstance& file) : file_(&file) {}
    ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    [[nodiscard]] FileInstance& file() const { return *file_; }
    [[nodiscard]] bool isOpen() const { return open_; }

private:
    friend class detail::FileAccess;

    /// Where the next read goes from: nothing for the key's ends (first forward, last backward).
    struct Cursor {
        std::optional<KeyPlace> place;
        bool inclusiveForward = false;
        bool inclusiveBackward = false;
    };

    FileInstance* file_;
    bool open_ = false;
    std::size_t key_ = 0;
    Cursor cursor_;
    std::optional<KeyPlace> lastRead_; ///< The entry read last, for POSITIONfile.
    std::deque<StoredRecord> ahead_;   ///< Records read ahead: under quick scan, or the one after a place.
    Direction aheadDirection_ = Direction::Forward;
    std::uint64_t aheadGeneration_ = 0;
    std::uint64_t aheadTransaction_ = 0; ///< The read transaction the records were read in; 0 for none.
    std::size_t nextBatch_ = 0;          ///< The size of the next read-ahead batch; 0 before a scan's first read.
    std::size_t scanReads_ = 0;          ///< Reads of the running scan after its first.
    std::size_t learnedBatch_ = 32;      ///< The batch that the view's last scan would have needed.
};

} // namespace kelvo::files
