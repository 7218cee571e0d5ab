// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/comparison_window.h"

#include "calc/cost.h"
#include "ui/clipboard_table.h"
#include "ui/comparison_chart.h"
#include "ui/qt_text.h"
#include "ui/window_controls.h"
#include "ui/window_inputs.h"
#include "ui/window_layout.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace {

// Compares what a metre of cut costs on the catalogue's models at a range of metal thicknesses, as
// a chart, a line on what the figures assume, a list of failures and a table. A change in the main
// window's form starts a zero-length timer, whose timeout runs refresh(): it computes `current`
// from the form's texts and then updates the widgets from it. Copying and choosing a cell read
// `current` too, not the table's items. Those items are made once, before the first refresh, and
// are rewritten in place after that. A hidden window puts its refresh off until it is shown.
const QString title = QStringLiteral("Сравнение аппаратов ЗОЛК");
// Also measured for the columns' minimum width, so a longer mark makes the whole table wider.
const QString cheapestMark = QStringLiteral("▼ ");
// Stands for a thickness the model does not cut, both in the table and in the copied rows; a cell
// that cuts but has no figure shows calc::unknownFigure instead.
const QString cannotCut = QStringLiteral("—");

QString modelName(std::size_t model)
{
    // The index is not checked here: callers take it from loops over the models or over a row's
    // cells.
    return qText(catalogue::models[model].name);
}

QString rowHeader(int thickness)
{
    return QStringLiteral("%1 мм").arg(thickness);
}

// The unit the main window shows beside a result.
QString unitOf(const WindowControls &form, calc::Result result)
{
    return layout::rowOf(result).unit.of(form)->text();
}

// A field's text as the basis line quotes it: a long paste is cut short.
QString quoted(const QString &text)
{
    // Up to 24 characters stay whole; of 30, the first 23 are kept and the ellipsis makes 24.
    constexpr qsizetype longest = 24;
    return text.size() > longest ? text.left(longest - 1) + u'…' : text;
}

QString lowerFirst(QString text)
{
    // An empty caption has no first character to change.
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

// What the basis line calls a reference input.
QString referenceWord(calc::Input input)
{
    switch (input) {
    case calc::Input::power:
        return QStringLiteral("мощность");
    case calc::Input::devcost:
        return QStringLiteral("стоимость аппарата");
    case calc::Input::torchcost:
        return QStringLiteral("стоимость плазмотрона");
    case calc::Input::speed:
        return QStringLiteral("скорость резки");
    case calc::Input::cathlen:
        return QStringLiteral("длина реза 1 катодом");
    default:
        // basisText() adds the word to its list without looking at it, so a new reference input
        // needs a case above.
        return {};
    }
}

QString failureWord(catalogue::Failure::Kind kind)
{
    switch (kind) {
    case catalogue::Failure::Kind::NotANumber:
        return QStringLiteral("не число");
    case catalogue::Failure::Kind::ZeroDivide:
        return QStringLiteral("деление на ноль");
    case catalogue::Failure::Kind::InvalidOperation:
        return QStringLiteral("недопустимая операция");
    case catalogue::Failure::Kind::Overflow:
        return QStringLiteral("переполнение");
    }
    // With no default label, a compiler can warn of a kind that has no word yet; this return
    // serves a value outside the enumeration.
    return {};
}

// The fields a failed cell is to be checked for: of the step's inputs, those the comparison
// reads from the main window (the others are the catalogue's, and the thickness the row's);
// the refused one for a text that is not a number.
std::vector<calc::Input> fieldsOf(const catalogue::Failure &failure)
{
    if (failure.kind == catalogue::Failure::Kind::NotANumber)
        return {failure.lastRead};
    calc::InputSet local = 0;
    for (calc::Input input : catalogue::localInputs)
        local |= calc::bit(input);
    calc::InputSet named = failure.inputs & local;
    // A step that used none of the window's own fields falls back on its other inputs, so that the
    // message still has something to name.
    if (!named)
        named = failure.inputs & ~calc::bit(calc::Input::thickness);
    return inKeyboardOrder(named);
}

// «деление на ноль. Проверьте: «…»»
QString failureText(const WindowControls &form, const catalogue::Failure &failure)
{
    // problemText() counts cells together when this text is identical, so wording particular to
    // one cell would split its counts.
    const QString check = fieldsToCheck(form, fieldsOf(failure));
    // With no field to name, the failure word stands alone, without the full stop.
    return failureWord(failure.kind) + (check.isEmpty() ? QString() : QStringLiteral(". ") + check);
}

QString cellTip(const WindowControls &form, std::size_t model, const catalogue::Row &row,
                const catalogue::Cell &cell)
{
    const QString where = QStringLiteral("%1, %2 мм: ").arg(modelName(model)).arg(row.thickness);
    if (!cell.cuts)
        return QStringLiteral("%1 не режет металл толщиной %2 мм")
            .arg(modelName(model))
            .arg(row.thickness);
    // A cell that cuts but has no figure must hold a failure: it is dereferenced here without a
    // test.
    if (!cell.figure)
        return where + QStringLiteral("не рассчитано — ") + failureText(form, *cell.failure);
    QString tip = where + qText(cell.figure->total) + QStringLiteral(" руб");
    // Sheet time and output per day are optional even beside a total, and are left out of the tip
    // where absent.
    if (cell.figure->sheetTime)
        tip += QStringLiteral("; время разделки листа %1 %2")
                   .arg(qText(*cell.figure->sheetTime), unitOf(form, calc::Result::sheetTime));
    if (cell.figure->perDay)
        tip += QStringLiteral("; производительность %1 %2")
                   .arg(qText(*cell.figure->perDay), unitOf(form, calc::Result::perDay));
    // A figure and a failure can stand in one cell: the total was found, but something after it
    // was not.
    if (cell.failure)
        tip += QStringLiteral("; остальное не рассчитано — ") + failureText(form, *cell.failure);
    return tip;
}

int currentThickness(const WindowControls &form)
{
    // Text that is not a whole number, an empty one included, gives 0, which callers pass on as
    // the thickness.
    bool number = false;
    const int thickness = form.D->currentText().toInt(&number);
    return number ? thickness : 0;
}

} // namespace

