// Queue operations as a table: each case runs a short script of operations on a queue of 4-byte rows and
// checks every result code, the rows left and the row buffer; then the buffer's fixed address and the change
// notifications a bound list relies on.
#include "kelvo/runtime/Queue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace kelvo::rt {
namespace {

enum class Op { Add, AddPos, Get, Delete, Free };

// One line of a script. The defaults let the helpers below set just what an operation uses; `arg`
// matters only to AddPos and Get, and `text` only to the two adds.
struct Step {
    Op op;
    long arg = 0;          // position or row number
    const char* text = ""; // what the buffer holds before an add
    int rc = 0;            // expected result
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> rows; // expected, top first
    std::string buffer;            // expected buffer afterwards
};

constexpr std::size_t Width = 4;

// Gives the buffer a full row, padded or cut to Width, so "a" becomes "a   ". The blanks also
// remove what an earlier step or fetch left there.
void put(Queue& q, const char* text) {
    std::memset(q.buffer().data(), ' ', Width);
    std::memcpy(q.buffer().data(), text, std::min(std::strlen(text), Width));
}

// The length is passed explicitly so that zero bytes survive. The buffer of a fresh queue is four
// of them, and a plain C string would end at the first.
std::string text(std::span<const std::byte> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Performs one step and returns its result code. ADDqueue and FREEqueue are used without one, so
// they count as 0, which matches the default `rc`.
int run(Queue& q, const Step& s) {
    switch (s.op) {
    case Op::Add:
        put(q, s.text);
        ADDqueue(q);
        return 0;
    case Op::AddPos:
        // The buffer is filled before the position is checked, so a refused insert still leaves
        // its text there: addPos(0, "z") keeps the row "a   " but ends with "z   " in the buffer.
        put(q, s.text);
        return ADDqueuepos(q, s.arg);
    case Op::Get:
        return GETqueuepos(q, s.arg);
    case Op::Delete:
        return DELETEqueue(q);
    case Op::Free:
        FREEqueue(q);
        return 0;
    }
    return -1;
}

Step add(const char* t) {
    return {Op::Add, 0, t};
}
Step addPos(long p, const char* t, int rc = 0) {
    return {Op::AddPos, p, t, rc};
}
Step get(long n, int rc = 0) {
    return {Op::Get, n, "", rc};
}
Step del(int rc = 0) {
    return {Op::Delete, 0, "", rc};
}
Step freeAll() {
    return {Op::Free};
}

// Many cases turn on the current row, the one DELETEqueue removes. A successful add, insert or
// fetch sets it; a delete, a free or a failed fetch leaves none. With a, b, c, fetching 3 and
// deleting drops c, and inserting z at 1 gives z, a, b. A delete does not touch the buffer, which
// still holds the row fetched or added before it.
const std::vector<Case> cases = {
    {"append keeps order", {add("a"), add("b"), add("c")}, {"a   ", "b   ", "c   "}, "c   "},
    {"insert at the top", {add("a"), add("b"), addPos(1, "z")}, {"z   ", "a   ", "b   "}, "z   "},
    {"insert in the middle", {add("a"), add("b"), addPos(2, "m")}, {"a   ", "m   ", "b   "}, "m   "},
    {"insert beyond the end appends", {add("a"), addPos(9, "z")}, {"a   ", "z   "}, "z   "},
    {"insert into an empty queue", {addPos(1, "a")}, {"a   "}, "a   "},
    {"insert below position 1 is refused", {add("a"), addPos(0, "z", ErrEntryNotFound)}, {"a   "}, "z   "},
    {"fetch copies the row into the buffer", {add("a"), add("b"), get(1)}, {"a   ", "b   "}, "a   "},
    {"fetch of no row: error 30, buffer unchanged",
     {add("a"), add("b"), get(3, ErrEntryNotFound), get(0, ErrEntryNotFound), get(-1, ErrEntryNotFound)},
     {"a   ", "b   "},
     "b   "},
    {"fetch on an empty queue", {get(1, ErrEntryNotFound)}, {}, std::string(Width, '\0')},
    {"delete the row added last", {add("a"), add("b"), del()}, {"a   "}, "b   "},
    {"delete the row fetched last", {add("a"), add("b"), add("c"), get(2), del()}, {"a   ", "c   "}, "b   "},
    {"delete after inserting at the top removes the inserted row",
     {add("a"), add("b"), addPos(1, "z"), del()},
     {"a   ", "b   "},
     "z   "},
    {"the page engine's drop-and-insert step",
     {add("a"), add("b"), add("c"), get(3), del(), addPos(1, "z")},
     {"z   ", "a   ", "b   "},
     "z   "},
    {"delete twice: the second finds no row", {add("a"), add("b"), del(), del(ErrEntryNotFound)}, {"a   "}, "b   "},
    {"delete after a failed fetch removes nothing",
     {add("a"), add("b"), get(5, ErrEntryNotFound), del(ErrEntryNotFound)},
     {"a   ", "b   "},
     "b   "},
    {"delete on a fresh queue", {del(ErrEntryNotFound)}, {}, std::string(Width, '\0')},
    {"free removes all rows, keeps the buffer and forgets the current row",
     {add("a"), add("b"), freeAll(), del(ErrEntryNotFound), get(1, ErrEntryNotFound)},
     {},
     "b   "},
    {"rows added after free", {add("a"), freeAll(), add("b")}, {"b   "}, "b   "},
};

class QueueCases : public ::testing::TestWithParam<Case> {};

TEST_P(QueueCases, ResultsRowsAndBuffer) {
    const Case& c = GetParam();
    Queue q(Width);
    for (std::size_t i = 0; i < c.steps.size(); ++i)
        EXPECT_EQ(run(q, c.steps[i]), c.steps[i].rc) << "step " << i + 1;
    // A wrong step result lets the script go on so that later steps are reported too, but a wrong
    // row count stops the test before the rows are compared one by one.
    ASSERT_EQ(RECORDSqueue(q), static_cast<long>(c.rows.size()));
    for (std::size_t i = 0; i < c.rows.size(); ++i)
        EXPECT_EQ(text(q.row(i + 1)), c.rows[i]) << "row " << i + 1;
    ASSERT_EQ(c.buffer.size(), Width);
    EXPECT_EQ(text(q.buffer()), c.buffer);
}

INSTANTIATE_TEST_SUITE_P(Table, QueueCases, ::testing::ValuesIn(cases), [](const auto& info) {
    std::string name;
    // GoogleTest accepts only letters, digits and underscores in these names, so "insert at the
    // top" becomes "insert_at_the_top". Case names must remain distinct after this replacement.
    // The cast is needed because isalnum is undefined for negative char values.
    for (const char ch : std::string(info.param.name))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

// Only char arrays, so there is no padding and no alignment to respect: the struct is exactly 8
// bytes and can lie over the row buffer.
struct PageRow {
    char code[3];
    char name[5];
};

TEST(Queue, RowStructOverTheBufferKeepsItsAddress) {
    Queue q(sizeof(PageRow));
    PageRow& row = q.bufferAs<PageRow>();
    const void* before = &row;
    // Each round appends one row and inserts another at the top, 200 in all, so the storage has to
    // grow many times while `row` stays in use.
    for (int i = 0; i < 100; ++i) {
        std::memcpy(row.code, "ABC", 3);
        std::memcpy(row.name, "NAME ", 5);
        ADDqueue(q);
        ASSERT_EQ(ADDqueuepos(q, 1), 0);
    }
    EXPECT_EQ(&q.bufferAs<PageRow>(), before);
    EXPECT_EQ(RECORDSqueue(q), 200);
    ASSERT_EQ(GETqueuepos(q, 200), 0);
    // Read through the reference taken before the queue grew: the fetch must have copied into that
    // same memory.
    EXPECT_EQ(std::string(row.name, 5), "NAME ");
}

// Rows are numbered from 1, so with a single row both 0 and 2 are outside and give an empty span
// instead of an error.
TEST(Queue, RowOutOfRangeIsEmpty) {
    Queue q(2);
    ADDqueue(q);
    EXPECT_EQ(q.row(0).size(), 0u);
    EXPECT_EQ(q.row(2).size(), 0u);
    EXPECT_EQ(q.row(1).size(), 2u);
}

TEST(Queue, WatchersHearRowChangesButNotFetchesAndStopWhenDropped) {
    Queue q(1);
    int calls = 0;
    {
        Queue::Watch w = q.watch([&] { ++calls; });
        ADDqueue(q);
        (void)ADDqueuepos(q, 1);
        (void)GETqueuepos(q, 1);
        (void)DELETEqueue(q);
        FREEqueue(q);
        // Add, insert, delete and free make four calls; the fetch makes none. The delete takes one
        // of the two rows, so the free still has a row to remove.
        EXPECT_EQ(calls, 4);
    }
    // The watch ended with the block above, so this add must not reach the callback.
    ADDqueue(q);
    EXPECT_EQ(calls, 4);
}

TEST(Queue, WatchMayOutliveItsQueue) {
    Queue::Watch w;
    {
        Queue gone(1);
        w = gone.watch([] {});
    }
    Queue q(1);
    int calls = 0;
    // Assigning a new watch releases the old one, whose queue no longer exists. That release must
    // not touch the destroyed queue, and the new watch must work normally afterwards.
    w = q.watch([&] { ++calls; });
    ADDqueue(q);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace kelvo::rt
