// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// «Сравнение аппаратов ЗОЛК»: the five models side by side at the prices in the main window's
// fields, as a chart and as a table of the cost of one metre, computed again as the fields
// change. It only reads the main window; a cell chosen in its table is handed to it, which
// takes it as the user's own choice in the two lists.

#include "calc/estimate.h"
#include "catalogue/comparison.h"
#include "catalogue/comparison_words.h"
#include "ui/comparison/placement.h"

#include <QDate>
#include <QKeySequence>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ComparisonChart;
class Countdown;
class EffectsPage;
class QLabel;
class QTabWidget;
class WrappedLine;
class QTableWidget;
class QTimer;
struct WindowControls;

// Ctrl+Shift+A, «аппараты»: it types nothing into a field, no field takes it for an edit of
// its own, and neither the desktop nor a screen reader claims it.
QKeySequence comparisonKeys();

class ComparisonWindow : public QWidget
{
    Q_OBJECT

public:
    // A window of its own, owned by the main window `main`, whose controls are `form`: it
    // closes with it, and never keeps the program running once the main window is closed.
    ComparisonWindow(QWidget &main, const WindowControls &form);

    // Shows it beside the main window (placed anew at its own size each time it opens, by
    // comparisonPlace) with the cell of the main window's choice current, and brings it to the
    // front.
    void showBeside();

    // The model list's tooltip: the models ranked at the current thickness, or why they are
    // not, and the shortcut; computed when it is asked for.
    static QString modelListTip(const WindowControls &form);

    // The local conditions as they stand in the main window's fields.
    static catalogue::LocalConditions conditionsOf(const WindowControls &form);

    const catalogue::Comparison &comparison() const { return current; }
    QTableWidget *table() const { return cells; }
    // The page of what moves the cost; null until it is first chosen.
    EffectsPage *effectsPage() const { return effects; }

    // The whole table as «Копировать таблицу» copies it: a row of cells a line.
    std::vector<std::vector<calc::Cell>> tableRows() const;
    void copyTable();

    // Chooses a cell: its model and thickness go to the main window (cellChosen); a cell of a
    // thickness the model does not cut chooses nothing.
    void choose(int row, int column);

    // Where it was last placed as it opened, and how; nothing before it first opens.
    const std::optional<ComparisonPlace> &place() const { return lastPlace; }

    // The day a copy is dated by; today's unless a test sets another.
    std::function<QDate()> today = [] { return QDate::currentDate(); };

signals:
    // A cell chosen: the index of its model and its thickness in mm.
    void cellChosen(int model, int thickness);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // What the texts of the table and the problems line were last made of besides the
    // comparison: the units and every field's caption, by which failures name the fields.
    struct TableWords
    {
        int computed = -1; // which comparison: the count of comparisons computed
        QString words;
        friend bool operator==(const TableWords &, const TableWords &) = default;
    };
    // What an item of the table shows; its tooltip and what a screen reader is told of it are
    // made of it when asked for.
    class CellItem;
    struct ShownCell
    {
        catalogue::CellTexts texts;
        std::string tip;
        bool bold = false;
        bool figure = false;
        bool set = false;
    };
    // What the basis line was last made of.
    struct BasisWords
    {
        catalogue::LocalConditions conditions;
        std::vector<calc::Input> differing;
        QString words;
        friend bool operator==(const BasisWords &, const BasisWords &) = default;
    };

    void createControls();
    void createModelsPage();
    void followForm();
    void refresh();
    void refreshModels();
    void showComparison(); // the comparison as it was last computed
    // Where the cheapest model changes, under the table; true where its text changed.
    bool showCheapestChanged();
    void pageChosen(int page);
    void showEffects();
    void fillTable(const catalogue::ComparisonWords &words);
    void showChoice(); // the main window's model and thickness, in the table
    void makeChoiceCurrent();
    std::vector<calc::Input> differingFields() const;
    std::string basisText() const;
    std::string problemText() const;
    void showTableMenu(const QPoint &place);
    QSize preferredSize() const;
    // The first page's least size: the table scrolls, the lines above it wrap, and nothing
    // else is cut.
    QSize leastPageSize() const;
    // Where `grownOnly`, it is kept if the least size found is smaller.
    void fitLeastSize(bool grownOnly = false);

    QWidget &main;
    const WindowControls &form;
    catalogue::Comparison current{};
    catalogue::LocalConditions computedAt; // the conditions `current` was computed at
    int computed = 0;                      // comparisons computed so far
    std::optional<TableWords> tableShown;
    std::vector<ShownCell> shownCells; // by row, then model
    std::optional<BasisWords> basisShown;
    std::pair<int, int> headersShown{-2, 0}; // the model and thickness whose headers are bold
    QTabWidget *pages = nullptr;
    QWidget *modelsPage = nullptr;    // the models by thickness: the chart, the table, their lines
    QWidget *effectsHolder = nullptr; // the second page, empty until first chosen
    EffectsPage *effects = nullptr;
    ComparisonChart *chart = nullptr;
    WrappedLine *basis = nullptr;
    QLabel *problems = nullptr; // which fields keep figures from being computed; hidden if none
    QLabel *copied = nullptr;   // that the table was copied, for a few seconds; made for the first
    Countdown *copiedTime = nullptr;
    QTableWidget *cells = nullptr;
    WrappedLine *cheapest = nullptr; // the runs of the cheapest model and the crossings
    std::optional<std::pair<TableWords, int>> cheapestShown; // and the thickness they were of
    QTimer *pending = nullptr;              // a refresh once this turn of the event loop ends
    bool behind = false;                    // the main window changed while this one was hidden
    std::pair<int, int> shownChoice{-1, 0}; // the model and thickness whose cell was made current
    std::optional<ComparisonPlace> lastPlace;
};
