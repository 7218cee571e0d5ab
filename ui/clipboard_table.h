// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

#include "calc/spreadsheet_copy.h"

class QMimeData;
class QString;

// The clipboard's own forms of a table on X11: the HTML table framed as Windows frames it, which
// LibreOffice reads, Gnumeric's copied range, and LibreOffice's own form of copied cells with
// the descriptor that says they are Calc's (the start of its MIME type; the object's size
// follows, as officeDescriptorType writes it).
inline constexpr const char *officeHtmlType =
    "application/x-openoffice-html-simple;windows_formatname=\"HTML Format\"";
inline constexpr const char *gnumericType = "application/x-gnumeric";
inline constexpr const char *officeSheetType =
    "application/x-openoffice-embed-source-xml;windows_formatname=\"Star Embed Source (XML)\"";
inline constexpr const char *officeDescriptorStart =
    "application/x-openoffice-objectdescriptor-xml;windows_formatname=\"Star Object Descriptor "
    "(XML)\";classname=\"47BBB4CB-CE4C-4E80-A591-42D9AE74950F\";typename=\"calc8\"";

// The descriptor's whole MIME type for a table: LibreOffice reads the object from its
// parameters, its size among them.
QString officeDescriptorType(const calc::TableRows &rows);

// What is put on the clipboard for a table (calc/spreadsheet_copy.h writes each form): the
// text, and the table in the form each spreadsheet reads best (the HTML on Windows; on X11 the
// forms above, and no text/html).
QMimeData *tableMimeData(const calc::TableRows &rows);
