// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

// The font of the whole window: 11 pixels high and narrow enough for every caption to clear
// its field at the window's fixed places.
QFont windowFont();

// What the program sets on its application object before the window is made: its title
// (the error box's caption), the desktop entry a task bar groups the window by, and its font.
void setUpApplication();
