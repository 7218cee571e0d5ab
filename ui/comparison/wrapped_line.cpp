// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/comparison/wrapped_line.h"

#include "ui/platform/contrast.h"

#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QtMath>

#include <algorithm>

namespace {

// QTextDocument::adjustSize's square root: the largest whole number whose square is at most n.
uint wholeRoot(uint n)
{
    uint root = 0;
    while ((root + 1) * (root + 1) <= n)
        ++root;
    return root;
}

// The direction a document gives its block of this text: that of the first letter with one.
Qt::LayoutDirection directionOf(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t character = text[i].unicode();
        if (QChar::isHighSurrogate(character) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            character = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        }
        switch (QChar::direction(character)) {
        case QChar::DirL:
            return Qt::LeftToRight;
        case QChar::DirR:
        case QChar::DirAL:
            return Qt::RightToLeft;
        default:
            break;
        }
    }
    return Qt::LeftToRight;
}

// Qt's text layouts count in 64ths of a pixel, cutting off what is finer, and so does this.
struct Fixed
{
    int sixtyFourths = 0;

    static Fixed of(qreal pixels) { return {int(pixels * 64)}; }
    qreal pixels() const { return sixtyFourths / qreal(64); }
    Fixed &operator+=(Fixed other)
    {
        sixtyFourths += other.sixtyFourths;
        return *this;
    }
    friend Fixed operator+(Fixed a, Fixed b) { return a += b; }
    friend auto operator<=>(Fixed, Fixed) = default;
};

// The alignment QLabel keeps: its own, with the flag that it wraps words.
Qt::Alignment wrappedAlignment(Qt::Alignment alignment)
{
    return Qt::Alignment(QFlag(int(alignment) | Qt::TextWordWrap));
}

} // namespace

WrappedLine::WrappedLine(QWidget *parent) : QLabel(parent)
{
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

WrappedLine::~WrappedLine() = default;

bool WrappedLine::ownLayout() const
{
    // QLabel lays such a text out in a document of one block; a line separator stays in it.
    static const QString otherBlocks = QStringLiteral("\n\r\t\u2029\ufdd0\ufdd1");
    const QString &shown = text();
    // Whether the text is one block is asked at every size and paint: found once for each text.
    if (shown != oneBlockOf.first)
        oneBlockOf = {shown, !shown.isEmpty() &&
                                 std::none_of(shown.begin(), shown.end(),
                                              [](QChar c) { return otherBlocks.contains(c); })};
    return wordWrap() && textFormat() == Qt::PlainText &&
           (textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)) &&
           oneBlockOf.second && styleSheet().isEmpty() && qApp->styleSheet().isEmpty();
}

WrappedLine::Paragraph &WrappedLine::paragraph() const
{
    if (!now || now->text != text() || now->font != font()) {
        now = std::make_unique<Paragraph>();
        now->text = text();
        now->font = font();
        now->lines.setText(now->text);
        now->lines.setFont(now->font);
        // The option QLabel gives its document, as the document gives it to the block.
        const Qt::LayoutDirection direction = directionOf(now->text);
        QTextOption option;
        option.setTabStopDistance(80);
        option.setWrapMode(QTextOption::WordWrap);
        option.setTextDirection(direction);
        option.setAlignment(QStyle::visualAlignment(direction, wrappedAlignment(alignment())));
        now->lines.setTextOption(option);
        // Kept shaped between layouts at other widths.
        now->lines.setCacheEnabled(true);
    }
    return *now;
}

WrappedLine::Paragraph::Size WrappedLine::layOut(Paragraph &text, qreal width) const
{
    // As the document lays out a block: each line with its leading, as wide as the document,
    // or as its text where that cannot be broken any narrower; one under another.
    if (text.linesWidth < 0) {
        text.lines.beginLayout();
        ++shaped;
    } else {
        text.lines.clearLayout();
    }
    const Fixed right = Fixed::of(width);
    Fixed y, bottom, widest;
    for (QTextLine line = text.lines.createLine(); line.isValid(); line = text.lines.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(right.pixels());
        // The document then lays the line out at that width again, which gives the same line,
        // and at its text's width where that is wider.
        if (Fixed::of(line.naturalTextWidth()) > right)
            line.setLineWidth(std::max<qreal>(line.naturalTextWidth(), right.pixels()));
        line.setPosition(QPointF(0, y.pixels()));
        bottom = y + Fixed::of(line.height());
        y += Fixed::of(qCeil(line.ascent() + line.descent() + line.leading()));
        widest = std::max(widest, Fixed::of(line.x() + line.naturalTextWidth()));
    }
    if (text.linesWidth < 0)
        text.lines.endLayout();
    text.linesWidth = width;
    const Paragraph::Size size{std::max(right, widest).pixels(), std::max(y, bottom).pixels(),
                               widest.pixels()};
    text.sizes.emplace(width, size);
    return size;
}