QKeySequence comparisonKeys()
{
    // modelListTip() prints this same sequence, so a change here reaches the tip too.
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A);
}

// Reckons with the frame included and takes it off in the result, which is meant for
// setGeometry(): that sets the area inside the frame. `main` is the main window's rectangle with
// its frame.
QRect comparisonPlace(const QRect &main, const QMargins &frame, QSize preferred, QSize least,
                      const QRect &screen)
{
    // Sizes with the window manager's frame round them.
    const int across = frame.left() + frame.right(), down = frame.top() + frame.bottom();
    const int height = std::min(preferred.height() + down, screen.height());
    // QRect::right() is the last column inside the rectangle, so the difference is the number of
    // free columns: a screen ending at 1919 and a main window ending at 899 leave 1020.
    const int roomRight = screen.right() - main.right();
    const int roomLeft = main.left() - screen.left();
    int width = std::min(preferred.width() + across, screen.width());
    // Whole on the right, else whole on the left, else narrowed on the side with more room,
    // else over the main window on that side.
    bool right = roomRight >= width || (roomLeft < width && roomRight >= roomLeft);
    // With 1020 columns free on the right, 100 on the left and no frame, a preferred width of 900
    // fits whole at x = 900. One of 1200 fits neither side and takes the right: with a least width
    // of 700 it is narrowed to 1020, while with a least width of 1100 it keeps its 1200 and starts
    // at 1920 - 1200 = 720, over the main window.
    const int room = right ? roomRight : roomLeft;
    int x;
    if (room >= least.width() + across) {
        width = std::min(width, room);
        x = right ? main.right() + 1 : main.left() - width;
    } else {
        x = right ? screen.right() + 1 - width : screen.left();
    }
    // The height was capped at the screen's, so the upper bound is never above the lower one, as
    // std::clamp requires. On a screen of 1080 rows from 0, a window 600 high starts at 480 at the
    // lowest.
    const int y = std::clamp(main.top(), screen.top(), screen.bottom() + 1 - height);
    return QRect(x + frame.left(), y + frame.top(), width - across, height - down);
}

