// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/comparison/window.h"

#include "calc/cost.h"
#include "catalogue/comparison_words.h"
#include "catalogue/crossings.h"
#include "catalogue/sensitivity.h"
#include "ui/clipboard_table.h"
#include "ui/comparison/cell_delegate.h"
#include "ui/comparison/chart.h"
#include "ui/comparison/effects/effects_page.h"
#include "ui/comparison/grid_table.h"
#include "ui/comparison/placement.h"
#include "ui/comparison/wrapped_line.h"
#include "ui/countdown.h"
#include "ui/platform/accessibility.h"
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
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace {

// What the line under the table is, said before its words.
const QString cheapestName = QStringLiteral("Где меняется самый дешёвый аппарат");

const QString title = QStringLiteral("Сравнение аппаратов ЗОЛК");
const QString modelsTitle = QStringLiteral("Модели по толщине");
const QString effectsTitle = QStringLiteral("Что влияет на стоимость");

QString modelName(std::size_t model)
{
    return qText(catalogue::models[model].name);
}

QString rowHeader(int thickness)
{
    return QStringLiteral("%1 мм").arg(thickness);
}

// What the comparison's texts take from the window, as it shows them.
catalogue::ComparisonWords wordsOf(const WindowControls &form)
{
    const auto utf8 = [](const QString &text) { return text.toStdString(); };
    catalogue::ComparisonWords words;
    for (calc::Input input : catalogue::localInputs)
        words.local[input] = {utf8(inputCaption(form, input)), utf8(inputUnit(form, input))};
    words.sheetTimeUnit = utf8(layout::rowOf(calc::Result::sheetTime).unit.of(form)->text());
    words.perDayUnit = utf8(layout::rowOf(calc::Result::perDay).unit.of(form)->text());
    words.nozzle = utf8(form.Label59->text());
    words.torch = utf8(form.Label60->text());
    words.model = utf8(form.V->currentText());
    // Named as the error box names them: in the order of the Tab key.
    words.fieldsToCheck = [&form, utf8](calc::InputSet inputs) {
        return utf8(fieldsToCheck(form, inKeyboardOrder(inputs)));
    };
    calc::InputSet local = 0;
    for (calc::Input input : catalogue::localInputs)
        local |= calc::bit(input);
    words.keyboardOrder = inKeyboardOrder(local);
    return words;
}

// What the table's tooltips and the problems line take from the window: the units beside the
// sheet's figures and the captions failures name the fields by, each field's.
QString tableWordsOf(const WindowControls &form)
{
    QString words = layout::rowOf(calc::Result::sheetTime).unit.of(form)->text() + u'\n' +
                    layout::rowOf(calc::Result::perDay).unit.of(form)->text();
    for (const layout::FieldRow &row : layout::fieldRows)
        words += u'\n' + fieldCaption(form, row);
    return words;
}

// What the basis line takes from the window besides the conditions' texts: their captions and
// units, the designations and the model.
QString basisWordsOf(const catalogue::ComparisonWords &words)
{
    QString all;
    for (const auto &[input, field] : words.local)
        all += qText(field.caption) + u'\n' + qText(field.unit) + u'\n';
    return all + qText(words.nozzle) + u'\n' + qText(words.torch) + u'\n' + qText(words.model);
}

int currentThickness(const WindowControls &form)
{
    bool number = false;
    const int thickness = form.D->currentText().toInt(&number);
    return number ? thickness : 0;
}

} // namespace

// A cell's tooltip and what a screen reader is told of it are made when asked for.
class ComparisonWindow::CellItem final : public QTableWidgetItem
{
public:
    explicit CellItem(const ShownCell &shown) : shown(shown)
    {
        setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }

    QVariant data(int role) const override
    {
        if (shown.set && (role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole))
            return qText(shown.tip);
        if (shown.set && role == Qt::AccessibleTextRole)
            return qText(shown.texts.spoken);
        return QTableWidgetItem::data(role);
    }

private:
    const ShownCell &shown;
};

