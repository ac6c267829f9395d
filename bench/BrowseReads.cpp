// Reading what the browse reads, raw and by OFFSET (see BrowseReads.h).
#include "BrowseReads.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

namespace kelvo::bench {
namespace {

/// One raw read of `rows` rows through `statement` with its bindings set by `bind`.
template <typename Bind> std::size_t rawRead(RawReader& raw, sqlite3_stmt* statement, Bind bind) {
    files::detail::StatementUse use(statement);
    bind(use);
    return raw.readRows(use);
}

// The place is a value with a record number, since one value may be held by several records. Walks
// pass the last row they read; reads that begin at a value itself pass -1 as the number.
std::size_t readFrom(RawReader& raw, std::size_t key, std::string_view value, std::int64_t beyond, int rows) {
    return rawRead(raw, raw.prepared(raw.schema.readForward(key)), [&](auto& use) {
        use.bindBlob(1, value);
        use.bindInt(2, beyond);
        use.bindInt(3, rows);
    });
}

std::size_t readBefore(RawReader& raw, std::size_t key, std::string_view value, std::int64_t below, int rows) {
    return rawRead(raw, raw.prepared(raw.schema.readBackward(key)), [&](auto& use) {
        use.bindBlob(1, value);
        use.bindInt(2, below);
        use.bindInt(3, rows);
    });
}

std::size_t readLast(RawReader& raw, std::size_t key, int rows) {
    return rawRead(raw, raw.prepared(raw.schema.readFromEnd(key)), [&](auto& use) { use.bindInt(1, rows); });
}

std::size_t readNumber(RawReader& raw, std::int64_t number) {
    return rawRead(raw, raw.prepared(raw.schema.readByNumber()), [&](auto& use) { use.bindInt(1, number); });
}

std::string column(const RawReader& raw, std::size_t key) {
    return "\"k_" + raw.bench.declaration.keys[key].name + "\"";
}

// Filters on the key column just as readAtOffset does, so the count and the offsets speak of the
// same entries; the two conditions must change together.
std::int64_t countEntries(RawReader& raw, std::size_t key) {
    auto* count = raw.prepared("SELECT count(*) FROM records WHERE " + column(raw, key) + " <> x''");
    files::detail::StatementUse use(count);
    (void)use.step();
    return use.integer(0);
}

// Ordering by record number after the key column gives equal values a fixed order, so an offset
// names one certain row. SQLite steps over the skipped entries, so the cost grows with the offset.
std::size_t readAtOffset(RawReader& raw, std::size_t key, std::int64_t offset, int rows) {
    auto* statement =
        raw.prepared("SELECT recno, changes, \"f_GRANTEE_ID\", \"f_GRANTEE\", \"f_ADDR1\", "
                     "\"f_ADDR2\", \"f_CITY_STATE\", \"f_ZIP\", memo FROM records WHERE " +
                     column(raw, key) + " <> x'' ORDER BY " + column(raw, key) + ", recno LIMIT ?1 OFFSET ?2");
    return rawRead(raw, statement, [&](auto& use) {
        use.bindInt(1, rows);
        // ScrollToBottom takes a page off the count, which goes below zero for a short key: 8
        // entries and a page of 20 give -12, read here from 0.
        use.bindInt(2, std::max<std::int64_t>(offset, 0));
    });
}

/// Where a walk of `op` on `key` has got to: the last row read, as (value, record number), and the pages or
/// lines OFFSET paging has walked.
struct Walk {
    std::string value;
    std::int64_t number = 0;
    // Moved by offsetReads alone, while walkOn moves value and number, so a raw walk and an OFFSET
    // walk sharing this entry leave each other's place untouched.
    std::int64_t steps = 0;
};

Walk& walkOf(RawReader& raw, std::size_t key, Op op) {
    // Kept for the life of the process, apart for each reader (by its address), key and operation.
    // Map nodes do not move when others are added, so the returned reference stays good.
    static std::map<std::tuple<RawReader*, std::size_t, Op>, Walk> walks;
    auto [found, added] = walks.try_emplace({&raw, key, op});
    if (added) {
        found->second.value = raw.bench.middleValue[key];
        found->second.number = raw.bench.middleNumber[key];
    }
    return found->second;
}

/// The next `rows` rows of the walk of `op` forward or backward, read on from its last row; from the middle
/// again when the key has come to its end.
std::size_t walkOn(RawReader& raw, std::size_t key, Op op, int rows, bool forward) {
    Walk& walk = walkOf(raw, key, op);
    // A short read is taken as the end of the key. With 20 rows wanted and 7 left, the walk goes
    // back to the middle and the second attempt reads 20 from there. If that falls short too, the
    // result is 0 and the partial rows are not counted.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::size_t read = forward ? readFrom(raw, key, walk.value, walk.number, rows)
                                         : readBefore(raw, key, walk.value, walk.number, rows);
        if (read == std::size_t(rows)) {
            walk.value = raw.lastValue;
            walk.number = raw.lastNumber;
            return read;
        }
        walk.value = raw.bench.middleValue[key];
        walk.number = raw.bench.middleNumber[key];
    }
    return 0;
}

} // namespace

