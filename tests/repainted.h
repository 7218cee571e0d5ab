// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// What a widget painted again after a change, and its pixels as the window has them then: for
// the tests that check a widget paints again only part of itself and leaves what a fresh
// drawing would show.

#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPaintEvent>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QWidget>

namespace repainted {

// Every part of the widget painted while it is watched.
class Parts : public QObject
{
public:
    explicit Parts(QWidget &watched) : watched(watched) { watched.installEventFilter(this); }
    ~Parts() override { watched.removeEventFilter(this); }

    QRegion region;

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent *>(event)->region();
        return false;
    }

private:
    QWidget &watched;
};

// The window's own pixels, as the offscreen platform keeps them, not painted afresh as
// QWidget::grab() paints them.
inline QImage shown(QWidget &widget)
{
    return widget.screen()
        ->grabWindow(widget.winId(), 0, 0, widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The widget painted afresh.
inline QImage fresh(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace repainted
