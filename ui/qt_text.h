// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// Texts passed between the cost model's UTF-8 and Qt, and the window's way of listing them.

#include <QString>
#include <QStringList>

#include <string_view>

QString qText(std::string_view text);

// «a», «a и b», «a, b и c», as catalogue::listed makes it.
QString listed(const QStringList &items);
