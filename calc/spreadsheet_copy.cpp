// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "calc/spreadsheet_copy.h"

#include "calc/float_failure.h"
#include "calc/font_advances.h"
#include "calc/number_text.h"
#include "calc/stored_zip.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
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

// How the window shows a number: the decimals of its mantissa, whether in the E form, whether
// a percentage. A number's text is ASCII, as calc writes it; a percentage never has the E form
// (shares show tenths).
struct NumberForm
{
    std::size_t decimals;
    bool exponent;
    bool percent;
};

NumberForm formOf(const Cell &cell)
{
    const std::string text = copiedText(cell);
    std::string_view shown = text;
    if (cell.percent)
        shown.remove_suffix(std::min<std::size_t>(shown.size(), 2)); // " %"
    const std::size_t e = shown.find('E');
    const std::string_view mantissa = shown.substr(0, e);
    const std::size_t comma = mantissa.find(',');
    return {comma == std::string_view::npos ? 0 : mantissa.size() - comma - 1,
            e != std::string_view::npos, cell.percent};
}

// A number's format as a spreadsheet writes it, with as many decimals as the window shows:
// "0", "0.000", "0.00000000000000E+00", "0.0 %".
std::string formatOf(const Cell &cell)
{
    const NumberForm form = formOf(cell);
    std::string format = "0";
    if (form.decimals > 0)
        format += '.' + std::string(form.decimals, '0');
    if (form.exponent)
        format += "E+00";
    if (form.percent)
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

// The namespaces of an OpenDocument spreadsheet's parts, as attributes of their root.
constexpr std::string_view odfNamespaces =
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\""
    " office:version=\"1.3\"";
constexpr std::string_view odfMediaType = "application/vnd.oasis.opendocument.spreadsheet";

// A cell's text as an ODF paragraph. A reader drops a space at either end of it and every
// space after another, so each of those is written as <text:s/>; a single space between
// other characters stays as it is.
std::string odfParagraph(std::string_view text)
{
    const std::string written = escaped(text);
    std::string paragraph = "<text:p>";
    for (std::size_t at = 0; at < written.size();) {
        if (written[at] != ' ') {
            paragraph += written[at++];
            continue;
        }
        const std::size_t end = std::min(written.find_first_not_of(' ', at), written.size());
        const std::size_t kept = at > 0 && end < written.size() ? 1 : 0;
        paragraph += std::string(kept, ' ');
        if (const std::size_t spaces = end - at - kept; spaces == 1)
            paragraph += "<text:s/>";
        else if (spaces > 1)
            paragraph += "<text:s text:c=\"" + decimal(spaces) + "\"/>";
        at = end;
    }
    return paragraph + "</text:p>";
}

// The name of a number's style, by its form ("N0", "N2", "E14", "P1"); a text cell's is "T",
// the text format "@", so that no one editing it later turns it into a number or a day.
std::string styleNameOf(const NumberForm &form)
{
    return (form.percent ? "P" : form.exponent ? "E" : "N") + decimal(form.decimals);
}

// A number style that shows the decimals of the form, and its cell style. Without a language
// the style follows the user's, as the window's decimal comma does for its own.
std::string odfStyles(const std::string &name, const NumberForm &form)
{
    const std::string digits = "number:decimal-places=\"" + decimal(form.decimals) +
                               "\" number:min-decimal-places=\"" + decimal(form.decimals) +
                               "\" number:min-integer-digits=\"1\"";
    std::string style;
    if (form.percent)
        style = "<number:percentage-style style:name=\"" + name + "\"><number:number " + digits +
                "/><number:text> %</number:text></number:percentage-style>";
    else if (form.exponent)
        style = "<number:number-style style:name=\"" + name + "\"><number:scientific-number " +
                digits + " number:min-exponent-digits=\"2\"/></number:number-style>";
    else
        style = "<number:number-style style:name=\"" + name + "\"><number:number " + digits +
                "/></number:number-style>";
    return style + "\n<style:style style:name=\"ce" + name +
           "\" style:family=\"table-cell\" style:parent-style-name=\"Default\" "
           "style:data-style-name=\"" +
           name + "\"/>\n";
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

std::string sheetContent(const TableRows &rows)
{
    std::map<std::string, NumberForm> forms;
    std::string table = "<table:table table:name=\"Sheet1\">\n";
    const std::vector<int> widths = columnWidths(rows, Receiver::calc);
    std::string columns;
    for (std::size_t c = 0; c < widths.size(); ++c) {
        columns += "<style:style style:name=\"co" + decimal(c + 1) +
                   "\" style:family=\"table-column\"><style:table-column-properties "
                   "style:column-width=\"" +
                   decimal(std::size_t(widths[c])) + "pt\"/></style:style>\n";
        table += "<table:table-column table:style-name=\"co" + decimal(c + 1) + "\"/>\n";
    }
    // A table has a row, and a row a cell, even where the table has none.
    for (std::size_t r = 0; r < std::max<std::size_t>(rows.size(), 1); ++r) {
        table += "<table:table-row>";
        if (r >= rows.size() || rows[r].empty())
            table += "<table:table-cell/>";
        for (const Cell &cell : r < rows.size() ? rows[r] : std::vector<Cell>()) {
            const std::string text = copiedText(cell);
            if (!copiedAsNumber(cell)) {
                table += text.empty() ? "<table:table-cell table:style-name=\"ceT\"/>"
                                      : "<table:table-cell table:style-name=\"ceT\" "
                                        "office:value-type=\"string\">" +
                                            odfParagraph(text) + "</table:table-cell>";
                continue;
            }
            const NumberForm form = formOf(cell);
            const std::string name = styleNameOf(form);
            forms.emplace(name, form);
            table += "<table:table-cell table:style-name=\"ce" + name + "\" office:value-type=\"" +
                     (form.percent ? "percentage" : "float") + "\" office:value=\"" + cell.value +
                     "\">" + odfParagraph(text) + "</table:table-cell>";
        }
        table += "</table:table-row>\n";
    }
    table += "</table:table>\n";
    std::string styles = columns +
                         "<number:text-style style:name=\"T\"><number:text-content/>"
                         "</number:text-style>\n<style:style style:name=\"ceT\" "
                         "style:family=\"table-cell\" style:parent-style-name=\"Default\" "
                         "style:data-style-name=\"T\"/>\n";
    for (const auto &[name, form] : forms)
        styles += odfStyles(name, form);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content" +
           std::string(odfNamespaces) + ">\n<office:automatic-styles>\n" + styles +
           "</office:automatic-styles>\n<office:body><office:spreadsheet>\n" + table +
           "</office:spreadsheet></office:body></office:document-content>\n";
}

std::string embeddedSheet(const TableRows &rows)
{
    const std::string manifest =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<manifest:manifest "
        "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
        "manifest:version=\"1.3\">\n"
        "<manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.3\" "
        "manifest:media-type=\"" +
        std::string(odfMediaType) +
        "\"/>\n"
        "<manifest:file-entry manifest:full-path=\"content.xml\" "
        "manifest:media-type=\"text/xml\"/>\n"
        "<manifest:file-entry manifest:full-path=\"styles.xml\" "
        "manifest:media-type=\"text/xml\"/>\n"
        "</manifest:manifest>\n";
    const std::string styles = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<office:document-styles" +
                               std::string(odfNamespaces) + "/>\n";
    // The media type comes first and stored, where a reader looks for it.
    return storedZip({{"mimetype", std::string(odfMediaType)},
                      {"META-INF/manifest.xml", manifest},
                      {"content.xml", sheetContent(rows)},
                      {"styles.xml", styles}});
}

SheetSize embeddedSize(const TableRows &rows)
{
    // Points to hundredths of a millimetre; Calc's own row is 0,178 inch high.
    long width = 0;
    for (int points : columnWidths(rows, Receiver::calc))
        width += (points * 2540L + 36) / 72;
    return {width, 452L * long(std::max<std::size_t>(rows.size(), 1))};
}

} // namespace calc