QKeySequence comparisonKeys()
{
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A);
}

ComparisonWindow::ComparisonWindow(QWidget &main, const WindowControls &form)
    : QWidget(&main, Qt::Window), main(main), form(form), computedAt(conditionsOf(form))
{
    current = catalogue::compare(computedAt);
    ++computed;
    setObjectName(QStringLiteral("Comparison"));
    setWindowTitle(title);
    createControls();
    followForm();
    showComparison();
    // Closed with the main window; on its own by Escape, as a dialog would be.
    main.installEventFilter(this);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void ComparisonWindow::createControls()
{
    // Two pages: a window beside the main one has no height for both, and only the page shown
    // is made again for each key.
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    pages->setDocumentMode(true);
    createModelsPage();
    pages->addTab(modelsPage, modelsTitle);
    // The page of effects is made as it is first chosen.
    effectsHolder = new QWidget;
    effectsHolder->setObjectName(QStringLiteral("effectsHolder"));
    auto *holder = new QVBoxLayout(effectsHolder);
    holder->setContentsMargins(0, 0, 0, 0);
    pages->addTab(effectsHolder, effectsTitle);
    connect(pages, &QTabWidget::currentChanged, this, &ComparisonWindow::pageChosen);
    pages->installEventFilter(this);
    // Ctrl+PgDown and Ctrl+PgUp turn the pages wherever the focus is, as Ctrl+Tab does: the
    // table would take them for PgDown and PgUp.
    for (const auto &[keys, step] :
         {std::pair(Qt::Key_PageDown, 1), std::pair(Qt::Key_PageUp, -1)}) {
        auto *turn = new QShortcut(QKeySequence(Qt::CTRL | keys), this);
        connect(turn, &QShortcut::activated, pages, [this, step = step] {
            pages->setCurrentIndex((pages->currentIndex() + step + pages->count()) %
                                   pages->count());
        });
    }

    auto *whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(pages);
}

void ComparisonWindow::createModelsPage()
{
    modelsPage = new QWidget;
    modelsPage->setObjectName(QStringLiteral("models"));
    chart = new ComparisonChart(modelsPage);
    chart->setObjectName(QStringLiteral("chart"));
    // A stop of the Tab key, so that a screen reader says what it shows and which model is
    // cheapest; the table has the focus first.
    chart->setFocusPolicy(Qt::TabFocus);

    basis = new WrappedLine(modelsPage);
    basis->setObjectName(QStringLiteral("basis"));

    problems = new QLabel(modelsPage);
    problems->setObjectName(QStringLiteral("problems"));
    problems->setWordWrap(true);
    problems->setTextFormat(Qt::PlainText);
    QFont bold = problems->font();
    bold.setBold(true);
    problems->setFont(bold);
    problems->hide();

    cells = new GridTable(int(catalogue::thicknessRows), int(catalogue::models.size()), modelsPage);
    cells->setObjectName(QStringLiteral("table"));
    // Named by what it holds: the window's title is said already as the window opens.
    cells->setAccessibleName(QStringLiteral("Себестоимость 1 м реза, руб, по толщине и аппарату"));
    cells->setItemDelegate(new CellDelegate(cells));
    cells->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cells->setSelectionMode(QAbstractItemView::SingleSelection);
    cells->setSelectionBehavior(QAbstractItemView::SelectItems);
    cells->setTabKeyNavigation(false);
    cells->setWordWrap(false);
    cells->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    cells->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // A bold header is the main window's model or thickness alone: the headers do not also
    // stand out for the cell the keyboard is on.
    cells->horizontalHeader()->setHighlightSections(false);
    cells->verticalHeader()->setHighlightSections(false);
    cells->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    cells->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    cells->horizontalHeader()->setMinimumSectionSize(
        fontMetrics().horizontalAdvance(qText(catalogue::cheapestMark) +
                                        QStringLiteral("9999,99")) +
        2 * fontMetrics().averageCharWidth() + 8);
    for (std::size_t m = 0; m < catalogue::models.size(); ++m)
        cells->setHorizontalHeaderItem(int(m), new QTableWidgetItem(modelName(m)));
    // The rows are the comparison's thicknesses, which it has before the table is made.
    shownCells.resize(current.rows.size() * catalogue::models.size());
    for (std::size_t r = 0; r < current.rows.size(); ++r) {
        cells->setVerticalHeaderItem(int(r),
                                     new QTableWidgetItem(rowHeader(current.rows[r].thickness)));
        for (int m = 0; m < int(catalogue::models.size()); ++m) {
            cells->setItem(int(r), m,
                           new CellItem(shownCells[r * catalogue::models.size() + std::size_t(m)]));
        }
    }
    // The columns share the width and never need scrolling across: a longer figure is drawn
    // cut short, and its tooltip has it whole.
    cells->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cells->setMinimumWidth(2 * cells->frameWidth() + cells->verticalHeader()->sizeHint().width() +
                           cells->columnCount() * cells->horizontalHeader()->minimumSectionSize() +
                           cells->verticalScrollBar()->sizeHint().width());
    cells->installEventFilter(this);
    cells->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(cells, &QWidget::customContextMenuRequested, this, &ComparisonWindow::showTableMenu);
    connect(cells, &QTableWidget::cellDoubleClicked, this, &ComparisonWindow::choose);

    cheapest = new WrappedLine(modelsPage);
    cheapest->setObjectName(QStringLiteral("cheapest"));
    // A stop of the Tab key, so that a screen reader says it.
    cheapest->setFocusPolicy(Qt::TabFocus);
    // Room for the focus ring round the words.
    cheapest->setContentsMargins(3, 3, 3, 3);
    cheapest->setAccessibleName(cheapestName);

    auto *column = new QVBoxLayout(modelsPage);
    // Room beyond the whole table goes to the chart.
    column->addWidget(chart, 1);
    column->addWidget(basis);
    column->addWidget(problems);
    column->addWidget(cells);
    column->addWidget(cheapest);
}

void ComparisonWindow::followForm()
{
    // Several changes in one go (a model chosen writes five fields) make one refresh, once the
    // event loop has them all.
    pending = new QTimer(this);
    pending->setSingleShot(true);
    pending->setInterval(0);
    connect(pending, &QTimer::timeout, this, &ComparisonWindow::refresh);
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
    for (calc::Input input : catalogue::localInputs)
        conditions[input] = inputText(form, input).toStdString();
    return conditions;
}

void ComparisonWindow::refresh()
{
    pending->stop();
    behind = false;
    // Only the page shown follows the fields; the other catches up as it is chosen.
    if (pages->currentIndex() == pages->indexOf(effectsHolder))
        showEffects();
    else
        refreshModels();
}

void ComparisonWindow::pageChosen(int page)
{
    if (page == pages->indexOf(effectsHolder) && !effects) {
        effects = new EffectsPage(effectsHolder);
        effectsHolder->layout()->addWidget(effects);
    }
    refresh();
    // Turned to by keys from a part of the other page, the tab widget gives the focus to the
    // page itself once the turn is done, which says nothing to a screen reader: it goes on to
    // the page's first stop.
    QMetaObject::invokeMethod(
        this,
        [this] {
            QWidget *shown = pages->currentWidget();
            if (!shown || focusWidget() != shown)
                return;
            for (QWidget *next = shown->nextInFocusChain(); next != shown;
                 next = next->nextInFocusChain()) {
                if (shown->isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) &&
                    next->isVisibleTo(shown) && next->isEnabled()) {
                    next->setFocus(Qt::TabFocusReason);
                    return;
                }
            }
        },
        Qt::QueuedConnection);
}

