// The rows a list control shows, as texts: a snapshot of its queue taken through the column format, so that
// the view paints what the list last displayed, whatever the procedure does to the queue in between. A new
// snapshot tells the view only what changed (the rows whose texts differ, the rows added or removed at the
// end), so that the view repaints those rows alone and the highlight is kept. When the new rows are the old
// ones moved up or down (a line scrolled in), the list can move what the view shows by as many rows, and
// then only the rows scrolled in are told.
// GUI thread.
#pragma once

#include "list/ColumnFormat.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <span>
#include <vector>

namespace kelvo::rt {

class Queue;

/// The table model behind a list control's view.
class ListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    ListModel(std::vector<ListColumn> columns, QObject* parent);

    using Row = QStringList;

    /// Takes the rows of `queue` afresh (none when it is null).
    void load(const Queue* queue) { take(snapshot(queue)); }

    /// The rows of `queue` (none when it is null), as the model shows them.
    [[nodiscard]] std::vector<Row> snapshot(const Queue* queue) const;
    /// How many rows `rows` are the rows shown moved up (negative: down), when showing them that way leaves
    /// fewer rows to paint again than showing them in place; 0 otherwise (also when the counts differ).
    [[nodiscard]] int shiftTo(const std::vector<Row>& rows) const;
    /// Shows `rows`. The view is taken to show the old rows moved up by `shift` (down when negative), as the
    /// list has moved them: only the rows that then differ are signalled.
    void take(std::vector<Row> rows, int shift = 0);

    /// The text a cell shows; empty outside the rows.
    [[nodiscard]] QString cell(int row, int column) const;
    [[nodiscard]] const std::vector<ListColumn>& columns() const { return columns_; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    [[nodiscard]] Row rowOf(std::span<const std::byte> bytes) const;
    /// Whether row `row` of `rows` differs from what the view shows there with the old rows moved by `shift`.
    [[nodiscard]] bool differs(const std::vector<Row>& rows, std::size_t row, int shift) const;
    [[nodiscard]] std::size_t differing(const std::vector<Row>& rows, int shift) const;
    /// Takes the first rows of `rows` that both snapshots have, signalling each run of rows that changed.
    void replaceCommonRows(std::vector<Row>& rows, int shift);

    std::vector<ListColumn> columns_;
    std::vector<Row> rows_;
};

/// The Qt alignment of a column.
[[nodiscard]] Qt::Alignment alignmentOf(const ListColumn& column);

} // namespace kelvo::rt
