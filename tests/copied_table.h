// SPDX-License-Identifier: MIT
#pragma once

// A table the window copied, read back from its HTML as a spreadsheet would read it.

#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The rows of a table copied as HTML, a row a line with its cells separated by tabs, each cell
// written as its kind, text and value ("T:text", "N:5,52|5.52", "P:42,0|0.420"), once its
// attributes agree: LibreOffice's sdval and sdnum, Excel's x:num and mso-number-format; "?:"
// and the whole cell where they do not.
inline QStringList htmlRows(const QString &html)
{
    static const QRegularExpression rowPattern(QStringLiteral("<tr>(.*?)</tr>"));
    static const QRegularExpression cellPattern(QStringLiteral("<td([^>]*)>(.*?)</td>"));
    static const QRegularExpression attributePattern(QStringLiteral(R"re(([\w:]+)="([^"]*)")re"));
    QStringList rows;
    for (const QRegularExpressionMatch &row : rowPattern.globalMatch(html)) {
        QStringList cells;
        for (const QRegularExpressionMatch &cell : cellPattern.globalMatch(row.captured(1))) {
            QHash<QString, QString> attributes;
            for (const QRegularExpressionMatch &a : attributePattern.globalMatch(cell.captured(1)))
                attributes.insert(a.captured(1), a.captured(2));
            QString text = cell.captured(2);
            text.replace("&lt;", "<")
                .replace("&gt;", ">")
                .replace("&quot;", "\"")
                .replace("&amp;", "&");
            const QString value = attributes.value("sdval");
            const QString format = attributes.value("sdnum").section(u';', 2);
            const QString excel = attributes.value("style");
            QString written;
            if (value.isEmpty() && format == "@" && excel == "mso-number-format:'\\@'")
                written = "T:" + text;
            else if (format == "0.0%" && attributes.value("x:num") == value &&
                     excel == "mso-number-format:'0.0%'")
                written = "P:" + text + u'|' + value;
            else if (format == "General" && attributes.value("x:num") == value && excel.isEmpty())
                written = "N:" + text + u'|' + value;
            else
                written = "?:" + cell.captured(0);
            cells << written;
        }
        rows << cells.join(u'\t');
    }
    return rows;
}