// The main window is the parent and so deletes this one with itself; Qt::Window still makes it a
// window of its own.
ComparisonWindow::ComparisonWindow(QWidget &main, const WindowControls &form)
    : QWidget(&main, Qt::Window), main(main), form(form)
{
    setObjectName(QStringLiteral("Comparison"));
    setWindowTitle(title);
    // The order matters: refresh() stops the timer that followForm() makes and writes to the
    // widgets made here.
    createControls();
    followForm();
    refresh();
    // Closed with the main window; on its own by Escape, as a dialog would be.
    main.installEventFilter(this);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void ComparisonWindow::createControls()
{
    chart = new ComparisonChart(this);
    chart->setObjectName(QStringLiteral("chart"));
    // A stop of the Tab key, so that a screen reader says what it shows and which model is
    // cheapest; the table has the focus first.
    chart->setFocusPolicy(Qt::TabFocus);

    basis = new QLabel(this);
    basis->setObjectName(QStringLiteral("basis"));
    basis->setWordWrap(true);
    // The line quotes fields as they were typed; left to guess, QLabel could take something that
    // looks like a tag for rich text.
    basis->setTextFormat(Qt::PlainText);
    basis->setTextInteractionFlags(Qt::TextSelectableByMouse);

    problems = new QLabel(this);
    problems->setObjectName(QStringLiteral("problems"));
    problems->setWordWrap(true);
    problems->setTextFormat(Qt::PlainText);
    QFont bold = problems->font();
    bold.setBold(true);
    problems->setFont(bold);
    problems->hide();

    cells = new QTableWidget(int(catalogue::thicknessRows), int(catalogue::models.size()), this);
    cells->setObjectName(QStringLiteral("table"));
    // Named by what it holds: the window's title is said already as the window opens.
    cells->setAccessibleName(QStringLiteral("Себестоимость 1 м реза, руб, по толщине и аппарату"));
    cells->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cells->setSelectionMode(QAbstractItemView::SingleSelection);
    cells->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab moves on to the next control instead of from cell to cell; the arrow keys still move
    // within the table.
    cells->setTabKeyNavigation(false);
    cells->setWordWrap(false);
    // Makes the table's size hint follow its contents, which preferredSize() relies on for its
    // room.
    cells->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    cells->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    cells->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    cells->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    // Room for the mark and a figure as long as 9999,99, with two average characters and 8 pixels
    // to spare.
    cells->horizontalHeader()->setMinimumSectionSize(
        fontMetrics().horizontalAdvance(cheapestMark + QStringLiteral("9999,99")) +
        2 * fontMetrics().averageCharWidth() + 8);
    for (std::size_t m = 0; m < catalogue::models.size(); ++m)
        cells->setHorizontalHeaderItem(int(m), new QTableWidgetItem(modelName(m)));
    // fillTable() fetches these items by position and uses them without a null test, so no header
    // or cell may be left without one.
    for (int r = 0; r < catalogue::thicknessRows; ++r) {
        cells->setVerticalHeaderItem(r,
                                     new QTableWidgetItem(rowHeader(catalogue::firstThickness +
                                                                    r * catalogue::thicknessStep)));
        for (int m = 0; m < int(catalogue::models.size()); ++m) {
            auto *item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            cells->setItem(r, m, item);
        }
    }
    // The columns share the width and never need scrolling across: a longer figure is drawn
    // cut short, and its tooltip has it whole.
    cells->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Computed after the row headers have their texts, as their width depends on them. The
    // vertical scroll bar is counted even when it is not showing: its appearance must not squeeze
    // the columns below their minimum, since there is no scrolling across to reach what is pushed
    // out.
    cells->setMinimumWidth(2 * cells->frameWidth() + cells->verticalHeader()->sizeHint().width() +
                           cells->columnCount() * cells->horizontalHeader()->minimumSectionSize() +
                           cells->verticalScrollBar()->sizeHint().width());
    cells->installEventFilter(this);
    cells->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cells, &QWidget::customContextMenuRequested, this, &ComparisonWindow::showTableMenu);
    connect(cells, &QTableWidget::cellDoubleClicked, this, &ComparisonWindow::choose);

    auto *column = new QVBoxLayout(this);
    // Room beyond the whole table goes to the chart.
    column->addWidget(chart, 1);
    column->addWidget(basis);
    column->addWidget(problems);
    column->addWidget(cells);
}

void ComparisonWindow::followForm()
{
    // Several changes in one go (a model chosen writes five fields) make one refresh, once the
    // event loop has them all.
    pending = new QTimer(this);
    pending->setSingleShot(true);
    pending->setInterval(0);
    connect(pending, &QTimer::timeout, this, &ComparisonWindow::refresh);
    // While the window is hidden a change just sets a flag, so typing in the main window costs no
    // comparison.
    const auto later = [this] {
        if (isVisible())
            pending->start();
        else
            behind = true;
    };
    for (const layout::FieldRow &row : layout::fieldRows)
        connect(row.field.of(form), &QLineEdit::textChanged, this, later);
    connect(form.V, &QComboBox::currentIndexChanged, this, later);
    connect(form.D, &QComboBox::currentTextChanged, this, later);
}

