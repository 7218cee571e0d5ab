// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>

class QWidget;

// The text the error box shows: the failure's message, with a final "." unless it already
// ends in "." or in a character of a lower code.
QString errorBoxText(const QString &message);

// The modal box that shows a failure, captioned with the application's title; `informative`,
// where given, is one line below the message (which fields to check, say).
void showErrorBox(QWidget *parent, const QString &message, const QString &informative = {});

// Runs an event handler so that no failure crosses Qt's event loop: a failure that escapes
// the handler is shown in the error box, and the window carries on with what was written.
void runHandler(QWidget *window, const std::function<void()> &handler);

// Where runHandler reports a failure, its message and the line the window added below it (a
// calculation's fields to check): the error box, unless another reporter is set (a test reads
// them there without a modal box). An empty one brings the box back.
using ErrorReporter =
    std::function<void(QWidget *window, const QString &message, const QString &informative)>;
void setErrorReporter(ErrorReporter reporter);
