// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// The comparison window beside the main one: its table against the comparison of the models
// (the cheapest of each row marked, «—» where a model does not cut), what it says while a field
// keeps figures from being computed, that it follows the fields as they change, a cell chosen
// into the main window, the table copied, the model list's tooltip, the ways it is opened,
// where it opens, how it closes, and that nothing of it exists before it is first opened; the
// line of where the cheapest model changes under the table, and the page of what moves the
// cost: made when first chosen, following the fields only while shown, naming what fails in
// place of its figures, read by a screen reader and copied as numbers.
#include "copied_table.h"
#include "screen_as.h"
#include "window_driver.h"

#include "catalogue/comparison.h"
#include "ui/comparison/chart.h"
#include "ui/comparison/effects/effect_bars.h"
#include "ui/comparison/effects/effects_page.h"
#include "ui/comparison/placement.h"
#include "ui/comparison/window.h"
#include "ui/comparison/wrapped_line.h"
#include "ui/qt_text.h"
#include "ui/window_inputs.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <vector>

Q_DECLARE_METATYPE(Placement)

namespace {

// Texts put into fields, as a paste would put them (the keystroke filter is not in the way).
struct Typed
{
    // Object name of a QLineEdit in the main window, such as "Edit1". type() finds the field by
    // it, and conditionsAfter() matches it against the names in the layout's rows.
    const char *field;
    // UTF-8, and put into the field unchanged, so a text that is no number, such as "150 коп", can
    // be used to provoke a failure.
    const char *text;
};
using Typing = std::vector<Typed>;

// Entries are applied in order, so the last one wins if a field is named twice; conditionsAfter()
// resolves duplicates the same way. The found field is used without a null check, so each name
// must belong to a QLineEdit of the window.
void type(TForm1 &window, const Typing &typing)
{
    for (const Typed &typed : typing)
        window.findChild<QLineEdit *>(typed.field)->setText(QString::fromUtf8(typed.text));
}

// The local conditions the window starts with, changed by `typing`, read off the layout's rows
// rather than the window.
catalogue::LocalConditions conditionsAfter(const Typing &typing)
{
    // Walks the layout's rows and keeps those whose input is among catalogue::localInputs, giving
    // each its start text and then any typed one. An entry for a field outside that list is
    // ignored here, although type() still writes it into the window: the comparison does not
    // depend on such fields.
    catalogue::LocalConditions conditions;
    for (const layout::FieldRow &row : layout::fieldRows) {
        if (std::ranges::find(catalogue::localInputs, row.input) == catalogue::localInputs.end())
            continue;
        conditions[row.input] = row.start;
        // The comparison is of characters, not of pointers, so equal names match wherever their
        // literals are stored.
        for (const Typed &typed : typing)
            if (std::string_view(typed.field) == row.field.name)
                conditions[row.input] = typed.text;
    }
    return conditions;
}

ComparisonWindow *comparisonOf(const TForm1 &window)
{
    // Null until the window is first opened, which is what several tests rely on. The search
    // succeeds afterwards because the comparison is a child of the main window, and for the same
    // reason it is destroyed together with it.
    return window.findChild<ComparisonWindow *>();
}

ComparisonWindow *openComparison(TForm1 &window)
{
    window.openComparison();
    ComparisonWindow *comparison = comparisonOf(window);
    if (!QTest::qWaitForWindowExposed(comparison))
        qWarning("the comparison was not exposed");
    return comparison;
}

// The table's row of a thickness: its place among the comparison's thicknesses.
int rowOf(int thickness)
{
    return int(
        catalogue::placeInList(thickness, catalogue::firstThickness, catalogue::lastThickness)
            .value());
}

// The texts as displayed, with the mark of the lowest included, in the column order of
// catalogue::models.
QStringList rowTexts(const QTableWidget &table, int thickness)
{
    QStringList texts;
    for (int m = 0; m < table.columnCount(); ++m)
        texts << table.item(rowOf(thickness), m)->text();
    return texts;
}

// What is wrong with the table against the comparison: each cell must show its figure, marked
// with «▼ » and bold where it is its row's lowest as shown, «—» where the model does not cut
// the thickness and «?» where its total failed; the headers are the thicknesses and models.
QStringList tableProblems(const QTableWidget &table, const catalogue::Comparison &comparison)
{
    // Problems are gathered rather than stopping at the first, so that comparing the result with
    // an empty list prints every wrong cell at once.
    QStringList problems;
    // A table of another size is reported alone and at once, because the loops below take items
    // and headers by index and would dereference null ones.
    if (table.rowCount() != int(comparison.rows.size()) ||
        table.columnCount() != int(catalogue::models.size()))
        return {QStringLiteral("%1 × %2 cells").arg(table.rowCount()).arg(table.columnCount())};
    for (std::size_t r = 0; r < comparison.rows.size(); ++r) {
        const catalogue::Row &row = comparison.rows[r];
        const QString header = QStringLiteral("%1 мм").arg(row.thickness);
        if (table.verticalHeaderItem(int(r))->text() != header)
            problems << "row header " + table.verticalHeaderItem(int(r))->text();
        // Several models may be the lowest together: the comparison goes by the rounded figures as
        // shown, so two totals both displayed as 5 are both marked.
        const std::array<bool, 5> lowest = catalogue::cheapest(row);
        for (std::size_t m = 0; m < row.cells.size(); ++m) {
            const catalogue::Cell &cell = row.cells[m];
            const QTableWidgetItem *item = table.item(int(r), int(m));
            // The order of the cases matters. A model that does not cut the thickness shows «—»
            // even when a field holds no number, and a cell has its figure as soon as the total
            // succeeded, so a later step that failed does not turn it into «?».
            QString expected = !cell.cuts     ? QStringLiteral("—")
                               : !cell.figure ? QStringLiteral("?")
                                              : QString::fromStdString(cell.figure->total);
            if (lowest[m])
                expected = "▼ " + expected;
            // Text and boldness are checked together, so a mark without bold type, or bold type
            // without the mark, counts as a problem too.
            if (item->text() != expected || item->font().bold() != lowest[m])
                problems << QStringLiteral("%1, %2: \"%3\"%4, not \"%5\"")
                                .arg(qText(catalogue::models[m].name), header, item->text(),
                                     item->font().bold() ? " bold" : "", expected);
        }
    }
    for (std::size_t m = 0; m < catalogue::models.size(); ++m)
        if (table.horizontalHeaderItem(int(m))->text() != qText(catalogue::models[m].name))
            problems << "column header " + table.horizontalHeaderItem(int(m))->text();
    return problems;
}

// The headers drawn bold, columns first: by their own font, or as a header view draws a section
// bold that holds a selected cell where it highlights sections.
QStringList boldHeaders(const QTableWidget &table)
{
    const QItemSelectionModel *selection = table.selectionModel();
    QStringList bold;
    for (int m = 0; m < table.columnCount(); ++m)
        if (table.horizontalHeaderItem(m)->font().bold() ||
            (table.horizontalHeader()->highlightSections() &&
             selection->columnIntersectsSelection(m, table.rootIndex())))
            bold << table.horizontalHeaderItem(m)->text();
    for (int r = 0; r < table.rowCount(); ++r)
        if (table.verticalHeaderItem(r)->font().bold() ||
            (table.verticalHeader()->highlightSections() &&
             selection->rowIntersectsSelection(r, table.rootIndex())))
            bold << table.verticalHeaderItem(r)->text();
    return bold;
}

QPoint currentCell(const QTableWidget &table)
{
    return {table.currentColumn(), table.currentRow()};
}

// A table of a row of five cells at one thickness.
using Five = std::array<const char *, 5>;
// Converts the literals to QStrings so that an expected row can be compared directly with what
// rowTexts() returns, one text for each model.
QStringList listOf(const Five &texts)
{
    QStringList list;
    for (const char *text : texts)
        list << QString::fromUtf8(text);
    return list;
}

// Hours so many that the throughput per day cannot be rounded for the three fastest cells
// (ЗОЛК-50 at 10 to 20 mm), and the apparatus share rounds away: ЗОЛК-40 and ЗОЛК-50 both come
// to 5 at 25 mm and to 10 at 35 mm.
const Typing endlessHours = {{"Edit3", "4E16"}};
// Nothing costs anything: every model that cuts a thickness comes to 0.
const Typing nothingCosts = {
    {"Edit1", "0"}, {"Edit3", "1E9"}, {"Edit10", "0"}, {"Edit11", "0"}, {"Edit9", "1E30"}};

// The basis line expected while the fields hold their start-up texts; the table's copy ends with
// it as well. Its middle part quotes the seven local fields, and its last sentence names the model
// selected at start-up, ЗОЛК-30, so it changes when another model is chosen.
const char *const startUpBasis =
    "Из каталога — мощность, стоимость аппарата и плазмотрона каждого аппарата и режим резки "
    "каждой толщины (скорость, длина реза 1 катодом); из окна — стоимость электроэнергии 150 "
    "коп./кВт*ч, количество рабочих часов в день 8 час, коэфф. использования рабочего времени "
    "резчиком 30 %, коэфф. использования электроэнергии 35 %, стоимость катода ЭЛ-07 69,62 руб, "
    "стоимость сопла НЗ-25 79,65 руб, ресурс плазмотрона 360 час. Цены катода и сопла НЗ-25 и "
    "ресурс плазмотрона ТР-25 от ЗОЛК-30 взяты для всех аппаратов.";

// How often each of some widgets has been painted.
class Paints : public QObject
{
public:
    explicit Paints(std::initializer_list<QWidget *> widgets)
    {
        for (QWidget *widget : widgets) {
            counts[widget] = 0;
            widget->installEventFilter(this);
        }
    }
    void reset()
    {
        for (auto &[widget, count] : counts)
            count = 0;
    }
    int of(QWidget *widget) const { return counts.at(widget); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++counts[static_cast<QWidget *>(watched)];
        return false;
    }

private:
    std::map<QWidget *, int> counts;
};

// The comparison brought up to date with the fields and painted as it then is.
void refreshed(ComparisonWindow &comparison)
{
    QTRY_VERIFY(!comparison.findChild<QTimer *>()->isActive());
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The cells a spy on the table's model heard of, as (row, column).
std::set<std::pair<int, int>> cellsTold(const QSignalSpy &spy)
{
    std::set<std::pair<int, int>> told;
    for (const QList<QVariant> &signal : spy) {
        const auto from = signal[0].value<QModelIndex>(), to = signal[1].value<QModelIndex>();
        for (int r = from.row(); r <= to.row(); ++r)
            for (int c = from.column(); c <= to.column(); ++c)
                told.emplace(r, c);
    }
    return told;
}

// The model list's tooltip, as hovering over it shows it.
QString hoverTip(QComboBox *list)
{
    // Any earlier tip is dismissed first, since the wait below asks whether a tip is visible, not
    // whose it is. The help event is sent directly, which avoids moving the mouse and waiting for
    // the hover delay. Without a tip, the returned text makes the caller's comparison fail
    // readably.
    QToolTip::hideText();
    const QPoint centre = list->rect().center();
    QHelpEvent help(QEvent::ToolTip, centre, list->mapToGlobal(centre));
    QApplication::sendEvent(list, &help);
    if (!QTest::qWaitFor([] { return QToolTip::isVisible(); }, 2000))
        return QStringLiteral("(no tooltip)");
    return QToolTip::text();
}

// The page of what moves the cost, chosen as the user chooses it: Ctrl+Tab from the table.
EffectsPage *openEffects(ComparisonWindow &comparison)
{
    comparison.table()->setFocus();
    QTest::keyClick(comparison.table(), Qt::Key_Tab, Qt::ControlModifier);
    EffectsPage *page = comparison.effectsPage();
    if (page)
        refreshed(comparison);
    return page;
}

// The inputs' captions in the order the page's lines give them.
QStringList captionsOf(const EffectsPage &page)
{
    QStringList captions;
    for (const QString &line : page.shown().lines)
        captions << line.section(u':', 0, 0);
    return captions;
}

// What a screen reader is given for a widget.
QString accessibleName(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}
QString accessibleDescription(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}

const char *const startUpCheapest =
    "Дешевле всех по толщине: 5 мм: ЗОЛК-10; 10–20 мм: ЗОЛК-50; 25–55 мм: ЗОЛК-40; 60–100 мм: "
    "ЗОЛК-50. На 20 мм: при цене электроэнергии выше 433 коп./кВт*ч дешевле станет ЗОЛК-40; "
    "при работе менее 1,99 час в день дешевле станет ЗОЛК-40.";

} // namespace

class ComparisonWindowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> window;
    // Collects the failures reported while a test runs; cleanup() expects none. It is made after
    // the window and released before it.
    std::unique_ptr<driver::ReportedFailures> reported;

private slots:
    void initTestCase() { setUpApplication(); }
    void init()
    {
        // Qt Test calls init() and cleanup() around every row of a test's data, not once per test
        // function, so each row starts with a fresh window holding the start-up texts, and what
        // one row typed cannot reach the next.
        window = driver::openWindow();
        reported = std::make_unique<driver::ReportedFailures>();
    }
    void cleanup()
    {
        // No step of the comparison ever reports a failure, let alone in a box.
        QCOMPARE(reported->messages, QStringList());
        QVERIFY(!QApplication::activeModalWidget());
        // The tooltip belongs to the application rather than to the window, so it would otherwise
        // outlive this test and could be taken for the next one's.
        QToolTip::hideText();
        reported.reset();
        window.reset();
    }