void ComparisonWindow::showEffects()
{
    const int model = form.V->currentIndex();
    const int thickness = currentThickness(form);
    const catalogue::ComparisonWords words = wordsOf(form);
    const std::vector<calc::Input> order = inKeyboardOrder(~calc::InputSet(0));
    EffectsWords said;
    said.model = form.V->currentText();
    said.thickness = thickness;
    // A price's unit, as the fields write it: the total's has a full stop.
    said.rouble = inputUnit(form, calc::Input::devcost);
    said.day = today().toString(QStringLiteral("dd.MM.yyyy"));
    said.basis = qText(basisText());
    said.caption = [this](calc::Input input) { return inputCaption(form, input); };
    said.failureText = [&words](const catalogue::Failure &failure) {
        return catalogue::failureText(words, failure);
    };
    const std::optional<catalogue::Effects> found =
        model < 0 ? std::nullopt : catalogue::effects(conditionsOf(form), model, thickness, order);
    effects->setShown(effectsShown(found, said));
}

void ComparisonWindow::refreshModels()
{
    // The cells read only the local conditions: a key in a field a model writes computes none.
    if (catalogue::LocalConditions conditions = conditionsOf(form); conditions != computedAt) {
        computedAt = std::move(conditions);
        current = catalogue::compare(computedAt);
        ++computed;
    }
    showComparison();
}

