// SPDX-License-Identifier: MIT
#pragma once

class QString;
class QWidget;

// What a screen reader gets from the window beyond Qt's own interfaces: the two sunken panels
// are panes (a frame would be taken for a window of its own, and whatever is focused inside it
// would not be announced), and every field answers the text queries itself (Qt 6.4's own
// answer to "the word at the end of the text" never returns). Only takes effect once the
// application object exists: the interfaces it provides for are found before Qt's own.
void installAccessibility();

// Has a screen reader say `text` without moving the keyboard focus: it becomes the description
// of `focused`, the control the user is on, which the screen reader speaks when it changes.
void announce(QWidget *focused, const QString &text);
