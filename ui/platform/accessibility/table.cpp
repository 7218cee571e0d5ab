// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/platform/accessibility/table.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

#include <memory>
#include <utility>

namespace {

// Answers Qt's accessibility questions about a QTableView as one table whose children are the
// corner, the headers and the cells, numbered row by row with the headers' line and column counted
// in. The table makes a child when its number is first asked for, registers it with QAccessible
// and keeps the id; the child holds its place and a reference back to the table, and reads view
// and model through it at each question. A child's destructor strikes it from the table's list, so
// the table must outlive its children and deletes those still listed when it goes itself.
class TableInterface;

// A child of the table at its place: a cell, a header or the corner. It answers as a cell
// of no extent and never selected unless it is one, so that whatever Qt's adaptor takes for a
// cell answers its questions.
class TableChild : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    // Keeps the reference and the place and asks the table nothing: the table makes its NoCell
    // while it is itself still being constructed.
    TableChild(const TableInterface &table, int row, int column)
        : owner(table), row(row), column(column)
    {
    }
    ~TableChild() override;

    // Virtual because a place alone does not settle it: NoCell has the corner's place and must
    // still be invalid.
    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *parent() const override;
    // A leaf: Qt's adaptor goes down through childAt until it finds none.
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override { return {}; }
    QAccessible::State state() const override { return {}; }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast to the base comes before the turn into void *: with two base classes their
        // addresses differ, and the caller casts the bare pointer back to the interface it asked
        // for.
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        return nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column; }
    int rowIndex() const override { return row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override;

    // Not owned. The table reads these three from outside to tell its own children from another
    // table's and to work out their index. Row -1 is the line of column headers, column -1 the
    // line of row headers.
    const TableInterface &owner;
    const int row;
    const int column;

protected:
    QTableView *view() const;
};

// What the table answers for a row and column it does not have: no cell, of no extent, that
// Qt's adaptor never shows (it names an invalid interface by the null path).
class NoCell : public TableChild
{
public:
    explicit NoCell(const TableInterface &table) : TableChild(table, -1, -1) {}
    // Needed because -1, -1 passes the range test of TableChild::isValid: without this the table's
    // indexOfChild would give this object index 0, which is the corner's.
    bool isValid() const override { return false; }
    QAccessible::Role role() const override { return QAccessible::NoRole; }
    int columnExtent() const override { return 0; }
    int rowExtent() const override { return 0; }
};

// The button in the corner between the headers, as Qt shows it: a pane without a text.
class Corner : public TableChild
{
public:
    explicit Corner(const TableInterface &table) : TableChild(table, -1, -1) {}
    QAccessible::Role role() const override { return QAccessible::Pane; }
    // Takes back the cell interface TableChild offers, so the corner is no cell to those who ask.
    // For the same reason TableInterface::cellAt does not hand it out.
    void *interface_cast(QAccessible::InterfaceType) override { return nullptr; }
};

// The header of one column (row -1) or of one row (column -1); which of the two it is follows from
// the sign of `row` alone. The other coordinate is the logical section, the number that both the
// header view and the model's headerData take.
class Header : public TableChild
{
public:
    using TableChild::TableChild;

    QAccessible::Role role() const override
    {
        return row < 0 ? QAccessible::ColumnHeader : QAccessible::RowHeader;
    }
    QAccessible::State state() const override;
    QRect rect() const override;
    QString text(QAccessible::Text which) const override;

private:
    Qt::Orientation orientation() const { return row < 0 ? Qt::Horizontal : Qt::Vertical; }
    int section() const { return row < 0 ? column : row; }
    QHeaderView *header() const;
};

// A cell of the model under the view's root index. It keeps no QModelIndex, which a change of the
// model could make stale, but asks for a new one in each method, and answers with an empty value
// where the place is no longer in the table.
class Cell : public TableChild, public QAccessibleActionInterface
{
public:
    using TableChild::TableChild;

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        // The cell interface comes from the base; anything else gets null there.
        return TableChild::interface_cast(type);
    }

    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    QRect rect() const override;
    QString text(QAccessible::Text which) const override;
    void setText(QAccessible::Text, const QString &text) override;

    bool isSelected() const override;
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override;

    // As Qt's cells: their one action selects them, or unselects them where the user can.
    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString &action) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QModelIndex index() const;
};

