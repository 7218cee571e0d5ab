// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QAccessibleEvent;
class QString;

// What a screen reader gets from the window beyond Qt's own interfaces: the two sunken panels
// are panes (a frame would be taken for a window of its own, and whatever is focused inside it
// would not be announced), every field answers the text queries itself (Qt 6.4's own answer to
// "the word at the end of the text" never returns), the lists show their item as their text,
// and the comparison's table answers any row, column and index (accessibility/table.h). Only
// takes effect once the application object exists: the interfaces it provides for are then
// found before Qt's own.
void installAccessibility();

// Whether an event Qt raises reaches the screen reader: all do but a field's selection and
// cursor while the field is being entered or left (the events of the focus moving say them).
bool passesToScreenReader(const QAccessibleEvent &event);

// Also hands the events the window sends itself (a list's new item) to `recorder`: the
// offscreen platform has no screen reader to take them, so a test looks at them here.
void recordAccessibilityEvents(void (*recorder)(QAccessibleEvent *event));

// Has a screen reader say `text` without moving the keyboard focus: a notification of no size
// in `window`, shown for it. (Qt 6.4 hands a changed description to the screen reader as the
// object rather than the text, so Orca 43 cannot say a description change.)
void announce(QWidget *window, const QString &text);

// The notification `announce` shows: nothing to see, a notification to a screen reader.
class Announcement : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
};
