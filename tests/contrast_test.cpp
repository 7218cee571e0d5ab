// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT

// Whatever shows a control and the keyboard's focus at 3 : 1 against what lies next to it, and
// every text the program colours itself at 4.5 : 1 against its ground (WCAG 2.2), in the light
// palette Fusion gives, a dark one a desktop gives, and Windows' classic grey. The boundaries
// are read from the pixels drawn; the texts from the colours the program picks.

#include "tests/window_driver.h"
#include "ui/comparison/chart.h"
#include "ui/comparison/effects/effect_bars.h"
#include "ui/comparison/window.h"
#include "ui/key_filter.h"
#include "ui/platform/contrast.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QProxyStyle>
#include <QTabWidget>
#include <QTableWidget>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

enum class Colours
{
    Light,
    Dark,
    ClassicGrey,
};
Q_DECLARE_METATYPE(Colours)

namespace {

// A dark desktop's palette, as dark Fusion themes have it.
QPalette darkPalette()
{
    QPalette palette;
    const QColor window(0x35, 0x35, 0x35), base(0x2a, 0x2a, 0x2a), blue(0x2a, 0x82, 0xda);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
    palette.setColor(QPalette::ToolTipBase, Qt::white);
    palette.setColor(QPalette::ToolTipText, window);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::BrightText, Qt::red);
    palette.setColor(QPalette::Light, QColor(0x4f, 0x4f, 0x4f));
    palette.setColor(QPalette::Midlight, QColor(0x42, 0x42, 0x42));
    palette.setColor(QPalette::Mid, QColor(0x2a, 0x2a, 0x2a));
    palette.setColor(QPalette::Dark, QColor(0x23, 0x23, 0x23));
    palette.setColor(QPalette::Shadow, QColor(0x14, 0x14, 0x14));
    palette.setColor(QPalette::Link, blue);
    palette.setColor(QPalette::Highlight, blue);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(0x7f, 0x7f, 0x7f));
    return palette;
}

// Windows' classic scheme: the grey of Windows 2000.
QPalette classicGreyPalette()
{
    QPalette palette;
    const QColor grey(0xd4, 0xd0, 0xc8);
    palette.setColor(QPalette::Window, grey);
    palette.setColor(QPalette::Button, grey);
    palette.setColor(QPalette::Midlight, grey);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::Light, Qt::white);
    palette.setColor(QPalette::Mid, QColor(0xa0, 0xa0, 0xa0));
    palette.setColor(QPalette::Dark, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Shadow, QColor(0x40, 0x40, 0x40));
    palette.setColor(QPalette::Highlight, QColor(0x0a, 0x24, 0x6a));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xe1));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    palette.setColor(QPalette::Link, QColor(0x00, 0x00, 0xff));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return palette;
}

QPalette paletteOf(Colours colours, const QPalette &light)
{
    switch (colours) {
    case Colours::Light:
        return light;
    case Colours::Dark:
        return darkPalette();
    case Colours::ClassicGrey:
        return classicGreyPalette();
    }
    return light;
}

const char *nameOf(Colours colours)
{
    switch (colours) {
    case Colours::Light:
        return "light";
    case Colours::Dark:
        return "dark";
    case Colours::ClassicGrey:
        return "classic grey";
    }
    return "";
}

constexpr Colours allColours[] = {Colours::Light, Colours::Dark, Colours::ClassicGrey};

QString described(const QColor &a, const QColor &b)
{
    return QStringLiteral("%1 against %2: %3 : 1")
        .arg(a.name(), b.name())
        .arg(contrastRatio(a, b), 0, 'f', 2);
}

#define VERIFY_CONTRAST(a, b, least)                                                               \
    QVERIFY2(contrastRatio(a, b) >= (least), qPrintable(described(a, b)))

// The pixels across one side of a control: the ground 3 pixels outside it, the boundary (the
// pixel near the side that stands furthest from that ground), and what lies 2 pixels inside
// the boundary.
struct Crossing
{
    QColor outside;
    QColor boundary;
    QColor second; // the pixel after the boundary, inwards
    QColor inside;
};

