// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// Sends the comparison's table, in the real window, every call a screen reader can make of a
// table, its cells and its headers, with any row, column, child index and point, and checks each
// answer against the table's widget. The input is a list of calls, each a byte naming the call
// and a byte for each of its numbers:
//
//   0 cell ROW COLUMN      the cell or header at a place, and all it answers
//   1 child INDEX          the child at an index, and where it stands
//   2 point X Y            the child at a point, and nothing inside it
//   3 line ROW COLUMN      the row's and the column's descriptions and selection
//   4 select HOW ROW       select or unselect a row or a column (HOW: row, column, un-)
//   5 toggle ROW COLUMN    the action of the cell at a place
//   6 selected             the selected cells, rows and columns, and the focused cell
//   7 rename ROW COLUMN    a new name for the cell at a place
//
// A number's byte below 0xe8 stands for itself less 32 (-32 to 199, every place and index of
// the table and a little past them; a point so many steps of 4 pixels from the table's corner);
// 0xe8 to 0xf2 for INT_MIN, INT_MIN + 1, INT_MAX - 1, INT_MAX, the row, column and child counts,
// each count plus one, and minus the child count; any other byte is followed by the number's
// four bytes, lowest first.

#include "ui/Unit1.h"
#include "ui/platform/accessibility/table.h"
#include "ui/platform/application.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace {

std::string_view input; // the input being run, shown with a broken property

void require(bool holds, const char *what)
{
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\ninput (%zu bytes):", what, input.size());
    for (const char c : input)
        std::fprintf(stderr, " %02x", unsigned(static_cast<unsigned char>(c)));
    std::fprintf(stderr, "\n");
    std::abort();
}

// Qt says what it refuses as a warning: a call it takes for wrong is a fault.
void refuseWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg &&
        !message.contains(QLatin1String("OpenType support missing")))
        require(false, qPrintable(QStringLiteral("Qt warns of nothing: ") + message));
}

TForm1 *window = nullptr; // opened once with its comparison, as the user has it
QTableWidget *widget = nullptr;
QAccessibleInterface *iface = nullptr;
QAccessibleTableInterface *table = nullptr;
const TableIndexes *indexes = nullptr;

constexpr int least = std::numeric_limits<int>::min();
constexpr int most = std::numeric_limits<int>::max();

// The input's bytes as calls and their numbers; past its end, zeros.
class Reader
{
public:
    explicit Reader(std::string_view bytes) : rest(bytes) {}

    bool done() const { return rest.empty(); }

    std::uint8_t byte()
    {
        if (rest.empty())
            return 0;
        const auto b = static_cast<std::uint8_t>(rest.front());
        rest.remove_prefix(1);
        return b;
    }

    // A number, and whether it was a small one (a step from the table's corner for a point).
    std::pair<int, bool> number()
    {
        const std::uint8_t b = byte();
        if (b < 0xe8)
            return {int(b) - 32, true};
        const int rows = table->rowCount(), columns = table->columnCount();
        const int children = iface->childCount();
        switch (b) {
        case 0xe8:
            return {least, false};
        case 0xe9:
            return {least + 1, false};
        case 0xea:
            return {most - 1, false};
        case 0xeb:
            return {most, false};
        case 0xec:
            return {rows, false};
        case 0xed:
            return {columns, false};
        case 0xee:
            return {children, false};
        case 0xef:
            return {rows + 1, false};
        case 0xf0:
            return {columns + 1, false};
        case 0xf1:
            return {children + 1, false};
        case 0xf2:
            return {-children, false};
        default:
            break;
        }
        std::uint32_t raw = 0;
        for (int i = 0; i < 4; ++i)
            raw |= std::uint32_t(byte()) << (8 * i);
        return {static_cast<int>(raw), false};
    }

    int value() { return number().first; }

private:
    std::string_view rest;
};

bool inRows(int row)
{
    return row >= -1 && row < widget->rowCount();
}
bool inColumns(int column)
{
    return column >= -1 && column < widget->columnCount();
}

// The child index of a place, as AT-SPI numbers it: the corner first, row by row.
long long indexOf(int row, int column)
{
    return (row + 1LL) * (widget->columnCount() + 1) + column + 1;
}

// What a name is for a cell or header: its spoken text, else its shown one.
QString nameOf(const QVariant &spoken, const QVariant &shown)
{
    return spoken.toString().isEmpty() ? shown.toString() : spoken.toString();
}

