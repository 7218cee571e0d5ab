// SPDX-License-Identifier: MIT
#include "ui/clipboard_table.h"

#include "ui/window_texts.h"

#include <QMimeData>
#include <QStringList>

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

// A cell's attributes: LibreOffice takes the value and its format from sdval and sdnum, Excel
// from x:num and mso-number-format; a text cell is marked as text, so that no spreadsheet
// reads a number or a day out of it.
QString attributesOf(const calc::Cell &cell)
{
    if (cell.value.empty())
        return QStringLiteral(R"( sdnum="1033;0;@" style="mso-number-format:'\@'")");
    const QString value = qText(cell.value);
    if (cell.percent)
        return QStringLiteral(
                   R"( sdval="%1" sdnum="1033;0;0.0%" x:num="%1" style="mso-number-format:'0.0%'")")
            .arg(value);
    return QStringLiteral(R"( sdval="%1" sdnum="1033;0;General" x:num="%1")").arg(value);
}

} // namespace

QString tableHtml(const TableRows &rows)
{
    QString html = QStringLiteral(
        "<html xmlns:x=\"urn:schemas-microsoft-com:office:excel\"><head>"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"></head>"
        "<body><table>\n");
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
    data->setHtml(tableHtml(rows));
    return data;
}
