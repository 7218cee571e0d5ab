// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/comparison/chart.h"

#include "calc/number_text.h"
#include "catalogue/comparison.h"
#include "ui/platform/contrast.h"
#include "ui/qt_text.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

const QString xTitle = QStringLiteral("Толщина металла, мм");
const QString yTitle = QStringLiteral("Себестоимость 1 м реза, руб");
const QString leftOffNote = QStringLiteral("Значения 0 и ниже в таблице, на графике не показаны");

// Told apart by colour (a palette that stays apart for the common colour blindnesses), by the
// marker's shape and by the line's dashes, so that no line needs its colour to be seen.
constexpr std::array<QRgb, 5> colours = {0x0072B2, 0xE69F00, 0x009E73, 0xD55E00, 0xCC79A7};
constexpr std::array<Qt::PenStyle, 5> dashes = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                                Qt::DashDotLine, Qt::DashDotDotLine};
enum class Marker
{
    Circle,
    Square,
    TriangleUp,
    Diamond,
    TriangleDown
};
constexpr std::array<Marker, 5> markers = {Marker::Circle, Marker::Square, Marker::TriangleUp,
                                           Marker::Diamond, Marker::TriangleDown};

constexpr qreal thinLine = 1.5;
constexpr qreal heavyLine = 3;
constexpr qreal tickLength = 4;
constexpr double halfStep = catalogue::thicknessStep / 2.0; // room beside the end points, mm

template <class Array> auto styleOf(const Array &styles, int series)
{
    return styles[static_cast<std::size_t>(series) % styles.size()];
}

QString rouble(double value)
{
    return QString::fromStdString(calc::FloatToStr(value));
}

QPainterPath markerPath(Marker marker, QPointF centre, qreal size)
{
    const qreal r = size / 2;
    QPainterPath path;
    switch (marker) {
    case Marker::Circle:
        path.addEllipse(centre, r, r);
        break;
    case Marker::Square:
        path.addRect(QRectF(centre.x() - r * 0.9, centre.y() - r * 0.9, r * 1.8, r * 1.8));
        break;
    case Marker::TriangleUp:
    case Marker::TriangleDown: {
        const qreal s = marker == Marker::TriangleUp ? 1 : -1;
        path.moveTo(centre + QPointF(0, -s * r * 1.2));
        path.lineTo(centre + QPointF(r * 1.1, s * r * 0.8));
        path.lineTo(centre + QPointF(-r * 1.1, s * r * 0.8));
        path.closeSubpath();
        break;
    }
    case Marker::Diamond:
        path.moveTo(centre + QPointF(0, -r * 1.25));
        path.lineTo(centre + QPointF(r * 1.1, 0));
        path.lineTo(centre + QPointF(0, r * 1.25));
        path.lineTo(centre + QPointF(-r * 1.1, 0));
        path.closeSubpath();
        break;
    }
    return path;
}

QColor mixed(const QColor &a, const QColor &b, qreal share)
{
    return QColor::fromRgbF(float(a.redF() * (1 - share) + b.redF() * share),
                            float(a.greenF() * (1 - share) + b.greenF() * share),
                            float(a.blueF() * (1 - share) + b.blueF() * share));
}

} // namespace

std::vector<ChartSeries> chartSeries(const catalogue::Comparison &comparison, int currentModel)
{
    std::vector<ChartSeries> series;
    for (std::size_t m = 0; m < catalogue::models.size(); ++m) {
        ChartSeries line{qText(catalogue::models[m].name), {}, static_cast<int>(m) == currentModel};
        for (const catalogue::Row &row : comparison.rows)
            if (const auto &figure = row.cells[m].figure)
                line.points.push_back(
                    {row.thickness, figure->value, QString::fromStdString(figure->total)});
        series.push_back(std::move(line));
    }
    return series;
}

// Everything the painting, the hovering and the tests need to know of where things go.
struct ComparisonChart::Layout
{
    QSize size;
    QRectF plot;
    double xFrom = 0, xTo = 1;     // mm at the plot's left and right edges
    double logFrom = 0, logTo = 1; // decades at its bottom and top
    QList<Tick> xTicks, yTicks;
    QRectF xTitle, yTitle, legend, note, currentLabel;
    std::vector<QRectF> legendEntries;
    QList<Text> texts;
    qreal markerSize = 7;
    bool leftOff = false;

