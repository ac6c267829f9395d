// The byte layout of a browse's page rows and the two copies between a row and the grantee record buffer.
#include "browse/PageRow.h"

#include "shell/FixedText.h"

#include "kelvo/files/FileDeclaration.h"

#include <algorithm>
#include <cassert>

namespace kelvo::app {

// Sorted by name, the name starts at 0 and the code follows at the name's width. The remaining
// fields keep their record offsets, which requires the two list columns to be the first two fields
// of the record.
std::size_t pageRowOffset(const SortOrder& order, GranteeField field) {
    // The two list columns swap places between the sort orders; together they are as wide either way.
    if (field == order.keyField) {
        return 0;
    }
    if (field == order.secondField) {
        return GRANTEE_RECORD_LAYOUT[order.keyField].width;
    }
    return GRANTEE_RECORD_LAYOUT[field].offset;
}

void recordToRow(const SortOrder& order, std::span<const char> record, std::span<const char> memo,
                 std::string_view position, std::span<char> row) {
    assert(record.size() == GRANTEE_RECORD_SIZE && row.size() >= PAGE_ROW_SIZE);
    // Copied field by field because a row may hold its first two columns in the opposite order to
    // the record.
    for (std::size_t f = 0; f < GRANTEE_RECORD_LAYOUT.size(); ++f) {
        const GranteeFieldLayout& layout = GRANTEE_RECORD_LAYOUT[f];
        std::copy_n(record.data() + layout.offset, layout.width,
                    row.data() + pageRowOffset(order, static_cast<GranteeField>(f)));
    }
    // Padding overwrites the whole memo area, so a shorter memo leaves no text of the row's
    // previous record behind.
    padInto(row.subspan(PAGE_ROW_COMMENTS_OFFSET, GID_COMMENTS_SIZE), {memo.data(), memo.size()});
    padInto(row.subspan(PAGE_ROW_POSITION_OFFSET, files::RecordPositionSize), position);
}

// Fills the buffers only: the file's current record stays as it was, so a write needs the record
// re-read by its position first.
void rowToRecord(const SortOrder& order, std::span<const char> row, std::span<char> record, std::span<char> memo) {
    assert(record.size() == GRANTEE_RECORD_SIZE && row.size() >= PAGE_ROW_SIZE);
    for (std::size_t f = 0; f < GRANTEE_RECORD_LAYOUT.size(); ++f) {
        const GranteeFieldLayout& layout = GRANTEE_RECORD_LAYOUT[f];
        std::copy_n(row.data() + pageRowOffset(order, static_cast<GranteeField>(f)), layout.width,
                    record.data() + layout.offset);
    }
    padInto(memo, {row.data() + PAGE_ROW_COMMENTS_OFFSET, GID_COMMENTS_SIZE});
}

// The result points into the row, blanks included, and changes when the row is refilled.
std::string_view rowPosition(std::span<const char> row) {
    return {row.data() + PAGE_ROW_POSITION_OFFSET, files::RecordPositionSize};
}

// A position padded to the row's width thus matches its unpadded form; two blank positions also
// count as equal.
bool samePosition(std::string_view a, std::string_view b) {
    return files::trimTrailingBlanks(a) == files::trimTrailingBlanks(b);
}

} // namespace kelvo::app
