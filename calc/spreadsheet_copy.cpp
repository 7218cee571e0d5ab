// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "calc/spreadsheet_copy.h"

#include "calc/float_failure.h"
#include "calc/font_advances.h"
#include "calc/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace calc {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr char32_t replacement = 0xFFFD;

// The next character of UTF-8 bytes from `at` on, which it moves past; a byte that does not
// start a character of one to four bytes in the shortest form, or a surrogate, is U+FFFD.
char32_t nextCharacter(std::string_view bytes, std::size_t &at)
{
    const auto byte = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at++);
    if (lead < 0x80)
        return lead;
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || at + length - 1 > bytes.size())
        return replacement;
    char32_t character = lead & (0x7F >> length);
    for (std::size_t i = 0; i + 1 < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return replacement;
        character = character << 6 | (byte(at + i) & 0x3F);
    }
    constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (character < shortest[length] || character > 0x10FFFF ||
        (character >= 0xD800 && character <= 0xDFFF))
        return replacement;
    at += length - 1;
    return character;
}

// What a character is written as in every form (see copiedText).
char32_t copiedCharacter(char32_t character)
{
    if (character < 0x20)
        return 0x2400 + character;
    if (character == 0x7F)
        return 0x2421;
    if (character == 0xFFFE || character == 0xFFFF)
        return replacement;
    return character;
}

void appendUtf8(std::string &text, char32_t c)
{
    if (c < 0x80) {
        text += static_cast<char>(c);
        return;
    }
    const std::size_t length = c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    constexpr unsigned char leads[] = {0, 0, 0xC0, 0xE0, 0xF0};
    text += static_cast<char>(leads[length] | (c >> (6 * (length - 1))));
    for (std::size_t i = length - 1; i > 0; --i)
        text += static_cast<char>(0x80 | ((c >> (6 * (i - 1))) & 0x3F));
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
    const std::string text = copiedText(cell);
    std::string_view shown = text;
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
    if (!copiedAsNumber(cell))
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

// How wide a text is drawn at 10 pt, in points, by the receiver's font. A character the table
// does not have is taken as an em, as wide as the widest it has and as a CJK ideograph is.
double pointsOf(std::string_view text, Receiver receiver)
{
    constexpr double em = 2048;
    const std::span<const CharacterAdvance> advances = characterAdvances();
    double units = 0;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t character = nextCharacter(text, at);
        const auto found =
            std::ranges::lower_bound(advances, character, {}, &CharacterAdvance::character);
        if (found == advances.end() || found->character != character)
            units += em;
        else
            units += receiver == Receiver::calc ? found->calc : found->gnumeric;
    }
    return units / em * 10;
}

std::size_t widestRow(const TableRows &rows)
{
    std::size_t columns = 0;
    for (const std::vector<Cell> &row : rows)
        columns = std::max(columns, row.size());
    return columns;
}

} // namespace

std::string copiedText(const Cell &cell)
{
    std::string_view bytes = cell.text;
    if (bytes.starts_with(byteOrderMark))
        bytes.remove_prefix(byteOrderMark.size());
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();)
        appendUtf8(text, copiedCharacter(nextCharacter(bytes, at)));
    return text;
}

bool copiedAsNumber(const Cell &cell)
{
    if (cell.value.empty())
        return false;
    std::string shown = cell.value;
    std::ranges::replace(shown, '.', ',');
    try {
        const Extended magnitude = std::fabs(StrToFloat(shown));
        return magnitude == 0 || (magnitude >= std::numeric_limits<double>::min() &&
                                  magnitude <= std::numeric_limits<double>::max());
    } catch (const FloatFailure &) {
        return false;
    }
}

std::vector<int> columnWidths(const TableRows &rows, Receiver receiver)
{
    // A glyph's advance is rounded to whole pixels where it is drawn, which a twentieth more
    // covers; the cell's margins on both sides and its grid line take 6 pt.
    constexpr double drawn = 1.05, margins = 6;
    // The receiver's own width of a column, 2,258 cm in Calc and 48 pt in Gnumeric.
    const double fewest = receiver == Receiver::calc ? 64 : 48;
    std::vector<double> texts(widestRow(rows), 0);
    for (const std::vector<Cell> &row : rows)
        for (std::size_t c = 0; c < row.size(); ++c)
            if (c + 1 < row.size() || copiedAsNumber(row[c]))
                texts[c] = std::max(texts[c], pointsOf(copiedText(row[c]), receiver));
    std::vector<int> widths;
    for (double text : texts)
        widths.push_back(
            static_cast<int>(std::ceil(std::max(fewest, text == 0 ? 0 : text * drawn + margins))));
    return widths;
}

std::string tableText(const TableRows &rows)
{
    std::string text;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r > 0)
            text += '\n';
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            if (c > 0)
                text += '\t';
            text += copiedText(rows[r][c]);
        }
    }
    return text + '\n';
}

std::string tableHtml(const TableRows &rows)
{
    std::string html = "<html xmlns:x=\"urn:schemas-microsoft-com:office:excel\">\n<head><meta "
                       "http-equiv=\"content-type\" content=\"text/html; "
                       "charset=utf-8\"></head>\n<body><table>\n";
    // Pixels at 96 to the inch for the width attribute, points for the style.
    const std::vector<int> widths = columnWidths(rows, Receiver::calc);
    if (!widths.empty()) {
        html += "<colgroup>";
        for (int points : widths)
            html += "<col width=\"" + decimal(std::size_t(points * 4 + 2) / 3) +
                    "\" style=\"width:" + decimal(std::size_t(points)) + "pt\">";
        html += "</colgroup>\n";
    }
    for (const std::vector<Cell> &row : rows) {
        html += "<tr>";
        for (const Cell &cell : row)
            html += "<td" + attributesOf(cell) + '>' + escaped(copiedText(cell)) + "</td>";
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
    const std::size_t columns = widestRow(rows);
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<gnm:ClipboardRange xmlns:gnm=\"http://www.gnumeric.org/v10.dtd\" Cols=\"" +
                      decimal(columns) + "\" Rows=\"" + decimal(rows.size()) +
                      "\" BaseCol=\"0\" BaseRow=\"0\">\n";
    // Gnumeric sets a pasted column to its width in points.
    const std::vector<int> widths = columnWidths(rows, Receiver::gnumeric);
    if (!widths.empty()) {
        xml += "<gnm:Cols DefaultSizePts=\"48\">\n";
        for (std::size_t c = 0; c < widths.size(); ++c)
            xml += "<gnm:ColInfo No=\"" + decimal(c) + "\" Unit=\"" +
                   decimal(std::size_t(widths[c])) + "\" HardSize=\"1\"/>\n";
        xml += "</gnm:Cols>\n";
    }
    xml += "<gnm:Cells>\n";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const Cell &cell = rows[r][c];
            const std::string place =
                "<gnm:Cell Row=\"" + decimal(r) + "\" Col=\"" + decimal(c) + "\" ";
            if (!copiedAsNumber(cell))
                xml += place + "ValueType=\"60\">" + escaped(copiedText(cell)) + "</gnm:Cell>\n";
            else
                xml += place + "ValueType=\"40\" ValueFormat=\"" + escaped(formatOf(cell)) + "\">" +
                       cell.value + "</gnm:Cell>\n";
        }
    }
    xml += "</gnm:Cells>\n</gnm:ClipboardRange>\n";
    return xml;
}

} // namespace calc