void ComparisonWindow::showComparison()
{
    // Each part is made again only where what it is made of changed, and its lines are set only
    // where they read otherwise: what did not change is neither laid out nor drawn again.
    bool resized =
        chart->setData(chartSeries(current, form.V->currentIndex()), currentThickness(form));
    const catalogue::ComparisonWords words = wordsOf(form);
    BasisWords basisNow{computedAt, differingFields(), basisWordsOf(words)};
    if (basisNow != basisShown) {
        const QString text = qText(catalogue::basisText(words, computedAt, basisNow.differing));
        resized = resized || text != basis->text();
        basis->setText(text);
        basisShown = std::move(basisNow);
    }
    const TableWords tableNow{computed, tableWordsOf(form)};
    if (tableNow != tableShown) {
        const QString problem = qText(catalogue::problemText(words, computedAt, current));
        resized =
            resized || problem != problems->text() || problems->isHidden() != problem.isEmpty();
        problems->setText(problem);
        problems->setVisible(!problem.isEmpty());
        fillTable(words);
        tableShown = tableNow;
    }
    showChoice();
    resized = showCheapestChanged() || resized;
    // Open, it only grows: a line under the table one line shorter for a key and longer again
    // for the next would have the whole window laid out and drawn twice for each.
    if (resized)
        fitLeastSize(isVisible());
}

bool ComparisonWindow::showCheapestChanged()
{
    const int thickness = currentThickness(form);
    std::pair<TableWords, int> now{*tableShown, thickness};
    if (now == cheapestShown)
        return false;
    cheapestShown = std::move(now);
    const catalogue::ComparisonWords words = wordsOf(form);
    const auto listed = [](const std::vector<std::string> &names) {
        return catalogue::listed(names);
    };
    const QString mm = QStringLiteral("мм");
    std::string runs =
        catalogue::runsText(catalogue::cheapestRuns(current), mm.toStdString(), listed);
    QString text = QStringLiteral("Дешевле всех по толщине: ") +
                   (runs.empty() ? QStringLiteral("не рассчитано") : qText(runs)) + u'.';
    QStringList said;
    for (calc::Input input : catalogue::crossingInputs) {
        const std::optional<catalogue::Crossings> crossings =
            catalogue::crossingsAt(computedAt, thickness, input);
        if (!crossings)
            continue;
        if (crossings->failure) {
            // Said once where both fail alike, as a field that is no number makes them.
            const QString failed = "не рассчитано — " +
                                   qText(catalogue::failureText(words, crossings->failure->second));
            if (!said.contains(failed))
                said << failed;
            continue;
        }
        for (const std::string &line :
             catalogue::crossingLines(*crossings, inputUnit(form, input).toStdString(), listed)) {
            QString sentence = qText(line);
            sentence[0] = sentence[0].toLower();
            said << sentence;
        }
    }
    if (!said.isEmpty())
        text +=
            QStringLiteral(" На %1 мм: ").arg(thickness) + said.join(QStringLiteral("; ")) + u'.';
    if (text == cheapest->text())
        return false;
    cheapest->setText(text);
    // A screen reader says a line's name where it takes the focus, not its description: the
    // name carries the words too.
    cheapest->setAccessibleName(cheapestName + QStringLiteral(": ") + text);
    cheapest->setAccessibleDescription(text);
    // While open it keeps the height it took: a line shorter for one key and longer for the
    // next would move the table and resize the chart for each, and draw them twice.
    if (isVisible())
        cheapest->setMinimumHeight(
            std::max(cheapest->minimumHeight(), cheapest->heightForWidth(cheapest->width())));
    return true;
}

