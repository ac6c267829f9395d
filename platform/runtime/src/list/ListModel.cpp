// The list's snapshot of its queue (see ListModel.h). Each column shows its field of the row, the fields lying
// one after the other from the row's first byte; a row narrower than the format shows what it has.
#include "list/ListModel.h"

#include "controls/TextCodec.h"
#include "kelvo/runtime/Queue.h"

#include <algorithm>
#include <iterator>

namespace kelvo::rt {

// Turns queue rows into texts and works out which of them differ from the rows shown, so that a
// view is told of those alone. The new rows come from snapshot, shiftTo finds out whether they are
// mostly the old ones moved, and take stores them and emits the signals. What the view reads
// afterwards is answered from rows_ and columns_, without going back to the queue. A shift given
// to take must be one by which the view's picture has already been moved.
Qt::Alignment alignmentOf(const ListColumn& column) {
    switch (column.alignment) {
    case ColumnAlignment::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case ColumnAlignment::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case ColumnAlignment::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

ListModel::ListModel(std::vector<ListColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {}

ListModel::Row ListModel::rowOf(std::span<const std::byte> bytes) const {
    const auto* text = reinterpret_cast<const char*>(bytes.data());
    Row cells;
    for (const ListColumn& column : columns_) {
        const auto offset = static_cast<std::size_t>(column.fieldOffset);
        // The bytes left in the row from this field on: in a row of 10 bytes a field at offset 8
        // has 2, and one at offset 12 has 0 and becomes an empty text. A text is added either way,
        // because cell() indexes a row by column without checking its length.
        const std::size_t available = offset < bytes.size() ? bytes.size() - offset : 0;
        cells.push_back(available == 0 ? QString()
                                       : showVariable(text + offset, available,
                                                      static_cast<std::size_t>(column.fieldWidth), false));
    }
    return cells;
}

std::vector<ListModel::Row> ListModel::snapshot(const Queue* queue) const {
    std::vector<Row> rows;
    const std::size_t count = queue != nullptr ? queue->size() : 0;
    rows.reserve(count);
    // Queue rows are numbered from 1, the snapshot's from 0.
    for (std::size_t n = 1; n <= count; ++n)
        rows.push_back(rowOf(queue->row(n)));
    return rows;
}

bool ListModel::differs(const std::vector<Row>& rows, std::size_t row, int shift) const {
    // With a shift of 1, new row 0 is compared with old row 1, which then stands at the top. A row
    // scrolled in has no old row at its place and counts as different.
    const auto shown = static_cast<std::ptrdiff_t>(row) + shift;
    return shown < 0 || shown >= static_cast<std::ptrdiff_t>(rows_.size()) ||
           rows_[static_cast<std::size_t>(shown)] != rows[row];
}

std::size_t ListModel::differing(const std::vector<Row>& rows, int shift) const {
    std::size_t count = 0;
    for (std::size_t row = 0; row < rows.size(); ++row)
        count += differs(rows, row, shift) ? 1 : 0;
    return count;
}

int ListModel::shiftTo(const std::vector<Row>& rows) const {
    if (rows.size() != rows_.size())
        return 0;
    std::size_t fewest = differing(rows, 0);
    int best = 0;
    const int count = static_cast<int>(rows.size());
    // A shift by some distance leaves at least that many rows without an old counterpart, so the
    // search ends once the best count is no greater than the distance. Ten distinct rows scrolled
    // up by one line differ in 10 places unmoved and in 1 with shift 1; at distance 2 the loop
    // stops. Ties keep the earlier candidate, so no move wins over an equally good one.
    for (int distance = 1; distance < count && fewest > static_cast<std::size_t>(distance); ++distance) {
        for (const int shift : {distance, -distance}) {
            if (const std::size_t changed = differing(rows, shift); changed < fewest) {
                fewest = changed;
                best = shift;
            }
        }
    }
    return best;
}

void ListModel::take(std::vector<Row> rows, int shift) {
    // This must come before the row count changes: it moves the common rows out of `rows`, leaving
    // only the tail for the insertion below.
    replaceCommonRows(rows, shift);
    const int now = rowCount();
    const int next = static_cast<int>(rows.size());
    if (next > now) {
        // The last row is inclusive: growing from 8 rows to 10 announces rows 8 to 9. The change
        // to rows_ has to stay between the begin and end calls, which keep the view's row count in
        // step.
        beginInsertRows({}, now, next - 1);
        std::move(rows.begin() + now, rows.end(), std::back_inserter(rows_));
        endInsertRows();
    } else if (next < now) {
        beginRemoveRows({}, next, now - 1);
        rows_.resize(rows.size());
        endRemoveRows();
    }
}

void ListModel::replaceCommonRows(std::vector<Row>& rows, int shift) {
    const std::size_t common = std::min(rows.size(), rows_.size());
    const int lastColumn = columnCount() - 1;
    // Which rows differ is decided against the old rows before any is replaced.
    std::vector<bool> changed(common);
    for (std::size_t n = 0; n < common; ++n)
        changed[n] = differs(rows, n, shift);
    std::size_t n = 0;
    while (n < common) {
        if (!changed[n]) {
            // Stored even though nothing is signalled: after a shift the view already shows this
            // text here, but rows_[n] still holds the old row n.
            rows_[n] = std::move(rows[n]);
            ++n;
            continue;
        }
        const std::size_t first = n;
        for (; n < common && changed[n]; ++n)
            rows_[n] = std::move(rows[n]);
        // One signal covers a whole run: changed rows 2, 3, 4 and 7 give two signals, for 2 to 4
        // and for 7 alone.
        emit dataChanged(index(static_cast<int>(first), 0), index(static_cast<int>(n - 1), lastColumn));
    }
}

QString ListModel::cell(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return rows_[static_cast<std::size_t>(row)][column];
}

int ListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a row, and rows have no children; answering with the full count would make
    // the table look like an endless tree.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return cell(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(alignmentOf(columns_[static_cast<std::size_t>(index.column())]));
    return {};
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    const ListColumn& column = columns_[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole)
        return column.header;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(alignmentOf(column));
    return {};
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

} // namespace kelvo::rt