    void nothingExistsBeforeItIsOpened();
    void tableRows_data();
    void tableRows();
    void cellTooltips_data();
    void cellTooltips();
    void failuresNameTheirFields_data();
    void failuresNameTheirFields();
    void basisLine();
    void followsTheMainWindow();
    void keysRedrawOnlyWhatChanged();
    void aTooltipChangedAloneIsTold();
    void failuresFollowTheDesignations();
    void cellChosenIntoTheMainWindow_data();
    void cellChosenIntoTheMainWindow();
    void cellOfAThicknessNotCutChoosesNothing();
    void tableCopied_data();
    void tableCopied();
    void modelListTooltip_data();
    void modelListTooltip();
    void menusOpenIt_data();
    void menusOpenIt();
    void shortcutFromAnywhere_data();
    void shortcutFromAnywhere();
    void placement_data();
    void placement();
    void keptClearOfEveryControl();
    void opensClearOfTheControls_data();
    void opensClearOfTheControls();
    void opensWithinTheScreen();
    void reopensAtItsOwnSize();
    void nothingCutAtItsLeastSize_data();
    void nothingCutAtItsLeastSize();
    void closingTheMainWindowClosesIt_data();
    void closingTheMainWindowClosesIt();
    void closingItLeavesTheMainWindow();
    void screenReaderReadsATable();
    void cheapestLine_data();
    void cheapestLine();
    void linesFollowAKey();
    void effectsPageMadeWhenFirstChosen();
    void effectsRanked_data();
    void effectsRanked();
    void effectsFailuresNamed_data();
    void effectsFailuresNamed();
    void partsAreTabStopsThatSayWhatTheyShow();
    void effectsCopiedAsNumbers();
    void effectsNothingCutAtItsLeastSize();
};

void ComparisonWindowTest::nothingExistsBeforeItIsOpened()
{
    // Looks for the chart and the table as well as the window, so that parts built ahead of time
    // would be noticed too. It is a lambda because the question is asked twice: at the start, and
    // after the tooltip and the menu have been used.
    const auto nothing = [this] {
        return !comparisonOf(*window) && !window->findChild<ComparisonChart *>() &&
               !window->findChild<QTableWidget *>();
    };
    QVERIFY(nothing());
    // Neither the model list's tooltip nor its menu makes it.
    QVERIFY(hoverTip(window->V).startsWith("На 20 мм"));
    QMenu *menu = driver::openContextMenu(window->V, QPoint(5, 5));
    QVERIFY(menu);
    menu->close();
    QVERIFY(nothing());

    ComparisonWindow *comparison = openComparison(*window);
    QCOMPARE(comparison->objectName(), QString("Comparison"));
    QCOMPARE(comparison->windowTitle(), QString("Сравнение аппаратов ЗОЛК"));
    // Though a child of the main window, it is a top-level window, and it is not modal, so the
    // fields can still be edited while it is open.
    QVERIFY(comparison->isWindow());
    QVERIFY(!comparison->isModal());
    QVERIFY(comparison->findChild<ComparisonChart *>());
}

void ComparisonWindowTest::tableRows_data()
{
    QTest::addColumn<Typing>("typing");
    QTest::addColumn<int>("thickness");
    QTest::addColumn<QStringList>("texts");
    // Lets the rows below be written as plain literals, with the five texts in the order ЗОЛК-10
    // to ЗОЛК-50.
    const auto row = [](const char *name, const Typing &typing, int thickness, const Five &texts) {
        QTest::newRow(name) << typing << thickness << listOf(texts);
    };
    row("start-up, 20 мм", {}, 20, {"5,63", "5,18", "5,52", "3,85", "▼ 3,77"});
    row("start-up, 5 мм: ЗОЛК-50 does not cut it", {}, 5, {"▼ 1,31", "1,75", "1,86", "1,6", "—"});
    row("start-up, 45 мм: ЗОЛК-10 does not", {}, 45, {"—", "43,19", "45,99", "▼ 17,05", "17,82"});
    row("start-up, 100 мм: ЗОЛК-50 alone", {}, 100, {"—", "—", "—", "—", "▼ 243,05"});
    row("two lowest alike, both marked", endlessHours, 25, {"8,56", "6,98", "7,32", "▼ 5", "▼ 5"});
    // At 10 mm the total of ЗОЛК-50 is computed before the throughput per day fails, so its cell
    // still shows 1,65 and still takes part in the choice of the lowest.
    row("failed after its total: the total shown", endlessHours, 10,
        {"1,77", "2,22", "2,32", "1,9", "▼ 1,65"});
    row("every figure 0, every one marked", nothingCosts, 10, {"▼ 0", "▼ 0", "▼ 0", "▼ 0", "▼ 0"});
    // The 45 mm row is used because it has both outcomes: ЗОЛК-10 keeps «—» there, since not
    // cutting has nothing to do with the fields, while the other four turn to «?».
    row("not a number: nothing computed", {{"Edit1", "150 коп"}}, 45, {"—", "?", "?", "?", "?"});
    row("division by zero", {{"Edit7", "0"}}, 5, {"?", "?", "?", "?", "—"});
}

void ComparisonWindowTest::tableRows()
{
    QFETCH(Typing, typing);
    QFETCH(int, thickness);
    QFETCH(QStringList, texts);

    // Typed before the comparison exists, so this checks its first filling; followsTheMainWindow()
    // covers changes made while it is open.
    type(*window, typing);
    ComparisonWindow *comparison = openComparison(*window);
    const QTableWidget &table = *comparison->table();
    // The literal texts pin one row down independently of catalogue::compare(), with which the
    // whole table is then checked. Without them, a wrong figure in the calculation itself would
    // agree on both sides.
    QCOMPARE(rowTexts(table, thickness), texts);
    // Every cell, against the comparison of the same conditions.
    QCOMPARE(tableProblems(table, catalogue::compare(conditionsAfter(typing))), QStringList());
    // The chart has a point for every figure of the table.
    const auto *chart = comparison->findChild<ComparisonChart *>();
    for (int m = 0; m < 5; ++m) {
        const QTableWidgetItem *item = table.item(rowOf(thickness), m);
        const bool figure = item->text() != "—" && item->text() != "?";
        // A figure of 0 has no point on the chart. Being the lowest of its row it is displayed as
        // «▼ 0», which ends in a space and a zero, whereas «▼ 10» or «3,80» does not.
        const bool above0 = figure && !item->text().endsWith(" 0");
        QCOMPARE(bool(chart->pointPosition(m, thickness)), above0);
    }
}

void ComparisonWindowTest::cellTooltips_data()
{
    // The tip is what a mouse user sees, the spoken text is what a screen reader says in place of
    // the cell's text.
    QTest::addColumn<Typing>("typing");
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("thickness");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("a figure") << Typing{} << 3 << 20
                              << "ЗОЛК-40, 20 мм: 3,85 руб; время разделки листа 2,25 час; "
                                 "производительность 16,67 тонн/день"
                              << "3,85 руб";
    // The tip does not say that this is the lowest, as the cell already carries the mark; the
    // spoken text has to put it into words.
    QTest::newRow("the lowest") << Typing{} << 4 << 20
                                << "ЗОЛК-50, 20 мм: 3,77 руб; время разделки листа 1,88 час; "
                                   "производительность 19,88 тонн/день"
                                << "3,77 руб, дешевле всех";
    QTest::newRow("not cut") << Typing{} << 0 << 45 << "ЗОЛК-10 не режет металл толщиной 45 мм"
                             << "не режет";
    // Steps that succeeded keep their results: the total and the sheet time are given, and the
    // rest is explained by the failure. Both fields that enter the failed step are named, although
    // only the hours were changed.
    QTest::newRow("failed after its total")
        << endlessHours << 4 << 10
        << "ЗОЛК-50, 10 мм: 1,65 руб; время разделки листа 0,91 час; остальное не рассчитано — "
           "недопустимая операция. Проверьте: «Количество рабочих часов в день», «Коэфф. "
           "использования рабочего времени резчиком»"
        << "1,65 руб, дешевле всех";
    // The percent sign alone makes the text no number, and without a total the tip gives the
    // reason in place of any figure.
    QTest::newRow("not a number") << Typing{{"Edit12", "35%"}} << 2 << 20
                                  << "ЗОЛК-30, 20 мм: не рассчитано — не число. Проверьте: "
                                     "«Коэфф. использования электроэнергии»"
                                  << "не рассчитано";
    QTest::newRow("division by zero") << Typing{{"Edit9", "0"}} << 1 << 30
                                      << "ЗОЛК-20, 30 мм: не рассчитано — деление на ноль. "
                                         "Проверьте: «Ресурс плазмотрона»"
                                      << "не рассчитано";
}

void ComparisonWindowTest::cellTooltips()
{
    QFETCH(Typing, typing);
    QFETCH(int, model);
    QFETCH(int, thickness);
    QFETCH(QString, tip);
    QFETCH(QString, spoken);

    type(*window, typing);
    ComparisonWindow *comparison = openComparison(*window);
    const QTableWidgetItem *item = comparison->table()->item(rowOf(thickness), model);
    QCOMPARE(item->toolTip(), tip);
    // Read out as words, so that the «▼» and «—» of the display are not left to a screen reader to
    // pronounce.
    QCOMPARE(item->data(Qt::AccessibleTextRole).toString(), spoken);
    QCOMPARE(item->data(Qt::AccessibleDescriptionRole).toString(), tip);
}

