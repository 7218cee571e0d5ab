// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// A table of cells in the forms the clipboard carries to a spreadsheet, as UTF-8 bytes: text,
// HTML, the HTML in the frame of byte offsets Windows puts round it, and Gnumeric's copied
// range. A cell's text is UTF-8 and, for a number, as the window shows it ("5,52", "1,5E15",
// "42,0 %"); a byte order mark it starts with is left out, as the window's copies always have
// (Qt drops one where UTF-8 text starts).

#include "calc/estimate.h"

#include <string>
#include <vector>

namespace calc {

using TableRows = std::vector<std::vector<Cell>>;

// A line per row, its cells separated by tabs, as the window shows them.
std::string tableText(const TableRows &rows);

// The same table as HTML for a spreadsheet: each number with its value in a form that reads
// alike in every language, its shown text as the cell's text, percentages as percentages and
// every other cell as text, whatever it looks like.
std::string tableHtml(const TableRows &rows);

// The HTML of a table (tableHtml) as Windows frames it on its clipboard ("HTML Format"): a
// header of byte offsets to the document and to the table in it, the fragment. LibreOffice on
// X11 takes this one without asking how to import it, and keeps every cell's format.
std::string framedHtml(const std::string &html);

// Gnumeric's own form of a copied range: it reads no attribute of an HTML cell, so only this
// keeps its numbers from being read by the user's language.
std::string gnumericRange(const TableRows &rows);

} // namespace calc
