// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/notice_band.h"

#include "ui/countdown.h"
#include "ui/platform/accessibility.h"
#include "ui/window_layout.h"

#include <QApplication>
#include <QEvent>

// Keeps one note per kind and shows at most one of them. Each change goes through setNote, which
// stores the note, marks whether its kind applies and has showCurrent redraw the label. The two
// passing notes each have a countdown whose end clears their text, which uncovers whichever other
// note still applies.
NoticeBand::NoticeBand(QWidget *window) : QLabel(window)
{
    setObjectName(QStringLiteral("NoticeBand"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setGeometry(layout::noticeBand);
    messageTime = new Countdown(std::chrono::seconds(5), this);
    connect(messageTime, &Countdown::ended, this, &NoticeBand::endMessage);
    confirmationTime = new Countdown(std::chrono::seconds(5), this);
    connect(confirmationTime, &Countdown::ended, this, &NoticeBand::endConfirmation);
    hide();
}

void NoticeBand::showMessage(const QString &text)
{
    // Any key or click that follows ends it; this one's own release does not.
    qApp->installEventFilter(this);
    messageTime->start();
    setNote(calc::BandNote::copyRefused, text);
    // The press is answered by what the band shows: a failed run's note stands over it.
    announce(window(), QLabel::text());
}

void NoticeBand::confirmCopy()
{
    confirmationTime->start();
    setNote(calc::BandNote::copied, QStringLiteral("Расчёт скопирован в буфер обмена"));
    // Speaks the confirmation's own text, not the label's, so it is heard even while another note
    // is the one shown.
    announce(window(), textOf(calc::BandNote::copied));
}

void NoticeBand::setNote(calc::BandNote kind, const QString &text, const QColor &colour,
                         const QString &tip)
{
    notes[index(kind)] = {text, colour, tip};
    applying.set(kind, !text.isEmpty());
    showCurrent();
}

// Ends the message but passes the event on, so the key or click still does its work.
bool NoticeBand::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        endMessage();
        break;
    default:
        break;
    }
    return QLabel::eventFilter(watched, event);
}

void NoticeBand::endMessage()
{
    // One removal is enough after repeated messages, since Qt keeps a filter object installed only
    // once per watched object.
    qApp->removeEventFilter(this);
    messageTime->stop();
    setNote(calc::BandNote::copyRefused, QString());
}

void NoticeBand::endConfirmation()
{
    setNote(calc::BandNote::copied, QString());
}

void NoticeBand::showCurrent()
{
    const std::optional<calc::BandNote> shown = applying.shown();
    const Note none;
    const Note &note = shown ? notes[index(*shown)] : none;
    // Starts from a fresh palette, so a coloured note leaves no colour behind for the next.
    QPalette colours;
    if (note.colour.isValid())
        colours.setColor(QPalette::WindowText, note.colour);
    setPalette(colours);
    setText(note.text);
    setToolTip(note.tip);
    setVisible(!note.text.isEmpty());
}