class TableInterface : public QAccessibleWidget,
                       public QAccessibleTableInterface,
                       public TableIndexes
{
public:
    explicit TableInterface(QTableView *view) : QAccessibleWidget(view, QAccessible::Table) {}

    ~TableInterface() override
    {
        // The list is emptied before the first child is deleted: each child's destructor calls
        // forget, which would otherwise remove entries from the hash this loop is walking.
        for (QAccessible::Id id : std::exchange(made, {}))
            QAccessible::deleteAccessibleInterface(id);
    }

    // A child made here is deleted: whoever was handed it may delete it, as Qt leaves its own
    // header cells to be deleted by the one who asked. It is made anew when asked for again.
    void forget(const TableChild *child) const
    {
        // Found by address, as the child is already being destroyed when it calls this. A child
        // that is not in the list, such as the NoCell, removes nothing.
        made.removeIf([child](const auto &entry) {
            return QAccessible::accessibleInterface(entry.value()) == child;
        });
    }

    // The cast holds because the constructor takes nothing but a QTableView.
    QTableView *view() const { return static_cast<QTableView *>(widget()); }
    QAbstractItemModel *model() const { return view()->model(); }
    // No model counts as no rows, so the range tests built on this fail before the model is
    // touched.
    int rowCount() const override { return model() ? model()->rowCount(view()->rootIndex()) : 0; }
    int columnCount() const override
    {
        return model() ? model()->columnCount(view()->rootIndex()) : 0;
    }
    bool hasRow(int row) const { return row >= 0 && row < rowCount(); }
    bool hasColumn(int column) const { return column >= 0 && column < columnCount(); }

    // The child at a place: row and column from -1 (the headers' line) to one short of the
    // count; -1 past it. Worked out in 64 bits: a place sent from outside may be any int.
    int childIndex(int row, int column) const
    {
        // Row and column are each tested, as a column too far would run on into the next line: in
        // a table of 3 rows and 2 columns, row 0 and column 2 would give 1 * 3 + 2 + 1 = 6, the
        // header of row 1.
        if (row < -1 || row >= rowCount() || column < -1 || column >= columnCount())
            return -1;
        // Each line has columnCount() + 1 places, the first being its row header. With 3 rows and
        // 2 columns the corner is 0, the header of column 1 is 2, the header of row 0 is 3 and the
        // cell at 1, 0 is 2 * 3 + 0 + 1 = 7. child() and placeOf() undo this sum and must change
        // with it.
        return int((row + 1LL) * (columnCount() + 1LL) + column + 1);
    }

    QAccessibleInterface *childHere(int row, int column) const
    {
        // A place outside the table becomes index -1, for which child gives null.
        return child(childIndex(row, column));
    }

    // The widget's.

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // A table and nothing else, as Qt's own: no action of the widget's.
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return nullptr;
    }

    QAccessible::State state() const override
    {
        // As Qt's own table states it.
        QAccessible::State state;
        state.invisible = !view()->testAttribute(Qt::WA_WState_Visible);
        state.focusable = view()->focusPolicy() != Qt::NoFocus;
        state.focused = view()->hasFocus();
        state.disabled = !view()->isEnabled();
        return state;
    }

    QString text(QAccessible::Text which) const override
    {
        // Any kind of text but the description gets the name.
        return which == QAccessible::Description ? view()->accessibleDescription()
                                                 : view()->accessibleName();
    }

    QRect rect() const override
    {
        if (!view()->isVisible())
            return {};
        return QRect(view()->mapToGlobal(QPoint(0, 0)), view()->size());
    }

    // A model with 2 columns and no rows still has 1 * 3 = 3 children, the corner and two headers;
    // without a model there are none, not even the corner.
    int childCount() const override { return model() ? (rowCount() + 1) * (columnCount() + 1) : 0; }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // A child already made is handed out again, so it keeps its id. The key stands for a place
        // only as long as the column count stays the same, since the index is worked out from it.
        if (const auto found = made.constFind(index); found != made.constEnd())
            return QAccessible::accessibleInterface(*found);
        // The reverse of childIndex: with 2 columns, index 7 is row 7 / 3 - 1 = 1 and column 7 % 3
        // - 1 = 0. The range test above leaves no negative index, whose remainder would be
        // negative too.
        const int row = index / (columnCount() + 1) - 1;
        const int column = index % (columnCount() + 1) - 1;
        QAccessibleInterface *fresh = nullptr;
        if (row < 0 && column < 0)
            fresh = new Corner(*this);
        else if (row < 0 || column < 0)
            fresh = new Header(*this, row, column);
        else
            fresh = new Cell(*this, row, column);
        // Registered, so that Qt's adaptor gives it a path; the table deletes it.
        made.insert(index, QAccessible::registerAccessibleInterface(fresh));
        return fresh;
    }

    int indexOfChild(const QAccessibleInterface *iface) const override
    {
        const auto *child = dynamic_cast<const TableChild *>(iface);
        // The owner is compared because a child of another table may have a place that this one
        // has as well. The cast gives null for a null pointer and for an interface of another
        // kind, and both end in -1.
        if (!child || &child->owner != this || !child->isValid())
            return -1;
        return childIndex(child->row, child->column);
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        // Looked for on the screen first: a point far off it is never mapped into the table.
        if (!rect().contains(x, y))
            return nullptr;
        const QPoint point(x, y);
        // The headers are asked before the cells, each in its own coordinates. A point over the
        // corner is in neither header nor in the viewport and so finds no child.
        for (QHeaderView *header : {view()->horizontalHeader(), view()->verticalHeader()}) {
            const QPoint at = header->mapFromGlobal(point);
            if (!header->isVisible() || !header->rect().contains(at))
                continue;
            const int section = header->logicalIndexAt(at);
            // Within the header but past its last section, where there is nothing to name.
            if (section < 0)
                return nullptr;
            return header->orientation() == Qt::Horizontal ? childHere(-1, section)
                                                           : childHere(section, -1);
        }
        const QPoint inside = view()->viewport()->mapFromGlobal(point);
        if (!view()->viewport()->rect().contains(inside))
            return nullptr;
        // indexAt takes viewport coordinates, hence the mapping above through the viewport and not
        // the view.
        const QModelIndex index = view()->indexAt(inside);
        return index.isValid() ? childHere(index.row(), index.column()) : nullptr;
    }

    QAccessibleInterface *focusChild() const override
    {
        // The current cell, whether or not the view has the keyboard focus.
        const QModelIndex current = view()->currentIndex();
        return current.isValid() ? childHere(current.row(), current.column()) : nullptr;
    }

    // The table's.

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }

    // A header for row or column -1, a cell within the table, and for any other place a cell
    // that is none: Qt's adaptor takes this for a cell without looking.
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        // The corner is a child but offers no cell interface, so its place is answered like one
        // outside the table.
        if (row == -1 && column == -1)
            return noCell.get();
        if (QAccessibleInterface *found = childHere(row, column))
            return found;
        return noCell.get();
    }

    int selectedCellCount() const override { return int(selectedIndexes().size()); }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells;
        for (const QModelIndex &index : selectedIndexes())
            cells << childHere(index.row(), index.column());
        return cells;
    }

    QString columnDescription(int column) const override
    {
        return hasColumn(column) ? model()->headerData(column, Qt::Horizontal).toString()
                                 : QString();
    }
    QString rowDescription(int row) const override
    {
        return hasRow(row) ? model()->headerData(row, Qt::Vertical).toString() : QString();
    }

    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    QList<int> selectedColumns() const override
    {
        QList<int> columns;
        // A view may have no selection model; the answer is then an empty list. Only columns
        // selected in full are listed, not those with a few selected cells.
        if (QItemSelectionModel *selection = view()->selectionModel())
            for (const QModelIndex &index : selection->selectedColumns())
                columns << index.column();
        return columns;
    }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        if (QItemSelectionModel *selection = view()->selectionModel())
            for (const QModelIndex &index : selection->selectedRows())
                rows << index.row();
        return rows;
    }
    bool isColumnSelected(int column) const override
    {
        return hasColumn(column) && view()->selectionModel() &&
               view()->selectionModel()->isColumnSelected(column, view()->rootIndex());
    }
    bool isRowSelected(int row) const override
    {
        return hasRow(row) && view()->selectionModel() &&
               view()->selectionModel()->isRowSelected(row, view()->rootIndex());
    }

    // A whole row or column is selected only where the user could select it so.
    bool selectRow(int row) override { return selectLine(row, 0, QItemSelectionModel::Rows); }
    bool selectColumn(int column) override
    {
        return selectLine(0, column, QItemSelectionModel::Columns);
    }
    bool unselectRow(int row) override { return unselectLine(row, 0, QItemSelectionModel::Rows); }
    bool unselectColumn(int column) override
    {
        return unselectLine(0, column, QItemSelectionModel::Columns);
    }

    // Its children read their model anew at each question, and the comparison's table keeps its
    // rows and columns: nothing is kept that a change of the model would make wrong.
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

    // The index questions.

    int indexAt(int row, int column) const override
    {
        // The corner is refused here although child() has it at 0: it is neither cell nor header.
        // Any other place gets the index that child() takes, or -1 outside the table.
        return row == -1 && column == -1 ? -1 : childIndex(row, column);
    }

    TablePlace placeOf(int index) const override
    {
        // Also keeps out every index when there is no model, as childCount is then 0.
        if (index < 0 || index >= childCount())
            return {};
        const int row = index / (columnCount() + 1) - 1;
        const int column = index % (columnCount() + 1) - 1;
        // A header has -1 for one of the two and so is no cell: with 2 columns, index 3 gives row
        // 0, column -1.
        return {row, column, row >= 0 && column >= 0};
    }

    // Whether the user can unselect a cell, as the view lets them.
    bool userUnselects() const
    {
        // In the other modes a request to unselect is turned down, both for a line and for a
        // cell's action.
        const auto mode = view()->selectionMode();
        return mode == QAbstractItemView::MultiSelection ||
               mode == QAbstractItemView::ExtendedSelection;
    }