// The comparison is strict, so the result is also the zero-based offset of the first entry with
// the value: in A, B, B, C one entry is below B, and OFFSET 1 lands on the first B.
std::int64_t entriesBelow(RawReader& raw, std::size_t key, std::string_view value) {
    auto* count = raw.prepared("SELECT count(*) FROM records WHERE " + column(raw, key) + " <> x'' AND " +
                               column(raw, key) + " < ?1");
    files::detail::StatementUse use(count);
    use.bindBlob(1, value);
    (void)use.step();
    return use.integer(0);
}

// Sets expected from the operation and page size alone, not from what the register holds, so a
// caller can tell a full read from one cut short by a small key.
std::size_t rawReads(RawReader& raw, std::size_t key, Op op, int pageRows, std::size_t& expected) {
    const BenchRegister& b = raw.bench;
    const std::string& value = b.middleValue[key];
    const std::int64_t number = b.middleNumber[key];
    const int page = pageRows;
    switch (op) {
    case Op::Open:
        expected = page + 2;
        return readFrom(raw, key, "", -1, page) + readLast(raw, key, 1) + readFrom(raw, key, "", -1, 1);
    case Op::PageDown:
        expected = page;
        return walkOn(raw, key, op, page, true);
    case Op::PageUp:
        expected = page;
        return walkOn(raw, key, op, page, false);
    case Op::LineDown:
        expected = 1;
        return walkOn(raw, key, op, 1, true);
    case Op::Locate:
    case Op::ThumbJump:
        expected = page;
        return readFrom(raw, key, value, -1, page);
    case Op::ScrollToBottom:
        expected = page;
        return readLast(raw, key, page);
    case Op::ScrollToTop:
        expected = page;
        return readFrom(raw, key, "", -1, page);
    case Op::Resize:
    case Op::GainFocus:
        // The full refresh: the highlighted record again, its page, and the key's ends for the thumb.
        expected = 1 + page + 2;
        return readNumber(raw, number) + readFrom(raw, key, value, -1, page) + readLast(raw, key, 1) +
               readFrom(raw, key, "", -1, 1);
    case Op::Insert:
    case Op::Change:
    case Op::Delete:
    case Op::LineInPage:
        break;
    }
    expected = 0;
    return 0;
}

std::size_t rawOpenReads(RawReader& raw, std::size_t key, int pageRows, std::size_t& expected) {
    // Set before the file is opened, so a failed open shows as 0 rows against a page and 2.
    expected = std::size_t(pageRows) + 2;
    files::detail::DatabaseHandle db;
    if (!openRaw(raw.bench.declaration.path, db)) {
        return 0;
    }
    std::size_t read = 0;
    const auto readOn = [&](const std::string& sql, auto bind) {
        // Prepared on the new connection, not through raw.prepared, so preparing is part of each
        // call. Locals go in reverse order: the use ends before its statement, and the statement
        // before the connection.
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
    // A walk goes on from where it got to: the next page or line after (or the page before) the last one.
    const auto step = [&](std::int64_t rows) {
        Walk& walk = walkOf(raw, key, op);
        // Forward, the first step starts one after the middle entry: with middle 5000 and 20 rows
        // the offsets are 5001, 5021, 5041. Backward, rows is negative and steps is raised first,
        // giving 4980, 4960 and so on, held at 0 at the start of the key.
        return rows > 0 ? middle + 1 + walk.steps++ * rows : std::max<std::int64_t>(middle + ++walk.steps * rows, 0);
    };
    switch (op) {
    case Op::Open:
        // Two rows fewer than rawReads expects, because a count takes the place of reading the
        // key's two ends. Its result is dropped, but its cost is still paid.
        expected = page;
        (void)countEntries(raw, key);
        return readAtOffset(raw, key, 0, page);
    case Op::PageDown:
        expected = page;
        return readAtOffset(raw, key, step(page), page);
    case Op::PageUp:
        expected = page;
        return readAtOffset(raw, key, step(-page), page);
    case Op::LineDown:
        expected = 1;
        return readAtOffset(raw, key, step(1), 1);
    case Op::Locate:
        expected = page;
        return readAtOffset(raw, key, entriesBelow(raw, key, raw.bench.middleValue[key]), page);
    case Op::ThumbJump:
        expected = page;
        return readAtOffset(raw, key, countEntries(raw, key) / 2, page);
    case Op::ScrollToBottom:
        expected = page;
        return readAtOffset(raw, key, countEntries(raw, key) - page, page);
    case Op::ScrollToTop:
        expected = page;
        return readAtOffset(raw, key, 0, page);
    case Op::Resize:
    case Op::GainFocus:
        expected = 1 + page;
        return readNumber(raw, raw.bench.middleNumber[key]) + readAtOffset(raw, key, countEntries(raw, key) / 2, page);
    case Op::Insert:
    case Op::Change:
    case Op::Delete:
    case Op::LineInPage:
        break;
    }
    expected = 0;
    return 0;
}

} // namespace kelvo::bench
