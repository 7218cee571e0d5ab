// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// The comparison's table, its grid drawn as the table view draws it, pixel for pixel, but each
// line as one filled strip: the view draws a line for each row and column within each part of
// the area it paints again, pixel by pixel, which made a third of redrawing the table after a
// key.

#include <QTableWidget>

class GridTable : public QTableWidget
{
public:
    GridTable(int rows, int columns, QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
