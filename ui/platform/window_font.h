// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

namespace layout {
enum class Face;
}

// The window's font, and the advance of the widest caption in the design face that chose it:
// the same advance on another machine tells the same outlines with the same hinting, which
// the labels' sizes measured when the program was built depend on (ui/label_fit.h).
struct WindowFont
{
    QFont font;
    qreal widestCaptionAdvance = 0;
};
WindowFont chooseWindowFont();

// The font of the whole window: 11 pixels high and narrow enough for every caption to clear
// its field at the window's fixed places.
QFont windowFont();

// A font in one of the window's faces, as a control of that face has it.
QFont inFace(QFont font, layout::Face face);
