// Read scopes over the files' connections, and the list of open scopes that endReadTransactions walks.
#include "kelvo/files/ReadTransaction.h"

#include "FileAccess.h"

#include <algorithm>
#include <vector>

namespace kelvo::files {

namespace {
/// The open scopes of this OS thread, in any order: the cooperative threads' scopes interleave.
thread_local std::vector<ReadTransaction*> openScopes;
} // namespace

ReadTransaction::ReadTransaction(FileInstance& file) : connection_(detail::FileAccess::sharedConnection(file)) {
    if (auto connection = connection_.lock()) {
        connection->openReadScope();
    }
    openScopes.push_back(this);
}

ReadTransaction::~ReadTransaction() {
    std::erase(openScopes, this);
    if (auto connection = connection_.lock()) {
        connection->closeReadScope();
    }
}

void endReadTransactions() {
    for (auto* scope : openScopes) {
        if (auto connection = scope->connection_.lock()) {
            connection->endReadTransaction();
        }
    }
}

} // namespace kelvo::files
