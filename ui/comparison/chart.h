// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// The models compared as a chart: the cost of one metre of cut against the metal's thickness,
// a line per model, on a logarithmic scale. Drawn by the widget itself.

#include <QColor>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace catalogue {
struct Comparison;
}

struct ChartPoint
{
    int thickness;  // mm
    double value;   // roubles, the figure as shown
    QString figure; // the figure's text

    friend bool operator==(const ChartPoint &, const ChartPoint &) = default;
};

struct ChartSeries
{
    QString name;
    std::vector<ChartPoint> points; // from the thinnest
    bool current = false;           // the model chosen in the main window

    friend bool operator==(const ChartSeries &, const ChartSeries &) = default;
};

// A series per model, in the catalogue's order, of the figures the comparison has.
std::vector<ChartSeries> chartSeries(const catalogue::Comparison &comparison, int currentModel);

class ComparisonChart : public QWidget
{
    Q_OBJECT

public:
    explicit ComparisonChart(QWidget *parent = nullptr);
    ~ComparisonChart() override;

    // Also sets the accessible name and a description naming the cheapest model at the
    // current thickness; set another description after this to replace it. A current
    // thickness of 0 marks none. The same data again changes nothing, and is not drawn again.
    // True where the least size may have changed with it.
    bool setData(std::vector<ChartSeries> series, int currentThickness);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Where things are drawn, in the widget's coordinates.
    struct Tick
    {
        double value;    // mm across, roubles up
        qreal position;  // x across, y up
        QString label;   // empty for a tick without a label
        QRectF labelBox; // where the label is drawn
        friend bool operator==(const Tick &, const Tick &) = default;
    };
    QRectF plotArea() const;
    QList<Tick> xTicks() const;
    QList<Tick> yTicks() const; // from the bottom
    QRectF xTitleBox() const;
    QRectF yTitleBox() const; // the title is drawn turned, reading upwards
    QRectF legendBox() const;
    QRectF legendEntryBox(int series) const;
    // Nothing for a point the series does not have, or one of 0 or below, which is left off.
    std::optional<QPointF> pointPosition(int series, int thickness) const;
    qreal lineWidth(int series) const;
    QColor colour(int series) const;
    std::optional<qreal> currentThicknessPosition() const;
    // The line under the chart that says points were left off; empty where none were.
    QString note() const;
    QRectF noteBox() const;
    // A text the chart draws: where, how aligned there and in which face. A turned text reads
    // upwards, its box standing upright.
    struct Text
    {
        QString text;
        QRectF box;
        Qt::Alignment alignment;
        bool bold = false;
        bool turned = false;
        friend bool operator==(const Text &, const Text &) = default;
    };
    // Every text it draws, in the order it draws them.
    QList<Text> texts() const;
    // What hovering at a place shows: the model, thickness and figure of the nearest point
    // within reach, or nothing.
    QString toolTipAt(QPointF place) const;

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Layout;
    struct Ranges;
    const Layout &layout() const;
    std::unique_ptr<const Layout> makeLayout(QSize size) const;
    void describe();
    // A text's advance in the chart's font, or its bold face, measured once.
    qreal advance(const QString &text, bool bold) const;
    // Whether two layouts differ only in what the plot shows: the same size, axes, texts and
    // legend.
    static bool sameFrame(const Layout &a, const Layout &b);
    // What the lines, their markers and the current thickness can reach: the plot, and the
    // heavier line's width and the larger marker round it.
    static QRect plotReach(const Layout &l);

    // The colours drawn with, worked out once for each palette: finding a colour's contrast
    // takes thousands of instructions, and every paint asked for them again.
    struct Colours
    {
        qint64 palette = 0;
        bool systemColours = false;
        QColor grid, frame;
        std::vector<QColor> series;
    };
    const Colours &drawingColours() const;

    std::vector<ChartSeries> series_;
    int currentThickness_ = 0;
    mutable std::unique_ptr<const Layout> layout_; // made again for another size, font or data
    mutable std::optional<QSize> least_;           // minimumSizeHint, until another font or data
    mutable std::array<QHash<QString, qreal>, 2> advances_; // by text, in its face, bold second
    mutable std::optional<Colours> colours_;
};
