// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// A table of cells in the forms the clipboard carries to a spreadsheet, as UTF-8 bytes: text,
// HTML, the HTML in the frame of byte offsets Windows puts round it, Gnumeric's copied range,
// and an OpenDocument spreadsheet packed as LibreOffice packs its own copied cells. A cell's text
// is UTF-8 and, for a number, as the window shows it ("5,52", "1,5E15", "42,0 %"); every form
// writes it as copiedText does, so that they agree cell for cell.

#include "calc/estimate.h"

#include <string>
#include <vector>

namespace calc {

using TableRows = std::vector<std::vector<Cell>>;

// A cell's text as every form writes it. A byte order mark it starts with is left out, as the
// window's copies always have (Qt drops one where UTF-8 text starts). A control character
// (U+0000 to U+001F, U+007F) is written as its picture, U+2400 to U+241F and U+2421 ("8␉9␊10"):
// a tab or a line break in a field's text would split the cell in the text form and not in the
// others, and XML holds no other control character at all; a picture is one character that
// reads as what it stands for, in every form and font, and that no one types by chance. Bytes
// that are not UTF-8, and U+FFFE and U+FFFF, which XML does not hold either, are written as
// U+FFFD.
std::string copiedText(const Cell &cell);

// Whether a number cell goes as its value: only 0 and the magnitudes a double holds in full,
// 2,2250738585072014E-308 to 1,7976931348623157E308. Any other (1E-400, 1E4000) would be read
// by a spreadsheet as 0 or not at all, and goes as its text.
bool copiedAsNumber(const Cell &cell);

// The spreadsheets a pasted table is measured for, in their default fonts at 10 pt.
enum class Receiver
{
    calc,    // LibreOffice Calc: Liberation Sans, and Liberation Serif in the HTML it pastes
    gnumeric // Gnumeric: Sans, which is DejaVu Sans
};

// The width in points each column is given, the table's widest row wide: that of the longest
// text in it that has to fit, and no narrower than the receiver's own columns. A number has to
// fit, or the spreadsheet shows ###; a text has to fit when another cell follows it in its row,
// and the last text of a row runs on over the empty cells after it instead.
std::vector<int> columnWidths(const TableRows &rows, Receiver receiver);

// A line per row, its cells separated by tabs, as the window shows them.
std::string tableText(const TableRows &rows);

// The same table as HTML for a spreadsheet: the columns' widths for Calc, each number with its
// value in a form that reads alike in every language, its shown text as the cell's text,
// percentages as percentages and every other cell as text, whatever it looks like.
std::string tableHtml(const TableRows &rows);

// The HTML of a table (tableHtml) as Windows frames it on its clipboard ("HTML Format"): a
// header of byte offsets to the document and to the table in it, the fragment. LibreOffice on
// X11 takes this one without asking how to import it, and keeps every cell's format.
std::string framedHtml(const std::string &html);

// Gnumeric's own form of a copied range, with the columns' widths for it: it reads no attribute
// of an HTML cell, so only this keeps its numbers from being read by the user's language.
std::string gnumericRange(const TableRows &rows);

// The table as the content of an OpenDocument spreadsheet (content.xml): the columns' widths
// for Calc (which hold where the sheet is opened whole, not in Calc's paste), each number with
// its value and a style of the decimals the window shows (percentages as percentages), every
// other cell as text in the text format "@".
std::string sheetContent(const TableRows &rows);

// That spreadsheet as LibreOffice puts its own copied cells on the clipboard ("Star Embed
// Source (XML)"): a stored zip of its mimetype, manifest, content and styles. Calc takes it
// before any other form and pastes its cells at the cursor with their formats, wrapping none,
// so that every row stays one line high; it leaves the columns as wide as they were, as it
// sets a width only when whole columns are pasted.
std::string embeddedSheet(const TableRows &rows);

// The size of that spreadsheet in hundredths of a millimetre, which LibreOffice reads from
// the clipboard with it: its columns for Calc and a row of Calc's own height a row.
struct SheetSize
{
    long width, height;
    friend bool operator==(const SheetSize &, const SheetSize &) = default;
};
SheetSize embeddedSize(const TableRows &rows);

} // namespace calc