void ComparisonWindowTest::failuresNameTheirFields_data()
{
    QTest::addColumn<Typing>("typing");
    QTest::addColumn<QString>("line");
    QTest::newRow("all computed") << Typing{} << "";
    // A text that is no number stops the whole comparison, so the line speaks of the table and the
    // chart as a whole. A step that fails during the calculation is reported by a count of cells
    // instead, as in the last two rows.
    QTest::newRow("not a number")
        << Typing{{"Edit1", "150 коп"}}
        << "Таблица и график не рассчитаны: не число. Проверьте: «Стоимость электроэнергии»";
    QTest::newRow("empty") << Typing{{"Edit3", ""}}
                           << "Таблица и график не рассчитаны: не число. Проверьте: "
                              "«Количество рабочих часов в день»";
    // Edit3 is typed first but named second, which shows that the order follows the Tab key and
    // not the typing. The nozzle's price fails because it is written with a point, 79.65, where
    // the field takes a comma.
    QTest::newRow("two, in the order of the Tab key")
        << Typing{{"Edit3", "x"}, {"Edit11", "79.65"}}
        << "Таблица и график не рассчитаны: не число. Проверьте: «Стоимость сопла НЗ-25», "
           "«Количество рабочих часов в день»";
    // The table has 20 × 5 = 100 cells, and 63 of them belong to a model that cuts the thickness.
    // The cells showing «—» are not counted as failures.
    QTest::newRow("a step failing for every cell")
        << Typing{{"Edit7", "0"}}
        << "Не всё рассчитано в ячейках: 63 — деление на ноль. Проверьте: «Коэфф. использования "
           "рабочего времени резчиком»";
    // The three are ЗОЛК-50 at 10, 15 and 20 mm. Their totals are still displayed, so the line
    // counts cells with any failed step, not cells showing «?».
    QTest::newRow("a step failing for some cells")
        << endlessHours
        << "Не всё рассчитано в ячейках: 3 — недопустимая операция. Проверьте: «Количество "
           "рабочих часов в день», «Коэфф. использования рабочего времени резчиком»";
}

void ComparisonWindowTest::failuresNameTheirFields()
{
    QFETCH(Typing, typing);
    QFETCH(QString, line);

    ComparisonWindow *comparison = openComparison(*window);
    // The label exists even when there is nothing to report: it is then empty and hidden.
    auto *problems = comparison->findChild<QLabel *>("problems");
    // Typed while it is open, and said in place of the figures, without a box.
    type(*window, typing);
    // Retried, because the comparison may catch up with the fields only once the event loop has
    // run. The checks after it need no retry.
    QTRY_COMPARE(problems->text(), line);
    QCOMPARE(problems->isVisible(), !line.isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
    // Whatever the fields hold, the window's own figures are untouched.
    QCOMPARE(driver::figuresOf(*window), QStringList(7, "?"));
    // And the line goes as the field is put right.
    type(*window, {{"Edit1", "150"}, {"Edit3", "8"}, {"Edit7", "30"}, {"Edit11", "79,65"}});
    // The four fields put back are the ones that the data rows change between them. A new row that
    // spoils another field needs that field restored above as well, or this wait times out.
    QTRY_COMPARE(problems->text(), QString());
    QVERIFY(!problems->isVisible());
}

void ComparisonWindowTest::basisLine()
{
    ComparisonWindow *comparison = openComparison(*window);
    auto *basis = comparison->findChild<QLabel *>("basis");
    QCOMPARE(basis->text(), QString::fromUtf8(startUpBasis));
    // Power written otherwise but of the same value, and the cutting mode of the thickness: the
    // catalogue's values.
    type(*window, {{"Edit13", "30,0"}, {"Edit4", "12,50"}});
    QTRY_VERIFY(basis->text().contains("стоимость электроэнергии 150 коп"));
    QCOMPARE(basis->text(), QString::fromUtf8(startUpBasis));
    // Values of their own: the comparison says it keeps the catalogue's.
    type(*window, {{"Edit13", "31"}, {"Edit8", "3000"}, {"Edit5", "abc"}});
    QTRY_VERIFY(basis->text().endsWith(
        "Мощность, стоимость плазмотрона и длина реза 1 катодом в окне не такие, как в каталоге: "
        "сравнение берёт каталожные."));
    // and its figures are still the catalogue's
    QCOMPARE(rowTexts(*comparison->table(), 20),
             listOf({"5,63", "5,18", "5,52", "3,85", "▼ 3,77"}));
    // One of its own: said of it alone.
    type(*window, {{"Edit13", "30"}, {"Edit8", "2950"}, {"Edit5", "30"}, {"Edit6", "150000"}});
    QTRY_VERIFY(basis->text().endsWith("Стоимость аппарата в окне не такая, как в каталоге: "
                                       "сравнение берёт каталожную."));
    // The local conditions as the estimate writes the values read (another price first, so
    // that the line is seen to change).
    type(*window, {{"Edit1", "151"}});
    QTRY_VERIFY(basis->text().contains("стоимость электроэнергии 151 коп"));
    type(*window, {{"Edit1", "150,"}, {"Edit3", "008"}});
    QTRY_VERIFY(basis->text().contains(
        "из окна — стоимость электроэнергии 150 коп./кВт*ч, количество рабочих часов в день 8 "
        "час, "));
    type(*window, {{"Edit1", "1234567890123456789012345678901234567890"}});
    QTRY_VERIFY(basis->text().contains("стоимость электроэнергии 1,23456789012346E39 коп"));
    // A long paste that is no number is quoted cut short.
    type(*window, {{"Edit1", "1234567890123456789012345678901234567890x"}});
    QTRY_VERIFY(basis->text().contains("стоимость электроэнергии 12345678901234567890123… коп"));
}

void ComparisonWindowTest::followsTheMainWindow()
{
    ComparisonWindow *comparison = openComparison(*window);
    QTableWidget &table = *comparison->table();
    auto *chart = comparison->findChild<ComparisonChart *>();
    auto *basis = comparison->findChild<QLabel *>("basis");
    // It opens on the main window's choice.
    QCOMPARE(currentCell(table), QPoint(2, rowOf(20)));
    QCOMPARE(boldHeaders(table), QStringList({"ЗОЛК-30", "20 мм"}));
    // The user goes to another cell, which is not chosen.
    table.setCurrentCell(rowOf(5), 0);

    // A key typed into a field.
    window->Edit1->setFocus();
    window->Edit1->end(false);
    driver::typeKey(window->Edit1, Qt::Key_0, {}, "0");
    QCOMPARE(window->Edit1->text(), QString("1500"));
    const catalogue::Comparison dearer = catalogue::compare(conditionsAfter({{"Edit1", "1500"}}));
    QTRY_COMPARE(tableProblems(table, dearer), QStringList());
    QVERIFY(basis->text().contains("стоимость электроэнергии 1500 коп"));
    QVERIFY(chart->accessibleDescription().endsWith(QString::fromStdString(
        "на 20 мм дешевле всего ЗОЛК-40: " + dearer.row(20)->cells[3].figure->total + " руб")));
    // The cell the user went to stays, and only the choice's headers are bold.
    QCOMPARE(currentCell(table), QPoint(0, rowOf(5)));
    QCOMPARE(boldHeaders(table), QStringList({"ЗОЛК-30", "20 мм"}));

    // Another model and thickness chosen in the main window: the current line, row and column.
    QVERIFY(driver::chooseItem(window->V, 4));
    QVERIFY(driver::chooseItem(window->D, window->D->findText("50")));
    const QList<ComparisonChart::Tick> ticks = chart->xTicks();
    const auto tick50 = std::ranges::find(ticks, 50.0, &ComparisonChart::Tick::value);
    QTRY_COMPARE(chart->currentThicknessPosition(), std::optional(tick50->position));
    QVERIFY(chart->lineWidth(4) > chart->lineWidth(2));
    QVERIFY(table.horizontalHeaderItem(4)->font().bold());
    QVERIFY(!table.horizontalHeaderItem(2)->font().bold());
    QVERIFY(table.verticalHeaderItem(rowOf(50))->font().bold());
    QVERIFY(!table.verticalHeaderItem(rowOf(20))->font().bold());
    QVERIFY(basis->text().contains("сопла НЗ-35 и ресурс плазмотрона ТР-35 от ЗОЛК-50"));
    // The current cell goes to the choice, and no header stays bold for the old one.
    QCOMPARE(currentCell(table), QPoint(4, rowOf(50)));
    QCOMPARE(boldHeaders(table), QStringList({"ЗОЛК-50", "50 мм"}));
    // A thickness selected from code writes no field, and is followed all the same.
    window->D->setCurrentIndex(window->D->findText("35"));
    QTRY_VERIFY(table.verticalHeaderItem(rowOf(35))->font().bold());
    QCOMPARE(currentCell(table), QPoint(4, rowOf(35)));
    QCOMPARE(boldHeaders(table), QStringList({"ЗОЛК-50", "35 мм"}));

    // Closed, it catches up as it is opened again.
    comparison->close();
    type(*window, {{"Edit1", "150"}});
    QCOMPARE(openComparison(*window), comparison);
    QCOMPARE(tableProblems(table, catalogue::compare(conditionsAfter({}))), QStringList());
}

void ComparisonWindowTest::keysRedrawOnlyWhatChanged()
{
    // The power of the user's own already: its sentence is on the basis line.
    type(*window, {{"Edit13", "31"}});
    ComparisonWindow *comparison = openComparison(*window);
    refreshed(*comparison);
    QTableWidget &table = *comparison->table();
    auto *chart = comparison->findChild<ComparisonChart *>();
    auto *basis = dynamic_cast<WrappedLine *>(comparison->findChild<QLabel *>("basis"));
    QVERIFY(basis);
    Paints paints({chart, table.viewport(), basis});
    QSignalSpy told(table.model(), &QAbstractItemModel::dataChanged);
    const QString basisBefore = basis->text();
    const int shapings = basis->shapings();

    // Another power, which no cell reads and which leaves the basis line as it was: nothing
    // is computed, told or drawn again.
    type(*window, {{"Edit13", "32"}});
    refreshed(*comparison);
    QCOMPARE(basis->text(), basisBefore);
    QCOMPARE(told.count(), 0);
    QCOMPARE(paints.of(chart), 0);
    QCOMPARE(paints.of(table.viewport()), 0);
    QCOMPARE(paints.of(basis), 0);
    QCOMPARE(basis->shapings(), shapings);

    // Another price, which every cell reads: the chart and the basis line are drawn again,
    // the line shaped once for its new text, and the items told are those whose text changed.
    QStringList texts;
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < table.columnCount(); ++c)
            texts << table.item(r, c)->text();
    type(*window, {{"Edit1", "151"}});
    refreshed(*comparison);
    QCOMPARE(tableProblems(table, catalogue::compare(conditionsAfter({{"Edit1", "151"}}))),
             QStringList());
    QVERIFY(paints.of(chart) > 0);
    QVERIFY(paints.of(basis) > 0);
    QCOMPARE(basis->shapings(), shapings + 1);
    std::set<std::pair<int, int>> changed;
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < table.columnCount(); ++c)
            if (table.item(r, c)->text() != texts[r * table.columnCount() + c])
                changed.emplace(r, c);
    QVERIFY(changed.size() > 50);
    QCOMPARE(cellsTold(told), changed);
}