WrappedLine::Paragraph::Size WrappedLine::documentSize(qreal width) const
{
    Paragraph &text = paragraph();
    width = std::max<qreal>(width, 0);
    if (const auto known = text.sizes.find(width); known != text.sizes.end())
        return known->second;
    return layOut(text, width);
}

QSize WrappedLine::sizeForWidth(int width) const
{
    // QLabel's rule for a word-wrapped text it lays out as a document.
    if (minimumWidth() > 0)
        width = std::max(width, minimumWidth());
    const QMargins margins = contentsMargins();
    const QSize contentsMargin(margins.left() + margins.right(), margins.top() + margins.bottom());
    int hextra = 2 * margin();
    int vextra = hextra;
    const Qt::Alignment align =
        QStyle::visualAlignment(directionOf(text()), wrappedAlignment(alignment()));
    int indentation = indent();
    if (indentation < 0 && frameWidth())
        indentation = fontMetrics().horizontalAdvance(u'x') - margin() * 2;
    if (indentation > 0) {
        if (align & (Qt::AlignLeft | Qt::AlignRight))
            hextra += indentation;
        if (align & (Qt::AlignTop | Qt::AlignBottom))
            vextra += indentation;
    }
    Paragraph::Size size{};
    if (width >= 0) {
        size = documentSize(std::max(width - hextra - contentsMargin.width(), 0));
    } else {
        // QTextDocument::adjustSize: a width of 80 x, then one of a golden shape, at most that.
        const int most = QFontMetrics(font()).horizontalAdvance(u'x') * 80;
        int tried = most;
        size = documentSize(tried);
        if (size.width != 0) {
            tried = int(wholeRoot(uint(5 * size.height * size.width / 3)));
            size = documentSize(std::min(tried, most));
            if (tried * 3 < 5 * size.height) {
                tried = int(wholeRoot(uint(2 * size.height * size.width)));
                size = documentSize(std::min(tried, most));
            }
        }
        size = documentSize(size.ideal);
    }
    const QSize contents(qCeil(size.width) + hextra, qCeil(size.height) + vextra);
    return (contents + contentsMargin).expandedTo(minimumSize());
}

QSize WrappedLine::hints(bool least) const
{
    // QLabel::minimumSizeHint's: one line high, unless the golden shape is lower, and as wide
    // as the widest word.
    const QSize shape = sizeForWidth(-1);
    if (!least)
        return shape;
    QSize smallest(sizeForWidth(0).width(), sizeForWidth(QWIDGETSIZE_MAX).height());
    if (shape.height() < smallest.height())
        smallest.setHeight(shape.height());
    return smallest;
}

QSize WrappedLine::sizeHint() const
{
    if (!ownLayout())
        return QLabel::sizeHint();
    ensurePolished();
    return hints(false);
}

QSize WrappedLine::minimumSizeHint() const
{
    if (!ownLayout())
        return QLabel::minimumSizeHint();
    ensurePolished();
    return hints(true);
}

int WrappedLine::heightForWidth(int width) const
{
    if (!ownLayout())
        return QLabel::heightForWidth(width);
    return sizeForWidth(width).height();
}