void ComparisonWindow::showEvent(QShowEvent *event)
{
    // Hidden, it follows nothing: it catches up as it is shown again.
    if (behind)
        refresh();
    QWidget::showEvent(event);
}

catalogue::LocalConditions ComparisonWindow::conditionsOf(const WindowControls &form)
{
    catalogue::LocalConditions conditions;
    // The texts go over as typed, not parsed; problemText() hands the same set to notNumbers() to
    // find those that are no numbers.
    for (calc::Input input : catalogue::localInputs)
        conditions[input] = inputText(form, input).toStdString();
    return conditions;
}

void ComparisonWindow::refresh()
{
    // This run reads the form as it is now, so it settles both a queued refresh and a postponed
    // one; without the stop, a direct call could be followed by a second, needless run.
    pending->stop();
    behind = false;
    // Comes before the rest: the chart, problemText() and fillTable() read the new result.
    current = catalogue::compare(conditionsOf(form));
    chart->setData(chartSeries(current, form.V->currentIndex()), currentThickness(form));
    basis->setText(basisText());
    const QString problem = problemText();
    problems->setText(problem);
    problems->setVisible(!problem.isEmpty());
    fillTable();
}

void ComparisonWindow::fillTable()
{
    const int model = form.V->currentIndex();
    const int thickness = currentThickness(form);
    for (int m = 0; m < int(catalogue::models.size()); ++m) {
        QTableWidgetItem *header = cells->horizontalHeaderItem(m);
        QFont font = header->font();
        // With no model chosen the index is -1, which matches no column, and no header is bold.
        font.setBold(m == model);
        header->setFont(font);
    }
    for (std::size_t r = 0; r < current.rows.size(); ++r) {
        const catalogue::Row &row = current.rows[r];
        QTableWidgetItem *header = cells->verticalHeaderItem(int(r));
        QFont headerFont = header->font();
        headerFont.setBold(row.thickness == thickness);
        header->setFont(headerFont);

        const std::array<bool, catalogue::models.size()> marks = catalogue::cheapest(row);
        for (std::size_t m = 0; m < row.cells.size(); ++m) {
            const catalogue::Cell &cell = row.cells[m];
            QTableWidgetItem *item = cells->item(int(r), int(m));
            // `spoken` puts into words for a screen reader what the cell shows by a dash or a
            // triangle.
            QString text, spoken;
            if (!cell.cuts) {
                text = cannotCut;
                spoken = QStringLiteral("не режет");
            } else if (!cell.figure) {
                text = qText(calc::unknownFigure);
                spoken = QStringLiteral("не рассчитано");
            } else {
                const QString figure = qText(cell.figure->total);
                text = (marks[m] ? cheapestMark : QString()) + figure;
                spoken = figure + QStringLiteral(" руб") +
                         (marks[m] ? QStringLiteral(", дешевле всех") : QString());
            }
            item->setText(text);
            // Figures are aligned right so that their digits line up; the signs that stand in for
            // a figure are centred.
            item->setTextAlignment(cell.figure ? Qt::AlignRight | Qt::AlignVCenter
                                               : Qt::Alignment(Qt::AlignCenter));
            QFont font = item->font();
            // Set to false as well as to true: the items are reused, and a cell that is no longer
            // the cheapest would otherwise stay bold.
            font.setBold(marks[m]);
            item->setFont(font);
            const QString tip = cellTip(form, m, row, cell);
            item->setToolTip(tip);
            item->setData(Qt::AccessibleTextRole, spoken);
            item->setData(Qt::AccessibleDescriptionRole, tip);
        }
    }
}