// What holds of whatever stands at a place: the cell or header there, the corner (no cell), or
// outside the table an answer of no cell that is never null.
void checkPlace(int row, int column)
{
    QAccessibleInterface *cell = table->cellAt(row, column);
    require(cell != nullptr, "every place has an answer");
    QAccessibleTableCellInterface *place = cell->tableCellInterface();
    require(place != nullptr, "every answer is a cell");
    const bool there = inRows(row) && inColumns(column) && (row >= 0 || column >= 0);
    require(cell->isValid() == there, "a place within the table is valid, others not");
    require(place->rowExtent() == (there ? 1 : 0) && place->columnExtent() == (there ? 1 : 0),
            "a cell spans one row and one column, no cell none");
    require(indexes->indexAt(row, column) == (there ? indexOf(row, column) : -1),
            "a place's index counts the headers");
    require(iface->indexOfChild(cell) == (there ? indexOf(row, column) : -1),
            "a cell's index is its place's");
    require(cell->childCount() == 0 && !cell->child(0) && cell->indexOfChild(iface) == -1,
            "a cell has no children");
    if (!there) {
        require(cell->text(QAccessible::Name).isEmpty() && cell->rect().isNull(),
                "no cell has no name and no place on the screen");
        require(place->rowHeaderCells().isEmpty() && place->columnHeaderCells().isEmpty(),
                "no cell has no headers");
        require(!place->isSelected() && !cell->state().selected, "no cell is never selected");
        return;
    }
    const int index = int(indexOf(row, column));
    require(iface->child(index) == cell, "a place's child is its cell");
    require(cell->parent() == iface && place->table() == iface, "a cell's table is the table");
    require(place->rowIndex() == row && place->columnIndex() == column, "a cell says its place");
    const TablePlace found = indexes->placeOf(index);
    require(found.row == row && found.column == column && found.cell == (row >= 0 && column >= 0),
            "an index names its place");
    if (row >= 0 && column >= 0) {
        const QTableWidgetItem *item = widget->item(row, column);
        require(cell->role() == QAccessible::Cell, "a cell is a cell");
        require(cell->text(QAccessible::Name) ==
                    nameOf(item->data(Qt::AccessibleTextRole), item->data(Qt::DisplayRole)),
                "a cell is named as it is spoken");
        require(cell->text(QAccessible::Description) ==
                    item->data(Qt::AccessibleDescriptionRole).toString(),
                "a cell is described by its tip");
        require(place->rowHeaderCells() == QList{table->cellAt(row, -1)} &&
                    place->columnHeaderCells() == QList{table->cellAt(-1, column)},
                "a cell's headers are its row's and its column's");
        const bool selected =
            widget->selectionModel()->isSelected(widget->model()->index(row, column));
        require(place->isSelected() == selected && cell->state().selected == selected,
                "a cell is selected as the table shows it");
        const QRect drawn = widget->visualItemRect(item);
        require(cell->rect() ==
                    QRect(widget->viewport()->mapToGlobal(drawn.topLeft()), drawn.size()),
                "a cell stands where it is drawn");
    } else {
        const bool columnHeader = row < 0;
        require(cell->role() == (columnHeader ? QAccessible::ColumnHeader : QAccessible::RowHeader),
                "a header is a header of its line");
        const QTableWidgetItem *item =
            columnHeader ? widget->horizontalHeaderItem(column) : widget->verticalHeaderItem(row);
        require(cell->text(QAccessible::Name) ==
                    nameOf(item->data(Qt::AccessibleTextRole), item->data(Qt::DisplayRole)),
                "a header is named by its line");
        require(!place->isSelected() && place->rowHeaderCells().isEmpty() &&
                    place->columnHeaderCells().isEmpty(),
                "a header is never selected and has no headers");
    }
    // Where it is on the screen, a point on it finds it.
    const QPoint centre = cell->rect().center();
    if (iface->rect().contains(centre) && cell->rect().isValid())
        require(iface->childAt(centre.x(), centre.y()) == cell, "a point on a cell finds it");
}

