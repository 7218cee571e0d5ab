// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/countdown.h"

#include <algorithm>
#include <vector>

namespace {

// Read only when a countdown starts: one already running on its QTimer when the clock is held goes
// on in real time.
bool held = false;
std::chrono::milliseconds now{0};
std::vector<Countdown *> counting; // the countdowns on the held clock

} // namespace

Countdown::Countdown(std::chrono::milliseconds length, QObject *parent)
    : QObject(parent), length(length)
{
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, this, &Countdown::end);
}

Countdown::~Countdown()
{
    // advanceClock() follows these raw pointers, so none may outlive its countdown.
    std::erase(counting, this);
}

void Countdown::start()
{
    if (!held) {
        timer.start(length);
        return;
    }
    deadline = now + length;
    // A restart only moves the deadline; the list holds each countdown once.
    if (!onHeldClock)
        counting.push_back(this);
    onHeldClock = true;
}

void Countdown::stop()
{
    timer.stop();
    if (onHeldClock)
        std::erase(counting, this);
    onHeldClock = false;
}

bool Countdown::isActive() const
{
    return timer.isActive() || onHeldClock;
}

void Countdown::end()
{
    // Off the list before the signal, so that a slot can start it again and advanceClock() doesn't
    // find it still due.
    stop();
    emit ended();
}

void holdClock()
{
    held = true;
}

void advanceClock(std::chrono::milliseconds by)
{
    const std::chrono::milliseconds until = now + by;
    for (;;) {
        // Searched afresh each turn, since slots run by end() may change the list.
        const auto due =
            std::ranges::min_element(counting, [](const Countdown *a, const Countdown *b) {
                return a->deadline < b->deadline;
            });
        if (due == counting.end() || (*due)->deadline > until)
            break;
        // Restarts in a slot count from this deadline: advancing 250 ms from 0, a 100 ms countdown
        // restarted at each end ends at 100 and 200, and is next due at 300.
        now = (*due)->deadline;
        (*due)->end();
    }
    now = until;
}