    qreal x(double mm) const { return plot.left() + (mm - xFrom) / (xTo - xFrom) * plot.width(); }
    qreal y(double value) const
    {
        return plot.bottom() - (std::log10(value) - logFrom) / (logTo - logFrom) * plot.height();
    }
};

// What the axes span: decades enclosing every point above 0, thicknesses from the first to the
// last; whether any point is left off.
struct ComparisonChart::Ranges
{
    double logFrom = 0, logTo = 2;
    int thinnest = catalogue::firstThickness, thickest = catalogue::lastThickness;
    bool leftOff = false;

    explicit Ranges(const std::vector<ChartSeries> &series)
    {
        double low = std::numeric_limits<double>::infinity(), high = -low;
        int first = std::numeric_limits<int>::max(), last = std::numeric_limits<int>::min();
        for (const ChartSeries &line : series) {
            for (const ChartPoint &point : line.points) {
                first = std::min(first, point.thickness);
                last = std::max(last, point.thickness);
                if (point.value > 0) {
                    low = std::min(low, point.value);
                    high = std::max(high, point.value);
                } else {
                    leftOff = true;
                }
            }
        }
        if (low <= high) {
            logFrom = std::floor(std::log10(low));
            logTo = std::max(std::ceil(std::log10(high)), logFrom + 1);
        }
        if (first <= last) {
            thinnest = first;
            thickest = last;
        }
    }
};

namespace {

// What the chart's least size depends on besides the font: the legend's names and which is
// bold, the decades the axis spans (the width of its labels) and the note's line.
struct SizeKey
{
    QStringList names;
    int current = -1;
    double logFrom = 0, logTo = 0;
    bool leftOff = false;

    friend bool operator==(const SizeKey &, const SizeKey &) = default;
};

} // namespace

ComparisonChart::ComparisonChart(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    describe();
}

ComparisonChart::~ComparisonChart() = default;

bool ComparisonChart::setData(std::vector<ChartSeries> series, int currentThickness)
{
    if (series == series_ && currentThickness == currentThickness_)
        return false;
    const auto sizeKey = [this] {
        const Ranges ranges(series_);
        SizeKey key{{}, -1, ranges.logFrom, ranges.logTo, ranges.leftOff};
        for (std::size_t i = 0; i < series_.size(); ++i) {
            key.names << series_[i].name;
            if (series_[i].current)
                key.current = int(i);
        }
        return key;
    };
    const SizeKey before = sizeKey();
    const std::unique_ptr<const Layout> drawn = std::move(layout_);
    series_ = std::move(series);
    currentThickness_ = currentThickness;
    describe();
    // Another figure of the same decades leaves the least size as it was: the window is not
    // laid out again for it.
    const bool resized = sizeKey() != before;
    if (resized) {
        least_.reset();
        updateGeometry();
    }
    // Where only the lines moved, the axes, texts and legend drawn stay as they are.
    if (drawn && isVisible() && sameFrame(*drawn, layout()))
        update(plotReach(*drawn) | plotReach(layout()));
    else
        update();
    return resized;
}

bool ComparisonChart::sameFrame(const Layout &a, const Layout &b)
{
    return a.size == b.size && a.plot == b.plot && a.xFrom == b.xFrom && a.xTo == b.xTo &&
           a.logFrom == b.logFrom && a.logTo == b.logTo && a.xTicks == b.xTicks &&
           a.yTicks == b.yTicks && a.xTitle == b.xTitle && a.yTitle == b.yTitle &&
           a.legend == b.legend && a.note == b.note && a.currentLabel == b.currentLabel &&
           a.legendEntries == b.legendEntries && a.texts == b.texts &&
           a.markerSize == b.markerSize && a.leftOff == b.leftOff;
}

QRect ComparisonChart::plotReach(const Layout &l)
{
    const qreal reach = l.markerSize * 1.3 + 2 * heavyLine + 2;
    return l.plot.adjusted(-reach, -reach, reach, reach).toAlignedRect();
}