private:
    QModelIndexList selectedIndexes() const
    {
        QItemSelectionModel *selection = view()->selectionModel();
        return selection ? selection->selectedIndexes() : QModelIndexList();
    }

    // Selects the whole row or column through the cell at `row`, `column`, which `line` widens to
    // the line. The caller passes 0 for the coordinate that does not matter, so a row of a table
    // without columns fails the range test and gives false.
    bool selectLine(int row, int column, QItemSelectionModel::SelectionFlag line)
    {
        const bool rows = line == QItemSelectionModel::Rows;
        const auto mode = view()->selectionMode();
        const auto behaviour = view()->selectionBehavior();
        const bool single = mode == QAbstractItemView::SingleSelection;
        // A view that selects whole columns has no way to select a row, nor the reverse.
        if (!hasRow(row) || !hasColumn(column) || !view()->selectionModel() ||
            mode == QAbstractItemView::NoSelection ||
            behaviour == (rows ? QAbstractItemView::SelectColumns : QAbstractItemView::SelectRows))
            return false;
        // One cell at a time: a line of more than one is not a choice the user has.
        if (single && behaviour == QAbstractItemView::SelectItems &&
            (rows ? columnCount() : rowCount()) > 1)
            return false;
        // Select adds to what is selected, so the old line must go first where one choice is
        // allowed. In the other modes the earlier selection stays.
        if (single)
            view()->clearSelection();
        view()->selectionModel()->select(model()->index(row, column, view()->rootIndex()),
                                         QItemSelectionModel::Select | line);
        return true;
    }

    // The counterpart of selectLine, but bound by the selection mode alone: the selection
    // behaviour is not looked at. True means the request was passed to the selection model, not
    // that the line had been selected before.
    bool unselectLine(int row, int column, QItemSelectionModel::SelectionFlag line)
    {
        if (!hasRow(row) || !hasColumn(column) || !view()->selectionModel() || !userUnselects())
            return false;
        view()->selectionModel()->select(model()->index(row, column, view()->rootIndex()),
                                         QItemSelectionModel::Deselect | line);
        return true;
    }

    mutable QHash<int, QAccessible::Id> made; // the children made and not deleted, by index
    // Declared after `made` so that it is destroyed before it: its destructor calls forget, which
    // still needs the hash.
    const std::unique_ptr<NoCell> noCell = std::make_unique<NoCell>(*this);
};