Crossing crossing(const QImage &image, QPoint side, QPoint inwards)
{
    Crossing c;
    c.outside = image.pixelColor(side - 3 * inwards);
    QPoint at = side;
    double furthest = -1;
    for (int k = -2; k <= 2; ++k) {
        const QPoint p = side + k * inwards;
        const double ratio = contrastRatio(image.pixelColor(p), c.outside);
        if (ratio > furthest) {
            furthest = ratio;
            at = p;
        }
    }
    c.boundary = image.pixelColor(at);
    c.second = image.pixelColor(at + inwards);
    c.inside = image.pixelColor(at + 2 * inwards);
    return c;
}

// The four sides of `area` in `image`, each crossed through its middle; or those at the heights
// given, for the left and right sides alone.
QList<Crossing> crossings(const QImage &image, const QRect &area, std::optional<int> height = {})
{
    const QPoint centre = area.center();
    const int y = height.value_or(centre.y());
    QList<Crossing> sides = {crossing(image, {area.left(), y}, {1, 0}),
                             crossing(image, {area.right(), y}, {-1, 0})};
    if (!height)
        sides << crossing(image, {centre.x(), area.top()}, {0, 1})
              << crossing(image, {centre.x(), area.bottom()}, {0, -1});
    return sides;
}

// What is drawn round `widget`, in its window's pixels, and where the widget is in them.
struct Grab
{
    QImage image;
    QRect area;
};

Grab grabAround(QWidget *widget, const QRect &inWidget)
{
    QWidget *window = widget->window();
    const QRect area(widget->mapTo(window, inWidget.topLeft()), inWidget.size());
    const QRect taken = area.adjusted(-6, -6, 6, 6);
    QImage image = window->grab(taken).toImage();
    image.setDevicePixelRatio(1);
    return {image, area.translated(-taken.topLeft())};
}

Grab grabAround(QWidget *widget)
{
    return grabAround(widget, widget->rect());
}

} // namespace

class ContrastTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> window;
    std::unique_ptr<driver::ReportedFailures> reported;
    QPalette light;

    void usePalette(Colours colours)
    {
        QApplication::setPalette(paletteOf(colours, light));
        QCoreApplication::processEvents();
    }

    ComparisonWindow *comparison()
    {
        window->openComparison();
        auto *shown = window->findChild<ComparisonWindow *>();
        if (!QTest::qWaitForWindowExposed(shown))
            qWarning("the comparison was not exposed");
        return shown;
    }

    // Moves the focus with the Tab key until `target` has it, at least once: the focus a user
    // sees come (Fusion shows a list's or a button's focus only once keys moved it).
    bool tabTo(QWidget *target)
    {
        target->window()->activateWindow();
        for (int i = 0; i < 40; ++i) {
            QWidget *from = QApplication::focusWidget();
            QTest::keyClick(from ? from : target->window(), Qt::Key_Tab);
            if (QApplication::focusWidget() == target)
                return true;
        }
        return false;
    }

    static void eachPalette(const std::function<void(const QByteArray &, Colours)> &rows)
    {
        QTest::addColumn<Colours>("colours");
        for (Colours colours : allColours)
            rows(nameOf(colours), colours);
    }

