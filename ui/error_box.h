// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>

namespace calc {
class FloatFailure;
}

class QWidget;

// The text the error box shows: the failure's message, with a final "." unless it already
// ends in "." or in a character of a lower code.
QString errorBoxText(const QString &message);

// The modal box that shows a failure, captioned with the application's title; `informative`,
// where given, is one line below the message (which fields to check, say).
void showErrorBox(QWidget *parent, const QString &message, const QString &informative = {});

// The line the window words below a failure's message (a calculation's fields to check);
// empty for none.
using FailureNote = std::function<QString(const calc::FloatFailure &failure)>;

// Runs an event handler so that no failure crosses Qt's event loop: a failure that escapes
// the handler is shown in the error box, with the line `noteFor` words for it where given, and
// the window carries on with what was written.
void runHandler(QWidget *window, const std::function<void()> &handler,
                const FailureNote &noteFor = {});

// Where runHandler reports a failure, its message and the line below it: the error box,
// unless another reporter is set (a test reads them there without a modal box). An empty one
// brings the box back.
using ErrorReporter =
    std::function<void(QWidget *window, const QString &message, const QString &informative)>;
void setErrorReporter(ErrorReporter reporter);
