// The inside of file instances, keys and views, as the operations reach it, and the helpers the
// operations share: setting the current error and moving records between the driver and the buffers.
//
// Use on the thread that owns the instance.
#pragma once

#include "kelvo/files/FileInstance.h"
#include "kelvo/files/ThreadFileState.h"
#include "kelvo/files/View.h"

namespace kelvo::files::detail {

/// Makes `status` the running thread's current error.
inline void report(Status status) {
    threadFileState().error = std::move(status);
}

/// Access to the private state of the file layer's objects.
class FileAccess {
public:
    static DriverConnection* connection(FileInstance& file) {
        file.assertOwningThread();
        return file.connection_.get();
    }
    static std::shared_ptr<DriverConnection> sharedConnection(FileInstance& file) { return file.connection_; }
    static RecordFileDriver& driver(const FileInstance& file) { return file.driver_; }

    /// Brings `stored` into the buffers and makes it the current record (watched when a watch is pending).
    static void load(FileInstance& file, const StoredRecord& stored);
    using CurrentRecord = FileInstance::CurrentRecord;
    /// Makes `record` the current record.
    static void setCurrent(FileInstance& file, CurrentRecord record) {
        file.current_ = record;
        ++file.currentMoves_;
    }
    /// Leaves no current record (after a failed read).
    static void dropCurrent(FileInstance& file) { setCurrent(file, {}); }
    /// How often the current record was replaced or dropped.
    static std::uint64_t currentMoves(const FileInstance& file) { return file.currentMoves_; }
    /// Puts back the current record and move count that the instance had before a write (its rollback).
    static void restoreCurrent(FileInstance& file, CurrentRecord record, std::uint64_t moves) {
        file.current_ = record;
        file.currentMoves_ = moves;
    }
    /// The buffers as a record to write.
    static StoredRecord fromBuffers(const FileInstance& file);
    /// Moves the instance's generation, so that its views drop what they read ahead.
    static void touch(FileInstance& file) { ++file.generation_; }

    static FileInstance::CurrentRecord& current(FileInstance& file) { return file.current_; }
    static bool& watchPending(FileInstance& file) { return file.watchPending_; }
    static bool& quickScan(FileInstance& file) { return file.quickScan_; }
    static bool& readOnly(FileInstance& file) { return file.readOnly_; }
    static std::chrono::milliseconds& nextOpenWait(FileInstance& file) { return file.nextOpenWait_; }
    static std::optional<std::size_t>& viewKey(FileInstance& file) { return file.viewKey_; }
    static std::uint64_t generation(const FileInstance& file) { return file.generation_; }
    static int& openViews(FileInstance& file) { return file.openViews_; }
    static void attach(FileInstance& file, std::unique_ptr<DriverConnection> connection) {
        file.connection_ = std::move(connection);
    }
    static void detach(FileInstance& file) { file.connection_.reset(); }

    static std::optional<KeyPlace>& start(Key& key) { return key.start_; }

    static bool& isOpen(View& view) { return view.open_; }
    static std::size_t& key(View& view) { return view.key_; }
    static View::Cursor& cursor(View& view) { return view.cursor_; }
    static std::optional<KeyPlace>& lastRead(View& view) { return view.lastRead_; }
    static std::deque<StoredRecord>& ahead(View& view) { return view.ahead_; }
    static Direction& aheadDirection(View& view) { return view.aheadDirection_; }
    static std::uint64_t& aheadGeneration(View& view) { return view.aheadGeneration_; }
    static std::uint64_t& aheadTransaction(View& view) { return view.aheadTransaction_; }
    static std::size_t& nextBatch(View& view) { return view.nextBatch_; }
    static std::size_t& scanReads(View& view) { return view.scanReads_; }
    static std::size_t& learnedBatch(View& view) { return view.learnedBatch_; }
};

/// Remembers a write over or removal of `file`'s current record, if `file` takes part in the running
/// transaction, so that a rollback gives the instance back `before`, the current record it had before the
/// write, while it has read nothing since (Transactions.cpp).
void rememberTransactionWrite(FileInstance& file, const FileAccess::CurrentRecord& before, std::uint64_t movesBefore);

} // namespace kelvo::files::detail
