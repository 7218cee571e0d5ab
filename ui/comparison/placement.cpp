// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/comparison/placement.h"

#include "ui/window_layout.h"

#include <algorithm>
#include <optional>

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

qint64 area(const QRect &rect)
{
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

bool spansOverlap(int firstA, int lastA, int firstB, int lastB)
{
    return firstA <= lastB && firstB <= lastA;
}

// Whether a room can grow by no pixel: each of its edges is the screen's or touches a
// rectangle it keeps clear of.
bool cannotGrow(const QRect &room, const QRect &screen, const QList<QRect> &keepClear)
{
    bool left = room.left() == screen.left(), right = room.right() == screen.right();
    bool top = room.top() == screen.top(), bottom = room.bottom() == screen.bottom();
    for (const QRect &k : keepClear) {
        if (spansOverlap(k.top(), k.bottom(), room.top(), room.bottom())) {
            left = left || k.right() + 1 == room.left();
            right = right || k.left() - 1 == room.right();
        }
        if (spansOverlap(k.left(), k.right(), room.left(), room.right())) {
            top = top || k.bottom() + 1 == room.top();
            bottom = bottom || k.top() - 1 == room.bottom();
        }
    }
    return left && right && top && bottom;
}

// The rooms of a screen that none of `keepClear` reaches into, each as large as it can be
// and at least `least`: every edge of such a room is the screen's or an edge of a rectangle
// beside it.
QList<QRect> freeRooms(const QRect &screen, const QList<QRect> &keepClear, QSize least)
{
    QList<QRect> inside;
    for (const QRect &k : keepClear)
        if (k.intersects(screen))
            inside << k.intersected(screen);
    QList<int> lefts{screen.left()}, rights{screen.right()}, tops{screen.top()},
        bottoms{screen.bottom()};
    for (const QRect &k : inside) {
        lefts << k.right() + 1;
        rights << k.left() - 1;
        tops << k.bottom() + 1;
        bottoms << k.top() - 1;
    }
    // Every combination of those edges is tried, in this order; what rules one out is worked
    // out once for the edges already chosen, so that the tries cost little.
    QList<QRect> rooms;
    QList<QRect> across; // of `inside`, those the columns between `left` and `right` meet
    for (int left : lefts) {
        if (left < screen.left())
            continue;
        for (int right : rights) {
            if (right < left || right - left + 1 < least.width() || right > screen.right())
                continue;
            across.clear();
            for (const QRect &k : inside)
                if (spansOverlap(k.left(), k.right(), left, right))
                    across << k;
            for (int top : tops) {
                if (top < screen.top())
                    continue;
                // A room from `top` is clear down to the first of those below it, and never
                // where one of them holds the top row.
                int lowest = screen.bottom();
                bool blocked = false;
                for (const QRect &k : across) {
                    if (k.top() <= top && k.bottom() >= top)
                        blocked = true;
                    else if (k.top() > top)
                        lowest = std::min(lowest, k.top() - 1);
                }
                if (blocked)
                    continue;
                // Its bottom edge can grow unless it is that row (or the screen's last).
                for (int bottom : bottoms) {
                    if (bottom != lowest || bottom < top || bottom - top + 1 < least.height())
                        continue;
                    const QRect room(QPoint(left, top), QPoint(right, bottom));
                    if (cannotGrow(room, screen, inside) && !rooms.contains(room))
                        rooms << room;
                }
            }
        }
    }
    return rooms;
}

// A rectangle of `size` within `room`, as near the main window's centre as the room lets it.
QRect nearest(const QRect &room, QSize size, QPoint centre)
{
    const int x =
        std::clamp(centre.x() - size.width() / 2, room.left(), room.right() + 1 - size.width());
    const int y =
        std::clamp(centre.y() - size.height() / 2, room.top(), room.bottom() + 1 - size.height());
    return QRect(QPoint(x, y), size);
}

} // namespace

ComparisonPlace comparisonPlace(const QList<QRect> &screens, const QRect &main,
                                const QList<QRect> &keepClear, const QMargins &frame,
                                QSize preferred, QSize least)
{
    const QRect screen = screenOf(screens, main);
    // Sizes with the window manager's frame round them, never beyond the screen.
    const QSize framing(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize most = (preferred + framing).boundedTo(screen.size());
    const QSize fewest = (least + framing).boundedTo(most);
    const auto placed = [&frame](const QRect &outer, Placement placement) {
        return ComparisonPlace{outer.marginsRemoved(frame), placement};
    };

    // Whole on the right, else whole on the left, else narrowed on the side with more room.
    const int roomRight = screen.right() - main.right();
    const int roomLeft = main.left() - screen.left();
    const bool right =
        roomRight >= most.width() || (roomLeft < most.width() && roomRight >= roomLeft);
    if (const int room = right ? roomRight : roomLeft; room >= fewest.width()) {
        const int width = std::min(most.width(), room);
        const int x = right ? main.right() + 1 : main.left() - width;
        const int y = std::clamp(main.top(), screen.top(), screen.bottom() + 1 - most.height());
        return placed(QRect(x, y, width, most.height()), Placement::beside);
    }

    if (const int room = screen.bottom() - main.bottom(); room >= fewest.height()) {
        const int x = std::clamp(main.left(), screen.left(), screen.right() + 1 - most.width());
        return placed(QRect(x, main.bottom() + 1, most.width(), std::min(most.height(), room)),
                      Placement::below);
    }

    // Over the main window where it shows only words and figures, which stay readable in
    // the comparison's table; its fields, lists and buttons stay within reach.
    std::optional<QRect> best;
    for (const QRect &room : freeRooms(screen, keepClear, fewest)) {
        const QRect place = nearest(room, most.boundedTo(room.size()), main.center());
        const qint64 cover = area(place.intersected(main));
        const qint64 bestCover = best ? area(best->intersected(main)) : 0;
        if (!best || cover < bestCover || (cover == bestCover && area(place) > area(*best)))
            best = place;
    }
    if (best)
        return placed(*best, Placement::inFreeRoom);

    // At its least size, so that it covers as little as it can; its table scrolls.
    const int x = roomRight >= roomLeft ? screen.right() + 1 - fewest.width() : screen.left();
    const int y = std::clamp(main.top(), screen.top(), screen.bottom() + 1 - fewest.height());
    return placed(QRect(QPoint(x, y), fewest), Placement::over);
}

QList<QRect> controlsToKeepClear(QPoint client)
{
    const auto origin = [client](layout::Panel panel) {
        for (const layout::PanelRow &row : layout::panelRows)
            if (row.panel.member == panel)
                return client + row.place.topLeft();
        return client;
    };
    QList<QRect> controls;
    for (const layout::FieldRow &row : layout::fieldRows)
        controls << QRect(origin(row.panel) + row.place, layout::fieldSize);
    for (const layout::ListRow &row : layout::listRows)
        controls << row.place.translated(origin(row.panel));
    for (const layout::ButtonRow &row : layout::buttonRows)
        controls << row.place.translated(client);
    return controls;
}
