// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

class QAccessibleInterface;
class QTableView;

// The comparison's table as a screen reader finds it: Qt's own interface for a table view,
// rebuilt so that no row, column or index a screen reader sends, however far out, leads to a
// null cell that Qt 6.4's AT-SPI adaptor would then use (GetRowExtentAt(-1, 1) killed the
// program). Its children stand where Qt's stand, so that the focus and selection events Qt
// sends with a child's index name the right one: index (row + 1) × (columns + 1) + column + 1,
// the corner first, the column headers on row -1, the row headers on column -1.
QAccessibleInterface *tableInterface(QTableView *view);

// Where a child of a table made by tableInterface stands, as AT-SPI numbers it: row and column,
// -1 for a column header's row and a row header's column; both -1 for the corner, which is
// no cell. `cell` says whether it is a cell of the table, a header being none.
struct TablePlace
{
    int row = -1;
    int column = -1;
    bool cell = false;
};

// The index questions of AT-SPI's Table that Qt 6.4's adaptor answers with two numberings of
// its own (GetIndexAt counts the headers, GetRowColumnExtentsAtIndex does not; a row header's
// row is taken modulo the columns): a table made by tableInterface answers them itself.
class TableIndexes
{
public:
    virtual ~TableIndexes() = default;
    // The child index of the cell or header at (row, column); -1 where there is none.
    virtual int indexAt(int row, int column) const = 0;
    // The place of the child at `index`; nothing (row and column -1) where there is no child.
    virtual TablePlace placeOf(int index) const = 0;
};