private slots:
    void initTestCase()
    {
        setUpApplication();
        light = QApplication::palette();
        // The palette measured today: Fusion's on Linux.
        QCOMPARE(light.color(QPalette::Window), QColor(0xef, 0xef, 0xef));
        auto *style = qobject_cast<QProxyStyle *>(QApplication::style());
        QVERIFY(style);
        QCOMPARE(style->baseStyle()->name().toLower(), QStringLiteral("fusion"));
    }
    void init()
    {
        window = driver::openWindow();
        reported = std::make_unique<driver::ReportedFailures>();
    }
    void cleanup()
    {
        QApplication::setPalette(light);
        reported.reset();
        window.reset();
    }

    void ratiosAsWcagDefines_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QColor>("ground");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("the lightest grey for text on white")
            << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
        QTest::newRow("one step lighter") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
        QTest::newRow("Fusion's field border, measured")
            << QColor(0xab, 0xab, 0xab) << QColor(0xef, 0xef, 0xef) << 2.00;
        QTest::newRow("brown on classic grey")
            << QColor(0xa0, 0x40, 0x00) << QColor(0xd4, 0xd0, 0xc8) << 4.23;
        QTest::newRow("blue, in either order")
            << QColor(0xff, 0xff, 0xff) << QColor(0x00, 0x00, 0xff) << 8.59;
    }
    void ratiosAsWcagDefines()
    {
        QFETCH(QColor, colour);
        QFETCH(QColor, ground);
        QFETCH(double, ratio);
        QCOMPARE(std::round(contrastRatio(colour, ground) * 100) / 100, ratio);
        QCOMPARE(contrastRatio(ground, colour), contrastRatio(colour, ground));
    }

    // Every component of eight bits, and colours of sixteen, give WCAG's relative luminance
    // exactly: the sRGB components made linear, weighted.
    void luminanceAsWcagDefines()
    {
        const auto linear = [](double c) {
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        const auto wcag = [&](const QColor &c) {
            return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) +
                   0.0722 * linear(c.blueF());
        };
        for (int v = 0; v < 256; ++v) {
            for (const QColor &colour : {QColor(v, 0, 0), QColor(0, v, 0), QColor(0, 0, v)})
                QVERIFY2(relativeLuminance(colour) == wcag(colour), qPrintable(colour.name()));
        }
        for (const QColor &colour :
             {QColor::fromRgba64(1000, 20000, 65534), QColor::fromRgba64(257, 514, 1),
              QColor::fromHslF(0.6f, 0.5f, 0.37f)})
            QVERIFY2(relativeLuminance(colour) == wcag(colour.toRgb()),
                     qPrintable(colour.name(QColor::HexArgb)));
    }

    // A colour found once is kept for what it was asked: the same colour against another
    // ratio, another ground or more grounds is found for those, in whichever order they come.
    void readableColourKeptForWhatWasAsked()
    {
        const QColor pale(0xb0, 0xb0, 0xb0);
        const QColor white(Qt::white), grey(0xd4, 0xd0, 0xc8), black(Qt::black);
        const QList<QList<Ground>> asked = {
            {{white, boundaryContrast}}, {{white, textContrast}},
            {{grey, textContrast}},      {{white, boundaryContrast}, {grey, textContrast}},
            {{black, textContrast}},
        };
        for (int round = 0; round < 2; ++round) {
            for (const QList<Ground> &grounds : asked) {
                const QColor found = readableColour(pale, grounds);
                for (const Ground &ground : grounds)
                    VERIFY_CONTRAST(found, ground.colour, ground.ratio);
            }
        }
    }

    void hintReadableOnAnyTooltipColours()
    {
        // A desktop whose tooltip text is too pale on its ground: the hint darkens it.
        QPalette palette = QApplication::palette();
        palette.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xdc));
        palette.setColor(QPalette::ToolTipText, QColor(0xa0, 0xa0, 0x90));
        const QPalette hint = hintPalette(palette);
        VERIFY_CONTRAST(hint.color(QPalette::ToolTipText), hint.color(QPalette::ToolTipBase),
                        textContrast);
        QCOMPARE(hint.color(QPalette::ToolTipBase), palette.color(QPalette::ToolTipBase));
    }

    void boundariesStandOut_data()
    {
        QTest::addColumn<Colours>("colours");
        QTest::addColumn<QString>("control");
        for (Colours colours : allColours)
            for (const char *control : {"Edit1", "Edit13", "V", "D", "Button1", "Button2",
                                        "Button1 clicked", "table", "chart"})
                QTest::addRow("%s, %s", nameOf(colours), control) << colours << control;
    }
    void boundariesStandOut()
    {
        QFETCH(Colours, colours);
        QFETCH(QString, control);
        usePalette(colours);
        Grab grab;
        std::optional<int> height;
        if (control == "table") {
            grab = grabAround(comparison()->table());
        } else if (control == "chart") {
            // The plot's frame, crossed half way between two ticks, where no grid line runs.
            auto *chart = comparison()->findChild<ComparisonChart *>("chart");
            const QList<ComparisonChart::Tick> ticks = chart->yTicks();
            QVERIFY(ticks.size() >= 2);
            grab = grabAround(chart, chart->plotArea().toAlignedRect());
            const int y = int((ticks[0].position + ticks[1].position) / 2);
            height = grab.area.top() + y - chart->plotArea().toAlignedRect().top();
        } else if (control == "Button1 clicked") {
            // Clicked, it has the focus without the keys: the button Enter presses, which
            // Fusion outlines in the highlight.
            QTest::mouseClick(window->Button1, Qt::LeftButton);
            QVERIFY(window->Button1->hasFocus());
            grab = grabAround(window->Button1);
        } else {
            auto *widget = window->findChild<QWidget *>(control);
            QVERIFY(widget);
            grab = grabAround(widget);
        }
        for (const Crossing &side : crossings(grab.image, grab.area, height)) {
            VERIFY_CONTRAST(side.boundary, side.outside, boundaryContrast);
            VERIFY_CONTRAST(side.boundary, side.inside, boundaryContrast);
        }
    }

    void focusStandsOut_data()
    {
        QTest::addColumn<Colours>("colours");
        QTest::addColumn<QString>("control");
        for (Colours colours : allColours)
            for (const char *control : {"Edit1", "V", "Button1", "chart"})
                QTest::addRow("%s, %s", nameOf(colours), control) << colours << control;
    }
    void focusStandsOut()
    {
        QFETCH(Colours, colours);
        QFETCH(QString, control);
        usePalette(colours);
        QWidget *widget = control == "chart" ? comparison()->findChild<QWidget *>("chart")
                                             : window->findChild<QWidget *>(control);
        QVERIFY(widget);
        const Grab before = grabAround(widget);
        QVERIFY(tabTo(widget));
        const Grab focused = grabAround(widget);
        const QList<Crossing> was = crossings(before.image, before.area);
        const QList<Crossing> sides = crossings(focused.image, focused.area);
        for (qsizetype i = 0; i < sides.size(); ++i) {
            const Crossing &side = sides[i];
            // A ring two pixels wide, standing out from the window and from the control's inside.
            VERIFY_CONTRAST(side.boundary, side.outside, boundaryContrast);
            VERIFY_CONTRAST(side.second, side.outside, boundaryContrast);
            VERIFY_CONTRAST(side.boundary, side.inside, boundaryContrast);
            VERIFY_CONTRAST(side.second, side.inside, boundaryContrast);
            // and not what is drawn without the focus
            QVERIFY2(side.second != was[i].second,
                     qPrintable(side.second.name() + " with and without the focus"));
        }
    }

    void tableFocusStandsOut_data()
    {
        eachPalette([](auto name, auto c) { QTest::newRow(name) << c; });
    }
    void tableFocusStandsOut()
    {
        QFETCH(Colours, colours);
        usePalette(colours);
        QTableWidget *table = comparison()->table();
        // Into the table from the chart, as the Tab key goes round the comparison.
        QVERIFY(tabTo(comparison()->findChild<QWidget *>("chart")));
        QVERIFY(tabTo(table));
        const QRect cell = table->visualRect(table->currentIndex());
        // The line round the cell, one pixel inside it: against the cell's ground inside it and
        // the next cell's beyond the grid line.
        const Grab grab = grabAround(table->viewport(), cell);
        const QPoint centre = grab.area.center();
        const QList<std::pair<QPoint, QPoint>> sides = {
            {{grab.area.left(), centre.y()}, {1, 0}},
            {{grab.area.right(), centre.y()}, {-1, 0}},
            {{centre.x(), grab.area.top()}, {0, 1}},
            {{centre.x(), grab.area.bottom()}, {0, -1}},
        };
        for (const auto &[line, inwards] : sides) {
            const QColor ring = grab.image.pixelColor(line);
            VERIFY_CONTRAST(ring, grab.image.pixelColor(line + 2 * inwards), boundaryContrast);
            VERIFY_CONTRAST(ring, grab.image.pixelColor(line - 3 * inwards), boundaryContrast);
        }
    }

    void gridStandsOut_data()
    {
        eachPalette([](auto name, auto c) { QTest::newRow(name) << c; });
    }
    void gridStandsOut()
    {
        QFETCH(Colours, colours);
        usePalette(colours);
        auto *chart = comparison()->findChild<ComparisonChart *>("chart");
        const QList<ComparisonChart::Tick> ys = chart->yTicks();
        QImage image = chart->grab().toImage();
        image.setDevicePixelRatio(1);
        const QColor base = chart->palette().color(QPalette::Base);
        int labelled = 0;
        for (const ComparisonChart::Tick &tick : chart->xTicks()) {
            if (tick.label.isEmpty())
                continue;
            ++labelled;
            // Across the line, half way between two rows of the grid.
            const int y = int((ys[0].position + ys[1].position) / 2);
            double furthest = 0;
            QColor line;
            for (int x = int(tick.position) - 1; x <= int(tick.position) + 1; ++x) {
                const QColor c = image.pixelColor(x, y);
                if (contrastRatio(c, base) > furthest) {
                    furthest = contrastRatio(c, base);
                    line = c;
                }
            }
            VERIFY_CONTRAST(line, base, boundaryContrast);
        }
        QVERIFY(labelled > 2);
    }

    void linesStandOut_data()
    {
        eachPalette([](auto name, auto c) { QTest::newRow(name) << c; });
    }
    void linesStandOut()
    {
        // Each model's line and markers, told apart by hue, marker and dashes, each against the
        // plot it is drawn on.
        QFETCH(Colours, colours);
        usePalette(colours);
        auto *chart = comparison()->findChild<ComparisonChart *>("chart");
        const QColor base = chart->palette().color(QPalette::Base);
        for (int series = 0; series < int(catalogue::models.size()); ++series)
            VERIFY_CONTRAST(chart->colour(series), base, boundaryContrast);
    }

    void programTextsReadable_data()
    {
        eachPalette([](auto name, auto c) { QTest::newRow(name) << c; });
    }
    void programTextsReadable()
    {
        QFETCH(Colours, colours);
        usePalette(colours);
        const QPalette palette = QApplication::palette();
        const QColor windowGround = window->palette().color(QPalette::Window);

        // Three figures made stale by one field, and the band's note on them.
        window->Button1->click();
        window->Edit4->setText("20");
        QVERIFY(driver::resultsOf(*window).isStale(calc::Result::sheetTime));
        const QColor stale = window->Label50->palette().color(QPalette::WindowText);
        QVERIFY(stale != window->Label43->palette().color(QPalette::WindowText));
        VERIFY_CONTRAST(stale, windowGround, textContrast);
        auto *band = window->findChild<QLabel *>("NoticeBand");
        QVERIFY(band && band->isVisible());
        VERIFY_CONTRAST(band->palette().color(QPalette::WindowText), windowGround, textContrast);

        // A warning, written on the window or marking a field's frame.
        const QColor warning = warningColour(window->palette());
        VERIFY_CONTRAST(warning, windowGround, textContrast);
        VERIFY_CONTRAST(warning, window->Edit1->palette().color(QPalette::Base), boundaryContrast);

        // The hint of a discarded key, as shown and as its colours are picked; its edge (its
        // frame, drawn in its text's colour, or its ground) stands out from the window under it.
        window->Edit4->setFocus();
        QTest::keyClick(window->Edit4, Qt::Key_Period);
        QLabel *hint = window->findChild<NumberKeyFilter *>()->hint();
        QVERIFY(hint);
        for (const QPalette &colours : {hint->palette(), hintPalette(palette)}) {
            const QColor text = colours.color(QPalette::ToolTipText);
            const QColor ground = colours.color(QPalette::ToolTipBase);
            VERIFY_CONTRAST(text, ground, textContrast);
            QVERIFY2(std::max(contrastRatio(text, windowGround),
                              contrastRatio(ground, windowGround)) >= boundaryContrast,
                     qPrintable(described(ground, windowGround)));
        }

        // The comparison: «▼» and the figures in their cells, the current one selected, the
        // headers marked bold, the chart's texts and legend round its plot.
        ComparisonWindow *shown = comparison();
        QTableWidget *table = shown->table();
        const QPalette cells = table->palette();
        VERIFY_CONTRAST(cells.color(QPalette::Text), cells.color(QPalette::Base), textContrast);
        const QPalette selected = selectionPalette(cells);
        for (const auto group : {QPalette::Active, QPalette::Inactive})
            VERIFY_CONTRAST(selected.color(group, QPalette::HighlightedText),
                            selected.color(group, QPalette::Highlight), textContrast);
        const QPalette headers = table->horizontalHeader()->palette();
        VERIFY_CONTRAST(headers.color(QPalette::ButtonText), headers.color(QPalette::Button),
                        textContrast);
        auto *chart = shown->findChild<ComparisonChart *>("chart");
        VERIFY_CONTRAST(chart->palette().color(QPalette::WindowText),
                        shown->palette().color(QPalette::Window), textContrast);
    }

    void selectedCellReadable_data()
    {
        eachPalette([](auto name, auto c) { QTest::newRow(name) << c; });
    }
    void selectedCellReadable()
    {
        // The selected cell's ground as drawn, under the palette's colour of its text.
        QFETCH(Colours, colours);
        usePalette(colours);
        QTableWidget *table = comparison()->table();
        const QRect cell = table->visualRect(table->currentIndex());
        QVERIFY(table->selectionModel()->isSelected(table->currentIndex()));
        QVERIFY(!table->currentItem()->text().isEmpty());
        QImage image = table->viewport()->grab(cell).toImage();
        image.setDevicePixelRatio(1);
        const QColor ground = image.pixelColor(3, image.height() / 2);
        const QColor text = table->palette().color(QPalette::HighlightedText);
        VERIFY_CONTRAST(text, ground, textContrast);
    }

    void effectsPagesStandOut_data()
    {
        eachPalette([](auto name, auto c) { QTest::newRow(name) << c; });
    }
    void effectsPagesStandOut()
    {
        // The bars and the zero they start from at a graphic's 3 : 1, the figures and captions at
        // a text's 4.5 : 1, each against the ground they are drawn on, read from the pixels; and
        // the ring of the focus as the Tab key brings it.
        QFETCH(Colours, colours);
        usePalette(colours);
        ComparisonWindow *shown = comparison();
        shown->findChild<QTabWidget *>("pages")->setCurrentIndex(1);
        auto *bars = shown->findChild<EffectBars *>("effectBars");
        QVERIFY(bars);
        QTRY_VERIFY(bars->isVisible());
        QImage image = bars->grab().toImage();
        image.setDevicePixelRatio(1);
        const QColor ground = bars->groundColour();
        VERIFY_CONTRAST(bars->textColour(), ground, textContrast);
        for (int k = 0; k < 2; ++k) {
            const QRectF box = bars->barBox(0, k).value();
            const QColor drawn = image.pixelColor(box.center().toPoint());
            QCOMPARE(drawn, bars->barColour(k));
            VERIFY_CONTRAST(drawn, ground, boundaryContrast);
        }
        const QRectF first = bars->barBox(0, 0).value();
        const QColor zero = image.pixelColor(int(bars->zeroPosition()), int(first.bottom()) + 1);
        VERIFY_CONTRAST(zero, ground, boundaryContrast);
        // A figure's pixels: the darkest or lightest of its box against the ground.
        const EffectBars::Text figure = bars->texts().at(3);
        double furthest = 0;
        for (int x = int(figure.box.left()); x < int(figure.box.right()); ++x)
            for (int y = int(figure.box.top()); y < int(figure.box.bottom()); ++y)
                furthest = std::max(furthest, contrastRatio(image.pixelColor(x, y), ground));
        QVERIFY2(furthest >= textContrast, qPrintable(figure.text));

        QVERIFY(tabTo(bars));
        // The ring inside its edge, against the ground inside it and the window's round it.
        QImage ringed = bars->grab().toImage();
        ringed.setDevicePixelRatio(1);
        const int middle = ringed.height() / 2;
        const QColor window = bars->palette().color(QPalette::Window);
        for (const int x : {1, ringed.width() - 2}) {
            VERIFY_CONTRAST(ringed.pixelColor(x, middle), ground, boundaryContrast);
            VERIFY_CONTRAST(ringed.pixelColor(x, middle), window, boundaryContrast);
        }
        // The page's lines and, on the first page, the line of where the cheapest model
        // changes: each a stop of the Tab key with its ring against the window.
        for (const char *name : {"effectLines", "cheapest"}) {
            if (std::string_view(name) == "cheapest")
                shown->findChild<QTabWidget *>("pages")->setCurrentIndex(0);
            auto *stop = shown->findChild<QWidget *>(name);
            QVERIFY(stop);
            QVERIFY(tabTo(stop));
            QImage image = stop->grab().toImage();
            image.setDevicePixelRatio(1);
            for (const int x : {1, image.width() - 2})
                VERIFY_CONTRAST(image.pixelColor(x, image.height() / 2), window, boundaryContrast);
        }
    }
};

QTEST_MAIN(ContrastTest)
#include "contrast_test.moc"