void ComparisonChart::describe()
{
    setAccessibleName(QStringLiteral("График себестоимости 1 м реза"));
    QStringList names;
    std::optional<double> lowest;
    QStringList cheapest;
    QString figure;
    for (const ChartSeries &line : series_) {
        names << line.name;
        for (const ChartPoint &point : line.points) {
            if (point.thickness != currentThickness_)
                continue;
            if (!lowest || point.value < *lowest) {
                lowest = point.value;
                cheapest.clear();
                figure = point.figure;
            }
            if (point.value == *lowest)
                cheapest << line.name;
        }
    }
    if (names.isEmpty()) {
        setAccessibleDescription(QString());
        return;
    }
    QString description =
        QStringLiteral("Себестоимость 1 м реза по толщине металла: %1").arg(names.join(u", "));
    if (lowest)
        description += QStringLiteral("; на %1 мм дешевле всего %2: %3 руб")
                           .arg(currentThickness_)
                           .arg(listed(cheapest), figure);
    setAccessibleDescription(description);
}

qreal ComparisonChart::advance(const QString &text, bool bold) const
{
    QHash<QString, qreal> &known = advances_[bold ? 1 : 0];
    if (const auto found = known.constFind(text); found != known.constEnd())
        return *found;
    QFont face = font();
    face.setBold(bold);
    const qreal width = QFontMetricsF(face).horizontalAdvance(text);
    known.insert(text, width);
    return width;
}

const ComparisonChart::Layout &ComparisonChart::layout() const
{
    if (!layout_ || layout_->size != size())
        layout_ = makeLayout(size());
    return *layout_;
}

