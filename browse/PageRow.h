// PageRow: one line of a browse's page, a copy of one grantee record with the record position at which the
// browse's view finds it again. The row lies over the page queue's row buffer as fixed-width blank-padded
// fields: the two list columns first (the browse key's field, then the other one, so the list's column
// format reads them from the row's start), then the address lines, city and state, zip or country, the
// comments memo and the position.
//
// Pure byte copies; usable anywhere.
#pragma once

#include "browse/SortOrder.h"

#include "kelvo/files/RecordPosition.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace kelvo::app {

/// Where the comments memo and the position lie in a row, and the row's width.
inline constexpr std::size_t PAGE_ROW_COMMENTS_OFFSET = GRANTEE_RECORD_SIZE;
inline constexpr std::size_t PAGE_ROW_POSITION_OFFSET = PAGE_ROW_COMMENTS_OFFSET + GID_COMMENTS_SIZE;
inline constexpr std::size_t PAGE_ROW_SIZE = PAGE_ROW_POSITION_OFFSET + files::RecordPositionSize;

/// The offset of `field` in a row of `order`'s page.
[[nodiscard]] std::size_t pageRowOffset(const SortOrder& order, GranteeField field);

/// RecordToRow: the six fields of `record` and the memo into the row fields of the same names, and the
/// row's BRW1::POSITION set to `position` (cut or blank-padded to 512 characters).
void recordToRow(const SortOrder& order, std::span<const char> record, std::span<const char> memo,
                 std::string_view position, std::span<char> row);

/// RowToRecord: the row's six fields and its memo copy into `record` and `memo`; the position is not copied.
void rowToRecord(const SortOrder& order, std::span<const char> row, std::span<char> record, std::span<char> memo);

/// The row's BRW1::POSITION (512 characters).
[[nodiscard]] std::string_view rowPosition(std::span<const char> row);

/// Whether two record positions name the same record: equal as text, trailing blanks ignored.
[[nodiscard]] bool samePosition(std::string_view a, std::string_view b);

} // namespace kelvo::app