void checkChild(int index)
{
    QAccessibleInterface *child = iface->child(index);
    const TablePlace place = indexes->placeOf(index);
    if (index < 0 || index >= iface->childCount()) {
        require(!child, "no child outside the table");
        require(place.row == -1 && place.column == -1 && !place.cell, "no place outside it");
        return;
    }
    require(child != nullptr && child->isValid(), "every index has a child");
    require(iface->indexOfChild(child) == index, "a child's index is its own");
    require(indexOf(place.row, place.column) == index, "an index names its place");
    if (place.row == -1 && place.column == -1) {
        require(child->role() == QAccessible::Pane && !child->tableCellInterface(),
                "the corner is no cell");
        return;
    }
    require(table->cellAt(place.row, place.column) == child, "a child is the cell at its place");
    checkPlace(place.row, place.column);
}

void checkPoint(std::pair<int, bool> x, std::pair<int, bool> y)
{
    const QRect area = iface->rect();
    // A small number is a step from the table's corner, any other a point on the screen.
    const auto at = [](std::pair<int, bool> n, int corner) {
        return n.second ? corner + 4 * n.first : n.first;
    };
    const int px = at(x, area.left()), py = at(y, area.top());
    QAccessibleInterface *child = iface->childAt(px, py);
    if (!area.contains(px, py)) {
        require(!child, "nothing is found off the table");
        return;
    }
    if (!child)
        return;
    const int index = iface->indexOfChild(child);
    require(index >= 0 && iface->child(index) == child, "a child found is the table's");
    // The grid's line after a cell is the cell's to a point, though not within its box (as
    // QTableView draws it): one pixel more.
    require(child->rect().adjusted(0, 0, 1, 1).contains(px, py),
            "a child found stands at the point");
    require(!child->childAt(px, py), "nothing is found inside a cell");
}

void checkLine(int row, int column)
{
    const bool hasRow = row >= 0 && row < widget->rowCount();
    const bool hasColumn = column >= 0 && column < widget->columnCount();
    require(table->rowDescription(row) ==
                (hasRow ? widget->verticalHeaderItem(row)->text() : QString()),
            "a row is described by its header");
    require(table->columnDescription(column) ==
                (hasColumn ? widget->horizontalHeaderItem(column)->text() : QString()),
            "a column is described by its header");
    require(table->isRowSelected(row) ==
                (hasRow && widget->selectionModel()->isRowSelected(row, QModelIndex())),
            "a row is selected as the table shows it");
    require(table->isColumnSelected(column) ==
                (hasColumn && widget->selectionModel()->isColumnSelected(column, QModelIndex())),
            "a column is selected as the table shows it");
}

// The user chooses one cell at a time: a whole row or column of more than one cell is no choice
// of theirs, nor is unselecting the cell chosen.
void checkSelect(int how, int line)
{
    const QModelIndexList before = widget->selectionModel()->selectedIndexes();
    bool done = false;
    switch (how & 3) {
    case 0:
        done = table->selectRow(line);
        break;
    case 1:
        done = table->selectColumn(line);
        break;
    case 2:
        done = table->unselectRow(line);
        break;
    default:
        done = table->unselectColumn(line);
        break;
    }
    const bool oneAtATime = widget->selectionMode() == QAbstractItemView::SingleSelection &&
                            widget->selectionBehavior() == QAbstractItemView::SelectItems;
    if (oneAtATime && widget->rowCount() > 1 && widget->columnCount() > 1)
        require(!done, "no line is selected or unselected where one cell is chosen");
    if (!done)
        require(widget->selectionModel()->selectedIndexes() == before,
                "a selection refused changes nothing");
}

void checkToggle(int row, int column)
{
    QAccessibleInterface *cell = table->cellAt(row, column);
    QAccessibleActionInterface *action = cell->actionInterface();
    const bool isCell =
        row >= 0 && row < widget->rowCount() && column >= 0 && column < widget->columnCount();
    require(isCell == (action != nullptr), "a cell alone has an action");
    if (!action)
        return;
    require(action->actionNames() == QStringList{QAccessibleActionInterface::toggleAction()},
            "a cell's one action toggles it");
    action->doAction(QAccessibleActionInterface::toggleAction());
    // Chosen one at a time and never unselected by a screen reader: it alone is selected.
    const QModelIndex here = widget->model()->index(row, column);
    if (here.flags() & Qt::ItemIsSelectable)
        require(widget->selectionModel()->selectedIndexes() == QModelIndexList{here},
                "a toggled cell alone is selected");
    action->doAction(QStringLiteral("nothing"));
}

