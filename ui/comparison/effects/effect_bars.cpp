// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/comparison/effects/effect_bars.h"

#include "ui/platform/contrast.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStaticText>

#include <algorithm>
#include <cmath>

namespace {

// The comparison chart's first and fourth hues, which stay apart for the common colour
// blindnesses; the two bars are told apart by their place too, the -10 % one above.
constexpr std::array<QRgb, 2> hues = {0x0072B2, 0xD55E00};

constexpr qreal margin = 4; // room for the focus ring round it
// The length minimumSizeHint keeps for the longest bar; layOut does not enforce it, so a widget
// squeezed narrower draws shorter bars.
constexpr qreal leastBar = 24;

} // namespace

EffectBars::EffectBars(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void EffectBars::setData(std::array<QString, 2> changes, std::vector<EffectBar> bars)
{
    if (changes == changes_ && bars == bars_)
        return;
    // Compared before the move below, which replaces the old rows.
    const bool rows = bars.size() != bars_.size();
    changes_ = std::move(changes);
    bars_ = std::move(bars);
    if (rows)
        updateGeometry();
    update();
}

qreal EffectBars::advance(const QString &text) const
{
    auto known = advances_.find(text);
    if (known == advances_.end()) {
        // The captions and most figures come back with every key: measured once each.
        if (advances_.size() > 500)
            advances_.clear();
        // Assigning the new iterator matters: the clear above invalidates the one find returned.
        known = advances_.insert(text, QFontMetricsF(font()).horizontalAdvance(text));
    }
    return *known;
}

qreal EffectBars::rowHeight() const
{
    // The caption's line, then a line for each bar.
    const qreal line = QFontMetricsF(font()).height();
    // The extra third is the gap before the next row: a line of 15 gives 45 + 5 = 50.
    return 3 * line + line / 3;
}

QSize EffectBars::minimumSizeHint() const
{
    const QFontMetricsF metrics(font());
    qreal widest = 0, figures = 0;
    for (const EffectBar &bar : bars_) {
        widest = std::max(widest, advance(bar.caption));
        // A note starts 4 right of the zero in the middle, so half the width must hold it and that
        // gap: a note of 60 needs 2 * 60 + 8 = 128.
        widest = std::max(widest, 2 * advance(bar.note) + 8);
        for (const QString &figure : bar.figure)
            figures = std::max(figures, advance(figure));
    }
    // The same steps as the legend in layOut, sample, gap, name and a line's space; change the two
    // together.
    qreal legend = 0;
    for (const QString &change : changes_)
        legend += 1.5 * metrics.height() + 4 + advance(change) + metrics.height();
    // Inverts layOut's reach: with figures of 40 this asks for 2 * (40 + 4 + 24) = 136, and half
    // of that less 44 leaves the bar its 24.
    widest = std::max({widest, legend, 2 * (figures + 4 + leastBar)});
    const qreal height = 1.5 * metrics.height() + qreal(bars_.size()) * rowHeight();
    return {int(std::ceil(widest + 2 * margin)), int(std::ceil(height + 2 * margin))};
}

QSize EffectBars::sizeHint() const
{
    return minimumSizeHint();
}

EffectBars::Layout EffectBars::layOut() const
{
    const QFontMetricsF metrics(font());
    const qreal line = metrics.height();
    Layout l;
    qreal x = margin;
    for (std::size_t k = 0; k < changes_.size(); ++k) {
        l.legendSamples[k] = QRectF(x, margin + line / 4, 1.5 * line, line / 2);
        x += 1.5 * line + 4;
        const qreal width = advance(changes_[k]);
        l.texts.append({changes_[k], QRectF(x, margin, width, line)});
        x += width + line;
    }

    const qreal left = margin, right = width() - margin;
    // The half puts the one-pixel axis on the middle of a pixel column: a width of 200 gives
    // 100.5.
    l.zero = std::round((left + right) / 2) + 0.5;
    // Taken over the rows together, so one scale serves them and bars of different inputs can be
    // compared by length.
    qreal figures = 0, largest = 0;
    for (const EffectBar &bar : bars_) {
        for (std::size_t k = 0; k < bar.change.size(); ++k) {
            figures = std::max(figures, advance(bar.figure[k]));
            if (bar.change[k])
                largest = std::max(largest, std::fabs(*bar.change[k]));
        }
    }
    // The longest bar and its figure fill the half they go into.
    const qreal reach = std::max<qreal>(0, (right - left) / 2 - figures - 4);
    // Guards the division when no change differs from zero. With halves of 150 and figures of 46
    // the reach is 100; a largest change of 5 then gives 20 a rouble, and a change of -2 a bar 40
    // long to the left.
    const qreal scale = largest > 0 ? reach / largest : 0;

    qreal top = margin + 1.5 * line;
    // Only the vertical extent counts here; paintEvent steps down the rows from its top.
    l.plot = QRectF(l.zero, top, 0, qreal(bars_.size()) * rowHeight());
    for (const EffectBar &bar : bars_) {
        l.texts.append({bar.caption, QRectF(left, top, advance(bar.caption), line)});
        std::array<std::optional<QRectF>, 2> boxes;
        if (bar.note.isEmpty()) {
            for (std::size_t k = 0; k < bar.change.size(); ++k) {
                const qreal y = top + line * qreal(k + 1);
                const qreal width = advance(bar.figure[k]);
                if (!bar.change[k]) {
                    // The failed change's text stands where its bar would start, and its box stays
                    // empty so that nothing is filled.
                    l.texts.append({bar.figure[k], QRectF(l.zero + 4, y, width, line)});
                    continue;
                }
                const qreal length = std::fabs(*bar.change[k]) * scale;
                // A change of zero takes the rightward branch with no length, so its figure lands
                // 4 right of the zero. The 2 trimmed above and below keeps the row's two bars 4
                // apart.
                const QRectF box = *bar.change[k] >= 0
                                       ? QRectF(l.zero, y + 2, length, line - 4)
                                       : QRectF(l.zero - length, y + 2, length, line - 4);
                boxes[k] = box;
                l.texts.append(
                    {bar.figure[k], *bar.change[k] >= 0
                                        ? QRectF(box.right() + 4, y, width, line)
                                        : QRectF(box.left() - 4 - width, y, width, line)});
            }
        } else {
            l.texts.append({bar.note, QRectF(l.zero + 4, top + line, advance(bar.note), line)});
        }
        // Pushed for a row with a note too, with both boxes empty, so that an index here is the
        // row's index in bars_.
        l.bars.push_back(boxes);
        top += rowHeight();
    }
    return l;
}

QList<EffectBars::Text> EffectBars::texts() const
{
    return layOut().texts;
}

std::optional<QRectF> EffectBars::barBox(int row, int change) const
{
    const Layout l = layOut();
    // Checked against the layout's rows, one for each entry of bars_; an index outside gives
    // nothing, as does a failed change or a row with a note.
    if (row < 0 || row >= int(l.bars.size()) || change < 0 || change > 1)
        return std::nullopt;
    return l.bars[std::size_t(row)][std::size_t(change)];
}

qreal EffectBars::zeroPosition() const
{
    return layOut().zero;
}

QColor EffectBars::groundColour() const
{
    return palette().color(QPalette::Base);
}

QColor EffectBars::textColour() const
{
    // The palette's own text on its own ground; where that falls short, made to read.
    return readableColour(palette().color(QPalette::Text), {{groundColour(), textContrast}});
}

QColor EffectBars::barColour(int change) const
{
    // A graphic's 3 : 1 against the ground, its hue kept.
    const QColor preferred = QColor::fromRgb(hues[std::size_t(change) % hues.size()]);
    // Both changes get the same colour here, so the legend's samples match as well and only the
    // bars' order tells them apart.
    if (followsSystemColours())
        return palette().color(QPalette::Text);
    return readableColour(preferred, {{groundColour(), boundaryContrast}});
}

void EffectBars::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        // Both caches are keyed by the text alone, so after a font change they would go on giving
        // widths and shapes of the old font.
        advances_.clear();
        shaped_.clear();
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

void EffectBars::paintEvent(QPaintEvent *)
{
    const Layout l = layOut();
    QPainter painter(this);
    painter.fillRect(rect(), groundColour());
    if (hasFocus()) {
        drawFocusRing(painter, *this);
    }
    // Each colour picked once a paint: picking moves it in lightness step by step.
    const std::array<QColor, 2> colours = {barColour(0), barColour(1)};
    for (std::size_t k = 0; k < l.legendSamples.size(); ++k)
        painter.fillRect(l.legendSamples[k], colours[k]);
    const QColor axis =
        followsSystemColours() ? palette().color(QPalette::Text) : boundaryColour(palette());
    const qreal line = QFontMetricsF(font()).height();
    // Bars first, then the axis, which is drawn over the edge they start from.
    for (std::size_t r = 0; r < l.bars.size(); ++r) {
        for (std::size_t k = 0; k < 2; ++k)
            if (l.bars[r][k])
                painter.fillRect(*l.bars[r][k], colours[k]);
        // The zero each row's bars start from, beside the bars only: a caption may cross it.
        const qreal top = l.plot.top() + qreal(r) * rowHeight() + line;
        painter.setPen(QPen(axis, 1));
        painter.drawLine(QPointF(l.zero, top), QPointF(l.zero, top + 2 * line));
    }
    // Each text shaped once, and drawn from its shape again while it comes back.
    painter.setPen(textColour());
    // Checked once before the loop, so the cache may pass the limit by one paint's texts.
    if (shaped_.size() > 500)
        shaped_.clear();
    for (const Text &text : l.texts) {
        auto known = shaped_.find(text.text);
        if (known == shaped_.end()) {
            known = shaped_.insert(text.text, QStaticText(text.text));
            // QStaticText otherwise guesses the format, and a caption that looks like markup would
            // be drawn as rich text.
            known->setTextFormat(Qt::PlainText);
            // Prepared with the transform and font it is drawn with; another of either would have
            // it laid out again at drawing.
            known->prepare(painter.transform(), font());
        }
        // drawStaticText places the text by its top left corner, not its baseline, so the box's
        // corner serves as it is.
        painter.drawStaticText(text.box.topLeft(), *known);
    }
}
