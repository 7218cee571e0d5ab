// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// What a screen reader finds in the comparison's table, asked for any row, column or child
// index an int holds: every cell and header where it stands and by its name, and for any other
// place an answer of no cell, never a null one (Qt 6.4's AT-SPI adaptor uses whatever cellAt
// gives without looking: GetRowExtentAt(-1, 1) killed the program).
#include "window_driver.h"

#include "ui/platform/accessibility/table.h"

#include <QAccessible>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>

#include <limits>
#include <set>
#include <utility>

namespace {

constexpr int most = std::numeric_limits<int>::max();
constexpr int least = std::numeric_limits<int>::min();

// What stands at a place of the table.
enum class Kind
{
    Cell,
    ColumnHeader,
    RowHeader,
    Corner,
    Nothing
};

} // namespace

Q_DECLARE_METATYPE(Kind)

class AccessibleTableTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> window;
    QTableWidget *widget = nullptr;
    QAccessibleInterface *iface = nullptr;
    QAccessibleTableInterface *table = nullptr;
    const TableIndexes *indexes = nullptr;

    // The cell chosen before each case, which alone is selected.
    static constexpr std::pair<int, int> chosen{3, 2};

private slots:
    void initTestCase()
    {
        setUpApplication();
        window = driver::openWindow();
        window->openComparison();
        widget = window->findChild<QTableWidget *>("table");
        QVERIFY(widget);
        QVERIFY(QTest::qWaitForWindowExposed(widget->window()));
        // Every place is looked up by its point too: the whole table in sight, none scrolled
        // away, whatever room the comparison was placed in.
        widget->window()->setGeometry(widget->window()->screen()->availableGeometry());
        QTRY_COMPARE(widget->verticalScrollBar()->maximum(), 0);
        iface = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(iface);
        table = iface->tableInterface();
        indexes = dynamic_cast<const TableIndexes *>(iface);
        QVERIFY(table);
        QVERIFY(indexes);
    }
    void init() { widget->setCurrentCell(chosen.first, chosen.second); }
    void cleanupTestCase() { window.reset(); }

    void readsAsATable();
    void everyPlaceAnswers_data();
    void everyPlaceAnswers();
    void everyIndexAnswers_data();
    void everyIndexAnswers();
};

void AccessibleTableTest::readsAsATable()
{
    // What Orca says of it: «таблица с 20 строками 5 столбцов», by its name.
    QCOMPARE(iface->role(), QAccessible::Table);
    QCOMPARE(iface->text(QAccessible::Name),
             QString("Себестоимость 1 м реза, руб, по толщине и аппарату"));
    QCOMPARE(table->rowCount(), 20);
    QCOMPARE(table->columnCount(), 5);
    // The corner, a line of column headers, and each row with its header first.
    QCOMPARE(iface->childCount(), 21 * 6);
    QCOMPARE(iface->focusChild(), table->cellAt(chosen.first, chosen.second));
    QCOMPARE(table->selectedCellCount(), 1);
    QCOMPARE(table->selectedCells(), QList{table->cellAt(chosen.first, chosen.second)});
    QCOMPARE(table->selectedRowCount(), 0);
    QCOMPARE(table->selectedColumnCount(), 0);
    QVERIFY(!table->caption());
    QVERIFY(!table->summary());
}

void AccessibleTableTest::everyPlaceAnswers_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("index"); // the child's, by AT-SPI's GetIndexAt; -1 for none

    // Every cell and header, the ends of the table and the farthest places an int holds.
    std::set<std::pair<int, int>> places;
    for (int row = -1; row < 20; ++row)
        for (int column = -1; column < 5; ++column)
            places.insert({row, column});
    for (int row : {least, -2, -1, 0, 19, 20, most})
        for (int column : {least, -2, -1, 0, 4, 5, most})
            places.insert({row, column});
    for (const auto &[row, column] : places) {
        const bool inRows = row >= -1 && row < 20, inColumns = column >= -1 && column < 5;
        const Kind kind = !inRows || !inColumns       ? Kind::Nothing
                          : row == -1 && column == -1 ? Kind::Corner
                          : row == -1                 ? Kind::ColumnHeader
                          : column == -1              ? Kind::RowHeader
                                                      : Kind::Cell;
        const int index =
            kind == Kind::Nothing || kind == Kind::Corner ? -1 : (row + 1) * 6 + column + 1;
        QTest::addRow("row %d, column %d", row, column) << row << column << kind << index;
    }
}

