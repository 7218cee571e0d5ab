// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

class QString;
class QWidget;

// Has a screen reader say `text` in `window` (announce(), ui/platform/accessibility.h), at most
// once a turn of the event loop: what comes while one is said waits, and the latest of it is said
// as the turn ends. Under a flood of keys the screen reader is told once, not once a key, and
// the window does not post an event for each.
void say(QWidget *window, const QString &text);
