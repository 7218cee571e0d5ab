// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// Every menu the window shows or adds to, composed here: the results area's, the items added to
// a figure's own menu, and the model list's. Each menu gets items of its own: a screen reader
// finds no item that another menu, deleted after use, made.

#include <QObject>

#include <functional>

class QContextMenuEvent;
class QMenu;
class QPoint;
class QStyle;
class QWidget;
class ResultRows;

class WindowMenus : public QObject
{
    Q_OBJECT

public:
    // `compare` opens the comparison of the models.
    WindowMenus(QWidget &window, ResultRows &results, std::function<void()> compare);

    // The results' items: «Копировать расчёт», with the reason beneath it while it is not
    // offered, and the comparison.
    void addResultItems(QMenu *menu);

    // The menu of the results area at `event`'s place; false where that is outside them.
    bool showResultsMenu(const QContextMenuEvent &event);

    // The model list's menu: the comparison.
    void showModelListMenu(const QPoint &globalPlace);

private:
    void addComparisonItem(QMenu *menu);

    QWidget &window;
    ResultRows &results;
    std::function<void()> compare;
    QStyle *menuStyle = nullptr; // made when first needed
};
