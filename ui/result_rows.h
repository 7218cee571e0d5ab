// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

#include "calc/estimate.h"
#include "calc/figures.h"
#include "ui/signs/field_signs.h"

#include <QDate>
#include <QObject>
#include <QRect>

#include <QKeySequence>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class FigureLabel;
class NoticeBand;
class QLabel;
class QWidget;
struct WindowControls;

// Ctrl+Shift+C: «Копировать расчёт», wherever the focus is in the window.
QKeySequence estimateKeys();

// The window's seven result rows, each a caption, a figure and its unit, as the window shows
// them: a figure written with its unit kept clear of it, drawn as current or not
// recalculated, the total explained by its shares, and the whole estimate copied. The window
// finds it as its child "results".
class ResultRows : public QObject
{
    Q_OBJECT

public:
    // The rows' labels are among the window's controls, made before.
    ResultRows(QWidget &window, const WindowControls &controls);

    // The figures as calculations wrote them, each with the texts it was computed from, and
    // the total's shares: a calculation writes them (calc::RecordingSheet), and shows each
    // figure (show) and the shares (showShares). The figures are drawn as current or not once
    // the calculation ends (refresh).
    calc::Figures &figures() { return figures_; }
    // The total's shares, as the figures now have them, explain it.
    void showShares();

    // Shows a figure: its whole text in the label, its unit moved right where a long figure
    // would run into it, and the figure cut short where even then it has no room.
    void show(calc::Result result, const QString &figure);

    // Draws each figure as current or not recalculated, after an input or the window's colours
    // changed.
    void refresh();
    // An input changed: a failed press's note no longer stands, and figures may be stale.
    void inputChanged();

    // A press of «Рассчитать» starts; it failed, having written `written` figures; it worked.
    void pressStarted();
    void pressFailed(int written);
    void pressWorked();
    // After the error box: the band's note on the failed press, said.
    void sayFailure();

    // The marked fields the last calculation read, said in the band while their marks stand.
    void showSigns(FieldSigns *source, std::vector<FieldSign> signs);
    // The band's line for them, as it shows it; empty for none.
    QString signsLine() const;

    bool isStale(calc::Result result) const;

    // What a screen reader is told after a calculation.
    QString announcement() const;

    // Why «Копировать расчёт» is not offered now; nothing while it is.
    std::optional<QString> whyNoEstimate() const;

    // The whole estimate, a row of cells a line, as «Копировать расчёт» copies it.
    std::vector<calc::EstimateRow> estimate() const;

    // «Копировать расчёт»: the estimate onto the clipboard while it is offered; otherwise the
    // clipboard stays as it was, and the band below the total says why.
    void copyEstimate();

    // Where the results are in the window: the heading, the captions, figures and units.
    QRect area() const;

    // The day a copy is dated by; today's unless a test sets another.
    std::function<QDate()> today = [] { return QDate::currentDate(); };

private:
    FigureLabel *figureOf(calc::Result result) const;
    QLabel *unitOf(calc::Result result) const;
    NoticeBand *band();
    // The signs of the last calculation whose marks still stand, in the band.
    void showStandingSigns();

    QWidget &window;
    const WindowControls &form;
    calc::Figures figures_;
    NoticeBand *notices = nullptr; // made when first needed
    bool staleSaid = false;        // the stale note said since figures turned stale
    std::array<bool, calc::allResults.size()> knownBefore{}; // figures when a press started
    bool failureToSay = false;
    FieldSigns *signSource = nullptr;
    std::vector<FieldSign> signs;
};
