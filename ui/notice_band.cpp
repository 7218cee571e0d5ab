// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/notice_band.h"

#include "ui/platform/accessibility.h"
#include "ui/window_layout.h"

#include <QApplication>
#include <QEvent>

NoticeBand::NoticeBand(QWidget *window) : QLabel(window)
{
    setObjectName(QStringLiteral("NoticeBand"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setGeometry(layout::noticeBand);
    messageTime.setSingleShot(true);
    messageTime.setInterval(5000);
    connect(&messageTime, &QTimer::timeout, this, &NoticeBand::endMessage);
    hide();
}

void NoticeBand::showMessage(const QString &text)
{
    message = text;
    // Any key or click that follows ends it; this one's own release does not.
    qApp->installEventFilter(this);
    messageTime.start();
    showCurrent();
    announce(window(), text);
}

void NoticeBand::setNote(const QString &text, const QColor &colour)
{
    note = text;
    noteColour = colour;
    showCurrent();
}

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
    qApp->removeEventFilter(this);
    messageTime.stop();
    message.clear();
    showCurrent();
}

void NoticeBand::showCurrent()
{
    const QString &shown = message.isEmpty() ? note : message;
    QPalette colours;
    if (message.isEmpty() && noteColour.isValid())
        colours.setColor(QPalette::WindowText, noteColour);
    setPalette(colours);
    setText(shown);
    setVisible(!shown.isEmpty());
}