QString ComparisonWindow::basisText() const
{
    QStringList local;
    for (calc::Input input : catalogue::localInputs)
        local << lowerFirst(inputCaption(form, input)) + u' ' + quoted(inputText(form, input)) +
                     u' ' + inputUnit(form, input);
    // arg() applies to the last literal alone, so a per cent sign in a quoted field is never read
    // as a place marker. Its three values go in with one call, so that markers inside one value
    // are not filled from the next.
    QString text =
        QStringLiteral(
            "Из каталога — мощность, стоимость аппарата и плазмотрона каждого аппарата "
            "и режим резки каждой толщины (скорость, длина реза 1 катодом); из окна — ") +
        local.join(QStringLiteral(", ")) +
        QStringLiteral(". Цены катода и сопла %1 и ресурс плазмотрона %2 от %3 взяты для всех "
                       "аппаратов.")
            .arg(form.Label59->text(), form.Label60->text(), form.V->currentText());

    std::map<calc::Input, std::string> window;
    for (calc::Input input : catalogue::referenceInputs)
        window[input] = inputText(form, input).toStdString();
    QStringList differing;
    // The index can be -1 and the thickness 0 here, when the form holds no usable choice; both are
    // passed on as they are.
    for (calc::Input input :
         catalogue::differingFromCatalogue(form.V->currentIndex(), currentThickness(form), window))
        differing << referenceWord(input);
    if (!differing.isEmpty()) {
        QString what = listed(differing);
        // The words are in lower case for use within a list, and here the first of them opens a
        // sentence.
        what[0] = what[0].toUpper();
        text += u' ' + what +
                QStringLiteral(" в окне не такие, как в каталоге: сравнение берёт каталожные.");
    }
    return text;
}

QString ComparisonWindow::problemText() const
{
    const std::vector<calc::Input> refused = catalogue::notNumbers(conditionsOf(form));
    // A refused field is reported alone: the message says that the table and chart are not
    // calculated at all, so a count of cells would add nothing.
    if (!refused.empty()) {
        calc::InputSet fields = 0;
        for (calc::Input input : refused)
            fields |= calc::bit(input);
        return QStringLiteral("Таблица и график не рассчитаны: не число. ") +
               fieldsToCheck(form, inKeyboardOrder(fields));
    }
    // The cells that failed, counted by what they name.
    std::map<QString, int> failed;
    // The map sorts by text, so this keeps the order in which the texts first turn up, row by row.
    std::vector<QString> order;
    for (const catalogue::Row &row : current.rows)
        for (const catalogue::Cell &cell : row.cells)
            if (cell.failure) {
                const QString text = failureText(form, *cell.failure);
                // A text not met before enters the map as 0 and is then listed once. Failures A,
                // B, A give counts of 2 and 1 and the order A, B. Cells that have a total as well
                // as a failure are counted too.
                if (failed[text]++ == 0)
                    order.push_back(text);
            }
    QStringList lines;
    // The count is filled in before the text, so nothing within the text is searched for place
    // markers.
    for (const QString &text : order)
        lines << QStringLiteral("Не всё рассчитано в ячейках: %1 — %2").arg(failed[text]).arg(text);
    return lines.join(u'\n');
}

std::vector<std::vector<calc::Cell>> ComparisonWindow::tableRows() const
{
    const auto utf8 = [](const QString &text) { return text.toStdString(); };
    std::vector<std::vector<calc::Cell>> rows;
    rows.push_back({calc::Cell::ofText(utf8(title)),
                    calc::Cell::ofText(utf8(today().toString(QStringLiteral("dd.MM.yyyy"))))});
    rows.push_back({calc::Cell::ofText("Себестоимость 1 м реза, руб")});
    std::vector<calc::Cell> header{calc::Cell::ofText("Толщина металла, мм")};
    for (std::size_t m = 0; m < catalogue::models.size(); ++m)
        header.push_back(calc::Cell::ofText(std::string(catalogue::models[m].name)));
    rows.push_back(std::move(header));
    for (const catalogue::Row &row : current.rows) {
        // Thicknesses and totals are marked as numbers, and the rest of the rows as text. The
        // totals come from `current`, so the cheapest mark does not get into the copied figures.
        std::vector<calc::Cell> line{calc::Cell::ofNumber(std::to_string(row.thickness))};
        for (const catalogue::Cell &cell : row.cells) {
            if (cell.figure)
                line.push_back(calc::Cell::ofNumber(cell.figure->total));
            else
                line.push_back(calc::Cell::ofText(cell.cuts ? std::string(calc::unknownFigure)
                                                            : utf8(cannotCut)));
        }
        rows.push_back(std::move(line));
    }
    // What the figures assume, and why some are missing, go with them.
    rows.push_back({calc::Cell::ofText(utf8(basisText()))});
    // Each problem gets a row of its own; with no problems the split gives nothing and no row is
    // added.
    for (const QString &line : problemText().split(u'\n', Qt::SkipEmptyParts))
        rows.push_back({calc::Cell::ofText(utf8(line))});
    return rows;
}