void ComparisonWindow::showChoice()
{
    const int model = form.V->currentIndex();
    const int thickness = currentThickness(form);
    if (std::pair(model, thickness) == headersShown)
        return;
    headersShown = {model, thickness};
    // A header is given a face only where its weight changes: one never chosen keeps the
    // header's own face, which draws the same.
    const auto bold = [](QTableWidgetItem *header, bool chosen) {
        QFont font = header->font();
        if (font.bold() == chosen)
            return;
        font.setBold(chosen);
        header->setFont(font);
    };
    for (int m = 0; m < int(catalogue::models.size()); ++m)
        bold(cells->horizontalHeaderItem(m), m == model);
    for (std::size_t r = 0; r < current.rows.size(); ++r)
        bold(cells->verticalHeaderItem(int(r)), current.rows[r].thickness == thickness);
    // The current cell moves only with the choice, not as a price is typed, so that a cell
    // the user went to stays where it is until the main window chooses another.
    if (headersShown != shownChoice)
        makeChoiceCurrent();
}

void ComparisonWindow::makeChoiceCurrent()
{
    const int model = form.V->currentIndex();
    const int thickness = currentThickness(form);
    shownChoice = {model, thickness};
    const std::optional<std::size_t> row =
        catalogue::placeInList(thickness, catalogue::firstThickness, catalogue::lastThickness);
    if (model >= 0 && row)
        cells->setCurrentCell(int(*row), model);
}

void ComparisonWindow::fillTable(const catalogue::ComparisonWords &words)
{
    // Each item is given only what it shows otherwise now: a price typed leaves the cells of
    // thicknesses a model does not cut as they were. The views are told once for each run of
    // cells changed side by side in a row, after all is set: told item by item, the table was
    // painted again a cell at a time, each cell a part of the area apart from the next, which
    // cost more than drawing the cells. What they are asked for is the new already when they
    // are told of the change.
    QAbstractItemModel *model = cells->model();
    std::vector<std::pair<QModelIndex, QModelIndex>> runs;
    {
        const QSignalBlocker quiet(model);
        for (std::size_t r = 0; r < current.rows.size(); ++r) {
            const catalogue::Row &row = current.rows[r];
            const std::array<bool, catalogue::models.size()> marks = catalogue::cheapest(row);
            int runFrom = -1;
            for (std::size_t m = 0; m < row.cells.size(); ++m) {
                const catalogue::Cell &cell = row.cells[m];
                QTableWidgetItem *item = cells->item(int(r), int(m));
                ShownCell &shown = shownCells[r * catalogue::models.size() + m];
                const ShownCell was = shown;
                shown = {catalogue::cellTexts(cell, marks[m]),
                         catalogue::cellTip(words, m, row, cell), marks[m], cell.figure.has_value(),
                         true};
                bool changed = !was.set || shown.tip != was.tip;
                if (!was.set || shown.texts.shown != was.texts.shown) {
                    item->setText(qText(shown.texts.shown));
                    changed = true;
                }
                if (!was.set || shown.figure != was.figure) {
                    item->setTextAlignment(shown.figure ? Qt::AlignRight | Qt::AlignVCenter
                                                        : Qt::Alignment(Qt::AlignCenter));
                    changed = true;
                }
                if (!was.set || shown.bold != was.bold) {
                    QFont font = item->font();
                    font.setBold(shown.bold);
                    item->setFont(font);
                    changed = true;
                }
                if (changed && runFrom < 0)
                    runFrom = int(m);
                if (runFrom >= 0 && (!changed || m + 1 == row.cells.size())) {
                    const int runTo = changed ? int(m) : int(m) - 1;
                    runs.emplace_back(model->index(int(r), runFrom), model->index(int(r), runTo));
                    runFrom = -1;
                }
            }
        }
    }
    // Filled before anything has shown them, the views are told nothing.
    if (!tableShown)
        return;
    for (const auto &[from, to] : runs)
        emit model->dataChanged(from, to);
}

