// Read scopes: the reads of one user action, run in one read transaction per file.
//
// Each read outside a transaction is a transaction of its own, which takes and drops the file's read lock
// and checks the file for changes; a page of reads pays that a page's worth of times. Inside a
// ReadTransaction the file's reads, from the first on, share one read transaction: they see one state of
// the file, and no other station can commit until the scope ends. So the scope must end before the thread
// waits (for an event, a message box or a menu): take it around the reads of one action, never around a
// wait. Scopes nest; writes inside one (with or without LOGOUTfiles) work as outside: the read transaction
// ends before each write, the reads after it start another. endReadTransactions ends every running one at
// once, for code about to wait inside a scope (a warning after a failed read).
//
// Use on the thread that runs the cooperative threads, with the running cooperative thread's instances.
#pragma once

#include "kelvo/files/FileInstance.h"

#include <memory>

namespace kelvo::files {

/// The reads of `file` from now until the scope ends share one read transaction.
class ReadTransaction {
public:
    /// A scope over `file`; nothing when the file is closed.
    explicit ReadTransaction(FileInstance& file);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    friend void endReadTransactions();
    /// The file's connection when the scope began: a file closed meanwhile ends the scope's hold with it.
    std::weak_ptr<DriverConnection> connection_;
};

/// Ends every read transaction that a scope holds, releasing the files' read locks; the scopes stay open,
/// and their later reads start new ones. Call before waiting inside a scope.
void endReadTransactions();

} // namespace kelvo::files
