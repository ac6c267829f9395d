// The reads the browse does for each of the user's operations (BrowseOperations.h), done directly on a
// benchmark register: by raw prepared keyset queries from the same place (the limit), and by LIMIT/OFFSET
// paging at the same place (the naive way), which first has to count where a value, the middle or the end
// of the key is whenever the browse finds its place by a key value. The operations that walk (a page down,
// a page up, a line at the page's edge) go on from where the last one ended, from the middle of the key,
// so that each reads rows not read before, as the browse does; the others read the same place each time,
// as the browse does.
//
// The thread that runs the benchmarks, on the register's raw connection.
#pragma once

#include "BrowseOperations.h"
#include "RawReader.h"

#include <cstdint>
#include <string_view>

namespace kelvo::bench {

/// The rows the browse reads for `op` on key `key` with pages of `pageRows`, read raw from the register's
/// middle entry (or its ends), or for a walk from where the last call ended; the rows read, with the rows
/// the operation must read in `expected`.
[[nodiscard]] std::size_t rawReads(RawReader& raw, std::size_t key, Op op, int pageRows, std::size_t& expected);

/// Open's raw reads on a connection opened and keyed afresh, as the browse opens the file each time; the
/// rows read, with the rows expected in `expected`.
[[nodiscard]] std::size_t rawOpenReads(RawReader& raw, std::size_t key, int pageRows, std::size_t& expected);

/// The same rows read by OFFSET paging; `middle` is the middle entry's place in the key (entriesBelow).
[[nodiscard]] std::size_t offsetReads(RawReader& raw, std::size_t key, Op op, int pageRows, std::int64_t middle,
                                      std::size_t& expected);

/// The number of entries of key `key` below `value`.
[[nodiscard]] std::int64_t entriesBelow(RawReader& raw, std::size_t key, std::string_view value);

} // namespace kelvo::bench