void ComparisonWindowTest::aTooltipChangedAloneIsTold()
{
    // A little more working time a day: totals that round as before, throughputs that do not.
    const Typing longerDay = {{"Edit3", "8,01"}};
    const catalogue::Comparison before = catalogue::compare(conditionsAfter({}));
    const catalogue::Comparison after = catalogue::compare(conditionsAfter(longerDay));
    std::set<std::pair<int, int>> tipAlone;
    for (std::size_t r = 0; r < before.rows.size(); ++r)
        for (std::size_t m = 0; m < catalogue::models.size(); ++m) {
            const catalogue::Cell &was = before.rows[r].cells[m], &now = after.rows[r].cells[m];
            if (was.figure && now.figure && was.figure->total == now.figure->total &&
                was.figure->perDay != now.figure->perDay)
                tipAlone.emplace(int(r), int(m));
        }
    QVERIFY(!tipAlone.empty());

    ComparisonWindow *comparison = openComparison(*window);
    refreshed(*comparison);
    QTableWidget &table = *comparison->table();
    QSignalSpy told(table.model(), &QAbstractItemModel::dataChanged);
    type(*window, longerDay);
    refreshed(*comparison);
    const std::set<std::pair<int, int>> heard = cellsTold(told);
    for (const auto &[row, column] : tipAlone) {
        QVERIFY2(heard.count({row, column}), qPrintable(table.item(row, column)->toolTip()));
        QVERIFY(table.item(row, column)
                    ->toolTip()
                    .contains(QString::fromStdString(
                        *after.rows[std::size_t(row)].cells[std::size_t(column)].figure->perDay)));
    }
}

void ComparisonWindowTest::failuresFollowTheDesignations()
{
    // The nozzle's price is no number: its field is named with the model's nozzle.
    type(*window, {{"Edit11", "x"}});
    ComparisonWindow *comparison = openComparison(*window);
    refreshed(*comparison);
    auto *problems = comparison->findChild<QLabel *>("problems");
    const QTableWidgetItem *cell = comparison->table()->item(rowOf(30), 3);
    QVERIFY(problems->text().endsWith("«Стоимость сопла НЗ-25»"));
    QVERIFY(cell->toolTip().endsWith("«Стоимость сопла НЗ-25»"));
    // Another model, another nozzle: the same failures, named anew.
    QVERIFY(driver::chooseItem(window->V, 4));
    refreshed(*comparison);
    QVERIFY2(problems->text().endsWith("«Стоимость сопла НЗ-35»"), qPrintable(problems->text()));
    QVERIFY2(cell->toolTip().endsWith("«Стоимость сопла НЗ-35»"), qPrintable(cell->toolTip()));
    QVERIFY(
        cell->data(Qt::AccessibleDescriptionRole).toString().endsWith("«Стоимость сопла НЗ-35»"));
}

void ComparisonWindowTest::cellChosenIntoTheMainWindow_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("thickness");
    QTest::addColumn<bool>("byDoubleClick");
    QTest::newRow("ЗОЛК-50, 100 мм, Enter") << 4 << 100 << false;
    QTest::newRow("ЗОЛК-10, 5 мм, double-click") << 0 << 5 << true;
    QTest::newRow("ЗОЛК-40, 80 мм, double-click") << 3 << 80 << true;
    QTest::newRow("the current model, another thickness, Enter") << 2 << 35 << false;
    // Neither list changes its index here, so no change signal comes from them, and yet the
    // catalogue's values must still replace the power typed by the test.
    QTest::newRow("the current model and thickness, Enter") << 2 << 20 << false;
}

void ComparisonWindowTest::cellChosenIntoTheMainWindow()
{
    QFETCH(int, model);
    QFETCH(int, thickness);
    QFETCH(bool, byDoubleClick);

    // A price of the user's own, kept; a power of the user's own, which the choice rewrites.
    type(*window, {{"Edit10", "75"}, {"Edit13", "99"}});
    ComparisonWindow *comparison = openComparison(*window);
    QTableWidget *table = comparison->table();
    // Waits until the comparison has taken in the price of 75, so that the cell read next was
    // computed with it.
    QTRY_VERIFY(comparison->findChild<QLabel *>("basis")->text().contains("ЭЛ-07 75 руб"));
    // Taken by value and before the choice, because choosing a cell makes the comparison follow
    // the main window and may replace its rows.
    const catalogue::Cell cell = comparison->comparison().row(thickness)->cells[std::size_t(model)];

    QTableWidgetItem *item = table->item(rowOf(thickness), model);
    // A cell scrolled out of view has its rectangle outside the viewport, and the clicks below
    // would miss it.
    table->scrollToItem(item);
    if (byDoubleClick) {
        // The press of a double click comes first, as the window system sends it.
        const QPoint centre = table->visualItemRect(item).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, centre);
    } else {
        table->setCurrentItem(item);
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Return);
    }

    // The two lists as the user would have chosen them, and what the choice writes.
    QCOMPARE(window->V->currentIndex(), model);
    QCOMPARE(window->D->currentText(), QString::number(thickness));
    // Every field that belongs to the model or the cutting mode must hold the catalogue's text,
    // which also shows that the typed power of 99 is gone. The catalogue's text is dereferenced
    // unchecked, so a data row has to name a thickness that its model cuts.
    for (calc::Input input : catalogue::referenceInputs)
        QCOMPARE(inputText(*window, input),
                 qText(*catalogue::catalogueText(model, thickness, input)));
    QCOMPARE(window->Label59->text(), qText(catalogue::models[std::size_t(model)].nozzle));
    QCOMPARE(window->Label60->text(), qText(catalogue::models[std::size_t(model)].torch));
    // The price is a local condition, so the choice leaves it alone. The figures compared below
    // depend on that, since the cell was computed with 75.
    QCOMPARE(window->Edit10->text(), QString("75"));
    // The user is taken to «Рассчитать», and its figures are the cell's.
    QTRY_COMPARE(QApplication::activeWindow(), window.get());
    QTRY_COMPARE(QApplication::focusWidget(), window->Button1);
    // Space presses the button that has the focus, so the user can calculate straight after
    // choosing a cell without reaching for the mouse.
    QTest::keyClick(window->Button1, Qt::Key_Space);
    QCOMPARE(window->Label32->text(), qText(cell.figure->total));
    // The sheet time and the throughput are optional parts of a figure; they are present here
    // because no step fails with these fields.
    QCOMPARE(window->Label50->text(), qText(*cell.figure->sheetTime));
    QCOMPARE(window->Label54->text(), qText(*cell.figure->perDay));
    // The comparison follows the choice.
    QTRY_VERIFY(table->horizontalHeaderItem(model)->font().bold());
}

void ComparisonWindowTest::cellOfAThicknessNotCutChoosesNothing()
{
    ComparisonWindow *comparison = openComparison(*window);
    QTableWidget *table = comparison->table();
    // Taken before any attempt, so the check at the end covers every field and not just those a
    // choice would write.
    const calc::InputTexts before = inputTexts(*window);
    QTableWidgetItem *item = table->item(rowOf(45), 0); // ЗОЛК-10 cuts up to 40 mm
    QCOMPARE(item->text(), QString("—"));

    const QPoint centre = table->visualItemRect(item).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, centre);
    table->setCurrentItem(item);
    table->setFocus();
    // The Enter key of the number pad is a different key code from Return, which the test of a
    // successful choice uses, so both are covered between the two.
    QTest::keyClick(table, Qt::Key_Enter, Qt::KeypadModifier);
    // Index 2 is the start-up model, ЗОЛК-30. The thickness list below still has that model's ten
    // entries, which shows that it was not refilled for another one.
    QCOMPARE(window->V->currentIndex(), 2);
    QCOMPARE(inputTexts(*window), before);
    QCOMPARE(driver::itemsOf(window->D).size(), 10);
    QCOMPARE(QApplication::activeWindow(), comparison);
}

void ComparisonWindowTest::tableCopied_data()
{
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("Ctrl+C") << false;
    QTest::newRow("«Копировать таблицу»") << true;
}

void ComparisonWindowTest::tableCopied()
{
    QFETCH(bool, byMenu);

    ComparisonWindow *comparison = openComparison(*window);
    // A fixed date makes the title line of the copy repeatable. It is set after the window has
    // opened, as the function is asked when the table is copied.
    comparison->today = [] { return QDate(2026, 12, 24); };
    QTableWidget *table = comparison->table();
    // Replaces whatever the previous row left on the clipboard, so that a copy which did nothing
    // cannot pass.
    QApplication::clipboard()->setText("before");
    if (byMenu) {
        // The menu is asked for on the viewport, because a table is a scroll area and its viewport
        // is the widget that receives the mouse over the cells.
        QMenu *menu = driver::openContextMenu(table->viewport(),
                                              table->visualItemRect(table->item(2, 2)).center());
        QVERIFY(menu);
        QAction *copy = driver::itemOf(menu, "copyTable");
        QVERIFY(copy);
        QCOMPARE(copy->text(), QString("Копировать таблицу"));
        QCOMPARE(copy->shortcut(), QKeySequence(QKeySequence::Copy));
        copy->trigger();
        menu->close();
    } else {
        table->setFocus();
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    }

    const QMimeData *copied = QApplication::clipboard()->mimeData();
    QVERIFY(copied);
    const QStringList lines = copied->text().split(u'\n');
    // Three heading lines, twenty thicknesses and the basis make 24 lines, and the split adds an
    // empty one after the final newline.
    QCOMPARE(lines.size(), 3 + 20 + 1 + 1); // the last line ends with a newline too
    QCOMPARE(lines[0], QString("Сравнение аппаратов ЗОЛК\t24.12.2026"));
    QCOMPARE(lines[1], QString("Себестоимость 1 м реза, руб"));
    QCOMPARE(lines[2], QString("Толщина металла, мм\tЗОЛК-10\tЗОЛК-20\tЗОЛК-30\tЗОЛК-40\tЗОЛК-50"));
    QCOMPARE(lines[3], QString("5\t1,31\t1,75\t1,86\t1,6\t—"));
    // The line index is 3 + rowOf(20) = 6, and likewise 3 + 19 = 22 for 100 mm. The lowest figure,
    // 3,77, is copied without its mark, so that it can be pasted as a number.
    QCOMPARE(lines[6], QString("20\t5,63\t5,18\t5,52\t3,85\t3,77"));
    QCOMPARE(lines[22], QString("100\t—\t—\t—\t—\t243,05"));
    QCOMPARE(lines[23], QString::fromUtf8(startUpBasis));
    QCOMPARE(lines[24], QString());

    const QStringList rows = copiedHtmlRows(*copied);
    // One fewer than in the plain text, since the HTML table has no empty last row.
    QCOMPARE(rows.size(), 24);
    QCOMPARE(rows[0], QString("T:Сравнение аппаратов ЗОЛК\tT:24.12.2026"));
    QCOMPARE(rows[2], QString("T:Толщина металла, мм\tT:ЗОЛК-10\tT:ЗОЛК-20\tT:ЗОЛК-30\tT:ЗОЛК-40\t"
                              "T:ЗОЛК-50"));
    // A cell marked N carries the displayed text and the value behind it, 1,31 and 1.31, so a
    // spreadsheet gets a number whatever its decimal separator. One marked T is plain text, as «—»
    // has to be.
    QCOMPARE(rows[3], QString("N:5|5\tN:1,31|1.31\tN:1,75|1.75\tN:1,86|1.86\tN:1,6|1.6\tT:—"));
    QCOMPARE(rows[6],
             QString("N:20|20\tN:5,63|5.63\tN:5,18|5.18\tN:5,52|5.52\tN:3,85|3.85\tN:3,77|3.77"));
    QCOMPARE(rows[23], "T:" + QString::fromUtf8(startUpBasis));
}

