// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/platform/contrast.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

namespace {

// A colour as it is drawn: 8 bits a channel.
QColor drawn(const QColor &colour)
{
    return QColor::fromRgb(colour.rgb());
}

// WCAG's ratio of two relative luminances.
double ratioOf(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// How far a colour of a luminance falls short of its grounds, whose luminances are given
// beside them: 1 where it reaches all of them, below where the worst of them is not reached.
double reachOf(double luminance, const QList<Ground> &grounds,
               const QList<double> &groundLuminances)
{
    double worst = std::numeric_limits<double>::infinity();
    for (qsizetype i = 0; i < grounds.size(); ++i)
        worst = std::min(worst, ratioOf(luminance, groundLuminances[i]) / grounds[i].ratio);
    return std::min(worst, 1.0);
}

// Of the two colours a program's colour comes in, the one for this window: the one that stands
// further from its Window.
QColor forWindow(const QPalette &palette, const QColor &onLight, const QColor &onDark)
{
    const QColor window = palette.color(QPalette::Window);
    return contrastRatio(onLight, window) >= contrastRatio(onDark, window) ? onLight : onDark;
}

// What a control's outline and focus ring lie next to: the window round it, a field's inside,
// and a button's or a list's face at its lightest (hovered) and darkest (pressed), plain or
// tinted as Fusion tints the button that Enter presses: Button lightened the more the darker it
// is, its saturation cut, shaded by its gradient.
QList<Ground> controlGrounds(const QPalette &palette)
{
    QColor face = palette.color(QPalette::Button);
    face = face.lighter(100 + std::max(1, (180 - qGray(face.rgb())) / 6));
    face.setHsv(face.hue(), face.saturation() * 3 / 4, face.value());
    QColor outline = palette.color(QPalette::Highlight).darker(125);
    if (outline.value() > 160)
        outline.setHsl(outline.hslHue(), outline.hslSaturation(), 160);
    const QColor tint = outline.lighter(130);
    const QColor tinted = QColor::fromRgbF(face.redF() * 0.9f + tint.redF() * 0.1f,
                                           face.greenF() * 0.9f + tint.greenF() * 0.1f,
                                           face.blueF() * 0.9f + tint.blueF() * 0.1f);
    QList<Ground> grounds = {{palette.color(QPalette::Window), boundaryContrast},
                             {palette.color(QPalette::Base), boundaryContrast}};
    for (const QColor &shade : {face, tinted})
        grounds << Ground{drawn(shade.lighter(124)), boundaryContrast}
                << Ground{drawn(shade.darker(110)), boundaryContrast};
    return grounds;
}

} // namespace

double relativeLuminance(const QColor &colour)
{
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // A component of eight bits, which every colour the program draws has, from a table made
    // with the same rule from the same fractions: a power for each component made most of the
    // cost of finding the colours the window opens with.
    static const std::array<double, 256> eightBit = [&linear] {
        std::array<double, 256> made{};
        for (int i = 0; i < 256; ++i)
            made[std::size_t(i)] = linear(float(i * 257) / float(USHRT_MAX));
        return made;
    }();
    const QColor exact = colour.toRgb();
    const QRgba64 rgb = exact.rgba64();
    const auto component = [&](quint16 value, qreal fraction) {
        return value % 257 == 0 ? eightBit[value / 257] : linear(fraction);
    };
    return 0.2126 * component(rgb.red(), exact.redF()) +
           0.7152 * component(rgb.green(), exact.greenF()) +
           0.0722 * component(rgb.blue(), exact.blueF());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    return ratioOf(relativeLuminance(a), relativeLuminance(b));
}

namespace {

// The colour of the start's hue and saturation nearest it in lightness that reaches every
// ground, or the one that comes closest; the start itself reaches them as far as `startReach`.
QColor searched(const QColor &start, double startReach, const QList<Ground> &grounds,
                const QList<double> &groundLuminances)
{
    const auto reach = [&](const QColor &colour) {
        return reachOf(relativeLuminance(colour), grounds, groundLuminances);
    };
    // Every lightness of its hue and saturation, the nearest that reaches all grounds first.
    const QColor hsl = start.toHsl();
    const int from = hsl.lightness();
    QColor best = start;
    double bestReach = startReach;
    for (int step = 1; step <= 255; ++step) {
        for (const int lightness : {from - step, from + step}) {
            if (lightness < 0 || lightness > 255)
                continue;
            const QColor candidate =
                drawn(QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness));
            const double r = reach(candidate);
            if (r >= 1)
                return candidate;
            if (r > bestReach) {
                best = candidate;
                bestReach = r;
            }
        }
    }
    return best;
}

} // namespace