void ComparisonWindow::copyTable()
{
    // The clipboard takes ownership of the data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(tableMimeData(tableRows()));
}

void ComparisonWindow::choose(int row, int column)
{
    // Enter pressed with no current cell arrives as -1, -1.
    if (row < 0 || row >= int(current.rows.size()) || column < 0 ||
        column >= int(catalogue::models.size()))
        return;
    // A thickness the model does not cut cannot be chosen, but a cell whose calculation failed
    // can.
    if (!current.rows[std::size_t(row)].cells[std::size_t(column)].cuts)
        return;
    // Sends the column as the model's index, but the thickness itself rather than the row's
    // number.
    emit cellChosen(column, current.rows[std::size_t(row)].thickness);
}

bool ComparisonWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A minimised main window is hidden by the window system; only a closed one is by Qt.
    if (watched == &main && event->type() == QEvent::Hide && !event->spontaneous())
        close();
    if (watched == cells && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The table would answer Copy by itself with the current cell's text; returning true keeps
        // the key from it, and the whole table is copied.
        if (key->matches(QKeySequence::Copy)) {
            copyTable();
            return true;
        }
        // Enter on the numeric keypad comes with KeypadModifier, so that one is allowed; with
        // Ctrl, Shift or Alt held the key goes on to the table.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & ~Qt::KeypadModifier)) {
            choose(cells->currentRow(), cells->currentColumn());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ComparisonWindow::showTableMenu(const QPoint &place)
{
    auto *menu = new QMenu(this);
    // popup() returns at once, so the menu has to outlive this function; it is deleted when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *copy =
        menu->addAction(QStringLiteral("Копировать таблицу"), this, &ComparisonWindow::copyTable);
    copy->setObjectName(QStringLiteral("copyTable"));
    // Here to show the key beside the entry: with the menu closed, the press is handled in
    // eventFilter().
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutVisibleInContextMenu(true);
    // A scroll area reports the place of its context menu in its viewport's coordinates, not in
    // its own.
    menu->popup(cells->viewport()->mapToGlobal(place));
}

QSize ComparisonWindow::preferredSize() const
{
    // Room for the whole table under a chart of its preferred size.
    return layout()->sizeHint().expandedTo(minimumSizeHint());
}

void ComparisonWindow::showBeside()
{
    // Placed beside the main window the first time only; after that it opens where the user left
    // it.
    if (!placed) {
        const QScreen *screen = main.screen();
        const QRect available = screen ? screen->availableGeometry() : main.frameGeometry();
        const QRect frame = main.frameGeometry(), client = main.geometry();
        // This window has no frame to measure before it is shown, so the main window's is taken
        // for it.
        const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                               frame.right() - client.right(), frame.bottom() - client.bottom());
        setGeometry(comparisonPlace(frame, margins, preferredSize(), minimumSizeHint(), available));
        placed = true;
    }
    // The cell of the main window's choice, for the keyboard to start from.
    const int model = form.V->currentIndex();
    const catalogue::Row *row = current.row(currentThickness(form));
    // row() gives a pointer into current.rows, or null for a thickness without a row; less the
    // start of the array it is the row's index, 2 for the third row. With no such row or no model,
    // the current cell stays as it was.
    if (model >= 0 && row)
        cells->setCurrentCell(int(row - current.rows.data()), model);
    // show() changes nothing for a window already open, so the next two calls bring it to the
    // front.
    show();
    raise();
    activateWindow();
    cells->setFocus(Qt::OtherFocusReason);
}

QString ComparisonWindow::modelListTip(const WindowControls &form)
{
    // Runs a comparison of its own on the form it is given, so the tip does not depend on
    // `current` or on when the window last refreshed.
    const std::string ranking =
        catalogue::rankingText(catalogue::compare(conditionsOf(form)), currentThickness(form));
    const QString keys =
        QStringLiteral("Сравнить все: ") + comparisonKeys().toString(QKeySequence::NativeText);
    // With no ranking to give, the tip is the key hint alone, without an empty line above it.
    return ranking.empty() ? keys : qText(ranking) + u'\n' + keys;
}