std::vector<calc::Input> ComparisonWindow::differingFields() const
{
    std::map<calc::Input, std::string> window;
    for (calc::Input input : catalogue::referenceInputs)
        window[input] = inputText(form, input).toStdString();
    return catalogue::differingFromCatalogue(form.V->currentIndex(), currentThickness(form),
                                             window);
}

std::string ComparisonWindow::basisText() const
{
    return catalogue::basisText(wordsOf(form), conditionsOf(form), differingFields());
}

std::string ComparisonWindow::problemText() const
{
    return catalogue::problemText(wordsOf(form), conditionsOf(form), current);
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
        std::vector<calc::Cell> line{calc::Cell::ofNumber(std::to_string(row.thickness))};
        for (const catalogue::Cell &cell : row.cells) {
            if (cell.figure)
                line.push_back(calc::Cell::ofNumber(cell.figure->total));
            else
                line.push_back(calc::Cell::ofText(
                    std::string(cell.cuts ? calc::unknownFigure : catalogue::cannotCut)));
        }
        rows.push_back(std::move(line));
    }
    // What the figures assume, and why some are missing, go with them.
    rows.push_back({calc::Cell::ofText(basisText())});
    for (const QString &line : qText(problemText()).split(u'\n', Qt::SkipEmptyParts))
        rows.push_back({calc::Cell::ofText(utf8(line))});
    return rows;
}

void ComparisonWindow::copyTable()
{
    QApplication::clipboard()->setMimeData(tableMimeData(tableRows()));
    // Said under the table's words, as the main window says a copied estimate in its band.
    if (!copied) {
        copied = new QLabel(QStringLiteral("Таблица скопирована в буфер обмена"), this);
        copied->setObjectName(QStringLiteral("copied"));
        copied->setTextFormat(Qt::PlainText);
        static_cast<QVBoxLayout *>(modelsPage->layout())
            ->insertWidget(modelsPage->layout()->indexOf(problems) + 1, copied);
        copiedTime = new Countdown(std::chrono::seconds(5), this);
        connect(copiedTime, &Countdown::ended, copied, &QWidget::hide);
    }
    copied->show();
    copiedTime->start();
    announce(this, copied->text());
}

void ComparisonWindow::choose(int row, int column)
{
    if (row < 0 || row >= int(current.rows.size()) || column < 0 ||
        column >= int(catalogue::models.size()))
        return;
    if (!current.rows[std::size_t(row)].cells[std::size_t(column)].cuts)
        return;
    emit cellChosen(column, current.rows[std::size_t(row)].thickness);
}