TableChild::~TableChild()
{
    owner.forget(this);
}

bool TableChild::isValid() const
{
    // The owner comes first, for the counts go through its widget and must not be asked once that
    // is gone. -1 is let through as the headers' place.
    return owner.isValid() && row >= -1 && row < owner.rowCount() && column >= -1 &&
           column < owner.columnCount();
}

QAccessibleInterface *TableChild::parent() const
{
    // The const is dropped because Qt's signature wants a plain pointer; the table is made by
    // tableInterface as a non-const object.
    return const_cast<TableInterface *>(&owner);
}

QAccessibleInterface *TableChild::table() const
{
    return parent();
}

QTableView *TableChild::view() const
{
    return owner.view();
}

QHeaderView *Header::header() const
{
    return orientation() == Qt::Horizontal ? view()->horizontalHeader() : view()->verticalHeader();
}

QAccessible::State Header::state() const
{
    QAccessible::State state;
    // A valid header has a section of 0 or more below the model's count, so a model exists as
    // well; the methods below rely on that.
    if (!isValid())
        return state;
    state.invisible = !header()->testAttribute(Qt::WA_WState_Visible);
    state.disabled = !header()->isEnabled();
    return state;
}

QRect Header::rect() const
{
    if (!isValid())
        return {};
    QHeaderView *line = header();
    const QPoint zero = line->mapToGlobal(QPoint(0, 0));
    const int from = line->sectionPosition(section());
    const int size = line->sectionSize(section());
    // Along the header the box has the section's size, across it the header's whole thickness.
    return orientation() == Qt::Horizontal ? QRect(zero.x() + from, zero.y(), size, line->height())
                                           : QRect(zero.x(), zero.y() + from, line->width(), size);
}

