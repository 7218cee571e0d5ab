// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/spoken.h"

#include "ui/platform/accessibility.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace {

// One record serves all windows: say() speaks at once or stores the text here, and endTurn(), run
// by a zero timer, speaks what was stored.
struct Waiting
{
    // Null once the window is destroyed; its timer then never fires, but a turnBusy left set holds
    // back no other window.
    QPointer<QWidget> window;
    QString text;
    bool turnBusy = false; // something was said in this turn of the event loop
    bool waits = false;
};
Waiting waiting;

void endTurn()
{
    waiting.turnBusy = false;
    if (waiting.waits && waiting.window)
        announce(waiting.window, waiting.text);
    waiting.waits = false;
}

} // namespace

void say(QWidget *window, const QString &text)
{
    if (waiting.turnBusy && waiting.window == window) {
        waiting.text = text;
        waiting.waits = true;
        return;
    }
    // Another window's held text is said now, before the record is overwritten.
    if (waiting.waits && waiting.window)
        announce(waiting.window, waiting.text);
    waiting = {window, QString(), true, false};
    announce(window, text);
    QTimer::singleShot(0, window, endTurn);
}
