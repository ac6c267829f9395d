// Queues: ordered in-memory lists of fixed-width rows, each with one row buffer, and the queue operations the
// window procedures call by name (ADDqueue ... RECORDSqueue).
//
// A procedure lays its row struct over the queue's row buffer (which keeps its address for the queue's whole
// life), fills it, and adds a copy of it to the queue; a fetch copies a row back into the buffer. Rows are
// counted from 1 at the top. A list control bound to the queue shows its rows and follows every change
// through `watch`.
//
// A queue belongs to the OS thread that made it (the one running the Qt loop and every cooperative thread):
// the procedure that owns it and the list that shows it may use it, nothing else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <thread>
#include <type_traits>
#include <vector>

namespace kelvo::rt {

/// The error number of a queue operation that names no row: "Entry Not Found".
inline constexpr int ErrEntryNotFound = 30;

/// The text of `ErrEntryNotFound`.
inline constexpr const char* EntryNotFoundText = "Entry Not Found";

/// An ordered list of rows of one fixed width, with its row buffer.
class Queue {
public:
    /// A registration of a change listener; the listener is dropped when this is destroyed. It may outlive
    /// the queue.
    class Watch {
    public:
        Watch() = default;
        Watch(Watch&&) noexcept = default;
        Watch& operator=(Watch&&) noexcept;
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;
        ~Watch();

        /// Whether the queue watched still exists.
        [[nodiscard]] bool queueExists() const { return !table_.expired(); }

    private:
        friend class Queue;
        struct Table;
        Watch(std::weak_ptr<Table> table, std::uint64_t id) : table_(std::move(table)), id_(id) {}
        void release();
        std::weak_ptr<Table> table_;
        std::uint64_t id_ = 0;
    };

    /// A queue of rows `rowWidth` bytes wide (at least 1), empty, its row buffer all zero bytes.
    explicit Queue(std::size_t rowWidth);
    Queue(const Queue&) = delete;
    Queue& operator=(const Queue&) = delete;
    ~Queue();

    /// The width of every row, fixed at construction.
    [[nodiscard]] std::size_t rowWidth() const { return width_; }

    /// The row buffer: `rowWidth()` bytes at an address that never changes, aligned for any type.
    [[nodiscard]] std::span<std::byte> buffer() { return {buffer_.get(), width_}; }
    [[nodiscard]] std::span<const std::byte> buffer() const { return {buffer_.get(), width_}; }

    /// The row buffer seen as the procedure's row struct (plain bytes, no wider than a row).
    template <class Row> [[nodiscard]] Row& bufferAs() {
        static_assert(std::is_trivially_copyable_v<Row> && std::is_standard_layout_v<Row>);
        checkFits(sizeof(Row));
        return *reinterpret_cast<Row*>(buffer_.get());
    }

    /// Number of rows.
    [[nodiscard]] std::size_t size() const;

    /// The bytes of row `n` (from 1), for a control that shows the queue; empty when `n` names no row.
    [[nodiscard]] std::span<const std::byte> row(std::size_t n) const;

    /// Appends a copy of the buffer as the last row; it becomes the current row.
    void append();

    /// Inserts a copy of the buffer so that it becomes row `position` (1 = the top); a position beyond the
    /// last row appends. Returns 0, or `ErrEntryNotFound` (nothing added) for a position below 1.
    [[nodiscard]] int insert(long position);

    /// Copies row `n` into the buffer and makes it the current row. Returns 0, or `ErrEntryNotFound` when
    /// `n` names no row: the buffer is then unchanged and there is no current row.
    [[nodiscard]] int fetch(long n);

    /// Removes the current row (the one fetched, added or inserted last). Returns 0, or `ErrEntryNotFound`
    /// when there is none (nothing fetched or added since the last removal or clearing).
    [[nodiscard]] int removeCurrent();

    /// Removes every row; the buffer keeps its contents.
    void clear();

    /// The current row's number (from 1), 0 when there is none.
    [[nodiscard]] std::size_t currentRow() const;

    /// Calls `listener` after every change of the rows (not of the buffer), on the queue's thread.
    [[nodiscard]] Watch watch(std::function<void()> listener);

private:
    void checkFits(std::size_t bytes) const;
    void assertOwner() const;
    void changed();

    std::size_t width_;
    std::unique_ptr<std::byte[]> buffer_;
    std::vector<std::unique_ptr<std::byte[]>> rows_;
    /// Index of the current row in rows_, or npos.
    std::size_t current_;
    std::shared_ptr<Watch::Table> watchers_;
    std::thread::id owner_;
};

/// Appends a copy of the row buffer to `q`.
void ADDqueue(Queue& q);

/// Inserts a copy of the row buffer at `position` (1 = top; beyond the end appends). 0, or error 30 for a
/// position below 1.
int ADDqueuepos(Queue& q, long position);

/// Copies row `n` into the row buffer. 0, or error 30 "Entry Not Found" when `n` names no row.
int GETqueuepos(Queue& q, long n);

/// Removes the row fetched or added last. 0, or error 30 when there is none.
int DELETEqueue(Queue& q);

/// Removes every row.
void FREEqueue(Queue& q);

/// The number of rows.
[[nodiscard]] long RECORDSqueue(const Queue& q);

} // namespace kelvo::rt
