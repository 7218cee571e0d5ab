// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

#include "ui/platform/contrast.h" // staleColour, for the rows that draw the band's note

#include <QElapsedTimer>
#include <QLabel>
#include <QStringList>

class QMenu;

// A result figure. Its text is always the whole figure, as a screen reader and a copy read
// it; where its room is narrower than the figure, it is drawn cut short with "…". It can be
// selected with the mouse and copied; its context menu offers that, and the actions added to
// the label after it. Its tooltip and the name a screen reader speaks follow its figure.
class FigureLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    // The ways the window names a figure. Every one of them is made by `called`.
    enum class Naming
    {
        Caption,     // what the figure is: «Масса листа»
        Description, // what it is and its unit: «Масса листа, тонн»
        SpokenName,  // the figure and its unit: «4,68 тонн»
        Statement,   // all of it: «Масса листа = 4,68 тонн»
    };

    // What the figure is: its row's caption (its " =" is dropped) and its unit.
    void describeAs(const QString &caption, const QString &unit);

    // Shows a figure, and names it so.
    void setFigure(const QString &figure);

    // A figure whose inputs changed since it was calculated: drawn in the stale colour and
    // named so. Also takes the colours of the window anew after they changed.
    void setStale(bool stale);
    bool isStale() const { return stale; }

    // Lines that explain the figure (the total's shares), with a note on them, for its tooltip
    // and its description; none when `lines` is empty.
    void setBreakdown(const QStringList &lines, const QString &note);

    QString called(Naming naming) const;

    // Whether the figure is drawn cut short, and what is drawn: the figure, or as much of its
    // start as its room takes and «…».
    bool isElided() const;
    QString drawnText() const;

    // The context menu: copy (the selection, or the whole figure), select all, and what
    // `menuMade` adds.
    QMenu *createContextMenu();

    // The text that «Копировать» and Ctrl+C copy: the selection, or the whole figure.
    QString textToCopy() const;

signals:
    // A context menu was made, for the window to add its own items.
    void menuMade(QMenu *menu);

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The tooltip, the accessible name and the description, from the figure and its state.
    void describe();

    QString caption;
    QString unit;
    bool stale = false;
    QStringList breakdown;
    QString breakdownNote;
    QElapsedTimer sinceDoubleClick; // a third click soon after keeps the figure selected
};
