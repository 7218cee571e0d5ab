// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// The comparison's cells drawn as the Fusion style draws an item view's items, pixel for
// pixel, with each text shaped once: the style shapes a cell's text five times each time it
// draws it (to measure it, to place the selection and the focus frame, to elide it and to draw
// it), which made most of the cost of drawing the table. A text that has to be cut short, a
// cell with an icon or a check box, and any other style are drawn by the style itself.

#include <QFont>
#include <QHash>
#include <QString>
#include <QStyledItemDelegate>
#include <QTextLayout>

#include <memory>
#include <utility>
#include <vector>

class CellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    ~CellDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    // How many texts have been shaped to be drawn here.
    int shapings() const { return shaped; }

private:
    struct Text
    {
        QTextLayout lines;
        qreal natural = 0;             // the width of its one line
        qreal height = 0;              // and its height
        int laidAt = -1;               // the width the line is laid out at, once drawn
        Qt::LayoutDirection direction; // it was shaped in
    };
    // The text in a font, shaped; nothing for a text this does not draw itself.
    Text *shapedText(const QStyleOptionViewItem &option) const;

    // By font (the table's and its bold face, as a rule) and text.
    mutable std::vector<std::pair<QFont, QHash<QString, std::shared_ptr<Text>>>> texts;
    mutable int shaped = 0;
};