QColor readableColour(const QColor &preferred, const QList<Ground> &grounds)
{
    const QColor start = drawn(preferred);
    // The search below tries hundreds of lightnesses, and a window asks for the same few colours
    // each time it paints or takes another palette: each answer is kept by what it was asked.
    static QHash<QByteArray, QColor> known;
    QByteArray key;
    const auto append = [&key](const auto &value) {
        key.append(reinterpret_cast<const char *>(&value), sizeof value);
    };
    append(start.rgba());
    for (const Ground &ground : grounds) {
        append(ground.colour.rgba());
        append(ground.ratio);
    }
    if (const auto found = known.constFind(key); found != known.constEnd())
        return *found;
    if (known.size() >= 1024)
        known.clear();
    // Each ground's luminance worked out once for all the colours tried against it.
    QList<double> groundLuminances;
    groundLuminances.reserve(grounds.size());
    for (const Ground &ground : grounds)
        groundLuminances.append(relativeLuminance(ground.colour));
    const double startReach = reachOf(relativeLuminance(start), grounds, groundLuminances);
    return *known.insert(
        key, startReach >= 1 ? start : searched(start, startReach, grounds, groundLuminances));
}

bool followsSystemColours()
{
#ifdef Q_OS_WIN
    HIGHCONTRASTW setting{};
    setting.cbSize = sizeof(setting);
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, setting.cbSize, &setting, 0) &&
           (setting.dwFlags & HCF_HIGHCONTRASTON);
#else
    return false;
#endif
}

QColor staleColour(const QPalette &palette)
{
    if (followsSystemColours())
        return {};
    // Told apart from current black or white figures at a glance, and still as legible.
    const QColor preferred = forWindow(palette, QColor(0xa0, 0x40, 0x00), QColor(0xff, 0xa0, 0x40));
    return readableColour(preferred, {{palette.color(QPalette::Window), textContrast}});
}

QColor staleColour(const QColor &background)
{
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, background);
    return staleColour(palette);
}

QColor warningColour(const QPalette &palette)
{
    if (followsSystemColours())
        return {};
    // Red, told apart from the stale brown and orange by its hue.
    const QColor preferred = forWindow(palette, QColor(0xc0, 0x00, 0x00), QColor(0xff, 0x70, 0x70));
    return readableColour(preferred, {{palette.color(QPalette::Window), textContrast},
                                      {palette.color(QPalette::Base), boundaryContrast}});
}

QColor boundaryColour(const QPalette &palette)
{
    if (followsSystemColours())
        return {};
    // Fusion's own outline, of the window's hue, made as dark (or, on a dark window, as light)
    // as it must be.
    return readableColour(palette.color(QPalette::Window).darker(140), controlGrounds(palette));
}

QColor focusColour(const QPalette &palette)
{
    if (followsSystemColours())
        return {};
    return readableColour(palette.color(QPalette::Highlight).darker(125), controlGrounds(palette));
}

void drawFocusRing(QPainter &painter, const QWidget &widget)
{
    const QColor ring = focusColour(widget.palette());
    painter.setPen(QPen(ring.isValid() ? ring : widget.palette().color(QPalette::Highlight), 2));
    painter.drawRect(QRectF(widget.rect()).adjusted(1, 1, -1, -1));
}

QPalette hintPalette(const QPalette &palette)
{
    QPalette hint = palette;
    if (followsSystemColours())
        return hint;
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        const QColor ground = hint.color(group, QPalette::ToolTipBase);
        hint.setColor(
            group, QPalette::ToolTipText,
            readableColour(hint.color(group, QPalette::ToolTipText), {{ground, textContrast}}));
    }
    return hint;
}

QPalette selectionPalette(const QPalette &palette)
{
    QPalette selection = palette;
    if (followsSystemColours())
        return selection;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor text = selection.color(group, QPalette::HighlightedText);
        selection.setColor(
            group, QPalette::Highlight,
            readableColour(selection.color(group, QPalette::Highlight), {{text, textContrast}}));
    }
    return selection;
}
