// SPDX-FileCopyrightText: 2026 The zolk-cost developers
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

// The clipboard's own forms of a table on X11: the HTML table framed as Windows frames it, which
// LibreOffice reads, and Gnumeric's copied range.
inline constexpr const char *officeHtmlType =
    "application/x-openoffice-html-simple;windows_formatname=\"HTML Format\"";
inline constexpr const char *gnumericType = "application/x-gnumeric";

// What is put on the clipboard for a table: the text, and the table in the form each
// spreadsheet reads best (the HTML on Windows; on X11 the two forms above, and no text/html).
QMimeData *tableMimeData(const TableRows &rows);