std::unique_ptr<const ComparisonChart::Layout> ComparisonChart::makeLayout(QSize size) const
{
    auto made = std::make_unique<Layout>();
    Layout &l = *made;
    l.size = size;
    const QFontMetricsF metrics(font());
    QFont boldFont = font();
    boldFont.setBold(true);
    const QFontMetricsF boldMetrics(boldFont);
    const qreal line = metrics.height();
    const qreal pad = std::round(line / 2);
    l.markerSize = std::max<qreal>(7, std::round(line * 0.6));

    const Ranges ranges(series_);
    l.logFrom = ranges.logFrom;
    l.logTo = ranges.logTo;
    l.leftOff = ranges.leftOff;
    const int thinnest = ranges.thinnest, thickest = ranges.thickest;
    l.xFrom = thinnest - halfStep;
    l.xTo = thickest + halfStep;

    // Rows from the top: the current thickness's label, the plot, the x labels, the x title,
    // the note.
    const qreal plotTop = pad + line + pad / 2;
    const qreal bottomRows =
        tickLength + line + pad / 2 + line + (l.leftOff ? pad / 2 + line : 0) + pad;
    const qreal plotHeight = std::max<qreal>(1, size.height() - plotTop - bottomRows);

    // The y ticks: every decade where a label fits, or every second, third, …; 2 and 5
    // within each decade labelled where they fit too, or drawn without labels.
    // The axis runs over whole steps of labelled decades, so that both its ends are labelled.
    const int span = int(l.logTo - l.logFrom);
    int every = 1;
    int decades = span;
    while (every < span && every * plotHeight / decades < 1.5 * line) {
        ++every;
        decades = (span + every - 1) / every * every;
    }
    l.logTo = l.logFrom + decades;
    const qreal decade = plotHeight / decades;
    const bool subTicks = every == 1 && decade * std::log10(2.0) >= 6;
    const bool subLabels = subTicks && decade * std::log10(2.0) >= 1.3 * line;
    const auto plotY = [&](double log) {
        return plotTop + plotHeight - (log - l.logFrom) / decades * plotHeight;
    };
    qreal labelWidth = 0;
    for (int k = int(l.logFrom); k <= int(l.logTo); ++k) {
        const double power = std::pow(10.0, k);
        if ((k - int(l.logFrom)) % every == 0) {
            const QString label = rouble(power);
            labelWidth = std::max(labelWidth, advance(label, false));
            l.yTicks.append({power, plotY(k), label, {}});
        }
        if (subTicks && k < int(l.logTo)) {
            for (double m : {2.0, 5.0}) {
                const QString label = subLabels ? rouble(m * power) : QString();
                if (subLabels)
                    labelWidth = std::max(labelWidth, advance(label, false));
                l.yTicks.append({m * power, plotY(k + std::log10(m)), label, {}});
            }
        }
    }
    std::ranges::sort(l.yTicks, {}, &Tick::value);

    // Columns from the left: the y title, the y labels, the plot, the legend.
    const qreal plotLeft = pad + line + pad / 2 + labelWidth + pad / 2 + tickLength;
    qreal nameWidth = 0;
    for (const ChartSeries &series : series_)
        nameWidth = std::max(nameWidth, advance(series.name, true));
    const qreal sample = 3 * line;
    const qreal legendWidth = series_.empty() ? 0 : sample + pad / 2 + nameWidth;
    const qreal legendLeft = size.width() - pad - legendWidth;
    const qreal plotRight = legendLeft - (series_.empty() ? 0 : 1.5 * line);
    l.plot = QRectF(plotLeft, plotTop, std::max<qreal>(1, plotRight - plotLeft), plotHeight);

    for (Tick &tick : l.yTicks)
        tick.labelBox = QRectF(plotLeft - tickLength - pad / 2 - labelWidth,
                               tick.position - line / 2, labelWidth, line);

    // The x ticks every 5 mm; labels every 10 mm, or fewer where they would touch.
    const qreal labelRoom = advance(QStringLiteral("100"), false) + line;
    int labelStep = 10;
    for (int step : {10, 20, 50, 100}) {
        labelStep = step;
        if (l.x(step) - l.x(0) >= labelRoom)
            break;
    }
    const int first = (thinnest + catalogue::thicknessStep - 1) / catalogue::thicknessStep *
                      catalogue::thicknessStep;
    for (int mm = first; mm <= thickest; mm += catalogue::thicknessStep) {
        const qreal x = l.x(mm);
        QString label;
        QRectF box;
        if (mm % labelStep == 0) {
            label = QString::number(mm);
            const qreal w = advance(label, false);
            box = QRectF(x - w / 2, l.plot.bottom() + tickLength, w, line);
        }
        l.xTicks.append({double(mm), x, label, box});
    }

    const qreal xTitleWidth = advance(xTitle, false);
    l.xTitle = QRectF(l.plot.center().x() - xTitleWidth / 2,
                      l.plot.bottom() + tickLength + line + pad / 2, xTitleWidth, line);
    const qreal yTitleLength = advance(yTitle, false);
    l.yTitle = QRectF(pad, l.plot.center().y() - yTitleLength / 2, line, yTitleLength);
    if (l.leftOff) {
        const qreal w = advance(leftOffNote, false);
        const qreal x =
            std::clamp(l.plot.center().x() - w / 2, pad, std::max(pad, size.width() - pad - w));
        l.note = QRectF(x, l.xTitle.bottom() + pad / 2, w, line);
    }

    for (std::size_t i = 0; i < series_.size(); ++i)
        l.legendEntries.push_back(
            QRectF(legendLeft, plotTop + qreal(i) * (line + pad / 2), legendWidth, line));
    if (!l.legendEntries.empty())
        l.legend = l.legendEntries.front().united(l.legendEntries.back());

    if (currentThickness_ > 0 && currentThickness_ >= thinnest && currentThickness_ <= thickest) {
        const QString label = QStringLiteral("%1 мм").arg(currentThickness_);
        const qreal w = advance(label, false);
        const qreal x =
            std::clamp(l.x(currentThickness_) - w / 2, pad, std::max(pad, size.width() - pad - w));
        l.currentLabel = QRectF(x, pad, w, line);
    }

    for (const Tick &tick : l.yTicks)
        if (!tick.label.isEmpty())
            l.texts.append({tick.label, tick.labelBox, Qt::AlignRight | Qt::AlignVCenter});
    for (const Tick &tick : l.xTicks)
        if (!tick.label.isEmpty())
            l.texts.append({tick.label, tick.labelBox, Qt::AlignCenter});
    l.texts.append({xTitle, l.xTitle, Qt::AlignCenter});
    l.texts.append({yTitle, l.yTitle, Qt::AlignCenter, false, true});
    if (l.leftOff)
        l.texts.append({leftOffNote, l.note, Qt::AlignCenter});
    if (!l.currentLabel.isNull())
        l.texts.append(
            {QStringLiteral("%1 мм").arg(currentThickness_), l.currentLabel, Qt::AlignCenter});
    // A legend entry's name after its sample of the line.
    for (std::size_t i = 0; i < l.legendEntries.size(); ++i)
        l.texts.append({series_[i].name,
                        l.legendEntries[i].adjusted(sample + std::round(line / 4), 0, 0, 0),
                        Qt::AlignLeft | Qt::AlignVCenter, series_[i].current});

    return made;
}

