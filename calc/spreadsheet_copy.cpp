// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "calc/spreadsheet_copy.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace calc {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// A cell's text as it is copied, without a byte order mark in front.
std::string_view textOf(const Cell &cell)
{
    std::string_view text = cell.text;
    if (text.starts_with(byteOrderMark))
        text.remove_prefix(byteOrderMark.size());
    return text;
}

// The text with the characters that mark up HTML and XML written as entities; an apostrophe
// stays, as every attribute here is in double quotes.
std::string escaped(std::string_view text)
{
    std::string written;
    written.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '<':
            written += "&lt;";
            break;
        case '>':
            written += "&gt;";
            break;
        case '&':
            written += "&amp;";
            break;
        case '"':
            written += "&quot;";
            break;
        default:
            written += c;
        }
    }
    return written;
}

// At least `width` digits, with zeros in front.
std::string decimal(std::size_t number, std::size_t width = 1)
{
    char digits[24];
    const std::size_t length = static_cast<std::size_t>(
        std::to_chars(digits, digits + sizeof digits, number).ptr - digits);
    return std::string(width > length ? width - length : 0, '0') + std::string(digits, length);
}

// A number's format as a spreadsheet writes it, with as many decimals as the window shows:
// "0", "0.000", "0.00000000000000E+00", "0.0 %". A number's text is ASCII, as calc writes it.
std::string formatOf(const Cell &cell)
{
    std::string_view shown = textOf(cell);
    if (cell.percent)
        shown.remove_suffix(std::min<std::size_t>(shown.size(), 2)); // " %"
    const std::size_t e = shown.find('E');
    const std::string_view mantissa = shown.substr(0, e);
    const std::size_t comma = mantissa.find(',');
    std::string format = "0";
    if (comma != std::string_view::npos)
        format += '.' + std::string(mantissa.size() - comma - 1, '0');
    if (e != std::string_view::npos)
        format += "E+00";
    if (cell.percent)
        format += " %";
    return format;
}

// A cell's attributes. LibreOffice reads the value from sdval in the language sdnum names
// first (1033: a full stop), and shows it in the user's own (0) with the format after it;
// Excel takes x:num and mso-number-format. A text cell is marked as text, so that no
// spreadsheet reads a number or a day out of it.
std::string attributesOf(const Cell &cell)
{
    if (cell.value.empty())
        return R"( sdnum="1033;0;@" style="mso-number-format:'\@'")";
    const std::string format = formatOf(cell);
    std::string excel;
    for (char c : format) {
        if (c == '.' || c == ' ')
            excel += '\\';
        excel += c;
    }
    return R"( sdval=")" + cell.value + R"(" sdnum="1033;0;)" + escaped(format) + R"(" x:num=")" +
           cell.value + R"(" style="mso-number-format:')" + escaped(excel) + R"('")";
}

} // namespace

std::string tableText(const TableRows &rows)
{
    std::string text;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r > 0)
            text += '\n';
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            if (c > 0)
                text += '\t';
            text += textOf(rows[r][c]);
        }
    }
    return text + '\n';
}

std::string tableHtml(const TableRows &rows)
{
    std::string html = "<html xmlns:x=\"urn:schemas-microsoft-com:office:excel\">\n<head><meta "
                       "http-equiv=\"content-type\" content=\"text/html; "
                       "charset=utf-8\"></head>\n<body><table>\n";
    for (const std::vector<Cell> &row : rows) {
        html += "<tr>";
        for (const Cell &cell : row)
            html += "<td" + attributesOf(cell) + '>' + escaped(textOf(cell)) + "</td>";
        html += "</tr>\n";
    }
    html += "</table></body></html>\n";
    return html;
}

std::string framedHtml(const std::string &html)
{
    constexpr std::string_view startMark = "<!--StartFragment-->";
    constexpr std::string_view endMark = "<!--EndFragment-->";
    constexpr std::string_view tableEndTag = "</table>";
    std::string document = html;
    const std::size_t table = document.find("<table");
    const std::size_t tableEnd = document.rfind(tableEndTag) + tableEndTag.size();
    document.insert(tableEnd, endMark);
    document.insert(table, startMark);
    const auto header = [](std::size_t startHtml, std::size_t endHtml, std::size_t startFragment,
                           std::size_t endFragment) {
        return "Version:0.9\r\nStartHTML:" + decimal(startHtml, 10) +
               "\r\nEndHTML:" + decimal(endHtml, 10) +
               "\r\nStartFragment:" + decimal(startFragment, 10) +
               "\r\nEndFragment:" + decimal(endFragment, 10) + "\r\n";
    };
    const std::size_t headerSize = header(0, 0, 0, 0).size();
    const std::size_t fragment = headerSize + table + startMark.size();
    return header(headerSize, headerSize + document.size(), fragment,
                  fragment + (tableEnd - table)) +
           document;
}

std::string gnumericRange(const TableRows &rows)
{
    std::size_t columns = 0;
    for (const std::vector<Cell> &row : rows)
        columns = std::max(columns, row.size());
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<gnm:ClipboardRange xmlns:gnm=\"http://www.gnumeric.org/v10.dtd\" Cols=\"" +
                      decimal(columns) + "\" Rows=\"" + decimal(rows.size()) +
                      "\" BaseCol=\"0\" BaseRow=\"0\">\n<gnm:Cells>\n";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const Cell &cell = rows[r][c];
            const std::string place =
                "<gnm:Cell Row=\"" + decimal(r) + "\" Col=\"" + decimal(c) + "\" ";
            if (cell.value.empty())
                xml += place + "ValueType=\"60\">" + escaped(textOf(cell)) + "</gnm:Cell>\n";
            else
                xml += place + "ValueType=\"40\" ValueFormat=\"" + escaped(formatOf(cell)) + "\">" +
                       cell.value + "</gnm:Cell>\n";
        }
    }
    xml += "</gnm:Cells>\n</gnm:ClipboardRange>\n";
    return xml;
}

} // namespace calc
