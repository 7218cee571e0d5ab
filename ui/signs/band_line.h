// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// The band's line after «Рассчитать» for the marked fields the calculation read: «Проверьте
// «Количество рабочих часов в день»: 75 — в сутках 24 часа», as many as its lines take, then
// «и ещё N»; the whole list, a field a line, for its tooltip.

#include "ui/signs/field_signs.h"

#include <QString>

#include <vector>

class QFontMetrics;

struct BandLine
{
    QString shown; // at most `lines` lines of the band
    QString whole; // every sign, a line each
};

// What the band says of `signs` in `lines` lines `width` pixels wide, in `metrics`' font.
BandLine bandLine(const std::vector<FieldSign> &signs, const QFontMetrics &metrics, int width,
                  int lines = 2);

// A sign's reasons as the copied estimate gives them.
QString signReasons(const FieldSign &sign);