QSize ComparisonChart::minimumSizeHint() const
{
    // The layout asks for it whenever the window is laid out; it is worked out once.
    if (least_)
        return *least_;
    // The margins a large plot leaves, round a plot with room for the y title and the legend
    // beside it and for the x title and the note under it.
    const QFontMetricsF metrics(font());
    const qreal line = metrics.height();
    const QSize large(4000, 4000);
    const auto probe = makeLayout(large);
    const qreal across = probe->plot.left() + (large.width() - probe->plot.right());
    const qreal down = probe->plot.top() + (large.height() - probe->plot.bottom());
    const qreal plotWidth = std::max({12 * line, advance(xTitle, false) + line,
                                      advance(leftOffNote, false) + 2 * line - across});
    const qreal plotHeight =
        std::max({8 * line, advance(yTitle, false) + line, probe->legend.height()});
    least_ = QSize(int(std::ceil(across + plotWidth)), int(std::ceil(down + plotHeight)));
    return *least_;
}

QSize ComparisonChart::sizeHint() const
{
    const QSize least = minimumSizeHint();
    return QSize(int(least.width() * 1.9), int(least.height() * 1.8));
}

QRectF ComparisonChart::plotArea() const
{
    return layout().plot;
}

QList<ComparisonChart::Tick> ComparisonChart::xTicks() const
{
    return layout().xTicks;
}

QList<ComparisonChart::Tick> ComparisonChart::yTicks() const
{
    return layout().yTicks;
}

QRectF ComparisonChart::xTitleBox() const
{
    return layout().xTitle;
}

QRectF ComparisonChart::yTitleBox() const
{
    return layout().yTitle;
}

QRectF ComparisonChart::legendBox() const
{
    return layout().legend;
}

QRectF ComparisonChart::legendEntryBox(int series) const
{
    const Layout &l = layout();
    if (series < 0 || series >= int(l.legendEntries.size()))
        return {};
    return l.legendEntries[std::size_t(series)];
}

std::optional<QPointF> ComparisonChart::pointPosition(int series, int thickness) const
{
    if (series < 0 || series >= int(series_.size()))
        return std::nullopt;
    const Layout &l = layout();
    for (const ChartPoint &point : series_[std::size_t(series)].points)
        if (point.thickness == thickness && point.value > 0)
            return QPointF(l.x(point.thickness), l.y(point.value));
    return std::nullopt;
}

qreal ComparisonChart::lineWidth(int series) const
{
    return series >= 0 && series < int(series_.size()) && series_[std::size_t(series)].current
               ? heavyLine
               : thinLine;
}

QColor ComparisonChart::colour(int series) const
{
    const std::vector<QColor> &made = drawingColours().series;
    if (series >= 0 && series < int(made.size()))
        return made[std::size_t(series)];
    return readableColour(QColor::fromRgb(styleOf(colours, series)),
                          {{palette().color(QPalette::Base), 3.0}});
}

const ComparisonChart::Colours &ComparisonChart::drawingColours() const
{
    const QPalette &now = palette();
    const bool system = followsSystemColours();
    if (colours_ && colours_->palette == now.cacheKey() && colours_->systemColours == system)
        return *colours_;
    Colours made;
    made.palette = now.cacheKey();
    made.systemColours = system;
    const QColor text = now.color(QPalette::Text);
    const QColor base = now.color(QPalette::Base);
    // A labelled grid line is read against the plot's ground: a boundary's contrast. Where the
    // system's colours are kept, the plain mixes of its own.
    made.grid = system ? mixed(base, text, 0.18)
                       : readableColour(mixed(base, text, 0.18), {{base, boundaryContrast}});
    made.frame = system ? mixed(base, text, 0.5) : boundaryColour(now);
    // A line and its markers at a graphic's 3 : 1 against the plot in every palette, each keeping
    // the hue that tells it apart.
    for (std::size_t i = 0; i < std::max<std::size_t>(series_.size(), std::size(colours)); ++i)
        made.series.push_back(
            readableColour(QColor::fromRgb(styleOf(colours, int(i))), {{base, 3.0}}));
    return colours_.emplace(std::move(made));
}