void ComparisonWindowTest::modelListTooltip_data()
{
    QTest::addColumn<Typing>("typing");
    QTest::addColumn<QString>("thickness");
    QTest::addColumn<QString>("tip");
    const QString keys = "\nСравнить все: Ctrl+Shift+A";
    QTest::newRow("start-up") << Typing{} << "20"
                              << "На 20 мм при ваших ценах: ЗОЛК-50 3,77 руб; ЗОЛК-40 3,85 руб; "
                                 "ЗОЛК-20 5,18 руб; ЗОЛК-30 5,52 руб; ЗОЛК-10 5,63 руб" +
                                     keys;
    QTest::newRow("a dearer electricity")
        << Typing{{"Edit1", "300"}} << "20"
        << "На 20 мм при ваших ценах: ЗОЛК-50 4,68 руб; ЗОЛК-40 4,72 руб; ЗОЛК-20 6,12 руб; "
           "ЗОЛК-30 6,69 руб; ЗОЛК-10 6,77 руб" +
               keys;
    QTest::newRow("another thickness")
        << Typing{} << "45"
        << "На 45 мм при ваших ценах: ЗОЛК-40 17,05 руб; ЗОЛК-50 17,82 руб; ЗОЛК-20 43,19 руб; "
           "ЗОЛК-30 45,99 руб" +
               keys;
    QTest::newRow("not a number: why there is no ranking")
        << Typing{{"Edit9", "360 час"}} << "20"
        << "Сравнение недоступно: «Ресурс плазмотрона» — не число" + keys;
    QTest::newRow("empty") << Typing{{"Edit1", ""}} << "20"
                           << "Сравнение недоступно: «Стоимость электроэнергии» — не число" + keys;
    QTest::newRow("several, in the order of the Tab key")
        << Typing{{"Edit12", "35%"}, {"Edit11", "79.65"}} << "20"
        << "Сравнение недоступно: «Стоимость сопла НЗ-25», «Коэфф. использования "
           "электроэнергии» — не числа" +
               keys;
    QTest::newRow("every model failing at the thickness")
        << Typing{{"Edit7", "0"}} << "45"
        << "Сравнение недоступно: деление на ноль. Проверьте: «Коэфф. использования рабочего "
           "времени резчиком»" +
               keys;
}

void ComparisonWindowTest::modelListTooltip()
{
    QFETCH(Typing, typing);
    QFETCH(QString, thickness);
    QFETCH(QString, tip);

    type(*window, typing);
    window->D->setCurrentIndex(window->D->findText(thickness));
    QCOMPARE(hoverTip(window->V), tip);
    // Shown, not set: the list's description stays its own, empty, and not the ranking.
    QCOMPARE(window->V->toolTip(), QString());
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(window->V);
    QCOMPARE(list->text(QAccessible::Description), QString());
    // The ranking is computed without creating the comparison window.
    QVERIFY(!comparisonOf(*window));
}

void ComparisonWindowTest::menusOpenIt_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("the results area") << "Label42"
                                      << QStringList{"Копировать расчёт",
                                                     "Не все результаты рассчитаны: нажмите "
                                                     "«Рассчитать»",
                                                     "Сравнить аппараты…"};
    // A figure's text can be selected, so its menu begins with copying and selecting and then
    // continues with the items of the results area.
    QTest::newRow("a figure") << "Label46"
                              << QStringList{"Копировать", "Выделить всё", "Копировать расчёт",
                                             "Не все результаты рассчитаны: нажмите "
                                             "«Рассчитать»",
                                             "Сравнить аппараты…"};
    QTest::newRow("the model list") << "V" << QStringList{"Сравнить аппараты…"};
}

void ComparisonWindowTest::menusOpenIt()
{
    QFETCH(QString, where);
    QFETCH(QStringList, items);

    auto *widget = window->findChild<QWidget *>(where);
    QMenu *menu = driver::openContextMenu(widget, widget->rect().center());
    QVERIFY(menu);
    QCOMPARE(driver::itemTexts(menu), items);
    QAction *compare = driver::itemOf(menu, "compareModels");
    QVERIFY(compare);
    QCOMPARE(compare->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    // Some platforms hide shortcuts in context menus unless the action asks for them to be shown,
    // so this is checked apart from the shortcut itself.
    QVERIFY(compare->isShortcutVisibleInContextMenu());
    QVERIFY(!comparisonOf(*window));
    // Chosen with the keyboard, as a user would do it, rather than by triggering the action
    // directly; the menu then closes by itself before the comparison takes the focus.
    menu->setActiveAction(compare);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(comparisonOf(*window));
    QTRY_VERIFY(comparisonOf(*window)->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), comparisonOf(*window));
}

void ComparisonWindowTest::shortcutFromAnywhere_data()
{
    QTest::addColumn<QString>("focus");
    // A line edit has select-all on Ctrl+A, close to this shortcut, and so might take the key for
    // itself; the test checks that it does not.
    QTest::newRow("a field, its text selected") << "Edit1";
    QTest::newRow("a field of the model's") << "Edit13";
    QTest::newRow("the model list") << "V";
    QTest::newRow("the thickness list") << "D";
    QTest::newRow("«Рассчитать»") << "Button1";
}

void ComparisonWindowTest::shortcutFromAnywhere()
{
    QFETCH(QString, focus);

    auto *widget = window->findChild<QWidget *>(focus);
    // A widget has the keyboard focus only while its window is active, so the window is activated
    // before the focus is set.
    QApplication::setActiveWindow(window.get());
    widget->setFocus();
    QTRY_VERIFY(widget->hasFocus());
    // Null for the two lists and the button, which have no selection to check.
    auto *field = qobject_cast<QLineEdit *>(widget);
    if (field)
        field->selectAll();
    const calc::InputTexts before = inputTexts(*window);
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(comparisonOf(*window));
    QTRY_VERIFY(comparisonOf(*window)->isVisible());
    // It types nothing, and the field keeps its selection.
    QCOMPARE(inputTexts(*window), before);
    if (field)
        QCOMPARE(field->selectedText(), field->text());
    // Pressed again, from the main window, it brings the same window to the front.
    QApplication::setActiveWindow(window.get());
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    // Counting the children shows that the second press reused the window instead of adding
    // another one behind it.
    QCOMPARE(window->findChildren<ComparisonWindow *>().size(), 1);
    QTRY_COMPARE(QApplication::activeWindow(), comparisonOf(*window));
}

void ComparisonWindowTest::placement_data()
{
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QSize>("preferred");
    QTest::addColumn<QSize>("least");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<int>("on"); // the screen the main window is on, which holds the comparison
    QTest::addColumn<Placement>("placement");
    QTest::addColumn<QRect>("place");
    // The window manager's frame: 2 pixels, and a 25-pixel title bar, round the main window's
    // client area of 645 × 339.
    const QSize mainFrame = layout::clientSize + QSize(4, 27);
    const auto centred = [mainFrame](const QRect &screen) {
        const QRect client =
            QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, layout::clientSize, screen);
        return QRect(client.topLeft() - QPoint(2, 25), mainFrame);
    };
    const auto at = [mainFrame](int x, int y) { return QRect(QPoint(x, y), mainFrame); };

    // The common screens, the main window where the program puts it (centred) and elsewhere;
    // the comparison's sizes as it asks for them in the program's 11 px face.
    const QSize asked(593, 820), itsLeast(383, 389);
    const auto onScreen = [&](const char *name, QRect screen, QRect main, Placement placement,
                              QRect place) {
        QTest::newRow(name) << main << asked << itsLeast << QList<QRect>{screen} << 0 << placement
                            << place;
    };
    const QRect s1024(0, 0, 1024, 768), s1280(0, 0, 1280, 1024), s1366(0, 0, 1366, 768),
        s1920(0, 0, 1920, 1080);
    onScreen("1024 × 768, centred: over, on the freer left", s1024, centred(s1024), Placement::over,
             QRect(2, 215, 383, 389));
    onScreen("1024 × 768, top left: right of «Закрыть»", s1024, at(0, 0), Placement::inFreeRoom,
             QRect(639, 25, 383, 741));
    onScreen("1280 × 1024, centred: over the sheet's figures", s1280, centred(s1280),
             Placement::inFreeRoom, QRect(43, 541, 593, 481));
    onScreen("1280 × 1024, at the top: below", s1280, at(315, 0), Placement::below,
             QRect(317, 391, 593, 631));
    onScreen("1280 × 1024, top left: beside", s1280, at(0, 0), Placement::beside,
             QRect(651, 25, 593, 820));
    onScreen("1366 × 768, centred: right of the fields, over their units", s1366, centred(s1366),
             Placement::inFreeRoom, QRect(940, 25, 424, 500));
    onScreen("1366 × 768, top left: beside, as tall as the screen", s1366, at(0, 0),
             Placement::beside, QRect(651, 25, 593, 741));
    onScreen("1366 × 768, bottom right: beside, on the left", s1366, at(717, 402),
             Placement::beside, QRect(122, 25, 593, 741));
    onScreen("1920 × 1080, centred: beside", s1920, centred(s1920), Placement::beside,
             QRect(1287, 258, 593, 820));
    const QRect right1920(1920, 0, 1920, 1080), right1366(1920, 0, 1366, 768);
    const auto onTwo = [&](const char *name, QRect other, QRect main, int on, Placement placement,
                           QRect place) {
        QTest::newRow(name) << main << asked << itsLeast << QList<QRect>{s1920, other} << on
                            << placement << place;
    };
    onTwo("1920 × 1080 twice, on the first: beside on it", right1920, centred(s1920), 0,
          Placement::beside, QRect(1287, 258, 593, 820));
    onTwo("1920 × 1080 twice, on the second: beside on it", right1920, centred(right1920), 1,
          Placement::beside, QRect(3207, 258, 593, 820));
    onTwo("1920 × 1080 twice, at the first's right edge: on its left, not on the second", right1920,
          at(1271, 300), 0, Placement::beside, QRect(676, 258, 593, 820));
    onTwo("1920 × 1080 and 1366 × 768, on the second: in its free room", right1366,
          centred(right1366), 1, Placement::inFreeRoom, QRect(2860, 25, 424, 500));
    onTwo("1920 × 1080 and 1366 × 768, at the first's right edge: on its left", right1366,
          at(1271, 100), 0, Placement::beside, QRect(676, 125, 593, 820));

    // Beside, its sides and its narrowing, and screens of other sizes; the comparison needs
    // 300 × 300 at least.
    const QSize small(300, 300);
    const auto oneScreen = [small](const char *name, QRect main, QSize preferred, QRect screen,
                                   Placement placement, QRect place) {
        QTest::newRow(name) << main << preferred << small << QList<QRect>{screen} << 0 << placement
                            << place;
    };
    oneScreen("beside, on the right", QRect(100, 200, 649, 366), QSize(600, 700),
              QRect(0, 0, 1920, 1040), Placement::beside, QRect(751, 225, 600, 700));
    oneScreen("on the right, the left having a little more room", QRect(638, 371, 645, 339),
              QSize(593, 700), QRect(0, 0, 1920, 1080), Placement::beside,
              QRect(1285, 378, 593, 700));
    oneScreen("whole on the left rather than narrowed on the right", QRect(900, 200, 649, 366),
              QSize(600, 700), QRect(0, 0, 1920, 1040), Placement::beside,
              QRect(298, 225, 600, 700));
    oneScreen("on the left, where the right has no room", QRect(1200, 200, 649, 366),
              QSize(600, 700), QRect(0, 0, 1920, 1040), Placement::beside,
              QRect(598, 225, 600, 700));
    oneScreen("narrowed to the room beside", QRect(315, 200, 649, 366), QSize(600, 700),
              QRect(0, 0, 1280, 1024), Placement::beside, QRect(966, 225, 312, 700));
    oneScreen("over the freer side, neither having room", QRect(70, 100, 649, 366), QSize(600, 700),
              QRect(0, 0, 800, 600), Placement::over, QRect(498, 125, 300, 300));
    oneScreen("over the freer side, on the left", QRect(90, 100, 649, 366), QSize(600, 300),
              QRect(0, 0, 800, 600), Placement::over, QRect(2, 125, 300, 300));
    oneScreen("wider and taller than the screen", QRect(70, 100, 649, 366), QSize(3000, 2000),
              QRect(0, 0, 800, 600), Placement::over, QRect(498, 125, 300, 300));
    oneScreen("a main window partly off the screen", QRect(100, -50, 649, 366), QSize(600, 700),
              QRect(0, 0, 1920, 1040), Placement::beside, QRect(751, 25, 600, 700));
    oneScreen("a second screen, to the right of the first", QRect(2000, 900, 649, 366),
              QSize(600, 400), QRect(1920, 0, 1280, 1024), Placement::beside,
              QRect(2651, 622, 547, 400));

    // Two screens side by side: the one the main window is on holds the comparison, however
    // much room the other has.
    const auto twoOf = [small](const char *name, QList<QRect> screens, QRect main, QSize preferred,
                               int on, QRect place) {
        QTest::newRow(name) << main << preferred << small << screens << on << Placement::beside
                            << place;
    };
    const QList<QRect> twoScreens{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1920, 1040)};
    twoOf("two screens, on the first: on its left, not across on the second", twoScreens,
          QRect(1200, 200, 649, 366), QSize(600, 700), 0, QRect(598, 225, 600, 700));
    twoOf("two screens, on the second: on its right", twoScreens, QRect(1930, 200, 649, 366),
          QSize(600, 700), 1, QRect(2581, 225, 600, 700));
    twoOf("two screens, across both, its centre on the first", twoScreens,
          QRect(1500, 200, 649, 366), QSize(600, 700), 0, QRect(898, 225, 600, 700));
    twoOf("two screens, across both, its centre on the second", twoScreens,
          QRect(1700, 200, 649, 366), QSize(600, 700), 1, QRect(2351, 225, 600, 700));
    const QList<QRect> otherSizes{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1024)};
    twoOf("two screens of other sizes, on the second", otherSizes, QRect(2000, 900, 649, 366),
          QSize(600, 400), 1, QRect(2651, 622, 547, 400));
    twoOf("two screens, on the second: narrowed on its right, not whole on the first", otherSizes,
          QRect(2100, 200, 649, 366), QSize(600, 700), 1, QRect(2751, 225, 447, 700));
    // No screen known: within the main window's own frame, as over the freer side.
    QTest::newRow("no screen") << QRect(100, 200, 649, 366) << QSize(600, 700) << small
                               << QList<QRect>{} << -1 << Placement::over
                               << QRect(447, 225, 300, 300);
}

