// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// The comparison's chart on its own: its axes and log ticks, a line per model, what it leaves
// off and says so, what hovering shows, and that it paints what its geometry says.
#include "ui/comparison/chart.h"

#include "calc/number_text.h"
#include "catalogue/comparison.h"
#include "tests/repainted.h"
#include "ui/platform/application.h"
#include "ui/window_layout.h"

#include <QHelpEvent>
#include <QImage>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <cmath>

using SeriesList = std::vector<ChartSeries>;
// Lets Qt Test carry the list as a data column, through addColumn and QFETCH. The macro
// specialises a Qt template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(SeriesList)

namespace {

// The comparison at the local conditions the window starts with.
std::vector<ChartSeries> startUpSeries(int currentModel)
{
    // Takes the starting texts of the rows whose input is among the local ones and skips the other
    // fields, then runs the same comparison and conversion to series that the program's own
    // functions provide.
    catalogue::LocalConditions conditions;
    for (const auto &row : layout::fieldRows)
        if (std::ranges::find(catalogue::localInputs, row.input) != catalogue::localInputs.end())
            conditions[row.input] = row.start;
    return chartSeries(catalogue::compare(conditions), currentModel);
}

// Gives each point its text through calc::FloatToStr, so a figure such as 4 reads "4" in the
// chart's description. The series keeps the order of the points passed in, and its last member
// stays false.
ChartSeries seriesOf(const QString &name, const QList<QPair<int, double>> &points)
{
    ChartSeries series{name, {}, false};
    for (const auto &[thickness, value] : points)
        series.points.push_back(
            {thickness, value, QString::fromStdString(calc::FloatToStr(value))});
    return series;
}

// One series of the given figures at 5, 10, 15, … mm.
std::vector<ChartSeries> figures(const QList<double> &values)
{
    // The thickness comes from the place in the list: {0.05, 3} becomes 0.05 at 5 mm and 3 at 10
    // mm.
    QList<QPair<int, double>> points;
    for (int i = 0; i < values.size(); ++i)
        points.append({5 + 5 * i, values[i]});
    return {seriesOf(QStringLiteral("ЗОЛК-10"), points)};
}

// Ticks without a label are dropped here, so a test that counts them all has to look at the tick
// list itself.
QStringList labelsOf(const QList<ComparisonChart::Tick> &ticks)
{
    QStringList labels;
    for (const auto &tick : ticks)
        if (!tick.label.isEmpty())
            labels << tick.label;
    return labels;
}

// Compares doubles exactly, which holds for the x axis because its ticks are whole millimetres.
// Callers that dereference the result must ask for a value that has a tick.
std::optional<ComparisonChart::Tick> tickAt(const QList<ComparisonChart::Tick> &ticks, double value)
{
    for (const auto &tick : ticks)
        if (tick.value == value)
            return tick;
    return std::nullopt;
}

// Where a figure belongs on the log scale, from the lowest and highest y ticks.
qreal expectedY(const ComparisonChart &chart, double value)
{
    // Works the height out from the axis alone, independently of pointPosition(), so the two can
    // be checked against each other. With ticks from 1 to 1000, a figure of 100 lies two thirds of
    // the way from the bottom tick to the top one. The figure must be above 0, and the two end
    // ticks must differ.
    const auto ticks = chart.yTicks();
    const double low = std::log10(ticks.front().value), high = std::log10(ticks.back().value);
    return ticks.front().position + (std::log10(value) - low) / (high - low) *
                                        (ticks.back().position - ticks.front().position);
}

QImage picture(ComparisonChart &chart)
{
    // On a scaled screen the grabbed image has more pixels than the widget has units. Dropping the
    // ratio and scaling to the widget's size makes pixel (x, y) match the widget position (x, y),
    // which the tests below rely on when they look up pixels by the chart's geometry.
    QImage image = chart.grab().toImage();
    image.setDevicePixelRatio(1);
    return image.scaled(chart.size());
}

// How many of 40 places along the middle of a segment are drawn in about that colour.
int strokesBetween(const QImage &image, QPointF from, QPointF to, const QColor &colour)
{
    int drawn = 0;
    // The places run from 0.2 to 0.8 of the way, for i from 0 to 39, which keeps clear of the
    // markers at both ends. A place counts when its red, green and blue differ from the wanted
    // colour by less than 60 in sum, so that smoothed edges of a line can still match.
    for (int i = 0; i < 40; ++i) {
        const QColor c = image.pixelColor((from + (to - from) * (0.2 + 0.6 * i / 39)).toPoint());
        if (qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) +
                qAbs(c.blue() - colour.blue()) <
            60)
            ++drawn;
    }
    return drawn;
}

} // namespace

class ComparisonChartTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, so the charts are built with the application
    // already set up.
    void initTestCase() { setUpApplication(); }

    void logTicksFromTheDataRange_data()
    {
        QTest::addColumn<SeriesList>("series");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("labels");
        const QSize tall(700, 600), low(500, 190);
        // The axis runs over whole decades around the figures. The 243,05 of ЗОЛК-50 at 100 mm
        // needs the decade up to 1000, while figures of 2 and 3 need just 1 to 10. The widget's
        // height then decides whether 2 and 5 are labelled as well.
        QTest::newRow("start-up figures, room for 2 and 5")
            << startUpSeries(2) << tall
            << QStringList{"1", "2", "5", "10", "20", "50", "100", "200", "500", "1000"};
        QTest::newRow("start-up figures, decades only")
            << startUpSeries(2) << low << QStringList{"1", "10", "100", "1000"};
        QTest::newRow("below one")
            << figures({0.05, 3}) << tall
            << QStringList{"0,01", "0,02", "0,05", "0,1", "0,2", "0,5", "1", "2", "5", "10"};
        QTest::newRow("within one decade")
            << figures({2, 3}) << tall << QStringList{"1", "2", "5", "10"};
        // Figures that lie on decades add none beyond them: 10 and 100 give exactly 10 to 100. The
        // single figure of the next row would give an axis of no height, so there a decade above
        // it is expected.
        QTest::newRow("ending on decades")
            << figures({10, 100}) << tall << QStringList{"10", "20", "50", "100"};
        QTest::newRow("one figure on a decade")
            << figures({100}) << tall << QStringList{"100", "200", "500", "1000"};
        QTest::newRow("left off figures do not count")
            << figures({-50, 0, 2, 3}) << tall << QStringList{"1", "2", "5", "10"};
        // Ten decades, from 0,01 to 100000000, are too many to label at this height. Steps of two
        // decades label both ends, because ten is even; the axis therefore reaches 1e8, although
        // the highest figure, 1e7, is itself a decade.
        QTest::newRow("many decades, every second labelled, both ends too")
            << figures({0.01, 1e7}) << low
            << QStringList{"0,01", "1", "100", "10000", "1000000", "100000000"};
    }
    void logTicksFromTheDataRange()
    {
        QFETCH(SeriesList, series);
        QFETCH(QSize, size);
        QFETCH(QStringList, labels);
        ComparisonChart chart;
        // A thickness of 0 means that none is current.
        chart.setData(series, 0);
        chart.resize(size);

        const auto ticks = chart.yTicks();
        QCOMPARE(labelsOf(ticks), labels);
        const QRectF plot = chart.plotArea();
        QCOMPARE(ticks.front().position, plot.bottom());
        // Widget coordinates grow downwards, so a higher value must have a smaller position. The
        // first tick sits on the plot's bottom edge and the last on its top edge.
        for (int i = 1; i < ticks.size(); ++i) {
            QVERIFY(ticks[i].value > ticks[i - 1].value);
            QVERIFY(ticks[i].position < ticks[i - 1].position);
        }
        QCOMPARE(ticks.back().position, plot.top());
        // equal decades, and 2 and 5 at their logarithms within theirs
        const qreal decade = plot.height() / std::log10(ticks.back().value / ticks.front().value);
        // Checks each tick against its logarithm. In a plot 600 high with ticks from 1 to 1000, a
        // decade takes 200, so the tick for 2 belongs about 60.2 above the bottom.
        for (const auto &tick : ticks)
            QVERIFY2(qAbs(plot.bottom() - tick.position -
                          decade * std::log10(tick.value / ticks.front().value)) < 0.01,
                     qPrintable(tick.label));
        // every figure above 0 within the plot's height
        for (const ChartPoint &point : series.front().points) {
            // A figure of 0 or below has no logarithm, so it must have no position at all, not one
            // at the plot's edge. The tolerance of 0.01 allows for rounding in the positions.
            const auto at = chart.pointPosition(0, point.thickness);
            QCOMPARE(bool(at), point.value > 0);
            if (at)
                QVERIFY(at->y() >= plot.top() - 0.01 && at->y() <= plot.bottom() + 0.01);
        }
    }

    void thicknessAcross()
    {
        ComparisonChart chart;
        chart.setData(startUpSeries(2), 20);
        chart.resize(chart.sizeHint());
        const auto ticks = chart.xTicks();
        QCOMPARE(labelsOf(ticks),
                 (QStringList{"10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}));
        // There is a tick at each 5 mm from 5 to 100, twenty in all, while the labels stand at the
        // tens alone.
        QCOMPARE(ticks.size(), 20);
        const qreal step = ticks[1].position - ticks[0].position;
        QVERIFY(step > 0);
        for (int i = 0; i < ticks.size(); ++i) {
            QCOMPARE(ticks[i].value, 5.0 + 5 * i);
            QVERIFY(qAbs(ticks[i].position - ticks[0].position - i * step) < 0.01);
        }
        // the end points clear the plot's edges
        const QRectF plot = chart.plotArea();
        // A quarter of a step is the least gap asked for between an end tick and the plot's side.
        QVERIFY(ticks.front().position > plot.left() + step / 4);
        QVERIFY(ticks.back().position < plot.right() - step / 4);
    }

    void aLinePerModelThroughItsFiguresInOrder()
    {
        ComparisonChart chart;
        chart.setData(startUpSeries(2), 20);
        chart.resize(chart.sizeHint());
        const auto xs = chart.xTicks();
        // The same number m picks the series in the chart and the model in the catalogue, so this
        // also checks that chartSeries() keeps the catalogue's order.
        for (int m = 0; m < int(catalogue::models.size()); ++m) {
            const catalogue::Model &model = catalogue::models[std::size_t(m)];
            std::optional<qreal> previous;
            for (int mm = 5; mm <= 100; mm += 5) {
                const auto at = chart.pointPosition(m, mm);
                // A point must exist exactly for the thicknesses the model cuts. ЗОЛК-50 has none
                // at 5 mm, and ЗОЛК-10 has none from 45 mm on.
                QCOMPARE(bool(at), mm >= model.firstThickness && mm <= model.lastThickness);
                if (!at)
                    continue;
                // A point stands exactly on the tick of its thickness, so models that share a
                // thickness line up above one another.
                QCOMPARE(at->x(), tickAt(xs, mm)->position);
                QVERIFY(!previous || at->x() > *previous);
                previous = at->x();
            }
        }
        // two figures worked out apart from the program
        QVERIFY(qAbs(chart.pointPosition(4, 100)->y() - expectedY(chart, 243.05)) < 0.01);
        QVERIFY(qAbs(chart.pointPosition(0, 5)->y() - expectedY(chart, 1.31)) < 0.01);

        // the legend names the five, one under the other, beside the plot
        QRectF above;
        for (int m = 0; m < int(catalogue::models.size()); ++m) {
            const QRectF entry = chart.legendEntryBox(m);
            QVERIFY(!entry.isEmpty());
            // The box starts out null, which lets the first entry through; each later one must
            // begin at or below the bottom of the entry before it.
            QVERIFY(above.isNull() || entry.top() >= above.bottom());
            QVERIFY(!entry.intersects(chart.plotArea()));
            above = entry;
        }
        // One past the last series gives a null box.
        QVERIFY(chart.legendEntryBox(5).isNull());
    }

    void currentModelHeavierAndThicknessMarked()
    {
        ComparisonChart chart;
        chart.setData(startUpSeries(2), 20);
        chart.resize(chart.sizeHint());
        for (int m : {0, 1, 3, 4})
            QVERIFY(chart.lineWidth(2) > chart.lineWidth(m));
        const auto x = chart.currentThicknessPosition();
        QVERIFY(x);
        QCOMPARE(*x, tickAt(chart.xTicks(), 20)->position);

        // the dashed line stands where nothing else is drawn, above the figures at 20 mm, darker
        // than the grid line drawn at 30 mm
        const QImage image = picture(chart);
        // The 30 mm grid line serves as the reference: both columns are read at the same heights,
        // so what they have in common cancels out.
        const qreal grid = tickAt(chart.xTicks(), 30)->position;
        int marked = 0, rows = 0;
        // Scans from just inside the plot's top down to the height of 100, where the curves do not
        // reach at 20 mm. A row counts when the marked column is darker than the grid line by more
        // than 40 grey levels.
        for (int y = int(chart.plotArea().top()) + 2; y < int(expectedY(chart, 100)); ++y, ++rows)
            if (qGray(image.pixel(int(*x), y)) < qGray(image.pixel(int(grid), y)) - 40)
                ++marked;
        // A dashed line leaves gaps, so more than a third of the rows is enough; asking for nearly
        // all of them would fail on a correct line.
        QVERIFY2(marked > rows / 3, qPrintable(QStringLiteral("%1 of %2").arg(marked).arg(rows)));

        // The same chart is given new data: the heavier line must move to the other model, and a
        // thickness of 0 must take the mark away.
        chart.setData(startUpSeries(4), 0);
        QVERIFY(chart.lineWidth(4) > chart.lineWidth(2));
        QVERIFY(!chart.currentThicknessPosition());
    }

    void figuresOfZeroOrBelowLeftOffAndSaid()
    {
        ComparisonChart chart;
        // The first series has a 0 and a -1 between two drawable figures. The second has no points
        // at 10 and 15 mm at all, so it serves as the comparison for the gap checked below.
        std::vector<ChartSeries> series = {
            seriesOf(QStringLiteral("ЗОЛК-10"), {{5, 2}, {10, 0}, {15, -1}, {20, 3}}),
            seriesOf(QStringLiteral("ЗОЛК-20"), {{5, 8}, {20, 9}})};
        chart.setData(series, 0);
        chart.resize(chart.sizeHint());
        QVERIFY(chart.pointPosition(0, 5));
        QVERIFY(!chart.pointPosition(0, 10));
        QVERIFY(!chart.pointPosition(0, 15));
        QVERIFY(chart.pointPosition(0, 20));
        QCOMPARE(chart.note(),
                 QStringLiteral("Значения 0 и ниже в таблице, на графике не показаны"));
        QVERIFY(chart.noteBox().top() >= chart.xTitleBox().bottom());
        QVERIFY(QRectF(chart.rect()).contains(chart.noteBox()));

        // the line breaks where a figure is left off: nothing between 5 and 20 mm
        const QImage image = picture(chart);
        // No stroke at all may lie on the straight way from 5 to 20 mm, as the two points are not
        // joined across the figures left off.
        QCOMPARE(strokesBetween(image, *chart.pointPosition(0, 5), *chart.pointPosition(0, 20),
                                chart.colour(0)),
                 0);
        // Thicknesses missing from a series do not break its line, unlike figures left off: 5 and
        // 20 mm are joined directly. This also proves that strokesBetween() can see a line,
        // without which the 0 above would mean little.
        QVERIFY(strokesBetween(image, *chart.pointPosition(1, 5), *chart.pointPosition(1, 20),
                               chart.colour(1)) > 5);

        // With the 0 and the -1 raised to 1, everything can be drawn, so both the note and the box
        // reserved for it must go.
        series[0].points[1].value = 1;
        series[0].points[2].value = 1;
        chart.setData(series, 0);
        QCOMPARE(chart.note(), QString());
        QVERIFY(chart.noteBox().isNull());
    }

    void nothingCutOffOrOverlapping_data()
    {
        QTest::addColumn<bool>("leftOff");
        QTest::addColumn<bool>("least");
        QTest::newRow("as it asks to be") << false << false;
        QTest::newRow("at its least") << false << true;
        QTest::newRow("with the note, at its least") << true << true;
    }
    void nothingCutOffOrOverlapping()
    {
        QFETCH(bool, leftOff);
        QFETCH(bool, least);
        ComparisonChart chart;
        std::vector<ChartSeries> series = startUpSeries(2);
        // One figure below 0 is enough to bring up the note, which takes room of its own and so
        // makes the tightest case at the least size.
        if (leftOff)
            series[0].points.front().value = -1;
        chart.setData(series, 100);
        chart.resize(least ? chart.minimumSizeHint() : chart.sizeHint());
        QCOMPARE(chart.note().isEmpty(), !leftOff);

        const QRectF whole = chart.rect();
        const QRectF plot = chart.plotArea();
        QList<QPair<QString, QRectF>> boxes = {{"x title", chart.xTitleBox()},
                                               {"y title", chart.yTitleBox()},
                                               {"legend", chart.legendBox()}};
        if (leftOff)
            boxes.append({"note", chart.noteBox()});
        // Unlabelled ticks have no text to collide, so they are left out of the boxes.
        for (const auto &tick : chart.xTicks() + chart.yTicks())
            if (!tick.label.isEmpty())
                boxes.append({tick.label, tick.labelBox});
        QVERIFY(whole.contains(plot));
        for (int i = 0; i < boxes.size(); ++i) {
            const auto &[name, box] = boxes[i];
            // Boxes that merely touch along an edge pass, as QRectF::intersects() does not count a
            // shared edge as an overlap.
            QVERIFY2(whole.contains(box), qPrintable(name));
            QVERIFY2(!box.intersects(plot), qPrintable(name));
            // Starting at i + 1 compares each pair once and never a box with itself.
            for (int j = i + 1; j < boxes.size(); ++j)
                QVERIFY2(!box.intersects(boxes[j].second),
                         qPrintable(name + QStringLiteral(" and ") + boxes[j].first));
        }
        // The rotated or stacked y title must not need more height than the plot has, and the
        // legend must end within it; the checks above look at collisions alone.
        QVERIFY(chart.yTitleBox().height() <= plot.height());
        QVERIFY(chart.legendBox().bottom() <= plot.bottom());
    }

    void hoverShowsModelThicknessAndFigure()
    {
        ComparisonChart chart;
        chart.setData(startUpSeries(2), 20);
        chart.resize(chart.sizeHint());
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));

        // Two units to the right and one up from the point itself, so the hover has to work near a
        // marker and not just at its exact centre.
        const QPoint point = chart.pointPosition(4, 100)->toPoint() + QPoint(2, -1);
        QHelpEvent help(QEvent::ToolTip, point, chart.mapToGlobal(point));
        QApplication::sendEvent(&chart, &help);
        // The tooltip is shown in a window of its own, so the test waits for it. Its text joins
        // the model's name, the thickness and the figure.
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("ЗОЛК-50, 100 мм: 243,05 руб"));

        // of two points close together, the one under the mouse
        QCOMPARE(chart.toolTipAt(*chart.pointPosition(1, 5)),
                 QStringLiteral("ЗОЛК-20, 5 мм: 1,75 руб"));
        QCOMPARE(chart.toolTipAt(*chart.pointPosition(2, 5)),
                 QStringLiteral("ЗОЛК-30, 5 мм: 1,86 руб"));

        // Ten units in from the plot's top left corner, where the metal is thinnest and the
        // figures lie near the bottom, so no point is close.
        const QPoint empty = chart.plotArea().topLeft().toPoint() + QPoint(10, 10);
        QCOMPARE(chart.toolTipAt(empty), QString());
        QHelpEvent away(QEvent::ToolTip, empty, chart.mapToGlobal(empty));
        QApplication::sendEvent(&chart, &away);
        // QToolTip hides after a short delay, so this has to wait as well; an immediate check
        // could still find the old tip.
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void pointsPaintedWhereTheGeometrySays()
    {
        ComparisonChart chart;
        chart.setData(startUpSeries(2), 20);
        chart.resize(chart.sizeHint());
        const QImage image = picture(chart);
        // the markers of points that stand alone, in their series' colours
        QCOMPARE(image.pixelColor(chart.pointPosition(4, 100)->toPoint()), chart.colour(4));
        // The last thickness in this model's list, so its own line goes no further. The comparison
        // is exact, so the pixel read has to be plain marker colour without smoothing.
        QCOMPARE(image.pixelColor(chart.pointPosition(3, 80)->toPoint()), chart.colour(3));
        QCOMPARE(image.pixelColor(chart.pointPosition(0, 40)->toPoint()), chart.colour(0));
        // and none where no figure is: high above the thin metal
        const QPoint empty(int(tickAt(chart.xTicks(), 10)->position) + 3,
                           int(expectedY(chart, 500)));
        // The place is three units right of the 10 mm tick, at the height of 500, far above what
        // cutting 10 mm costs with these conditions.
        for (int m = 0; m < 5; ++m)
            QCOMPARE_NE(image.pixelColor(empty), chart.colour(m));
        // the colours tell the five apart
        for (int a = 0; a < 5; ++a)
            for (int b = a + 1; b < 5; ++b)
                QCOMPARE_NE(chart.colour(a), chart.colour(b));
    }

    // The least size it keeps between data is the one it would work out afresh, whatever data
    // came before; the same data again tells no one.
    void leastSizeFollowsTheData_data()
    {
        QTest::addColumn<SeriesList>("before");
        QTest::addColumn<SeriesList>("after");
        // Both lists keep the axis at 1 to 10, so the labels and with them the least size should
        // come out alike.
        QTest::newRow("another figure within the same decades")
            << figures({2, 3}) << figures({2, 4});
        QTest::newRow("wider labels: more decades") << figures({2, 3}) << figures({0.05, 3});
        QTest::newRow("figures left off: the note's line") << figures({2, 3}) << figures({0, 3});
        QTest::newRow("and back") << figures({0, 3}) << figures({2, 3});
        QTest::newRow("longer names in the legend")
            << figures({2, 3})
            << SeriesList{seriesOf(QStringLiteral("ЗОЛК-10 длинное имя"), {{5, 2}, {10, 3}})};
        QTest::newRow("start-up figures, another model chosen")
            << startUpSeries(2) << startUpSeries(4);
    }
    void leastSizeFollowsTheData()
    {
        QFETCH(SeriesList, before);
        QFETCH(SeriesList, after);
        ComparisonChart chart, fresh;
        chart.setData(before, 20);
        // Makes the chart work out and keep its least size for the old data. Without this call
        // there would be nothing outdated for the next setData() to replace, and the test could
        // pass without checking that.
        chart.minimumSizeHint();
        fresh.setData(after, 20);
        // The result says whether the least size may have changed. It is checked in one direction
        // below: a real change must be reported, while a report without a change is let through.
        const bool resized = chart.setData(after, 20);
        QCOMPARE(chart.minimumSizeHint(), fresh.minimumSizeHint());
        QCOMPARE(chart.sizeHint(), fresh.sizeHint());
        // Said to have changed wherever it did.
        ComparisonChart again;
        // A third chart gives the least size for the old data, since the first one has already
        // moved on to the new data.
        again.setData(before, 20);
        if (again.minimumSizeHint() != fresh.minimumSizeHint())
            QVERIFY(resized);
        // Setting the same data a second time must report no change.
        QVERIFY(!chart.setData(after, 20));
    }

    // A change of data paints again only what it changes, and what the window then shows is
    // what drawing the chart afresh gives, pixel for pixel: nothing of the old lines, marks or
    // texts is left, nothing new is cut off.
    void repaintedAsDrawnAfresh_data()
    {
        QTest::addColumn<SeriesList>("before");
        QTest::addColumn<SeriesList>("after");
        QTest::addColumn<int>("thicknessAfter");
        QTest::addColumn<bool>("plotAlone"); // whether only the plot and its reach are painted
        // Works on its own copy of the series and scales the values alone; the points keep the
        // texts they had.
        const auto scaled = [](SeriesList series, double by) {
            for (ChartSeries &line : series)
                for (ChartPoint &point : line.points)
                    point.value *= by;
            return series;
        };
        // Two per cent more keeps the figures within the same decades, so the axis labels, legend
        // and note stay and just the plot needs painting.
        QTest::newRow("start-up figures a little dearer")
            << startUpSeries(2) << scaled(startUpSeries(2), 1.02) << 20 << true;
        // The new figures 1 and 10 lie on the ends of the axis, where a marker reaches beyond the
        // plot's edge. Painting strictly the plot's rectangle would cut it in half.
        QTest::newRow("a figure at the plot's top and bottom edges")
            << figures({2, 3, 9}) << figures({1, 3, 10}) << 20 << true;
        // The figures stay the same; the mark moves from 20 to 45 mm, and since the axis labels
        // change with it, painting the plot alone is not enough.
        QTest::newRow("the current thickness moved: its label")
            << startUpSeries(2) << startUpSeries(2) << 45 << false;
        QTest::newRow("another decade: new labels")
            << figures({2, 3}) << figures({0.05, 3}) << 20 << false;
        QTest::newRow("a figure left off: the note")
            << figures({2, 3}) << figures({0, 3}) << 20 << false;
        QTest::newRow("another model chosen")
            << startUpSeries(2) << startUpSeries(4) << 20 << false;
    }
    void repaintedAsDrawnAfresh()
    {
        QFETCH(SeriesList, before);
        QFETCH(SeriesList, after);
        QFETCH(int, thicknessAfter);
        QFETCH(bool, plotAlone);
        ComparisonChart chart;
        chart.setData(before, 20);
        chart.resize(chart.sizeHint());
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        // Lets the paints from showing the window finish first, so they are not counted among
        // those the change of data causes.
        QCoreApplication::processEvents();

        QRegion painted;
        {
            // Records the painted parts for as long as it lives, so the block covers just the
            // change of data and the repaint that follows it.
            repainted::Parts parts(chart);
            chart.setData(after, thicknessAfter);
            // setData() only asks for a repaint, which comes later through the event loop. The
            // test waits for the first part to be painted, then handles what is still queued
            // before it reads the region.
            QTRY_VERIFY(!parts.region.isEmpty());
            QCoreApplication::processEvents();
            painted = parts.region;
        }

        const QRect whole = chart.rect();
        // Both ways matter: the plot-only rows must leave some edge of the widget unpainted, and
        // the others must reach the whole of it.
        QCOMPARE(painted.boundingRect() != whole, plotAlone);
        const QImage shown = repainted::shown(chart), fresh = repainted::fresh(chart);
        QCOMPARE(shown.size(), fresh.size());
        // What is left on the window after the partial paint must equal a full drawing, so a wrong
        // region shows up here as a leftover or a cut.
        QVERIFY(shown == fresh);
    }

    void describedWithTheCheapestAtTheCurrentThickness()
    {
        ComparisonChart chart;
        chart.setData(startUpSeries(2), 20);
        QCOMPARE(chart.accessibleName(), QStringLiteral("График себестоимости 1 м реза"));
        QCOMPARE(chart.accessibleDescription(),
                 QStringLiteral("Себестоимость 1 м реза по толщине металла: ЗОЛК-10, ЗОЛК-20, "
                                "ЗОЛК-30, ЗОЛК-40, ЗОЛК-50; на 20 мм дешевле всего ЗОЛК-50: "
                                "3,77 руб"));
        // All three cost 4 at 10 mm, so the description must name them all, joined by commas and a
        // final "и". The cheaper 2 of ЗОЛК-30 at 15 mm must not count, as 10 mm is the current
        // thickness.
        chart.setData({seriesOf(QStringLiteral("ЗОЛК-20"), {{10, 4}, {15, 3}}),
                       seriesOf(QStringLiteral("ЗОЛК-30"), {{10, 4}, {15, 2}}),
                       seriesOf(QStringLiteral("ЗОЛК-40"), {{10, 4}})},
                      10);
        QVERIFY(chart.accessibleDescription().endsWith(
            QStringLiteral("на 10 мм дешевле всего ЗОЛК-20, ЗОЛК-30 и ЗОЛК-40: 4 руб")));
    }
};

// Provides main() with an application object and runs the private slots as tests. The class is
// declared in a .cpp file, so the moc output has to be included after it.
QTEST_MAIN(ComparisonChartTest)
#include "comparison_chart_test.moc"
