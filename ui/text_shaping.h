// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// How the error box shapes and measures its message: a long grapheme is shaped in pieces, so
// that it costs milliseconds rather than seconds, and a piece of characters no font has is
// shaped in the font alone, without Qt's search of its fallback fonts. The box's label is
// measured, and its scrolled text shown, in these same formats.

#include <QFont>
#include <QList>
#include <QStringView>
#include <QTextLayout>
#include <QTextOption>

#include <functional>

class QTextCursor;

// A grapheme longer than this is shaped in pieces of this length, and may be wrapped between
// them: a whole one would cost as much to shape as in the label, and could not be wrapped.
constexpr int longestPiece = 64;

// The formats `text` is shaped in, in ranges that cover it: its pieces, told apart, some of
// them shaped in the font alone.
QList<QTextLayout::FormatRange> shapingFormats(QStringView text, const QFont &font);

// Puts `text` at `cursor` in the formats `shaping` gives it, as one edit: the cursor would lay
// its paragraph out anew after each range.
void insertShaped(QTextCursor &cursor, QStringView text,
                  const QList<QTextLayout::FormatRange> &shaping);

// The height `text` takes laid out in `width` pixels, wrapped as `wrap` wraps it, and its
// widest line; the laying out stops once `done` holds for what it has measured. A word longer
// than `width` is not broken by word wrapping and makes its line wider. The text is shaped as
// the scrolled text shows it, in the formats `shaping` gives it; its lines are as high as there
// with `leadingIncluded`, the space a font asks for between its lines included.
struct Measured
{
    qreal height = 0;
    qreal widest = 0;
    bool wrapped = false; // a line was broken where the text has no line break
};
Measured measure(QStringView text, const QList<QTextLayout::FormatRange> &shaping,
                 const QFont &font, qreal width, QTextOption::WrapMode wrap, bool leadingIncluded,
                 const std::function<bool(const Measured &)> &done);
