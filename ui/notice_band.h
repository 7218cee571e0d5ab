// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>
#include <QTimer>

// The empty band between the total's row and the buttons, where the window says what the user
// may not see from the figures alone: why «Копировать расчёт» copied nothing (a message that
// stays until the next key or click, or a few seconds) and that figures are not recalculated
// (a note that stays while they are not). The message takes the note's place while it shows.
// Made when first needed; no Tab stop.
class NoticeBand : public QLabel
{
    Q_OBJECT

public:
    explicit NoticeBand(QWidget *window);

    // Shows `message`, and has a screen reader say it.
    void showMessage(const QString &message);
    bool showsMessage() const { return !message.isEmpty(); }

    // The note shown while there is no message; none when empty. Drawn in `colour`.
    void setNote(const QString &note, const QColor &colour);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void endMessage();
    void showCurrent();

    QString message;
    QString note;
    QColor noteColour;
    QTimer messageTime;
};
