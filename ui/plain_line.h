// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// A plain line of a label, measured as QLabel::sizeHint measures it but without its text
// layouts: at start by setLabelText (ui/label_fit.h), and when the program is built for the
// window's own texts (ui/label_sizes.h).

#include <QFont>
#include <QSize>
#include <QString>

class QLabel;

// Whether QLabel lays the text out as one plain line with nothing around it. A text it lays out
// as a document (rich, or selectable), a label with margins (a frame's among them) or an indent,
// a wrapped text and a text of other characters are left to QLabel::sizeHint.
bool isPlainLine(const QLabel &label, const QString &text);

// The size QLabel::sizeHint gives a plain line in `font`.
QSize plainLineSize(const QFont &font, const QString &text);