void ComparisonWindowTest::placement()
{
    QFETCH(QRect, main);
    QFETCH(QSize, preferred);
    QFETCH(QSize, least);
    QFETCH(QList<QRect>, screens);
    QFETCH(int, on);
    QFETCH(Placement, placement);
    QFETCH(QRect, place);
    const QMargins frame(2, 25, 2, 2);
    const QList<QRect> controls = controlsToKeepClear(main.marginsRemoved(frame).topLeft());
    const ComparisonPlace got = comparisonPlace(screens, main, controls, frame, preferred, least);
    QCOMPARE(got.placement, placement);
    QCOMPARE(got.geometry, place);
    const QRect outer = got.geometry.marginsAdded(frame);
    const QRect screen = on < 0 ? main : screens[on];
    QVERIFY(screen.contains(outer));
    if (placement == Placement::beside || placement == Placement::below)
        QVERIFY(!outer.intersects(main));
    if (placement != Placement::over)
        for (const QRect &control : controls)
            QVERIFY(!outer.intersects(control));
    else
        QCOMPARE(got.geometry.size(), least);
}

void ComparisonWindowTest::keptClearOfEveryControl()
{
    // The rectangles the rule keeps clear are where the window's fields, lists and buttons are.
    QList<QRect> controls;
    for (QWidget *control : window->findChildren<QWidget *>())
        if (qobject_cast<QLineEdit *>(control) || qobject_cast<QComboBox *>(control) ||
            qobject_cast<QPushButton *>(control))
            controls << QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
    QCOMPARE(controls.size(), 12 + 2 + 2);
    QList<QRect> kept = controlsToKeepClear(window->mapToGlobal(QPoint(0, 0)));
    const auto order = [](const QRect &a, const QRect &b) {
        return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x());
    };
    std::ranges::sort(controls, order);
    std::ranges::sort(kept, order);
    QCOMPARE(kept, controls);
}

void ComparisonWindowTest::opensClearOfTheControls_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<Placement>("placement");
    // The main window where the program puts it, centred; no window manager's frame.
    QTest::newRow("1024 × 768") << QSize(1024, 768) << Placement::over;
    QTest::newRow("1280 × 1024") << QSize(1280, 1024) << Placement::inFreeRoom;
    QTest::newRow("1366 × 768") << QSize(1366, 768) << Placement::inFreeRoom;
    QTest::newRow("1920 × 1080") << QSize(1920, 1080) << Placement::beside;
}

void ComparisonWindowTest::opensClearOfTheControls()
{
    QFETCH(QSize, screen);
    QFETCH(Placement, placement);

    window.reset();
    const ScreenAs as(QRect(QPoint(), screen), QRect(QPoint(), screen));
    window = driver::openWindow();
    ComparisonWindow *comparison = openComparison(*window);
    QVERIFY(comparison->place());
    QCOMPARE(comparison->place()->placement, placement);
    QCOMPARE(comparison->geometry(), comparison->place()->geometry);
    const QRect outer = comparison->frameGeometry();
    QVERIFY(window->screen()->availableGeometry().contains(outer));
    if (placement == Placement::over) {
        // At its least size, the table scrolling.
        QCOMPARE(comparison->size(), comparison->minimumSize());
        QVERIFY(comparison->table()->verticalScrollBar()->isVisible());
    } else {
        for (const QRect &control : controlsToKeepClear(window->mapToGlobal(QPoint(0, 0))))
            QVERIFY(!control.intersects(outer));
    }
    // Gone before the screen is as it was.
    window.reset();
}

void ComparisonWindowTest::reopensAtItsOwnSize()
{
    // A screen with room beside the main window, whatever the fonts make of its sizes.
    window.reset();
    const ScreenAs as(QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080));
    window = driver::openWindow();
    ComparisonWindow *comparison = openComparison(*window);
    const QRect opened = comparison->geometry();
    QVERIFY(opened.size() != comparison->minimumSize());
    comparison->resize(comparison->minimumSize());
    comparison->move(opened.topLeft() + QPoint(7, 5));
    comparison->close();
    QCOMPARE(openComparison(*window), comparison);
    QCOMPARE(comparison->geometry(), opened);
    // Brought to the front again while it is open, it stays as the user left it.
    comparison->resize(comparison->minimumSize());
    window->openComparison();
    QCOMPARE(comparison->size(), comparison->minimumSize());
    // Gone before the screen is as it was.
    window.reset();
}

void ComparisonWindowTest::nothingCutAtItsLeastSize_data()
{
    QTest::addColumn<Typing>("typing");
    QTest::newRow("start-up") << Typing{};
    // The basis line at its longest: long pastes, the catalogue's values differing; and the
    // line of what is wrong.
    QTest::newRow("every line long")
        << Typing{{"Edit1", "1234567890123456789012345678901234567890x"},
                  {"Edit3", "абвгдежзийклмнопрстуфхцчш"},
                  {"Edit10", "😀😀😀😀😀😀😀😀😀😀😀😀1"},
                  {"Edit13", "31"},
                  {"Edit6", "1"},
                  {"Edit8", "1"},
                  {"Edit4", "1"},
                  {"Edit5", "1"}};
    QTest::newRow("the note under the chart") << nothingCosts;
}

void ComparisonWindowTest::nothingCutAtItsLeastSize()
{
    QFETCH(Typing, typing);

    ComparisonWindow *comparison = openComparison(*window);
    type(*window, typing);
    QTRY_VERIFY(!comparison->findChild<QTimer *>()->isActive());
    comparison->resize(comparison->minimumSize());
    QTRY_COMPARE(comparison->size(), comparison->minimumSize());
    comparison->layout()->activate();

    // Every text the chart draws, whole and apart.
    auto *chart = comparison->findChild<ComparisonChart *>();
    QVERIFY(chart->width() >= chart->minimumSizeHint().width());
    QVERIFY(chart->height() >= chart->minimumSizeHint().height());
    const QList<ComparisonChart::Text> texts = chart->texts();
    QVERIFY(texts.size() > 10);
    QFont bold = chart->font();
    bold.setBold(true);
    for (int i = 0; i < texts.size(); ++i) {
        const ComparisonChart::Text &text = texts[i];
        const QFontMetricsF metrics(text.bold ? bold : chart->font());
        const QSizeF room = text.turned ? text.box.size().transposed() : text.box.size();
        QVERIFY2(QRectF(chart->rect()).contains(text.box), qPrintable(text.text));
        QVERIFY2(metrics.horizontalAdvance(text.text) <= room.width() + 0.01,
                 qPrintable(text.text));
        QVERIFY2(metrics.height() <= room.height() + 0.01, qPrintable(text.text));
        for (int j = i + 1; j < texts.size(); ++j)
            QVERIFY2(!text.box.intersects(texts[j].box),
                     qPrintable(text.text + QStringLiteral(" and ") + texts[j].text));
    }

    // The lines above the table, every line of them.
    for (auto *line : comparison->findChildren<QLabel *>())
        if (line->isVisible())
            QVERIFY2(line->height() >= line->heightForWidth(line->width()),
                     qPrintable(line->objectName()));

    // The table's headers.
    const QTableWidget *table = comparison->table();
    const QHeaderView *across = table->horizontalHeader();
    const QHeaderView *down = table->verticalHeader();
    for (int m = 0; m < table->columnCount(); ++m)
        QVERIFY2(across->sectionSize(m) >= across->sectionSizeHint(m),
                 qPrintable(table->horizontalHeaderItem(m)->text()));
    QVERIFY(across->height() >= across->sizeHint().height());
    for (int r = 0; r < table->rowCount(); ++r)
        QVERIFY2(down->sectionSize(r) >= down->sectionSizeHint(r),
                 qPrintable(table->verticalHeaderItem(r)->text()));
    QVERIFY(down->width() >= down->sizeHint().width());
}

void ComparisonWindowTest::opensWithinTheScreen()
{
    // 1366 × 768: no room beside the main window nor below it, in the design's fonts and in the
    // wider stand-ins alike.
    window.reset();
    const ScreenAs as(QRect(0, 0, 1366, 768), QRect(0, 0, 1366, 768));
    window = driver::openWindow();
    ComparisonWindow *comparison = openComparison(*window);
    const QRect available = window->screen()->availableGeometry();
    QVERIFY2(available.contains(comparison->frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(comparison->frameGeometry().x())
                            .arg(comparison->frameGeometry().y())
                            .arg(comparison->frameGeometry().width())
                            .arg(comparison->frameGeometry().height())));
    // In the room the main window leaves free, clear of its fields, lists and buttons.
    QCOMPARE(comparison->place()->placement, Placement::inFreeRoom);
    QVERIFY(comparison->frameGeometry().intersects(window->frameGeometry()));
    for (const QRect &control : controlsToKeepClear(window->mapToGlobal(QPoint(0, 0))))
        QVERIFY(!control.intersects(comparison->frameGeometry()));
    window.reset();
}

