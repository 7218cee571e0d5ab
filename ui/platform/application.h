// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Loads Qt's Russian translation (qtbase_ru.qm); the folder it was found in, empty where it
// was not found.
QString installQtTranslation();

// Makes the Liberation Sans Narrow files found beside the program known to Qt, for the window's
// font to be found without them installed.
void registerFontsBesideProgram();

// What the program sets on its application object before the window is made: its title
// (the error box's caption), the desktop entry a task bar groups the window by, the style that
// draws Fusion's outlines at their contrast, the font files beside it, its font, Qt's Russian
// texts, and what a screen reader is shown of the window beyond Qt's own.
void setUpApplication();
