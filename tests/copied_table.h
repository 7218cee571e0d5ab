// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// A table the window copied, read back from the clipboard as a spreadsheet would read it: its
// HTML (on X11 in the frame LibreOffice takes), Gnumeric's own range, and on X11 the embedded
// sheet Calc takes before them.

#include "tests/copied_forms.h"
#include "ui/clipboard_table.h"

#include <QByteArray>
#include <QHash>
#include <QMimeData>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

inline QString unescaped(QString text)
{
    return text.replace("&lt;", "<")
        .replace("&gt;", ">")
        .replace("&quot;", "\"")
        .replace("&amp;", "&");
}

// A number's format with the decimals the window shows: what a spreadsheet is to show it with.
inline QString formatFor(QString shown, bool percent)
{
    if (percent)
        shown.chop(2);
    const QString mantissa = shown.section(u'E', 0, 0);
    const int decimals = mantissa.contains(u',') ? int(mantissa.section(u',', 1).size()) : 0;
    return "0" + (decimals ? "." + QString(decimals, u'0') : QString()) +
           (shown.contains(u'E') ? "E+00" : "") + (percent ? " %" : "");
}

// The rows of a table copied as HTML, a row a line with its cells separated by tabs, each cell
// written as its kind, text and value ("T:text", "N:5,52|5.52", "P:42,0 %|0.420"), once its
// attributes agree: LibreOffice's sdval and sdnum, Excel's x:num and mso-number-format.
inline QStringList htmlRows(const QString &html)
{
    static const QRegularExpression rowPattern(QStringLiteral("<tr>(.*?)</tr>"));
    static const QRegularExpression cellPattern(QStringLiteral("<td([^>]*)>(.*?)</td>"));
    static const QRegularExpression attributePattern(QStringLiteral("([\\w:]+)=\"([^\"]*)\""));
    QStringList rows;
    for (const QRegularExpressionMatch &row : rowPattern.globalMatch(html)) {
        QStringList cells;
        for (const QRegularExpressionMatch &cell : cellPattern.globalMatch(row.captured(1))) {
            QHash<QString, QString> attributes;
            for (const QRegularExpressionMatch &a : attributePattern.globalMatch(cell.captured(1)))
                attributes.insert(a.captured(1), unescaped(a.captured(2)));
            const QString text = unescaped(cell.captured(2));
            const QString value = attributes.value("sdval");
            const QStringList sdnum = attributes.value("sdnum").split(u';');
            const QString excel = attributes.value("style");
            const bool percent = text.endsWith(" %");
            const QString format = formatFor(text, percent);
            QString written;
            if (value.isEmpty() && sdnum == QStringList{"1033", "0", "@"} &&
                excel == "mso-number-format:'\\@'")
                written = "T:" + text;
            else if (sdnum == QStringList{"1033", "0", format} &&
                     attributes.value("x:num") == value &&
                     excel == "mso-number-format:'" +
                                  QString(format).replace(".", "\\.").replace(" ", "\\ ") + "'")
                written = (percent ? "P:" : "N:") + text + u'|' + value;
            else
                written = "?:" + cell.captured(0);
            cells << written;
        }
        rows << cells.join(u'\t');
    }
    return rows;
}

// The HTML inside the clipboard's frame of byte offsets, once the offsets hold: the whole
// document, and the table as the fragment.
inline QString framedDocument(const QByteArray &framed)
{
    const auto offset = [&framed](const char *name) {
        const qsizetype at = framed.indexOf(name);
        return at < 0 ? -1 : framed.mid(at + qstrlen(name) + 1, 10).toLongLong();
    };
    const qsizetype start = offset("StartHTML"), end = offset("EndHTML");
    const qsizetype fragment = offset("StartFragment"), fragmentEnd = offset("EndFragment");
    if (start < 0 || end != framed.size() || !framed.mid(start).startsWith("<html") ||
        framed.mid(fragment - 20, 20) != "<!--StartFragment-->" ||
        !framed.mid(fragment).startsWith("<table") ||
        framed.mid(fragmentEnd).left(18) != "<!--EndFragment-->" ||
        !framed.left(fragmentEnd).endsWith("</table>"))
        return QStringLiteral("(the frame's offsets are wrong)");
    return QString::fromUtf8(framed.mid(start));
}

// The rows of Gnumeric's copied range, each cell written as htmlRows writes it, with the
// number's format in place of its text ("N:0.00|5.52").
inline QStringList gnumericRows(const QByteArray &xml)
{
    static const QRegularExpression cellPattern(
        QStringLiteral("<gnm:Cell Row=\"(\\d+)\" Col=\"(\\d+)\" ValueType=\"(\\d+)\""
                       "(?: ValueFormat=\"([^\"]*)\")?>(.*?)</gnm:Cell>"));
    QList<QStringList> rows;
    for (const QRegularExpressionMatch &cell : cellPattern.globalMatch(QString::fromUtf8(xml))) {
        const int row = cell.captured(1).toInt(), column = cell.captured(2).toInt();
        while (rows.size() <= row)
            rows.append(QStringList());
        while (rows[row].size() <= column)
            rows[row].append(QString());
        const QString content = unescaped(cell.captured(5));
        const QString format = unescaped(cell.captured(4));
        QString written = "?:" + cell.captured(0);
        if (cell.captured(3) == "60" && format.isEmpty())
            written = "T:" + content;
        else if (cell.captured(3) == "40")
            written = (format.endsWith(" %") ? "P:" : "N:") + format + u'|' + content;
        rows[row][column] = written;
    }
    QStringList lines;
    for (const QStringList &row : rows)
        lines << row.join(u'\t');
    return lines;
}

// The HTML rows of what was copied, from the flavour a spreadsheet takes on this platform.
inline QStringList copiedHtmlRows(const QMimeData &copied)
{
#ifdef Q_OS_WIN
    return htmlRows(copied.html());
#else
    return htmlRows(framedDocument(copied.data(officeHtmlType)));
#endif
}

// The rows of the embedded sheet, each cell written as htmlRows writes it, once the zip and
// its spreadsheet read as copied::sheetRows reads them.
inline QStringList embeddedSheetRows(const QByteArray &zip)
{
    std::string error;
    const std::optional<copied::SheetRows> sheet =
        copied::sheetRows(std::string_view(zip.constData(), std::size_t(zip.size())), error);
    if (!sheet)
        return {QString::fromStdString("(" + error + ")")};
    QStringList rows;
    for (std::size_t r = 0; r < sheet->kinds.size(); ++r) {
        QStringList cells;
        for (std::size_t c = 0; c < sheet->kinds[r].size(); ++c) {
            const QString kind = QString::fromStdString(sheet->kinds[r][c]);
            const QString text = QString::fromStdString(sheet->texts[r][c]);
            cells << (kind.startsWith("N:")
                          ? (text.endsWith(" %") ? "P:" : "N:") + text + u'|' + kind.mid(2)
                          : kind);
        }
        rows << cells.join(u'\t');
    }
    return rows;
}

// What Gnumeric is to read for rows written as htmlRows writes them.
inline QStringList asGnumericRows(const QStringList &rows)
{
    QStringList converted;
    for (const QString &row : rows) {
        QStringList cells;
        for (const QString &cell : row.split(u'\t')) {
            const QString text = cell.section(u'|', 0, 0).mid(2);
            cells << (cell.startsWith("T:")
                          ? cell
                          : cell.left(2) + formatFor(text, cell.startsWith("P:")) + u'|' +
                                cell.section(u'|', 1));
        }
        converted << cells.join(u'\t');
    }
    return converted;
}