std::optional<qreal> ComparisonChart::currentThicknessPosition() const
{
    const Layout &l = layout();
    if (l.currentLabel.isNull())
        return std::nullopt;
    return l.x(currentThickness_);
}

QString ComparisonChart::note() const
{
    return layout().leftOff ? leftOffNote : QString();
}

QRectF ComparisonChart::noteBox() const
{
    return layout().note;
}

QList<ComparisonChart::Text> ComparisonChart::texts() const
{
    return layout().texts;
}

QString ComparisonChart::toolTipAt(QPointF place) const
{
    const Layout &l = layout();
    const qreal reach = l.markerSize;
    qreal nearest = reach * reach;
    QString text;
    for (const ChartSeries &series : series_) {
        for (const ChartPoint &point : series.points) {
            if (point.value <= 0)
                continue;
            const QPointF d = QPointF(l.x(point.thickness), l.y(point.value)) - place;
            const qreal distance = QPointF::dotProduct(d, d);
            if (distance <= nearest) {
                nearest = distance;
                text = QStringLiteral("%1, %2 мм: %3 руб")
                           .arg(series.name)
                           .arg(point.thickness)
                           .arg(point.figure);
            }
        }
    }
    return text;
}

bool ComparisonChart::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QString text = toolTipAt(help->pos());
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            const int reach = int(std::ceil(layout().markerSize));
            QToolTip::showText(help->globalPos(), text, this,
                               QRect(help->pos() - QPoint(reach, reach), QSize(2, 2) * reach));
        }
        return true;
    }
    return QWidget::event(event);
}

void ComparisonChart::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        layout_.reset();
        least_.reset();
        for (QHash<QString, qreal> &known : advances_)
            known.clear();
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

void ComparisonChart::resizeEvent(QResizeEvent *event)
{
    layout_.reset();
    QWidget::resizeEvent(event);
}

