// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/comparison/cell_delegate.h"
#include "ui/platform/contrast_style.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QtMath>

#include <algorithm>
#include <climits>

namespace {

// The texts kept shaped: every cell's, and those a price typed changes most of them to.
constexpr qsizetype textsKept = 160;

// The width QCommonStyle measures an item's text at, Qt's widest for a text line (QFIXED_MAX).
constexpr int widest = INT_MAX / 256;

// Whether the style draws an item as QCommonStyle does: Fusion leaves its items to it, and the
// program's own style over Fusion changes only a selected item's palette.
bool drawnAsQCommonStyle(const QStyle *style)
{
    const auto isFusion = [](const QStyle *s) {
        return s && qstrcmp(s->metaObject()->className(), "QFusionStyle") == 0;
    };
    if (const auto *contrast = qobject_cast<const ContrastStyle *>(style))
        return isFusion(contrast->baseStyle());
    return isFusion(style);
}

} // namespace

CellDelegate::~CellDelegate() = default;

CellDelegate::Text *CellDelegate::shapedText(const QStyleOptionViewItem &option) const
{
    static const QString otherLines = QStringLiteral("\n\r\t\u2028\u2029");
    const QString &text = option.text;
    if (text.isEmpty() ||
        (option.features &
         (QStyleOptionViewItem::WrapText | QStyleOptionViewItem::HasCheckIndicator |
          QStyleOptionViewItem::HasDecoration)) ||
        (option.decorationPosition != QStyleOptionViewItem::Left &&
         option.decorationPosition != QStyleOptionViewItem::Right) ||
        (option.state & QStyle::State_Editing) ||
        std::any_of(text.begin(), text.end(), [](QChar c) { return otherLines.contains(c); }))
        return nullptr;
    auto face = std::ranges::find(texts, option.font, &decltype(texts)::value_type::first);
    if (face == texts.end())
        face = texts.insert(texts.end(), {option.font, {}});
    QHash<QString, std::shared_ptr<Text>> &inFace = face->second;
    if (const auto known = inFace.constFind(text);
        known != inFace.constEnd() && (*known)->direction == option.direction)
        return known->get();
    if (inFace.size() >= textsKept)
        inFace.clear();
    auto shapedText = std::make_shared<Text>();
    shapedText->direction = option.direction;
    shapedText->lines.setText(text);
    shapedText->lines.setFont(option.font);
    shapedText->lines.setCacheEnabled(true);
    // Measured as QCommonStyle measures an item's text: one line, as wide as it needs.
    QTextOption measuring;
    measuring.setWrapMode(QTextOption::WordWrap);
    measuring.setTextDirection(option.direction);
    shapedText->lines.setTextOption(measuring);
    shapedText->lines.beginLayout();
    QTextLine line = shapedText->lines.createLine();
    line.setLineWidth(widest);
    shapedText->natural = line.naturalTextWidth();
    shapedText->height = line.height();
    const bool oneLine = !shapedText->lines.createLine().isValid();
    shapedText->lines.endLayout();
    ++shaped;
    if (!oneLine)
        return nullptr;
    return inFace.insert(text, std::move(shapedText))->get();
}

void CellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QWidget *widget = item.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    Text *text = drawnAsQCommonStyle(style) ? shapedText(item) : nullptr;
    if (!text) {
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
        return;
    }

    // QCommonStyle's CE_ItemViewItem for an item of one line of text alone. Its room: as wide
    // and high as the text with a margin either side, aligned within the cell, unless the
    // whole cell shows as selected.
    const int layoutMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &item, widget) + 1;
    const QSize textSize(qCeil(text->natural) + 2 * layoutMargin, qCeil(text->height));
    const QRect room = item.showDecorationSelected
                           ? item.rect
                           : QStyle::alignedRect(item.direction, item.displayAlignment,
                                                 textSize.boundedTo(item.rect.size()), item.rect);
    // Within the room less the margins; a text wider than that is cut short by the style.
    const int drawMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect inner = room.adjusted(drawMargin, 0, -drawMargin, 0);
    if (text->natural > inner.width()) {
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
        return;
    }
    // What the program's style gives a selected item in place of its palette.
    if (const auto *contrast = qobject_cast<const ContrastStyle *>(style))
        item.palette = contrast->itemPalette(item);

    // The line laid out across the inner room, aligned there, and the room's height centred
    // (or aligned) on the line's.
    if (text->laidAt != inner.width() ||
        text->lines.textOption().alignment() !=
            QStyle::visualAlignment(item.direction, item.displayAlignment)) {
        QTextOption drawing;
        drawing.setWrapMode(QTextOption::ManualWrap);
        drawing.setTextDirection(item.direction);
        drawing.setAlignment(QStyle::visualAlignment(item.direction, item.displayAlignment));
        text->lines.setTextOption(drawing);
        text->lines.clearLayout();
        QTextLine line = text->lines.createLine();
        line.setLineWidth(inner.width());
        line.setPosition(QPointF(0, 0));
        text->laidAt = inner.width();
    }
    const QRect laid = QStyle::alignedRect(Qt::LayoutDirectionAuto, item.displayAlignment,
                                           text->lines.boundingRect().size().toSize(), inner);
    // The style keeps its drawing to the cell. Where the text's line lies in the cell with two
    // pixels to spare on every side for what a glyph reaches past it, and the room round it in
    // the cell, it stays there anyway, and only the pen is changed: the painter is neither
    // saved nor clipped.
    const bool within = item.rect.contains(room) && drawMargin >= 2 &&
                        laid.top() - 2 >= item.rect.top() &&
                        laid.bottom() + 2 <= item.rect.bottom();
    const QPen pen = painter->pen();
    if (!within) {
        painter->save();
        painter->setClipRect(item.rect);
    }
    // The panel is a fill of the item's own ground or of the selection, and nothing for an item
    // with neither: QCommonStyle's rule, which Fusion keeps.
    if ((item.state & QStyle::State_Selected) || item.backgroundBrush.style() != Qt::NoBrush)
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &item, painter, widget);

    QPalette::ColorGroup group =
        item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(item.state & QStyle::State_Active))
        group = QPalette::Inactive;
    painter->setPen(item.palette.color(
        group, item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    text->lines.draw(painter, QPointF(inner.x(), laid.top()));

    if (item.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(item);
        focus.rect = room;
        focus.state |= QStyle::State_KeyboardFocusChange;
        focus.state |= QStyle::State_Item;
        const QPalette::ColorGroup enabled =
            item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        focus.backgroundColor = item.palette.color(
            enabled, item.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    if (within)
        painter->setPen(pen);
    else
        painter->restore();
}
