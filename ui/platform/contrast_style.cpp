// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/platform/contrast_style.h"

#include "ui/platform/contrast.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <functional>

namespace {

const QString fusion = QStringLiteral("Fusion");

// The outline Fusion draws for a palette of this Window.
QColor fusionOutline(const QColor &window, bool frame)
{
    const QColor outline = window.darker(140);
    return frame ? outline.lighter(108) : outline;
}

// The Window for which Fusion's outline comes out as `wanted`, or further from the window: of
// the window's hue and saturation, the value nearest to its own.
QColor windowDrawing(const QColor &window, const QColor &wanted, bool frame)
{
    const double bound = relativeLuminance(wanted);
    const bool darker = bound < relativeLuminance(window);
    const QColor hsv = window.toHsv();
    const auto reaches = [&](int value) {
        const double l = relativeLuminance(QColor::fromRgb(
            fusionOutline(QColor::fromHsv(hsv.hsvHue(), hsv.hsvSaturation(), value), frame).rgb()));
        return darker ? l <= bound : l >= bound;
    };
    // The outline grows lighter with the value: the nearest value that reaches is the bound.
    int value = hsv.value();
    if (darker) {
        while (value > 0 && !reaches(value))
            --value;
    } else {
        while (value < 255 && !reaches(value))
            ++value;
    }
    return QColor::fromHsv(hsv.hsvHue(), hsv.hsvSaturation(), value);
}

// A copy of a style option of its own class, drawn with another palette.
template <class Option>
void drawWith(const QStyleOption *option, const QPalette &palette,
              const std::function<void(const QStyleOption *)> &draw)
{
    if (const auto *typed = qstyleoption_cast<const Option *>(option)) {
        Option copy = *typed;
        copy.palette = palette;
        copy.palette.setCurrentColorGroup(option->palette.currentColorGroup());
        draw(&copy);
        return;
    }
    QStyleOption copy = *option;
    copy.palette = palette;
    copy.palette.setCurrentColorGroup(option->palette.currentColorGroup());
    draw(&copy);
}

// The focus ring: two lines of the focus colour, Fusion's outline and the line inside it, as
// Fusion places them for a field or for a button and a list; or the outline alone, which
// Fusion draws from the highlight for a default button.
void drawFocusRing(QPainter *painter, const QStyleOption *option, bool field, bool inner = true)
{
    const QColor colour = focusColour(option->palette);
    if (!colour.isValid())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(colour, 1));
    painter->setBrush(Qt::NoBrush);
    if (field) {
        const QRect r = option->rect;
        painter->translate(0.5, 0.5);
        painter->drawRoundedRect(r.adjusted(0, 0, -1, -1), 2, 2);
        painter->drawRoundedRect(r.adjusted(1, 1, -2, -2), 1.7, 1.7);
    } else {
        const QRect r = option->rect.adjusted(0, 1, -1, 0);
        painter->translate(0.5, -0.5);
        painter->drawRoundedRect(r, 2, 2);
        if (inner)
            painter->drawRoundedRect(r.adjusted(1, 1, -1, -1), 2, 2);
    }
    painter->restore();
}

} // namespace

ContrastStyle::ContrastStyle() : QProxyStyle(QStyleFactory::create(fusion)) {}

const QPalette &ContrastStyle::outlined(const QPalette &palette, Outline outline) const
{
    const bool frame = outline == Outline::Frame;
    QHash<qint64, QPalette> &made = outlinedPalettes[frame ? 1 : 0];
    const auto found = made.constFind(palette.cacheKey());
    if (found != made.constEnd())
        return *found;
    if (made.size() > 64)
        made.clear();
    QPalette drawn = palette;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        QPalette ofGroup = palette;
        ofGroup.setCurrentColorGroup(group);
        const QColor window = palette.color(group, QPalette::Window);
        drawn.setColor(group, QPalette::Window,
                       windowDrawing(window, boundaryColour(ofGroup), frame));
    }
    return *made.insert(palette.cacheKey(), drawn);
}

const QPalette &ContrastStyle::selected(const QPalette &palette) const
{
    const auto found = selectedPalettes.constFind(palette.cacheKey());
    if (found != selectedPalettes.constEnd())
        return *found;
    if (selectedPalettes.size() > 64)
        selectedPalettes.clear();
    return *selectedPalettes.insert(palette.cacheKey(), selectionPalette(palette));
}

QPalette ContrastStyle::itemPalette(const QStyleOption &item) const
{
    if (!(item.state & State_Selected) || followsSystemColours())
        return item.palette;
    QPalette drawn = selected(item.palette);
    drawn.setCurrentColorGroup(item.palette.currentColorGroup());
    return drawn;
}

void ContrastStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                  QPainter *painter, const QWidget *widget) const
{
    if (followsSystemColours()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const auto fusionDraws = [&](const QStyleOption *drawn) {
        QProxyStyle::drawPrimitive(element, drawn, painter, widget);
    };
    switch (element) {
    case PE_FrameLineEdit:
        drawWith<QStyleOptionFrame>(option, outlined(option->palette, Outline::Control),
                                    fusionDraws);
        if (option->state & State_HasFocus)
            drawFocusRing(painter, option, true);
        return;
    case PE_PanelButtonCommand: {
        drawWith<QStyleOptionButton>(option, outlined(option->palette, Outline::Control),
                                     fusionDraws);
        // Fusion's own rule: a button or a list shows the focus that keys brought it to.
        const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        const bool flat = button && (button->features & QStyleOptionButton::Flat);
        const bool isDefault = button && (button->features & QStyleOptionButton::DefaultButton) &&
                               (option->state & State_Enabled);
        if (flat)
            return;
        if ((option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange))
            drawFocusRing(painter, option, false);
        else if (isDefault)
            drawFocusRing(painter, option, false, false);
        return;
    }
    case PE_Frame:
        // A list's open popup is a menu's panel, not a frame.
        if (widget && widget->inherits("QComboBoxPrivateContainer"))
            break;
        drawWith<QStyleOptionFrame>(option, outlined(option->palette, Outline::Frame), fusionDraws);
        return;
    case PE_FrameFocusRect:
        if (const auto *focus = qstyleoption_cast<const QStyleOptionFocusRect *>(option)) {
            if (!(focus->state & State_KeyboardFocusChange))
                return;
            // A line round the cell with the focus, against its ground whether selected or not.
            const QColor ground = focus->backgroundColor.isValid()
                                      ? focus->backgroundColor
                                      : option->palette.color(QPalette::Window);
            const QColor base =
                option->state & State_Selected ? ground : option->palette.color(QPalette::Base);
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing, false);
            painter->setPen(readableColour(focusColour(option->palette),
                                           {{ground, boundaryContrast}, {base, boundaryContrast}}));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
            painter->restore();
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ContrastStyle::drawControl(ControlElement element, const QStyleOption *option,
                                QPainter *painter, const QWidget *widget) const
{
    if (element == CE_ItemViewItem && (option->state & State_Selected) && !followsSystemColours()) {
        drawWith<QStyleOptionViewItem>(
            option, selected(option->palette), [&](const QStyleOption *drawn) {
                QProxyStyle::drawControl(element, drawn, painter, widget);
            });
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void installContrastStyle()
{
    if (QApplication::style()->name().compare(fusion, Qt::CaseInsensitive) == 0)
        QApplication::setStyle(new ContrastStyle);
}
