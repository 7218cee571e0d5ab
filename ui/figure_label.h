// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

// A result figure. Its text is always the whole figure, as a screen reader and a copy read
// it; where its room is narrower than the figure, it is drawn cut short with "…".
class FigureLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    // Whether the figure is drawn cut short.
    bool isElided() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