void ComparisonWindowTest::closingTheMainWindowClosesIt_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::newRow("Закрыть") << true;
    QTest::newRow("the close box") << false;
}

void ComparisonWindowTest::closingTheMainWindowClosesIt()
{
    QFETCH(bool, byButton);
    ComparisonWindow *comparison = openComparison(*window);
    // The comparison goes with the main window, and the program ends.
    bool closedWithIt = false;
    // Runs once the event loop below has started, since closing the last window can end the
    // program only while the loop is running. The comparison's state is noted right after the
    // close, before the loop has ended.
    QTimer::singleShot(0, window.get(), [this, byButton, comparison, &closedWithIt] {
        if (byButton)
            QTest::mouseClick(window->Button2, Qt::LeftButton);
        else
            window->close();
        closedWithIt = !comparison->isVisible();
    });
    // If the comparison stayed open the loop would go on, so after five seconds the guard ends it
    // with code 1, and the check for 0 fails instead of hanging.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    guard.start(5000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!window->isVisible());
    QVERIFY(closedWithIt);
}

void ComparisonWindowTest::closingItLeavesTheMainWindow()
{
    window->Button1->click();
    const QStringList figures = driver::figuresOf(*window);
    const calc::InputTexts texts = inputTexts(*window);
    ComparisonWindow *comparison = openComparison(*window);
    // By Escape, as a dialog closes: the program goes on, only the guard ends the event loop.
    QTimer::singleShot(0, comparison, [comparison] {
        QTest::keyClick(comparison->findChild<QTableWidget *>(), Qt::Key_Escape);
    });
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(7); });
    guard.start(200);
    QCOMPARE(QApplication::exec(), 7);
    QVERIFY(!comparison->isVisible());
    QVERIFY(window->isVisible());
    QCOMPARE(driver::figuresOf(*window), figures);
    QCOMPARE(inputTexts(*window), texts);
    QVERIFY(!driver::resultsOf(*window).isStale(calc::Result::metreCost));
}

void ComparisonWindowTest::screenReaderReadsATable()
{
    ComparisonWindow *comparison = openComparison(*window);
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(comparison->table());
    QVERIFY(table);
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name),
             QString("Себестоимость 1 м реза, руб, по толщине и аппарату"));
    QAccessibleTableInterface *cells = table->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->rowCount(), 20);
    QCOMPARE(cells->columnCount(), 5);
    QAccessibleInterface *cell = cells->cellAt(rowOf(20), 4);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), QString("3,77 руб, дешевле всех"));
    QAccessibleTableCellInterface *place = cell->tableCellInterface();
    QVERIFY(place);
    // A header cell is the table's own child, kept by it, the same one at each question (Qt
    // 6.4's own table made one anew each time and left it to the one who asked to delete it).
    const auto headerOf = [table](const QList<QAccessibleInterface *> &cells) {
        QStringList names;
        for (QAccessibleInterface *header : cells) {
            names << header->text(QAccessible::Name);
            if (table->indexOfChild(header) < 0 ||
                table->child(table->indexOfChild(header)) != header)
                names << "(not the table's own child)";
        }
        return names;
    };
    QCOMPARE(headerOf(place->rowHeaderCells()), QStringList("20 мм"));
    QCOMPARE(headerOf(place->columnHeaderCells()), QStringList("ЗОЛК-50"));

    QAccessibleInterface *chart =
        QAccessible::queryAccessibleInterface(comparison->findChild<ComparisonChart *>());
    QCOMPARE(chart->role(), QAccessible::Chart);
    QCOMPARE(chart->text(QAccessible::Name), QString("График себестоимости 1 м реза"));
    QVERIFY(
        chart->text(QAccessible::Description).endsWith("на 20 мм дешевле всего ЗОЛК-50: 3,77 руб"));
}

void ComparisonWindowTest::cheapestLine_data()
{
    QTest::addColumn<Typing>("typing");
    QTest::addColumn<QString>("thickness");
    QTest::addColumn<QString>("line");
    QTest::newRow("start-up") << Typing{} << "20" << QString::fromUtf8(startUpCheapest);
    QTest::newRow("a thickness where no price and no day make another cheaper")
        << Typing{} << "5"
        << "Дешевле всех по толщине: 5 мм: ЗОЛК-10; 10–20 мм: ЗОЛК-50; 25–55 мм: ЗОЛК-40; 60–100 "
           "мм: ЗОЛК-50. На 5 мм: ни при какой цене электроэнергии другой аппарат не станет "
           "дешевле; ни при каком числе часов работы в день другой аппарат не станет дешевле.";
    QTest::newRow("not a number: named in place of the figures")
        << Typing{{"Edit1", "150 коп"}} << "20"
        << "Дешевле всех по толщине: не рассчитано. На 20 мм: не рассчитано — не число. "
           "Проверьте: «Стоимость электроэнергии».";
}

void ComparisonWindowTest::cheapestLine()
{
    QFETCH(Typing, typing);
    QFETCH(QString, thickness);
    QFETCH(QString, line);

    // ЗОЛК-10, which cuts 5 mm, chosen from code: the comparison follows a list set so.
    if (thickness != "20")
        window->D->setCurrentIndex(window->D->findText(thickness));
    type(*window, typing);
    ComparisonWindow *comparison = openComparison(*window);
    refreshed(*comparison);
    auto *cheapest = comparison->findChild<QLabel *>("cheapest");
    QVERIFY(cheapest);
    QVERIFY(dynamic_cast<WrappedLine *>(cheapest));
    QCOMPARE(cheapest->text(), line);
    QVERIFY(cheapest->isVisible());
    QCOMPARE(accessibleDescription(cheapest), line);
}

void ComparisonWindowTest::linesFollowAKey()
{
    ComparisonWindow *comparison = openComparison(*window);
    auto *cheapest = comparison->findChild<QLabel *>("cheapest");
    // A key typed into the electricity price, as the user types it: 150 becomes 1500.
    const auto typeZero = [this] {
        QApplication::setActiveWindow(window.get());
        window->Edit1->setFocus();
        window->Edit1->end(false);
        driver::typeKey(window->Edit1, Qt::Key_0, {}, "0");
        QCOMPARE(window->Edit1->text(), QString("1500"));
    };
    typeZero();
    refreshed(*comparison);
    // A dearer electricity: ЗОЛК-40 the cheapest at 20 mm, till the price falls below 433.
    QCOMPARE(
        cheapest->text(),
        QString("Дешевле всех по толщине: 5 мм: ЗОЛК-10; 10–15 мм: ЗОЛК-50; 20–60 мм: ЗОЛК-40; "
                "65–100 мм: ЗОЛК-50. На 20 мм: при цене электроэнергии ниже 433 коп./кВт*ч "
                "дешевле станет ЗОЛК-50; ни при каком числе часов работы в день другой "
                "аппарат не станет дешевле."));
    QCOMPARE(accessibleDescription(cheapest), cheapest->text());

    type(*window, {{"Edit1", "150"}});
    EffectsPage *page = openEffects(*comparison);
    QVERIFY(page);
    QCOMPARE(captionsOf(*page).front(), QString("Длина реза 1 катодом"));
    typeZero();
    refreshed(*comparison);
    QCOMPARE(captionsOf(*page).front(), QString("Скорость резки"));
    QCOMPARE(page->findChild<QLabel *>("effectLine0")->text().replace(QChar(0xa0), u' '),
             page->shown().lines.front());
}

