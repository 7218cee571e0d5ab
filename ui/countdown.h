// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

// What goes after a while — a hint, the band's message, a confirmation — goes by a countdown, so
// that a test can set the clock instead of waiting. Each start counts its length anew from now.
class Countdown : public QObject
{
    Q_OBJECT

public:
    Countdown(std::chrono::milliseconds length, QObject *parent = nullptr);
    ~Countdown() override;

    void start();
    void stop();
    bool isActive() const;

signals:
    void ended();

private:
    void end();

    std::chrono::milliseconds length;
    QTimer timer;
    // On the tests' clock: when it ends, and whether it counts.
    std::chrono::milliseconds deadline{0};
    bool onHeldClock = false;

    friend void advanceClock(std::chrono::milliseconds by);
};

// For tests: from now on the clock stands still, and moves only when advanced, which ends every
// countdown due by then, in the order they are due.
void holdClock();
void advanceClock(std::chrono::milliseconds by);
