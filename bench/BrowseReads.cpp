// Reading what the browse reads, raw and by OFFSET (see BrowseReads.h).
#include "BrowseReads.h"

#include "SqlCipherOpen.h"

#include <algorithm>
#include <string>

namespace kelvo::bench {
namespace {

/// One raw read of `rows` rows through `statement` with its bindings set by `bind`.
template <typename Bind> std::size_t rawRead(RawReader& raw, sqlite3_stmt* statement, Bind bind) {
    files::detail::StatementUse use(statement);
    // Bindings go in before readRows, which runs the statement; its row count is what callers
    // compare with their expected figure.
    bind(use);
    return raw.readRows(use);
}

// The start is the pair (value, beyond), itself left out. If records 7 and 9 share a value, beyond
// 7 starts at 9, while -1 lies before both and starts at 7.
std::size_t readFrom(RawReader& raw, std::size_t key, std::string_view value, std::int64_t beyond, int rows) {
    return rawRead(raw, raw.prepared(raw.schema.readForward(key)), [&](auto& use) {
        use.bindBlob(1, value);
        use.bindInt(2, beyond);
        use.bindInt(3, rows);
    });
}

// The mirror of readFrom: it goes backward from the pair (value, below), again leaving out that
// entry.
std::size_t readBefore(RawReader& raw, std::size_t key, std::string_view value, std::int64_t below, int rows) {
    return rawRead(raw, raw.prepared(raw.schema.readBackward(key)), [&](auto& use) {
        use.bindBlob(1, value);
        use.bindInt(2, below);
        use.bindInt(3, rows);
    });
}

// Needs no start value, as the query begins at the end of the key; the row limit is its only
// binding.
std::size_t readLast(RawReader& raw, std::size_t key, int rows) {
    return rawRead(raw, raw.prepared(raw.schema.readFromEnd(key)), [&](auto& use) { use.bindInt(1, rows); });
}

std::size_t readNumber(RawReader& raw, std::int64_t number) {
    return rawRead(raw, raw.prepared(raw.schema.readByNumber()), [&](auto& use) { use.bindInt(1, number); });
}

std::string column(const RawReader& raw, std::size_t key) {
    return "\"k_" + raw.bench.declaration.keys[key].name + "\"";
}

// Walks the key's entries to count them, so its cost grows with the register, and it is paid
// inside the timed operation by the callers that need a middle or an end.
std::int64_t countEntries(RawReader& raw, std::size_t key) {
    auto* count = raw.prepared("SELECT count(*) FROM records WHERE " + column(raw, key) + " <> x''");
    files::detail::StatementUse use(count);
    (void)use.step();
    // A count without GROUP BY returns one row even when nothing matches, so an empty key gives 0.
    return use.integer(0);
}

std::size_t readAtOffset(RawReader& raw, std::size_t key, std::int64_t offset, int rows) {
    auto* statement =
        raw.prepared("SELECT recno, changes, \"f_GRANTEE_ID\", \"f_GRANTEE\", \"f_ADDR1\", "
                     "\"f_ADDR2\", \"f_CITY_STATE\", \"f_ZIP\", memo FROM records WHERE " +
                     column(raw, key) + " <> x'' ORDER BY " + column(raw, key) + ", recno LIMIT ?1 OFFSET ?2");
    return rawRead(raw, statement, [&](auto& use) {
        use.bindInt(1, rows);
        // A page reaching back past the first entry starts at 0: with 12 entries and a page of 20,
        // the offset of -8 becomes 0.
        use.bindInt(2, std::max<std::int64_t>(offset, 0));
    });
}

} // namespace

// Counts strictly smaller values, so the result is also the zero-based offset of the first entry
// holding the value. For A, B, B, C and the value B it is 1, the place of the first B.
std::int64_t entriesBelow(RawReader& raw, std::size_t key, std::string_view value) {
    auto* count = raw.prepared("SELECT count(*) FROM records WHERE " + column(raw, key) + " <> x'' AND " +
                               column(raw, key) + " < ?1");
    files::detail::StatementUse use(count);
    // Bound as a blob because SQLite sorts every blob after every text; against a text value, no
    // blob key would count as smaller.
    use.bindBlob(1, value);
    (void)use.step();
    return use.integer(0);
}

// Each case sets expected along with its reads, so the two must be changed together or the caller
// reports a short read.
std::size_t rawReads(RawReader& raw, std::size_t key, Op op, int pageRows, std::size_t& expected) {
    const BenchRegister& b = raw.bench;
    const std::string& value = b.middleValue[key];
    const std::int64_t number = b.middleNumber[key];
    const int page = pageRows;
    switch (op) {
    case Op::Open:
        // The page, then one row from each end of the key: 22 rows for a page of 20.
        expected = page + 2;
        return readFrom(raw, key, "", -1, page) + readLast(raw, key, 1) + readFrom(raw, key, "", -1, 1);
    case Op::PageDown:
        expected = page;
        // Passing the middle entry's own number leaves that entry out, so the page starts with its
        // successor.
        return readFrom(raw, key, value, number, page);
    case Op::PageUp:
        expected = page;
        return readBefore(raw, key, value, number, page);
    case Op::LineDown:
        expected = 1;
        return readFrom(raw, key, value, number, 1);
    case Op::Locate:
    case Op::ThumbJump:
        expected = page;
        // With -1 the page starts at the first entry holding the value, even when several records
        // share it.
        return readFrom(raw, key, value, -1, page);
    case Op::ScrollToBottom:
        expected = page;
        return readLast(raw, key, page);
    case Op::ScrollToTop:
        expected = page;
        return readFrom(raw, key, "", -1, page);
    case Op::LineInPage:
        expected = 0;
        return 0;
    case Op::ThumbStops:
        // The middle record by number, a page from its value and the two ends: 23 rows for a page
        // of 20.
        expected = 1 + page + 2;
        return readNumber(raw, number) + readFrom(raw, key, value, -1, page) + readLast(raw, key, 1) +
               readFrom(raw, key, "", -1, 1);
    }
    return 0;
}

// Prepares its statements anew, since those kept by the reader belong to another connection; only
// the SQL text is taken from its schema.
std::size_t rawOpenReads(RawReader& raw, std::size_t key, int pageRows, std::size_t& expected) {
    expected = std::size_t(pageRows) + 2;
    // Declared before the reads so that it outlives them: each statement handle ends inside
    // readOn, before the connection goes.
    files::detail::DatabaseHandle db;
    if (!files::detail::openKeyed(raw.bench.declaration.path, false, true, db).ok()) {
        // Expected is already set, so a failed open shows up at the caller as a short read; a
        // failed prepare below does the same by adding no rows.
        return 0;
    }
    std::size_t read = 0;
    const auto readOn = [&](const std::string& sql, auto bind) {
        files::detail::StatementHandle statement;
        if (!files::detail::prepare(db.get(), sql, statement).ok()) {
            return;
        }
        files::detail::StatementUse use(statement.get());
        bind(use);
        read += raw.readRows(use);
    };
    readOn(raw.schema.readForward(key), [&](auto& use) {
        use.bindBlob(1, "");
        use.bindInt(2, -1);
        use.bindInt(3, pageRows);
    });
    readOn(raw.schema.readFromEnd(key), [](auto& use) { use.bindInt(1, 1); });
    readOn(raw.schema.readForward(key), [](auto& use) {
        use.bindBlob(1, "");
        use.bindInt(2, -1);
        use.bindInt(3, 1);
    });
    return read;
}

std::size_t offsetReads(RawReader& raw, std::size_t key, Op op, int pageRows, std::int64_t middle,
                        std::size_t& expected) {
    const int page = pageRows;
    switch (op) {
    case Op::Open:
        expected = page;
        (void)countEntries(raw, key);
        return readAtOffset(raw, key, 0, page);
    case Op::PageDown:
        expected = page;
        // Offsets count from zero: with the middle at 5,000, skipping 5,001 entries starts just
        // after it.
        return readAtOffset(raw, key, middle + 1, page);
    case Op::PageUp:
        expected = page;
        // For a middle of 5,000 and a page of 20 this reads offsets 4,980 to 4,999, the page that
        // ends just before the middle.
        return readAtOffset(raw, key, middle - page, page);
    case Op::LineDown:
        expected = 1;
        return readAtOffset(raw, key, middle + 1, 1);
    case Op::Locate:
        expected = page;
        // The place is counted again here, although middle is passed in, so that finding the value
        // is part of the timed work.
        return readAtOffset(raw, key, entriesBelow(raw, key, raw.bench.middleValue[key]), page);
    case Op::ThumbJump:
        expected = page;
        return readAtOffset(raw, key, countEntries(raw, key) / 2, page);
    case Op::ScrollToBottom:
        expected = page;
        // With 10,000 entries and a page of 20, the offset is 9,980, which leaves exactly the last
        // page.
        return readAtOffset(raw, key, countEntries(raw, key) - page, page);
    case Op::ScrollToTop:
        expected = page;
        return readAtOffset(raw, key, 0, page);
    case Op::LineInPage:
        expected = 0;
        return 0;
    case Op::ThumbStops:
        // The count replaces the two end reads of rawReads, so a page of 20 expects 21 rows here,
        // not 23.
        expected = 1 + page;
        return readNumber(raw, raw.bench.middleNumber[key]) + readAtOffset(raw, key, countEntries(raw, key) / 2, page);
    }
    return 0;
}

} // namespace kelvo::bench