void checkSelected()
{
    const QModelIndexList shown = widget->selectionModel()->selectedIndexes();
    const QList<QAccessibleInterface *> cells = table->selectedCells();
    require(table->selectedCellCount() == cells.size() && cells.size() == shown.size(),
            "as many cells are selected as the table shows");
    for (qsizetype i = 0; i < cells.size(); ++i) {
        require(cells[i] == table->cellAt(shown[i].row(), shown[i].column()),
                "a selected cell is the one at its place");
        require(cells[i]->tableCellInterface()->isSelected(), "a selected cell says it is");
    }
    require(table->selectedRowCount() == table->selectedRows().size() &&
                table->selectedColumnCount() == table->selectedColumns().size(),
            "the selected lines are counted");
    const QModelIndex current = widget->currentIndex();
    QAccessibleInterface *focus = iface->focusChild();
    require(focus == (current.isValid() ? table->cellAt(current.row(), current.column()) : nullptr),
            "the focused child is the current cell");
    require(!table->caption() && !table->summary(), "the table has no caption and no summary");
}

void checkRename(int row, int column)
{
    QAccessibleInterface *cell = table->cellAt(row, column);
    const QTableWidgetItem *item = row >= 0 && column >= 0 ? widget->item(row, column) : nullptr;
    const QString name = cell->text(QAccessible::Name);
    const QString shown = item ? item->text() : QString();
    cell->setText(QAccessible::Name, QStringLiteral("0"));
    // The figures are the calculation's, never a screen reader's.
    require(cell->text(QAccessible::Name) == name, "a cell keeps its name");
    require(!item || item->text() == shown, "a cell keeps its figure");
}

} // namespace

// AddressSanitizer keeps the stack of every allocation and free it has seen, and through Qt the
// fuzzer keeps reaching new ones (see accessibility.cpp): the stack of a bad access is enough.
extern "C" const char *__asan_default_options()
{
    return "malloc_context_size=0";
}

// Fontconfig loses a little of what it reads, once, while the application object kept to the
// end is not taken down: no fault of the program's.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    // Qt is given a command line of its own: libFuzzer's options are none of its business.
    static int qtArgc = 1;
    static char *qtArgv[] = {(*argv)[0], nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ACCESSIBILITY", "1"); // the events a screen reader is sent are raised too
    new QApplication(qtArgc, qtArgv); // kept to the end, as a program's own is
    setUpApplication();
    window = new TForm1;
    window->show();
    window->openComparison();
    widget = window->findChild<QTableWidget *>(QStringLiteral("table"));
    require(widget != nullptr, "the comparison has its table");
    // The whole table in sight, so that every place can be found by its point too.
    widget->window()->setGeometry(widget->window()->screen()->availableGeometry());
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    require(widget->verticalScrollBar()->maximum() == 0 &&
                widget->horizontalScrollBar()->maximum() == 0,
            "the whole table is in sight");
    iface = QAccessible::queryAccessibleInterface(widget);
    require(iface != nullptr, "the table has an interface");
    table = iface->tableInterface();
    indexes = dynamic_cast<const TableIndexes *>(iface);
    require(table != nullptr && indexes != nullptr, "the table answers as a table");
    qInstallMessageHandler(refuseWarnings);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    input = std::string_view(reinterpret_cast<const char *>(data), size);
    // Each input starts from the same chosen cell.
    widget->setCurrentCell(3, 2);
    Reader reader(input);
    while (!reader.done()) {
        switch (reader.byte() % 8) {
        case 0: {
            const int row = reader.value();
            checkPlace(row, reader.value());
            break;
        }
        case 1:
            checkChild(reader.value());
            break;
        case 2: {
            const auto x = reader.number();
            checkPoint(x, reader.number());
            break;
        }
        case 3: {
            const int row = reader.value();
            checkLine(row, reader.value());
            break;
        }
        case 4: {
            const int how = reader.value();
            checkSelect(how, reader.value());
            break;
        }
        case 5: {
            const int row = reader.value();
            checkToggle(row, reader.value());
            break;
        }
        case 6:
            checkSelected();
            break;
        default: {
            const int row = reader.value();
            checkRename(row, reader.value());
            break;
        }
        }
        require(iface->childCount() == (widget->rowCount() + 1) * (widget->columnCount() + 1),
                "the table has its corner, its headers and its cells as children");
        require(table->rowCount() == widget->rowCount() &&
                    table->columnCount() == widget->columnCount(),
                "the table has the widget's rows and columns");
        require(widget->selectionModel()->selectedIndexes().size() <= 1,
                "one cell at most is selected");
    }
    return 0;
}
