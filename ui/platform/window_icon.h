// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>
#include <QIcon>
#include <QImage>

// The window's icon: the 32x32 picture and the same design at 16, 48 and 64 pixels, so a
// scaled screen or a task bar gets a picture drawn for its size.
QIcon makeWindowIcon();

// An XPM picture from its text, as a pixmap made by the XPM reader built into Qt holds it: the
// same pixels in the same format, but for the window's own pictures without that reader's cost.
QImage decodeXpm(QByteArrayView text);