void ComparisonChart::paintEvent(QPaintEvent *event)
{
    const Layout &l = layout();
    QPainter painter(this);
    const QColor text = palette().color(QPalette::Text);
    const QColor base = palette().color(QPalette::Base);
    // What stands round the plot is on the window's ground, in the window's text colour.
    const QColor windowText = palette().color(QPalette::WindowText);
    const QColor grid = drawingColours().grid;
    const QColor frame = drawingColours().frame;
    // What lies wholly outside the part to be painted again is left as it was drawn: a text or
    // a legend's sample, with room round it for what a glyph or a marker reaches past its box.
    const QRect painted = event->rect();
    const qreal reach = QFontMetricsF(font()).height();
    const auto outside = [&](const QRectF &box) {
        return !box.adjusted(-reach, -reach, reach, reach).intersects(painted);
    };
    const QColor fineGrid = mixed(base, text, 0.08);

    // The plot's ground, grid and frame, each line on whole pixels: a line blurred across two
    // would be drawn paler than its colour.
    painter.fillRect(l.plot, base);
    for (const Tick &tick : l.yTicks) {
        painter.setPen(QPen(tick.label.isEmpty() ? fineGrid : grid, 1));
        painter.drawLine(QPointF(l.plot.left(), tick.position),
                         QPointF(l.plot.right(), tick.position));
    }
    for (const Tick &tick : l.xTicks) {
        if (tick.label.isEmpty())
            continue;
        painter.setPen(QPen(grid, 1));
        painter.drawLine(QPointF(tick.position, l.plot.top()),
                         QPointF(tick.position, l.plot.bottom()));
    }
    painter.setPen(QPen(frame, 1));
    painter.drawRect(l.plot);
    if (hasFocus()) {
        // The ring of the keyboard's focus, round the whole chart.
        drawFocusRing(painter, *this);
    }
    painter.setRenderHint(QPainter::Antialiasing);

    // The ticks, in one go: they share the pen and none touches another.
    QVarLengthArray<QLineF, 64> ticks;
    for (const Tick &tick : l.yTicks) {
        const qreal length = tick.label.isEmpty() ? tickLength / 2 : tickLength;
        ticks.append(QLineF(QPointF(l.plot.left() - length, tick.position),
                            QPointF(l.plot.left(), tick.position)));
    }
    for (const Tick &tick : l.xTicks) {
        const qreal length = tick.label.isEmpty() ? tickLength / 2 : tickLength;
        ticks.append(QLineF(QPointF(tick.position, l.plot.bottom()),
                            QPointF(tick.position, l.plot.bottom() + length)));
    }
    painter.setPen(QPen(windowText, 1));
    painter.drawLines(ticks.constData(), int(ticks.size()));

    // The current thickness: dashed, darker and heavier than the grid it crosses, which has a
    // boundary's contrast itself.
    if (const auto x = currentThicknessPosition()) {
        QPen pen(mixed(base, text, 0.7), 2, Qt::DashLine);
        painter.setPen(pen);
        painter.drawLine(QPointF(*x, l.plot.top()), QPointF(*x, l.plot.bottom()));
    }

    // The lines, the current model's last so that it stays on top.
    const auto penOf = [this](int i) {
        QPen pen(colour(i), lineWidth(i), styleOf(dashes, i), Qt::FlatCap, Qt::RoundJoin);
        return pen;
    };
    // A series' markers one after another with the same pen and brush, set once for them.
    const auto drawMarkers = [&](int i, const auto &centres) {
        const qreal size = series_[std::size_t(i)].current ? l.markerSize * 1.3 : l.markerSize;
        painter.setPen(QPen(base, 1));
        painter.setBrush(colour(i));
        for (QPointF centre : centres)
            painter.drawPath(markerPath(styleOf(markers, i), centre, size));
        painter.setBrush(Qt::NoBrush);
    };
    std::vector<int> order;
    for (int i = 0; i < int(series_.size()); ++i)
        if (!series_[std::size_t(i)].current)
            order.push_back(i);
    for (int i = 0; i < int(series_.size()); ++i)
        if (series_[std::size_t(i)].current)
            order.push_back(i);
    for (int i : order) {
        const ChartSeries &series = series_[std::size_t(i)];
        // A point left off breaks the line: it joins only the points drawn on either side.
        QList<QPolygonF> runs(1);
        for (const ChartPoint &point : series.points) {
            if (point.value > 0)
                runs.back() << QPointF(l.x(point.thickness), l.y(point.value));
            else if (!runs.back().isEmpty())
                runs.append(QPolygonF());
        }
        painter.setPen(penOf(i));
        QPolygonF centres;
        for (const QPolygonF &run : runs) {
            painter.drawPolyline(run);
            centres << run;
        }
        drawMarkers(i, centres);
    }

    // The legend's samples of the lines.
    const qreal sample = 3 * QFontMetricsF(font()).height();
    for (int i = 0; i < int(l.legendEntries.size()); ++i) {
        const QRectF &entry = l.legendEntries[std::size_t(i)];
        if (outside(entry))
            continue;
        const qreal y = entry.center().y();
        painter.setPen(penOf(i));
        painter.drawLine(QPointF(entry.left(), y), QPointF(entry.left() + sample, y));
        drawMarkers(i, std::array{QPointF(entry.left() + sample / 2, y)});
    }

    // Every text from the one list, so that what the tests measure is what is drawn.
    QFont bold = font();
    bold.setBold(true);
    painter.setPen(windowText);
    for (const Text &shown : l.texts) {
        if (outside(shown.box))
            continue;
        painter.setFont(shown.bold ? bold : font());
        if (shown.turned) {
            painter.save();
            painter.translate(shown.box.left(), shown.box.bottom());
            painter.rotate(-90);
            painter.drawText(QRectF(0, 0, shown.box.height(), shown.box.width()), shown.alignment,
                             shown.text);
            painter.restore();
        } else {
            painter.drawText(shown.box, shown.alignment, shown.text);
        }
    }
}
