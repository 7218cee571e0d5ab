// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/comparison/grid_table.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>

GridTable::GridTable(int rows, int columns, QWidget *parent) : QTableWidget(rows, columns, parent)
{
    // The view keeps a grid's room between the cells but draws no line of its own; written
    // right to left, it draws its own.
    setGridStyle(isRightToLeft() ? Qt::SolidLine : Qt::NoPen);
}

void GridTable::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LayoutDirectionChange)
        setGridStyle(isRightToLeft() ? Qt::SolidLine : Qt::NoPen);
    QTableWidget::changeEvent(event);
}

void GridTable::paintEvent(QPaintEvent *event)
{
    QTableWidget::paintEvent(event);
    if (!showGrid() || isRightToLeft())
        return;
    const QHeaderView *rows = verticalHeader();
    const QHeaderView *columns = horizontalHeader();
    if (rows->count() == 0 || columns->count() == 0)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor colour =
        QColor::fromRgba(QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    // The lines go as far as the cells do, each the last pixel of its row or column, and only
    // what the view paints again is painted: the painter keeps to that.
    const int right = columns->length() - columns->offset() - 1;
    const int bottom = rows->length() - rows->offset() - 1;
    const QRect painted = event->rect();
    QPainter painter(viewport());
    for (int visual = rows->visualIndexAt(std::max(painted.top(), 0)),
             last = rows->visualIndexAt(std::min(painted.bottom(), bottom));
         visual >= 0 && visual <= (last < 0 ? rows->count() - 1 : last); ++visual) {
        const int row = rows->logicalIndex(visual);
        if (rows->isSectionHidden(row))
            continue;
        const int y = rowViewportPosition(row) + rowHeight(row) - 1;
        painter.fillRect(QRect(0, y, right + 1, 1), colour);
    }
    for (int visual = columns->visualIndexAt(std::max(painted.left(), 0)),
             last = columns->visualIndexAt(std::min(painted.right(), right));
         visual >= 0 && visual <= (last < 0 ? columns->count() - 1 : last); ++visual) {
        const int column = columns->logicalIndex(visual);
        if (columns->isSectionHidden(column))
            continue;
        const int x = columnViewportPosition(column) + columnWidth(column) - 1;
        painter.fillRect(QRect(x, 0, 1, bottom + 1), colour);
    }
}
