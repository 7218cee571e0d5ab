// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// A label fitted to its text: a plain line of the window's own in its own font takes the size
// measured when the program was built, where that holds; any other plain line is measured once
// per text and font, and the size kept for every label that shows it again.

#include <QSize>

#include <optional>

class QLabel;
class QString;
struct WindowFont;

// Writes a label's text and fits the label to it.
void setLabelText(QLabel *label, const QString &text);

// Lets setLabelText take the sizes measured when the program was built (ui/label_sizes.h)
// where they hold: for the window's font as chooseWindowFont() chose it, set as the
// application's font. Until then, and after fonts are added or removed, every plain line is
// measured.
void useBuiltLabelSizes(const WindowFont &font);

// The size measured when the program was built that setLabelText gives the label for `text`;
// none where it measures the text.
std::optional<QSize> builtLabelSize(const QLabel &label, const QString &text);
