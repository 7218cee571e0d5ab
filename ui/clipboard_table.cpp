// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/clipboard_table.h"

#include "ui/qt_text.h"

#include <QMimeData>
#include <QStringList>

#include <algorithm>

QString tableText(const TableRows &rows)
{
    QStringList lines;
    for (const std::vector<calc::Cell> &row : rows) {
        QStringList cells;
        for (const calc::Cell &cell : row)
            cells << qText(cell.text);
        lines << cells.join(u'\t');
    }
    return lines.join(u'\n') + u'\n';
}

namespace {

// A number's format as a spreadsheet writes it, with as many decimals as the window shows:
// "0", "0.000", "0.00000000000000E+00", "0.0 %".
QString formatOf(const calc::Cell &cell)
{
    QString shown = qText(cell.text);
    if (cell.percent)
        shown.chop(2); // " %"
    const qsizetype e = shown.indexOf(u'E');
    const QString mantissa = e < 0 ? shown : shown.left(e);
    const qsizetype comma = mantissa.indexOf(u',');
    QString format = QStringLiteral("0");
    if (comma >= 0)
        format += u'.' + QString(mantissa.size() - comma - 1, u'0');
    if (e >= 0)
        format += QStringLiteral("E+00");
    if (cell.percent)
        format += QStringLiteral(" %");
    return format;
}

// A cell's attributes. LibreOffice reads the value from sdval in the language sdnum names
// first (1033: a full stop), and shows it in the user's own (0) with the format after it;
// Excel takes x:num and mso-number-format. A text cell is marked as text, so that no
// spreadsheet reads a number or a day out of it.
QString attributesOf(const calc::Cell &cell)
{
    if (cell.value.empty())
        return QStringLiteral(R"( sdnum="1033;0;@" style="mso-number-format:'\@'")");
    const QString value = qText(cell.value);
    const QString format = formatOf(cell);
    QString excel = format;
    excel.replace(u'.', QStringLiteral("\\.")).replace(u' ', QStringLiteral("\\ "));
    return QStringLiteral(
               R"( sdval="%1" sdnum="1033;0;%2" x:num="%1" style="mso-number-format:'%3'")")
        .arg(value, format.toHtmlEscaped(), excel.toHtmlEscaped());
}

// The clipboard's HTML as Windows frames it ("HTML Format"): a header of byte offsets to the
// document and to the table in it. LibreOffice on X11 takes this one without asking how to
// import it, and keeps every cell's format.
QByteArray framedHtml(const QString &html)
{
    QByteArray document = html.toUtf8();
    const qsizetype table = document.indexOf("<table");
    const qsizetype tableEnd = document.lastIndexOf("</table>") + qsizetype(sizeof "</table>") - 1;
    const QByteArray startMark = "<!--StartFragment-->";
    document.insert(tableEnd, "<!--EndFragment-->");
    document.insert(table, startMark);
    const auto header = [](qsizetype startHtml, qsizetype endHtml, qsizetype startFragment,
                           qsizetype endFragment) {
        return QStringLiteral("Version:0.9\r\nStartHTML:%1\r\nEndHTML:%2\r\nStartFragment:%3\r\n"
                              "EndFragment:%4\r\n")
            .arg(startHtml, 10, 10, QChar(u'0'))
            .arg(endHtml, 10, 10, QChar(u'0'))
            .arg(startFragment, 10, 10, QChar(u'0'))
            .arg(endFragment, 10, 10, QChar(u'0'))
            .toLatin1();
    };
    const qsizetype headerSize = header(0, 0, 0, 0).size();
    const qsizetype fragment = headerSize + table + startMark.size();
    return header(headerSize, headerSize + document.size(), fragment,
                  fragment + (tableEnd - table)) +
           document;
}

// Gnumeric's own form of a copied range: it reads no attribute of an HTML cell, so only this
// keeps its numbers from being read by the user's language.
QByteArray gnumericRange(const TableRows &rows)
{
    std::size_t columns = 0;
    for (const std::vector<calc::Cell> &row : rows)
        columns = std::max(columns, row.size());
    QString xml =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<gnm:ClipboardRange xmlns:gnm=\"http://www.gnumeric.org/v10.dtd\" "
                       "Cols=\"%1\" Rows=\"%2\" BaseCol=\"0\" BaseRow=\"0\">\n<gnm:Cells>\n")
            .arg(columns)
            .arg(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const calc::Cell &cell = rows[r][c];
            const QString place = QStringLiteral("<gnm:Cell Row=\"%1\" Col=\"%2\" ").arg(r).arg(c);
            if (cell.value.empty())
                xml += place + QStringLiteral("ValueType=\"60\">") +
                       qText(cell.text).toHtmlEscaped() + QStringLiteral("</gnm:Cell>\n");
            else
                xml += place + QStringLiteral("ValueType=\"40\" ValueFormat=\"%1\">%2</gnm:Cell>\n")
                                   .arg(formatOf(cell).toHtmlEscaped(), qText(cell.value));
        }
    }
    xml += QStringLiteral("</gnm:Cells>\n</gnm:ClipboardRange>\n");
    return xml.toUtf8();
}

} // namespace

QString tableHtml(const TableRows &rows)
{
    QString html =
        QStringLiteral("<html xmlns:x=\"urn:schemas-microsoft-com:office:excel\">\n<head><meta "
                       "http-equiv=\"content-type\" content=\"text/html; "
                       "charset=utf-8\"></head>\n<body><table>\n");
    for (const std::vector<calc::Cell> &row : rows) {
        html += QStringLiteral("<tr>");
        for (const calc::Cell &cell : row)
            html += QStringLiteral("<td") + attributesOf(cell) + u'>' +
                    qText(cell.text).toHtmlEscaped() + QStringLiteral("</td>");
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table></body></html>\n");
    return html;
}

QMimeData *tableMimeData(const TableRows &rows)
{
    auto *data = new QMimeData;
    data->setText(tableText(rows));
#ifdef Q_OS_WIN
    // Qt hands HTML to the Windows clipboard as "HTML Format", which Excel and LibreOffice read.
    data->setHtml(tableHtml(rows));
#else
    // Offered as text/html, LibreOffice would ask how to import it and drop the cells' formats,
    // and Gnumeric would read the numbers by the user's language: each is given its own form.
    data->setData(QString::fromLatin1(officeHtmlType), framedHtml(tableHtml(rows)));
    data->setData(QString::fromLatin1(gnumericType), gnumericRange(rows));
#endif
    return data;
}
