// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// The primary screen of another size for a while, as a platform reports a change of it (Qt's
// private API: qt6-base-private-dev).

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <qpa/qwindowsysteminterface.h>

// The primary screen as `geometry`, with `available` of it left to windows (a task bar takes
// the rest), as a platform reports a change of them; as it was again once this is gone.
class ScreenAs
{
public:
    ScreenAs(const QRect &to, const QRect &availableTo)
        : screen(QGuiApplication::primaryScreen()), geometry(screen->geometry()),
          available(screen->availableGeometry())
    {
        set(to, availableTo);
    }
    ~ScreenAs() { set(geometry, available); }
    ScreenAs(const ScreenAs &) = delete;
    ScreenAs &operator=(const ScreenAs &) = delete;

private:
    void set(const QRect &to, const QRect &availableTo)
    {
        QWindowSystemInterface::handleScreenGeometryChange(screen, to, availableTo);
        QWindowSystemInterface::flushWindowSystemEvents();
    }
    QScreen *screen;
    const QRect geometry;
    const QRect available;
};