void AccessibleTableTest::everyPlaceAnswers()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(Kind, kind);
    QFETCH(int, index);

    QAccessibleInterface *cell = table->cellAt(row, column);
    QVERIFY(cell);
    QAccessibleTableCellInterface *place = cell->tableCellInterface();
    QVERIFY(place);
    const bool there = kind == Kind::Cell || kind == Kind::ColumnHeader || kind == Kind::RowHeader;
    QCOMPARE(place->rowExtent(), there ? 1 : 0);
    QCOMPARE(place->columnExtent(), there ? 1 : 0);
    QCOMPARE(place->isSelected(), std::pair(row, column) == chosen);
    QCOMPARE(indexes->indexAt(row, column), index);
    QCOMPARE(cell->isValid(), there);
    QCOMPARE(iface->indexOfChild(cell), index);
    if (there) {
        QCOMPARE(iface->child(index), cell);
        QCOMPARE(cell->parent(), iface);
        QCOMPARE(place->table(), iface);
        QCOMPARE(std::pair(place->rowIndex(), place->columnIndex()), std::pair(row, column));
        const TablePlace found = indexes->placeOf(index);
        QCOMPARE(std::tuple(found.row, found.column, found.cell),
                 std::tuple(row, column, kind == Kind::Cell));
        QCOMPARE(cell->childCount(), 0);
    }

    const QHeaderView *columns = widget->horizontalHeader(), *rows = widget->verticalHeader();
    const QString columnName =
        column >= 0 && column < 5 ? widget->horizontalHeaderItem(column)->text() : QString();
    const QString rowName =
        row >= 0 && row < 20 ? widget->verticalHeaderItem(row)->text() : QString();
    switch (kind) {
    case Kind::Cell: {
        const QTableWidgetItem *item = widget->item(row, column);
        QCOMPARE(cell->role(), QAccessible::Cell);
        QCOMPARE(cell->text(QAccessible::Name), item->data(Qt::AccessibleTextRole).toString());
        QCOMPARE(cell->text(QAccessible::Description),
                 item->data(Qt::AccessibleDescriptionRole).toString());
        QCOMPARE(place->rowHeaderCells(), QList{table->cellAt(row, -1)});
        QCOMPARE(place->columnHeaderCells(), QList{table->cellAt(-1, column)});
        QCOMPARE(cell->rect(),
                 QRect(widget->viewport()->mapToGlobal(widget->visualItemRect(item).topLeft()),
                       widget->visualItemRect(item).size()));
        QCOMPARE(cell->state().selected, std::pair(row, column) == chosen);
        QCOMPARE(cell->state().focused, std::pair(row, column) == chosen);
        break;
    }
    case Kind::ColumnHeader:
        QCOMPARE(cell->role(), QAccessible::ColumnHeader);
        QCOMPARE(cell->text(QAccessible::Name), columnName);
        QCOMPARE(cell->rect().left(),
                 columns->mapToGlobal(QPoint(columns->sectionPosition(column), 0)).x());
        break;
    case Kind::RowHeader:
        QCOMPARE(cell->role(), QAccessible::RowHeader);
        QCOMPARE(cell->text(QAccessible::Name), rowName);
        QCOMPARE(cell->rect().top(), rows->mapToGlobal(QPoint(0, rows->sectionPosition(row))).y());
        break;
    case Kind::Corner:
    case Kind::Nothing:
        QCOMPARE(cell->text(QAccessible::Name), QString());
        QCOMPARE(cell->rect(), QRect());
        QCOMPARE(place->rowHeaderCells(), {});
        QCOMPARE(place->columnHeaderCells(), {});
        break;
    }
    // Where it is on the screen, a point on it finds it; nothing is found under it.
    if (there && iface->rect().contains(cell->rect().center())) {
        QCOMPARE(iface->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
        QVERIFY(!cell->childAt(cell->rect().center().x(), cell->rect().center().y()));
    }

    // The row's and the column's own questions.
    QCOMPARE(table->rowDescription(row), rowName);
    QCOMPARE(table->columnDescription(column), columnName);
    QVERIFY(!table->isRowSelected(row));
    QVERIFY(!table->isColumnSelected(column));
    // The user chooses one cell: a screen reader can neither select a whole line nor unselect
    // the cell chosen.
    QVERIFY(!table->selectRow(row));
    QVERIFY(!table->selectColumn(column));
    QVERIFY(!table->unselectRow(row));
    QVERIFY(!table->unselectColumn(column));
    QCOMPARE(widget->selectedItems(), QList{widget->item(chosen.first, chosen.second)});
}

void AccessibleTableTest::everyIndexAnswers_data()
{
    QTest::addColumn<int>("index");
    for (int index : {least, -2, -1, 126, 127, most})
        QTest::addRow("index %d, outside", index) << index;
    for (int index = 0; index < 126; ++index)
        QTest::addRow("index %d", index) << index;
}

void AccessibleTableTest::everyIndexAnswers()
{
    QFETCH(int, index);

    // Each child index names the child's place, which names the index again: AT-SPI's
    // GetRowAtIndex, GetColumnAtIndex and GetRowColumnExtentsAtIndex agree with GetIndexAt.
    QAccessibleInterface *child = iface->child(index);
    const TablePlace place = indexes->placeOf(index);
    if (index < 0 || index >= 126) {
        QVERIFY(!child);
        QCOMPARE(std::tuple(place.row, place.column, place.cell), std::tuple(-1, -1, false));
        return;
    }
    QVERIFY(child);
    QCOMPARE(iface->indexOfChild(child), index);
    if (place.row == -1 && place.column == -1) {
        QCOMPARE(index, 0); // the corner, which is no cell nor header
        QCOMPARE(child->role(), QAccessible::Pane);
        QVERIFY(!child->tableCellInterface());
        return;
    }
    QCOMPARE(indexes->indexAt(place.row, place.column), index);
    QCOMPARE(table->cellAt(place.row, place.column), child);
    QAccessibleTableCellInterface *cell = child->tableCellInterface();
    QVERIFY(cell);
    QCOMPARE(std::pair(cell->rowIndex(), cell->columnIndex()), std::pair(place.row, place.column));
    QCOMPARE(place.cell, child->role() == QAccessible::Cell);
}

QTEST_MAIN(AccessibleTableTest)
#include "accessible_table_test.moc"