bool ComparisonWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A minimised main window is hidden by the window system; only a closed one is by Qt.
    if (watched == &main && event->type() == QEvent::Hide && !event->spontaneous())
        close();
    // A page whose lines changed height asks the tab widget to lay itself out again, which
    // repaints the whole window as well. Its bar and its pages keep their places for that:
    // only the window's layout is to hear of it.
    if (watched == pages && event->type() == QEvent::LayoutRequest) {
        pages->updateGeometry();
        return true;
    }
    if (watched == cells && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Copy)) {
            copyTable();
            return true;
        }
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
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *copy =
        menu->addAction(QStringLiteral("Копировать таблицу"), this, &ComparisonWindow::copyTable);
    copy->setObjectName(QStringLiteral("copyTable"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutVisibleInContextMenu(true);
    menu->popup(cells->viewport()->mapToGlobal(place));
}

QSize ComparisonWindow::leastPageSize() const
{
    // The layout's least size takes a wrapped line's height at a width of the line's own; at
    // the window's least width the lines wrap further, and the chart would lose that height.
    const QLayout *column = modelsPage->layout();
    const QSize least = column->totalMinimumSize();
    const QMargins margins = column->contentsMargins();
    const int width = least.width() - margins.left() - margins.right();
    int height = margins.top() + margins.bottom();
    int shown = 0;
    for (int i = 0; i < column->count(); ++i) {
        const QLayoutItem *item = column->itemAt(i);
        if (item->isEmpty())
            continue;
        height += item->hasHeightForWidth()
                      ? std::max(item->heightForWidth(width), item->minimumSize().height())
                      : item->minimumSize().height();
        ++shown;
    }
    height += std::max(shown - 1, 0) * std::max(column->spacing(), 0);
    return {least.width(), std::max(least.height(), height)};
}

void ComparisonWindow::fitLeastSize(bool grownOnly)
{
    // The first page at its least, and the tabs round it as the tab widget asks for them.
    QSize page = leastPageSize();
    if (grownOnly)
        page = page.expandedTo(modelsPage->minimumSize());
    if (page != modelsPage->minimumSize()) {
        modelsPage->setMinimumSize(page);
        pages->updateGeometry();
        layout()->invalidate();
    }
    if (const QSize least = layout()->totalMinimumSize(); least != minimumSize())
        setMinimumSize(least);
}

QSize ComparisonWindow::preferredSize() const
{
    // Room for the whole table under a chart of its preferred size.
    return layout()->sizeHint().expandedTo(minimumSize());
}

void ComparisonWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitLeastSize();
    QWidget::changeEvent(event);
}

void ComparisonWindow::showBeside()
{
    // Placed at its own size each time it opens, whatever size it was left at.
    if (!isVisible()) {
        ensurePolished();
        cheapest->setMinimumHeight(0);
        fitLeastSize();
        QList<QRect> screens;
        if (const QScreen *screen = main.screen())
            for (const QScreen *sibling : screen->virtualSiblings())
                screens << sibling->availableGeometry();
        const QRect frame = main.frameGeometry(), client = main.geometry();
        const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                               frame.right() - client.right(), frame.bottom() - client.bottom());
        lastPlace = comparisonPlace(screens, frame, controlsToKeepClear(client.topLeft()), margins,
                                    preferredSize(), minimumSize());
        setGeometry(lastPlace->geometry);
    }
    // The cell of the main window's choice, for the keyboard to start from.
    makeChoiceCurrent();
    const bool opening = !isVisible();
    show();
    raise();
    activateWindow();
    // A table shorter than its rows shows the choice's cell amid them as it opens.
    if (opening && cells->currentItem())
        cells->scrollToItem(cells->currentItem(), QAbstractItemView::PositionAtCenter);
    if (pages->currentWidget() == modelsPage)
        cells->setFocus(Qt::OtherFocusReason);
}

QString ComparisonWindow::modelListTip(const WindowControls &form)
{
    const catalogue::LocalConditions conditions = conditionsOf(form);
    const catalogue::Comparison comparison = catalogue::compare(conditions);
    const int thickness = currentThickness(form);
    std::string ranking = catalogue::rankingText(comparison, thickness);
    if (ranking.empty())
        ranking = catalogue::noRankingText(wordsOf(form), conditions, comparison, thickness);
    const QString keys =
        QStringLiteral("Сравнить все: ") + comparisonKeys().toString(QKeySequence::NativeText);
    return ranking.empty() ? keys : qText(ranking) + u'\n' + keys;
}