void ComparisonWindowTest::effectsPageMadeWhenFirstChosen()
{
    ComparisonWindow *comparison = openComparison(*window);
    auto *pages = comparison->findChild<QTabWidget *>("pages");
    QVERIFY(pages);
    QCOMPARE(pages->count(), 2);
    QCOMPARE(pages->tabText(0), QString("Модели по толщине"));
    QCOMPARE(pages->tabText(1), QString("Что влияет на стоимость"));
    // Keys typed while it was never chosen make nothing of it.
    type(*window, {{"Edit1", "1500"}});
    refreshed(*comparison);
    QVERIFY(!comparison->effectsPage());
    QVERIFY(!comparison->findChild<EffectsPage *>());
    QVERIFY(!comparison->findChild<EffectBars *>());

    EffectsPage *page = openEffects(*comparison);
    QVERIFY(page);
    QCOMPARE(pages->currentIndex(), 1);
    QVERIFY(page->isVisible());
    // Made at the fields as they are: with a dear electricity, the speed, which its share is
    // divided by, moves the cost most.
    QCOMPARE(captionsOf(*page).front(), QString("Скорость резки"));
    // Turned away from, it follows nothing; turned to again, it is brought up to date.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(pages->currentIndex(), 0);
    const EffectsShown before = page->shown();
    type(*window, {{"Edit1", "150"}});
    refreshed(*comparison);
    QCOMPARE(page->shown(), before);
    QTest::keyClick(comparison->table(), Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(pages->currentIndex(), 1);
    QCOMPARE(captionsOf(*page).front(), QString("Длина реза 1 катодом"));
    // The first page, turned to again, is brought up to date too.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(pages->currentIndex(), 0);
    refreshed(*comparison);
    QVERIFY(comparison->findChild<QLabel *>("basis")->text().contains("электроэнергии 150 коп"));
}

void ComparisonWindowTest::effectsRanked_data()
{
    QTest::addColumn<Typing>("typing");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    // Cut length per cathode first, then speed and utilisation, whose effects show alike, in
    // the order of the Tab key; then the cathode's price.
    QTest::newRow("start-up")
        << Typing{}
        << QStringList{"Длина реза 1 катодом",
                       "Скорость резки",
                       "Коэфф. использования рабочего времени резчиком",
                       "Стоимость катода ЭЛ-07",
                       "Потребляемая мощность аппрата",
                       "Стоимость электроэнергии",
                       "Коэфф. использования электроэнергии",
                       "Стоимость сопла НЗ-25",
                       "Ресурс плазмотрона",
                       "Стоимость плазмотрона ТР-25",
                       "Количество рабочих часов в день",
                       "Стоимость аппарата"}
        << "Длина реза 1 катодом: -10 % → +0,36 руб (+6,5 %), +10 % → -0,29 руб (-5,3 %)"
        << "Стоимость аппарата: -10 % → -0,05 руб (-1,0 %), +10 % → +0,05 руб (+1,0 %)";
    // Without a price of electricity, neither it, nor the power, nor its utilisation moves
    // anything: they come last, in the order of the Tab key.
    QTest::newRow("no electricity price")
        << Typing{{"Edit1", "0"}}
        << QStringList{"Длина реза 1 катодом",
                       "Стоимость катода ЭЛ-07",
                       "Скорость резки",
                       "Коэфф. использования рабочего времени резчиком",
                       "Стоимость сопла НЗ-25",
                       "Ресурс плазмотрона",
                       "Стоимость плазмотрона ТР-25",
                       "Количество рабочих часов в день",
                       "Стоимость аппарата",
                       "Потребляемая мощность аппрата",
                       "Стоимость электроэнергии",
                       "Коэфф. использования электроэнергии"}
        << ""
        << "Коэфф. использования электроэнергии: не влияет";
}

void ComparisonWindowTest::effectsRanked()
{
    QFETCH(Typing, typing);
    QFETCH(QStringList, order);
    QFETCH(QString, first);
    QFETCH(QString, last);

    ComparisonWindow *comparison = openComparison(*window);
    EffectsPage *page = openEffects(*comparison);
    QVERIFY(page);
    // Typed while the page is shown, and followed.
    type(*window, typing);
    refreshed(*comparison);
    QCOMPARE(captionsOf(*page), order);
    if (!first.isEmpty())
        QCOMPARE(page->shown().lines.front(), first);
    QCOMPARE(page->shown().lines.back(), last);
    // Each line shown, in its order, and a row of bars for each.
    for (std::size_t i = 0; i < page->shown().lines.size(); ++i) {
        auto *line = page->findChild<QLabel *>(QStringLiteral("effectLine%1").arg(i));
        QVERIFY(line);
        QVERIFY(line->isVisible());
        // Its figures kept with their units where it wraps.
        QCOMPARE(QString(line->text()).replace(QChar(0xa0), u' '), page->shown().lines[i]);
        QVERIFY2(!line->text().contains(QRegularExpression(QStringLiteral("\\d (%|руб)"))),
                 qPrintable(line->text()));
    }
    auto *bars = page->findChild<EffectBars *>("effectBars");
    QCOMPARE(int(page->shown().bars.size()), order.size());
    for (int i = 0; i < order.size(); ++i) {
        const bool still = page->shown().lines[std::size_t(i)].endsWith("не влияет");
        for (int k = 0; k < 2; ++k)
            QCOMPARE(bars->barBox(i, k).has_value(), !still);
    }
    // The first input's bars: -10 % to the right of the zero, +10 % to the left.
    if (!first.isEmpty()) {
        QVERIFY(bars->barBox(0, 0)->left() >= bars->zeroPosition() - 0.5);
        QVERIFY(bars->barBox(0, 1)->right() <= bars->zeroPosition() + 0.5);
        QVERIFY(bars->barBox(0, 0)->width() > bars->barBox(1, 0)->width());
    }
}

void ComparisonWindowTest::effectsFailuresNamed_data()
{
    QTest::addColumn<Typing>("typing");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("line");
    QTest::newRow("not a number")
        << Typing{{"Edit1", "150 коп"}}
        << "Не рассчитано: не число. Проверьте: «Стоимость электроэнергии»"
        << "";
    QTest::newRow("empty") << Typing{{"Edit3", ""}}
                           << "Не рассчитано: не число. Проверьте: «Количество рабочих часов в "
                              "день»"
                           << "";
    QTest::newRow("the unchanged cost failing")
        << Typing{{"Edit7", "0"}}
        << "Не рассчитано: деление на ноль. Проверьте: «Коэфф. использования рабочего времени "
           "резчиком»"
        << "";
    // A cathode so dear that the total is near the largest that rounds: a tenth dearer is not.
    QTest::newRow("a change failing")
        << Typing{{"Edit10", "2,7E18"}} << ""
        << "Стоимость катода ЭЛ-07: -10 % → -9E15 руб (-10,0 %), +10 % → недопустимая операция. "
           "Проверьте: «Стоимость катода ЭЛ-07», «Стоимость сопла НЗ-25», «Ресурс плазмотрона» и "
           "др.";
}

void ComparisonWindowTest::effectsFailuresNamed()
{
    QFETCH(Typing, typing);
    QFETCH(QString, failure);
    QFETCH(QString, line);

    ComparisonWindow *comparison = openComparison(*window);
    EffectsPage *page = openEffects(*comparison);
    QVERIFY(page);
    type(*window, typing);
    refreshed(*comparison);
    auto *said = page->findChild<QLabel *>("effectsFailure");
    QCOMPARE(said->text(), failure);
    QCOMPARE(said->isVisible(), !failure.isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
    if (failure.isEmpty()) {
        QVERIFY2(
            std::ranges::find(page->shown().lines, line) != page->shown().lines.end(),
            qPrintable(
                QStringList(page->shown().lines.begin(), page->shown().lines.end()).join(u'\n')));
    } else {
        // In place of the figures: no line, no bar.
        QVERIFY(page->shown().lines.empty());
        QVERIFY(page->shown().bars.empty());
        QCOMPARE(accessibleDescription(page->findChild<QWidget *>("effectLines")), failure);
    }
    // And it goes as the field is put right.
    type(*window, {{"Edit1", "150"}, {"Edit3", "8"}, {"Edit7", "30"}, {"Edit10", "69,62"}});
    refreshed(*comparison);
    QCOMPARE(said->text(), QString());
    QVERIFY(!said->isVisible());
    QCOMPARE(page->shown().lines.size(), std::size_t(12));
}

void ComparisonWindowTest::partsAreTabStopsThatSayWhatTheyShow()
{
    ComparisonWindow *comparison = openComparison(*window);
    QTRY_COMPARE(QApplication::activeWindow(), comparison);
    // The stops the Tab key goes round on the page shown, from the tab bar.
    QTabBar *tabs = comparison->findChild<QTabWidget *>("pages")->tabBar();
    const auto stops = [tabs] {
        QStringList names;
        tabs->setFocus();
        for (int i = 0; i < 8; ++i) {
            QWidget *at = QApplication::focusWidget();
            if (!at || names.contains(at->objectName()))
                break;
            names << at->objectName();
            QTest::keyClick(at, Qt::Key_Tab);
        }
        return names;
    };
    const QStringList first = stops();
    QCOMPARE(first, QStringList({"qt_tabwidget_tabbar", "chart", "table", "cheapest"}));
    auto *cheapest = comparison->findChild<QLabel *>("cheapest");
    // Its words in its name too: a screen reader says a line's name, not its description.
    QCOMPARE(accessibleName(cheapest),
             "Где меняется самый дешёвый аппарат: " + QString::fromUtf8(startUpCheapest));
    QCOMPARE(accessibleDescription(cheapest), QString::fromUtf8(startUpCheapest));

    EffectsPage *page = openEffects(*comparison);
    QVERIFY(page);
    auto *words = page->findChild<QWidget *>("effectLines");
    // Turned to from the table, the page's first stop has the focus, not the page.
    QCOMPARE(comparison->focusWidget(), words);
    const QStringList second = stops();
    QCOMPARE(second,
             QStringList({"qt_tabwidget_tabbar", "effectLines", "effectBars", "copyEffects"}));
    QCOMPARE(accessibleName(words), QString("Что влияет на стоимость, словами"));
    QVERIFY(accessibleDescription(words).startsWith(
        "Длина реза 1 катодом: -10 % → +0,36 руб (+6,5 %), +10 % → -0,29 руб (-5,3 %); Скорость "
        "резки: "));
    QCOMPARE(accessibleDescription(words).count("; ") + 1, 12);
    auto *bars = page->findChild<QWidget *>("effectBars");
    QCOMPARE(accessibleName(bars), QString("Диаграмма: изменение себестоимости 1 м реза"));
    QVERIFY(accessibleDescription(bars).startsWith(
        "От сильнее всего влияющей: «Длина реза 1 катодом», «Скорость резки», «Коэфф. "
        "использования рабочего времени резчиком», «Стоимость катода ЭЛ-07»"));
    auto *copy = page->findChild<QPushButton *>("copyEffects");
    QCOMPARE(accessibleName(copy), QString("Копировать"));
    QVERIFY(!accessibleDescription(copy).isEmpty());
    // The mouse chooses the pages too.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QCOMPARE(comparison->findChild<QTabWidget *>("pages")->currentIndex(), 0);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QCOMPARE(comparison->findChild<QTabWidget *>("pages")->currentIndex(), 1);
}

void ComparisonWindowTest::effectsCopiedAsNumbers()
{
    ComparisonWindow *comparison = openComparison(*window);
    comparison->today = [] { return QDate(2026, 12, 24); };
    EffectsPage *page = openEffects(*comparison);
    QVERIFY(page);
    QApplication::clipboard()->setText("before");
    QTest::mouseClick(page->findChild<QPushButton *>("copyEffects"), Qt::LeftButton);
    QVERIFY(page->findChild<QLabel *>("effectsCopied")->isVisible());

    const QMimeData *copied = QApplication::clipboard()->mimeData();
    QVERIFY(copied);
    const QStringList expected = {
        "T:Что влияет на стоимость\tT:24.12.2026",
        "T:ЗОЛК-30, 20 мм",
        "T:Себестоимость 1 м реза, руб\tN:5,52|5.52",
        "T:Величина\tT:-10 %: изменение, руб\tT:-10 %: изменение, %\tT:+10 %: изменение, "
        "руб\tT:+10 %: изменение, %",
        "T:Длина реза 1 катодом\tN:0,36|0.36\tP:6,5 %|0.065\tN:-0,29|-0.29\tP:-5,3 %|-0.053",
    };
    const QStringList rows = copiedHtmlRows(*copied);
    QCOMPARE(rows.size(), 4 + 12 + 1);
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(rows[i], expected[i]);
    QCOMPARE(rows.back(), "T:" + QString::fromUtf8(startUpBasis));
    // The text: a line a row, the cells as shown.
    const QStringList lines = copied->text().split(u'\n');
    QCOMPARE(lines[4], QString("Длина реза 1 катодом\t0,36\t6,5 %\t-0,29\t-5,3 %"));
#ifndef Q_OS_WIN
    // Every flavour agrees with the HTML.
    QCOMPARE(gnumericRows(copied->data(gnumericType)), asGnumericRows(rows));
    QCOMPARE(embeddedSheetRows(copied->data(officeSheetType)), rows);
#endif
}

void ComparisonWindowTest::effectsNothingCutAtItsLeastSize()
{
    ComparisonWindow *comparison = openComparison(*window);
    EffectsPage *page = openEffects(*comparison);
    QVERIFY(page);
    comparison->resize(comparison->minimumSize());
    QTRY_COMPARE(comparison->size(), comparison->minimumSize());
    comparison->layout()->activate();
    refreshed(*comparison);
    // Every line whole at its width (the page scrolls where it is short).
    for (auto *line : page->findChildren<QLabel *>())
        if (line->isVisible())
            QVERIFY2(line->height() >= line->heightForWidth(line->width()),
                     qPrintable(line->objectName()));
    // Every text of the bars inside them and apart.
    auto *bars = page->findChild<EffectBars *>("effectBars");
    QVERIFY(bars->width() >= bars->minimumSizeHint().width());
    QVERIFY(bars->height() >= bars->minimumSizeHint().height());
    const QList<EffectBars::Text> texts = bars->texts();
    QCOMPARE(texts.size(), 2 + 12 * 3);
    const QFontMetricsF metrics(bars->font());
    for (int i = 0; i < texts.size(); ++i) {
        QVERIFY2(QRectF(bars->rect()).contains(texts[i].box), qPrintable(texts[i].text));
        QVERIFY2(metrics.horizontalAdvance(texts[i].text) <= texts[i].box.width() + 0.01,
                 qPrintable(texts[i].text));
        for (int j = i + 1; j < texts.size(); ++j)
            QVERIFY2(!texts[i].box.intersects(texts[j].box),
                     qPrintable(texts[i].text + " and " + texts[j].text));
    }
    // and no bar over a text
    for (int r = 0; r < 12; ++r)
        for (int k = 0; k < 2; ++k)
            for (const EffectBars::Text &text : texts)
                QVERIFY2(!bars->barBox(r, k)->intersects(text.box), qPrintable(text.text));
}

// Supplies main() with a QApplication, which therefore exists before initTestCase() sets it up.
// The generated include after it is needed because the class with Q_OBJECT is defined in a source
// file rather than a header.
QTEST_MAIN(ComparisonWindowTest)
#include "comparison_window_test.moc"
