// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/label_fit.h"

#include "ui/window_layout.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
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

// Whether QLabel lays the text out as one plain line with nothing around it. A text it lays out
// as a document (rich, or selectable), a label with margins (a frame's among them) or an indent,
// a wrapped text and a text of other characters are left to QLabel::sizeHint.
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

// The size QLabel::sizeHint gives a plain line, measured without its three text layouts (for
// its size hint and its minimum size hint) and without its line breaking: the line's advance,
// trailing spaces included, plus the part of its last glyph that reaches past its advance (a
// negative right bearing), rounded up; one line of the font high.
QSize plainLineSize(const QFont &font, const QString &text)
{
    const QFontMetricsF metrics(font);
    qreal width = metrics.horizontalAdvance(text);
    if (text.back() != u' ')
        width += std::max(0.0, -metrics.rightBearing(text.back()));
    return QSize(int(std::ceil(width)), int(std::ceil(metrics.height())));
}

struct MeasuredLine
{
    QFont font;
    QSize size;
};

// The plain lines measured so far, by text, with the font each was measured in: the window's
// units and captions repeat («руб», «час», «Коэфф. использования»), as do a model's texts when
// it is chosen again. Fonts added or removed may change any of them; and the fonts kept are let
// go as the application goes, before the font data they share with its own.
QHash<QString, QList<MeasuredLine>> measuredLines;
bool isWatched = false;

void forgetMeasuredLines()
{
    measuredLines.clear();
    isWatched = false;
}

QSize measuredLineSize(const QFont &font, const QString &text)
{
    if (!isWatched) {
        isWatched = true;
        qAddPostRoutine(forgetMeasuredLines);
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp,
                         [] { measuredLines.clear(); });
    }
    QList<MeasuredLine> &sizes = measuredLines[text];
    for (const MeasuredLine &line : std::as_const(sizes))
        if (line.font == font)
            return line.size;
    sizes.append({font, plainLineSize(font, text)});
    return sizes.last().size;
}

} // namespace

void setLabelText(QLabel *label, const QString &text)
{
    label->setText(text);
    const QSize hint =
        isPlainLine(*label, text) ? measuredLineSize(label->font(), text) : label->sizeHint();
    label->resize(hint.width(), std::max(hint.height(), layout::labelHeight));
}
