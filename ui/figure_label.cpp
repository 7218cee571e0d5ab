// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/figure_label.h"

#include "calc/figures.h"
#include "ui/label_fit.h"
#include "ui/qt_text.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>

void FigureLabel::describeAs(const QString &rowCaption, const QString &rowUnit)
{
    caption = rowCaption.trimmed();
    if (caption.endsWith(u'='))
        caption = caption.chopped(1).trimmed();
    unit = rowUnit;
    describe();
}

void FigureLabel::setFigure(const QString &figure)
{
    // A figure can be selected with the mouse and copied, without becoming a stop of the Tab
    // key; a "?" need not be, and a label laid out for selection costs the start its time.
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setLabelText(this, figure);
    describe();
}

void FigureLabel::setStale(bool isStale)
{
    stale = isStale;
    QPalette colours;
    const QWidget *window = parentWidget() ? parentWidget() : this;
    // None of its own where the system's colours are kept: the band's note still says it.
    if (const QColor colour = staleColour(window->palette()); stale && colour.isValid())
        colours.setColor(QPalette::WindowText, colour);
    setPalette(colours);
    describe();
}

void FigureLabel::setBreakdown(const QStringList &lines, const QString &note)
{
    breakdown = lines;
    breakdownNote = note;
    describe();
}

QString FigureLabel::called(Naming naming) const
{
    switch (naming) {
    case Naming::Caption:
        return caption;
    case Naming::Description:
        return caption + QStringLiteral(", ") + unit;
    case Naming::SpokenName:
        return text() + u' ' + unit;
    case Naming::Statement:
        return caption + QStringLiteral(" = ") + text() + u' ' + unit;
    }
    return {};
}

void FigureLabel::describe()
{
    const bool known = text() != qText(calc::unknownFigure);
    const QString notRecalculated = QStringLiteral(", не пересчитано");

    // A screen reader speaks a label's name, never its description: the name carries the unit,
    // and the note that the figure is not recalculated.
    if (known)
        setAccessibleName(called(Naming::SpokenName) + (stale ? notRecalculated : QString()));

    QString description = called(Naming::Description);
    QString tip = known ? called(Naming::Statement) : QString();
    if (stale) {
        description += notRecalculated;
        tip += QStringLiteral("\nНе пересчитано");
    }
    if (!breakdown.isEmpty()) {
        // The note that the shares are rounded one by one goes with them, so that a listener
        // who adds them up is told why they may miss the total by a kopeck or two.
        description += QStringLiteral(": ") + breakdown.join(QStringLiteral(", ")) +
                       QStringLiteral(". ") + breakdownNote;
        tip += u'\n' + breakdown.join(u'\n') + u'\n' + breakdownNote;
    }
    setAccessibleDescription(description);
    setToolTip(tip);
}

bool FigureLabel::isElided() const
{
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

QString FigureLabel::drawnText() const
{
    // Cut at its end: the sign and the first digits tell the magnitude.
    return isElided() ? fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width())
                      : text();
}

void FigureLabel::paintEvent(QPaintEvent *event)
{
    // A figure not yet written is its "?", fitted to it: the start's paint measures nothing.
    if (textInteractionFlags() == Qt::NoTextInteraction || !isElided()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect room = contentsRect();
    const QString elided = drawnText();
    if (!hasSelectedText()) {
        style()->drawItemText(&painter, room, int(alignment()), palette(), isEnabled(), elided,
                              foregroundRole());
        return;
    }
    // The part of the selection that is drawn; a selection that runs on past the cut also
    // takes the «…» that stands for the rest.
    const int shown = int(elided.size()) - 1; // the characters before «…»
    const int start = selectionStart();
    const int end = start + int(selectedText().size());
    QTextLayout::FormatRange selection;
    selection.start = std::min(start, shown);
    selection.length = std::min(end, end > shown ? shown + 1 : end) - selection.start;
    selection.format.setBackground(palette().brush(QPalette::Highlight));
    selection.format.setForeground(palette().brush(QPalette::HighlightedText));

    QTextLayout lines(elided, font());
    lines.beginLayout();
    QTextLine line = lines.createLine();
    line.setLineWidth(room.width());
    lines.endLayout();
    const QPointF at(room.left(), room.top() + (room.height() - line.height()) / 2);
    painter.setPen(palette().color(foregroundRole()));
    lines.draw(&painter, at, {selection});
}

QString FigureLabel::textToCopy() const
{
    return hasSelectedText() ? selectedText() : text();
}

QMenu *FigureLabel::createContextMenu()
{
    auto *menu = new QMenu(this);
    menu->setToolTipsVisible(true);
    menu->addAction(QStringLiteral("Копировать"), this,
                    [this] { QApplication::clipboard()->setText(textToCopy()); });
    menu->addAction(QStringLiteral("Выделить всё"), this,
                    [this] { setSelection(0, int(text().size())); });
    emit menuMade(menu);
    return menu;
}

void FigureLabel::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void FigureLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && sinceDoubleClick.isValid() &&
        sinceDoubleClick.elapsed() < QApplication::doubleClickInterval()) {
        sinceDoubleClick.invalidate();
        setSelection(0, int(text().size()));
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void FigureLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A figure is one word: its comma, sign and exponent included.
    if (event->button() != Qt::LeftButton || textInteractionFlags() == Qt::NoTextInteraction) {
        QLabel::mouseDoubleClickEvent(event);
        return;
    }
    setSelection(0, int(text().size()));
    sinceDoubleClick.start();
    event->accept();
}

void FigureLabel::keyPressEvent(QKeyEvent *event)
{
    // Plain text only: a figure pasted as a formatted table would be read by the locale.
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(textToCopy());
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}
