// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/plain_line.h"

#include <QFontMetricsF>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace {

// Characters laid out left to right, a glyph each, with no break, blank other than the space,
// control, mark or joiner among them: ASCII, the Latin letters, Cyrillic, the common
// punctuation and the letterlike symbols.
constexpr bool isPlainCharacter(char16_t c)
{
    return (c >= 0x20 && c < 0x7f) || (c > 0xa0 && c < 0x300 && c != 0xad) ||
           (c >= 0x400 && c < 0x530 && !(c >= 0x483 && c < 0x48a)) || (c >= 0x2010 && c < 0x2028) ||
           (c >= 0x2030 && c < 0x205f) || (c >= 0x2100 && c < 0x2150);
}

} // namespace

bool isPlainLine(const QLabel &label, const QString &text)
{
    constexpr Qt::TextInteractionFlags selectable =
        Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
    if (label.textFormat() != Qt::PlainText || (label.textInteractionFlags() & selectable) ||
        label.wordWrap() || label.margin() != 0 || label.indent() > 0 ||
        !label.contentsMargins().isNull() || text.isEmpty())
        return false;
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return isPlainCharacter(c.unicode()); });
}

// Without QLabel's three text layouts (for its size hint and its minimum size hint) and its
// line breaking: the line's advance, trailing spaces included, plus the part of its last glyph
// that reaches past its advance (a negative right bearing), rounded up; one line of the font
// high.
QSize plainLineSize(const QFont &font, const QString &text)
{
    const QFontMetricsF metrics(font);
    qreal width = metrics.horizontalAdvance(text);
    if (text.back() != u' ')
        width += std::max(0.0, -metrics.rightBearing(text.back()));
    return QSize(int(std::ceil(width)), int(std::ceil(metrics.height())));
}