void WrappedLine::paintEvent(QPaintEvent *event)
{
    // A selection is drawn by QLabel's document, which a press on the line has laid out.
    if (!ownLayout() || hasSelectedText()) {
        drawn.reset();
        QLabel::paintEvent(event);
        if (hasFocus()) {
            QPainter ring(this);
            drawFocusRing(ring, *this);
        }
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    // A line that is a stop of the Tab key shows it has the focus as the charts do, in the
    // margins it is given for it.
    if (hasFocus())
        drawFocusRing(painter, *this);
    // Where QLabel puts its document: within the margins and indent, centred down as aligned.
    QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const Qt::Alignment align =
        QStyle::visualAlignment(directionOf(text()), wrappedAlignment(alignment()));
    int indentation = indent();
    if (indentation < 0 && frameWidth())
        indentation = fontMetrics().horizontalAdvance(u'x') / 2 - margin();
    if (indentation > 0) {
        if (align & Qt::AlignLeft)
            room.setLeft(room.left() + indentation);
        if (align & Qt::AlignRight)
            room.setRight(room.right() - indentation);
        if (align & Qt::AlignTop)
            room.setTop(room.top() + indentation);
        if (align & Qt::AlignBottom)
            room.setBottom(room.bottom() - indentation);
    }
    Paragraph &text = paragraph();
    const Paragraph::Size size = documentSize(room.width());
    if (text.linesWidth != std::max<qreal>(room.width(), 0))
        layOut(text, std::max<qreal>(room.width(), 0));
    qreal down = 0;
    if (align & Qt::AlignVCenter)
        down = std::max((room.height() - size.height) / 2, qreal(0));
    else if (align & Qt::AlignBottom)
        down = std::max(room.height() - size.height, qreal(0));
    const QRect laid =
        QRectF(room.x(), down + room.y(), room.width(), room.height()).toAlignedRect();

    QStyleOption option;
    option.initFrom(this);
    QPalette palette = option.palette;
    if (foregroundRole() != QPalette::Text && isEnabled())
        palette.setColor(QPalette::Text, palette.color(foregroundRole()));
    painter.translate(laid.topLeft());
    painter.setClipRect(QRect(QPoint(), laid.size()));
    painter.setPen(palette.color(QPalette::Text));
    // Lines outside what is painted again are not drawn at all.
    const QRectF painted = QRectF(event->rect()).translated(-laid.topLeft());
    text.lines.draw(&painter, QPointF(), {},
                    QRectF(0, 0, size.width, size.height).intersected(painted));
    drawn = Drawn{laid.topLeft(), text.linesWidth, size.height};
}

void WrappedLine::setText(const QString &text)
{
    if (text == QLabel::text())
        return;
    // The lines as painted, if they still stand as painted.
    std::unique_ptr<Paragraph> before;
    if (drawn && isVisible() && ownLayout() && !hasSelectedText() && now &&
        now->text == QLabel::text() && now->font == font()) {
        // Laid out since at the widths its sizes were asked for: laid out again as painted.
        if (now->linesWidth != drawn->width)
            layOut(*now, drawn->width);
        before = std::move(now);
    }
    if (!before) {
        QLabel::setText(text);
        return;
    }
    // QLabel would paint all of it again; it is told what changed below.
    const bool blocked = testAttribute(Qt::WA_UpdatesDisabled);
    setAttribute(Qt::WA_UpdatesDisabled, true);
    QLabel::setText(text);
    setAttribute(Qt::WA_UpdatesDisabled, blocked);
    const Drawn was = *drawn;
    if (!ownLayout()) {
        update();
        return;
    }
    Paragraph &after = paragraph();
    const Paragraph::Size size = documentSize(was.width);
    if (after.linesWidth != was.width)
        layOut(after, was.width);
    // Centred or bottom-aligned, another height moves every line.
    if (size.height != was.height &&
        (alignment() & (Qt::AlignVCenter | Qt::AlignBottom | Qt::AlignBaseline))) {
        update();
        return;
    }
    const QString &oldText = before->text;
    const QString &newText = after.text;
    const int count = std::max(before->lines.lineCount(), after.lines.lineCount());
    const QRect contents = contentsRect();
    for (int i = 0; i < count; ++i) {
        const QTextLine a = i < before->lines.lineCount() ? before->lines.lineAt(i) : QTextLine();
        const QTextLine b = i < after.lines.lineCount() ? after.lines.lineAt(i) : QTextLine();
        const bool same = a.isValid() && b.isValid() && a.textLength() == b.textLength() &&
                          QStringView(oldText).mid(a.textStart(), a.textLength()) ==
                              QStringView(newText).mid(b.textStart(), b.textLength()) &&
                          a.rect() == b.rect() && a.naturalTextWidth() == b.naturalTextWidth();
        if (same)
            continue;
        // The whole width of the line, and two pixels either side for what a glyph reaches past
        // it.
        for (const QTextLine &line : {a, b})
            if (line.isValid())
                update(QRect(contents.left(), was.origin.y() + qFloor(line.y()) - 2,
                             contents.width(), qCeil(line.height()) + 4));
    }
}

void WrappedLine::changeEvent(QEvent *event)
{
    // The sizes depend on the style's margins as much as on the font.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::ContentsRectChange)
        now.reset();
    QLabel::changeEvent(event);
}