QString Header::text(QAccessible::Text which) const
{
    if (!isValid())
        return {};
    QAbstractItemModel *model = owner.model();
    if (which == QAccessible::Name) {
        const QString spoken =
            model->headerData(section(), orientation(), Qt::AccessibleTextRole).toString();
        // The accessible text wins, and the text shown is the fallback when it is missing or
        // empty.
        return spoken.isEmpty() ? model->headerData(section(), orientation()).toString() : spoken;
    }
    if (which == QAccessible::Description)
        return model->headerData(section(), orientation(), Qt::AccessibleDescriptionRole)
            .toString();
    return {};
}

QModelIndex Cell::index() const
{
    // Validity is tested first because owner.model() may be null; a valid cell lies below both
    // counts, which are 0 without a model.
    return isValid() ? owner.model()->index(row, column, view()->rootIndex()) : QModelIndex();
}

QAccessible::State Cell::state() const
{
    // As Qt's own cells state themselves.
    QAccessible::State state;
    const QModelIndex here = index();
    if (!here.isValid())
        return state;
    QItemSelectionModel *selection = view()->selectionModel();
    // Both boxes are in screen coordinates. A cell scrolled out of the view does not meet it, and
    // a cell in a hidden row or column has a null box, which intersects nothing, so both are
    // invisible.
    state.invisible = !QRect(view()->mapToGlobal(QPoint(0, 0)), view()->size()).intersects(rect());
    state.selected = selection && selection->isSelected(here);
    state.focused = selection && selection->currentIndex() == here;
    const QVariant check = here.data(Qt::CheckStateRole);
    // A partly checked cell is not stated as checked, and a missing value reads as 0, unchecked.
    state.checked = check.toInt() == Qt::Checked;
    const Qt::ItemFlags flags = here.flags();
    // The flag alone is not enough: without a value for the check state the view draws no box to
    // tick.
    state.checkable = (flags & Qt::ItemIsUserCheckable) && check.isValid();
    if (flags & Qt::ItemIsSelectable) {
        state.selectable = true;
        state.focusable = true;
        state.multiSelectable = view()->selectionMode() == QAbstractItemView::MultiSelection;
        state.extSelectable = view()->selectionMode() == QAbstractItemView::ExtendedSelection;
    }
    return state;
}

