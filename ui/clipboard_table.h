// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

#include "calc/spreadsheet_copy.h"

class QMimeData;

// The clipboard's own forms of a table on X11: the HTML table framed as Windows frames it, which
// LibreOffice reads, and Gnumeric's copied range.
inline constexpr const char *officeHtmlType =
    "application/x-openoffice-html-simple;windows_formatname=\"HTML Format\"";
inline constexpr const char *gnumericType = "application/x-gnumeric";

// What is put on the clipboard for a table (calc/spreadsheet_copy.h writes each form): the
// text, and the table in the form each spreadsheet reads best (the HTML on Windows; on X11 the
// two forms above, and no text/html).
QMimeData *tableMimeData(const calc::TableRows &rows);
