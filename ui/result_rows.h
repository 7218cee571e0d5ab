// SPDX-License-Identifier: MIT
#pragma once

#include "calc/figures.h"

#include <QObject>

class FigureLabel;
class QAction;
class QContextMenuEvent;
class QLabel;
class TForm1;

// The window's seven result rows, each a caption, a figure and its unit, as the window shows
// them: a figure written with its unit kept clear of it, drawn as current or not
// recalculated, the total explained by its shares, and the whole estimate copied. The window
// finds it as its child "results".
class ResultRows : public QObject
{
    Q_OBJECT

public:
    // The rows' labels are the window's, made before.
    explicit ResultRows(TForm1 &form);

    // A calculation wrote `figure` for `result`, having read `read`. The figures are drawn
    // as current or not once the calculation ends (refresh).
    void write(calc::Result result, const QString &figure, const calc::InputTexts &read);
    // A calculation wrote the total, made of these shares.
    void setShares(const calc::MetreShares &shares, double total);

    // Shows a figure: its whole text in the label, its unit moved right where a long figure
    // would run into it, and the figure cut short where even then it has no room.
    void show(calc::Result result, const QString &figure);

    // Draws each figure as current or not recalculated, after an input or the window's colours
    // changed, and offers the estimate only while every figure is current.
    void refresh();

    bool isStale(calc::Result result) const;

    // What a screen reader is told after a calculation.
    QString announcement() const;

    // The whole estimate as a table for a spreadsheet: a line per row, cells separated by
    // tabs.
    QString estimateText() const;

    // The menu of the results area at `event`'s place; false where that is outside them.
    bool showMenu(const QContextMenuEvent &event);

private:
    FigureLabel *figureOf(calc::Result result) const;
    QLabel *unitOf(calc::Result result) const;

    TForm1 &form;
    calc::Figures figures;
    QAction *copyEstimate = nullptr;
};
