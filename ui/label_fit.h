// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// A label fitted to its text: a plain line is measured once per text and font, and the size kept
// for every label that shows it again.

class QLabel;
class QString;

// Writes a label's text and fits the label to it.
void setLabelText(QLabel *label, const QString &text);
