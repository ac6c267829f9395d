// Queues (see Queue.h): rows kept as separately allocated copies, so that inserting at the top moves
// pointers, never row bytes, and the row buffer keeps its address whatever the queue does.
#include "kelvo/runtime/Queue.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <utility>

namespace kelvo::rt {
namespace {
constexpr std::size_t NoRow = std::numeric_limits<std::size_t>::max();
} // namespace

struct Queue::Watch::Table {
    std::uint64_t nextId = 1;
    std::map<std::uint64_t, std::function<void()>> listeners;
};

Queue::Watch& Queue::Watch::operator=(Watch&& other) noexcept {
    if (this != &other) {
        release();
        table_ = std::move(other.table_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

Queue::Watch::~Watch() {
    release();
}

void Queue::Watch::release() {
    if (auto table = table_.lock())
        table->listeners.erase(id_);
    table_.reset();
}

Queue::Queue(std::size_t rowWidth)
    : width_(std::max<std::size_t>(rowWidth, 1)), buffer_(new std::byte[width_]()), current_(NoRow),
      watchers_(std::make_shared<Watch::Table>()), owner_(std::this_thread::get_id()) {}

Queue::~Queue() = default;

void Queue::checkFits(std::size_t bytes) const {
    // A row struct wider than the row would write past the buffer: a programming error, never data.
    if (bytes > width_)
        std::abort();
}

void Queue::assertOwner() const {
    assert(std::this_thread::get_id() == owner_ && "a queue stays on its thread");
}

std::size_t Queue::size() const {
    assertOwner();
    return rows_.size();
}

std::span<const std::byte> Queue::row(std::size_t n) const {
    assertOwner();
    if (n < 1 || n > rows_.size())
        return {};
    return {rows_[n - 1].get(), width_};
}

void Queue::append() {
    assertOwner();
    auto copy = std::make_unique<std::byte[]>(width_);
    std::memcpy(copy.get(), buffer_.get(), width_);
    rows_.push_back(std::move(copy));
    current_ = rows_.size() - 1;
    changed();
}

int Queue::insert(long position) {
    assertOwner();
    if (position < 1)
        return ErrEntryNotFound;
    const std::size_t at = std::min<std::size_t>(static_cast<std::size_t>(position) - 1, rows_.size());
    auto copy = std::make_unique<std::byte[]>(width_);
    std::memcpy(copy.get(), buffer_.get(), width_);
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), std::move(copy));
    current_ = at;
    changed();
    return 0;
}

int Queue::fetch(long n) {
    assertOwner();
    if (n < 1 || static_cast<std::size_t>(n) > rows_.size()) {
        // Forgetting the current row keeps a removal after a failed fetch from taking a row nobody named.
        current_ = NoRow;
        return ErrEntryNotFound;
    }
    current_ = static_cast<std::size_t>(n) - 1;
    std::memcpy(buffer_.get(), rows_[current_].get(), width_);
    return 0;
}

int Queue::removeCurrent() {
    assertOwner();
    if (current_ == NoRow)
        return ErrEntryNotFound;
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(current_));
    current_ = NoRow;
    changed();
    return 0;
}

void Queue::clear() {
    assertOwner();
    rows_.clear();
    current_ = NoRow;
    changed();
}

std::size_t Queue::currentRow() const {
    return current_ == NoRow ? 0 : current_ + 1;
}

Queue::Watch Queue::watch(std::function<void()> listener) {
    assertOwner();
    const std::uint64_t id = watchers_->nextId++;
    watchers_->listeners.emplace(id, std::move(listener));
    return Watch(watchers_, id);
}

void Queue::changed() {
    // A listener may drop its own or another watch while being called: look each one up afresh.
    std::vector<std::uint64_t> ids;
    ids.reserve(watchers_->listeners.size());
    for (const auto& entry : watchers_->listeners)
        ids.push_back(entry.first);
    const std::shared_ptr<Watch::Table> table = watchers_;
    for (const std::uint64_t id : ids) {
        const auto found = table->listeners.find(id);
        if (found == table->listeners.end())
            continue;
        const std::function<void()> call = found->second;
        call();
    }
}

void ADDqueue(Queue& q) {
    q.append();
}

int ADDqueuepos(Queue& q, long position) {
    return q.insert(position);
}

int GETqueuepos(Queue& q, long n) {
    return q.fetch(n);
}

int DELETEqueue(Queue& q) {
    return q.removeCurrent();
}

void FREEqueue(Queue& q) {
    q.clear();
}

long RECORDSqueue(const Queue& q) {
    return static_cast<long>(q.size());
}

} // namespace kelvo::rt
