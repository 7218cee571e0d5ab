// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

// The font of the whole window: 11 pixels high and narrow enough for every caption to clear
// its field at the window's fixed places.
QFont windowFont();
