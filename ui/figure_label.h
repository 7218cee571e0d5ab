// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

class QMenu;

// A result figure. Its text is always the whole figure, as a screen reader and a copy read
// it; where its room is narrower than the figure, it is drawn cut short with "…". It can be
// selected with the mouse and copied; its context menu offers that, and the actions added to
// the label after it.
class FigureLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    // Whether the figure is drawn cut short.
    bool isElided() const;

    // The context menu: copy (the selection, or the whole figure), select all, and the
    // label's own actions.
    QMenu *createContextMenu();

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
};