QRect Cell::rect() const
{
    const QModelIndex here = index();
    if (!here.isValid())
        return {};
    const QRect drawn = view()->visualRect(here);
    if (drawn.isNull())
        return {};
    // visualRect counts from the viewport's corner, which lies inside the headers, so the shift is
    // the viewport's and not the view's.
    return drawn.translated(view()->viewport()->mapToGlobal(QPoint(0, 0)));
}

QString Cell::text(QAccessible::Text which) const
{
    const QModelIndex here = index();
    if (!here.isValid())
        return {};
    if (which == QAccessible::Name) {
        const QString spoken = here.data(Qt::AccessibleTextRole).toString();
        return spoken.isEmpty() ? here.data(Qt::DisplayRole).toString() : spoken;
    }
    if (which == QAccessible::Description)
        return here.data(Qt::AccessibleDescriptionRole).toString();
    return {};
}

void Cell::setText(QAccessible::Text, const QString &text)
{
    const QModelIndex here = index();
    // The cell's own flags decide, as a caller may ask for any cell. Whichever kind of text is
    // named, the write goes to the model's data in the edit role, and a refusal by the model is
    // not reported.
    if (here.isValid() && (here.flags() & Qt::ItemIsEditable))
        owner.model()->setData(here, text);
}

bool Cell::isSelected() const
{
    const QModelIndex here = index();
    return here.isValid() && view()->selectionModel() && view()->selectionModel()->isSelected(here);
}

QList<QAccessibleInterface *> Cell::columnHeaderCells() const
{
    if (!isValid())
        return {};
    return {owner.childHere(-1, column)};
}

QList<QAccessibleInterface *> Cell::rowHeaderCells() const
{
    if (!isValid())
        return {};
    return {owner.childHere(row, -1)};
}

void Cell::doAction(const QString &action)
{
    const QModelIndex here = index();
    QItemSelectionModel *selection = view()->selectionModel();
    if (action != toggleAction() || !here.isValid() || !selection ||
        view()->selectionMode() == QAbstractItemView::NoSelection)
        return;
    // The action takes in what a click would: where the view selects rows, the cell at 2, 1 stands
    // for all of row 2. NoUpdate is 0 and adds nothing to the flags, which leaves the single cell.
    const auto line = view()->selectionBehavior() == QAbstractItemView::SelectRows
                          ? QItemSelectionModel::Rows
                      : view()->selectionBehavior() == QAbstractItemView::SelectColumns
                          ? QItemSelectionModel::Columns
                          : QItemSelectionModel::NoUpdate;
    if (selection->isSelected(here)) {
        // In single selection a selected cell therefore stays selected, and the action does
        // nothing.
        if (owner.userUnselects())
            selection->select(here, QItemSelectionModel::Deselect | line);
        return;
    }
    // Select on its own would add a second choice to the one already there.
    if (view()->selectionMode() == QAbstractItemView::SingleSelection)
        view()->clearSelection();
    selection->select(here, QItemSelectionModel::Select | line);
}

} // namespace

// The caller gets a new object at each call and nothing here keeps it; its children go when it is
// deleted.
QAccessibleInterface *tableInterface(QTableView *view)
{
    return new TableInterface(view);
}
