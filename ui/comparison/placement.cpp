// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/comparison/placement.h"

#include <algorithm>

namespace {

// The available area of the screen the main window is on.
QRect screenOf(const QList<QRect> &screens, const QRect &main)
{
    if (screens.isEmpty())
        return main;
    for (const QRect &screen : screens)
        if (screen.contains(main.center()))
            return screen;
    const auto overlap = [&main](const QRect &screen) {
        const QRect common = screen.intersected(main);
        return qint64(common.width()) * common.height();
    };
    return *std::ranges::max_element(screens, {}, overlap);
}

} // namespace

QRect comparisonPlace(const QList<QRect> &screens, const QRect &main, const QMargins &frame,
                      QSize preferred, QSize least)
{
    const QRect screen = screenOf(screens, main);
    // Sizes with the window manager's frame round them.
    const int across = frame.left() + frame.right(), down = frame.top() + frame.bottom();
    const int height = std::min(preferred.height() + down, screen.height());
    const int roomRight = screen.right() - main.right();
    const int roomLeft = main.left() - screen.left();
    int width = std::min(preferred.width() + across, screen.width());
    // Whole on the right, else whole on the left, else narrowed on the side with more room,
    // else over the main window on that side.
    bool right = roomRight >= width || (roomLeft < width && roomRight >= roomLeft);
    const int room = right ? roomRight : roomLeft;
    int x;
    if (room >= least.width() + across) {
        width = std::min(width, room);
        x = right ? main.right() + 1 : main.left() - width;
    } else {
        x = right ? screen.right() + 1 - width : screen.left();
    }
    const int y = std::clamp(main.top(), screen.top(), screen.bottom() + 1 - height);
    return QRect(x + frame.left(), y + frame.top(), width - across, height - down);
}
