// SPDX-License-Identifier: MIT
#pragma once

#include "calc/figures.h"

#include <QString>

#include <vector>

class QMimeData;

using TableRows = std::vector<std::vector<calc::Cell>>;

// A table as text: a line per row, its cells separated by tabs, as the window shows them.
QString tableText(const TableRows &rows);

// The same table as HTML for a spreadsheet: each number with its value in a form that reads
// alike in every language, its shown text as the cell's text, percentages as percentages and
// every other cell as text, whatever it looks like.
QString tableHtml(const TableRows &rows);

// What is put on the clipboard for a table: both of the above.
QMimeData *tableMimeData(const TableRows &rows);
