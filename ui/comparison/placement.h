// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// Where the comparison opens, worked out from rectangles alone: the screens', the main
// window's and the sizes the comparison asks for, so that the rule needs no window system.

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>

// Where the comparison opens: on the screen of the main window, beside it, on the right where
// that screen has room for it there, else on the left; where neither has, narrowed to the
// larger room if that holds `least`; otherwise at the screen's edge on the main window's
// freer side, over it. Always within that screen.
// `screens` are the screens' available areas; the main window's is the one that holds the
// centre of its frame, else the one it overlaps most, else the first (its frame itself where
// there is none). `main` is the main window's frame; `frame` is what the window manager adds
// round a client area; `preferred` and `least` are client sizes, and so is the result.
QRect comparisonPlace(const QList<QRect> &screens, const QRect &main, const QMargins &frame,
                      QSize preferred, QSize least);
