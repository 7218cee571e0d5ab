// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

// The font of the whole window: 11 pixels high and narrow enough for every caption to clear
// its field at the window's fixed places.
QFont windowFont();

// Loads Qt's Russian translation (qtbase_ru.qm); false where it is not found.
bool installQtTranslation();

// What the program sets on its application object before the window is made: its title
// (the error box's caption), the desktop entry a task bar groups the window by, its font and
// Qt's Russian texts.
void setUpApplication();
