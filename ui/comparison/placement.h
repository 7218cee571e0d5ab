// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// Where the comparison opens, worked out from rectangles alone: the screens', the main
// window's, its controls' and the sizes the comparison asks for, so that the rule needs no
// window system.

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// How the comparison was placed, in the order the ways are tried.
enum class Placement
{
    beside,     // right of the main window, else left, narrowed to the room if need be
    below,      // under it
    inFreeRoom, // over the main window's parts that hold no field, list or button
    over,       // at its least size at the screen's edge on the main window's freer side
};

struct ComparisonPlace
{
    QRect geometry; // the client area
    Placement placement;
};

// Where the comparison opens: on the screen of the main window, beside it, on the right where
// that screen has room for it there, else on the left; where neither has, narrowed to the
// larger room if that holds `least`; else below it; else in a room of that screen that none of
// `keepClear` reaches into, of those that hold `least` the one where it covers the least of the
// main window (the larger of two that cover alike); else at `least` at the screen's edge on
// the main window's freer side, over it. Always within that screen.
// `screens` are the screens' available areas; the main window's is the one that holds the
// centre of its frame, else the one it overlaps most, else the first (its frame itself where
// there is none). `main` is the main window's frame; `keepClear` the rectangles of its fields,
// lists and buttons; `frame` is what the window manager adds round a client area; `preferred`
// and `least` are client sizes, and so is the result's.
ComparisonPlace comparisonPlace(const QList<QRect> &screens, const QRect &main,
                                const QList<QRect> &keepClear, const QMargins &frame,
                                QSize preferred, QSize least);

// The main window's fields, lists and buttons, from its layout's rows, for a client area whose
// top left corner is at `client`.
QList<QRect> controlsToKeepClear(QPoint client);
