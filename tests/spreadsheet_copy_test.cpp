// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// A table written in the clipboard's forms for a spreadsheet, byte for byte: its text, its
// HTML, that HTML in the frame of byte offsets, Gnumeric's range, and the embedded sheet's
// content and zip.
#include "calc/spreadsheet_copy.h"
#include "calc/stored_zip.h"
#include "tests/copied_forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <regex>
#include <string>
#include <vector>

using namespace std::string_literals;
using calc::Cell;
using calc::TableRows;

namespace {

// A title row, a number, a percentage, a text with the characters markup gives a meaning to,
// a figure in the E form and a figure not calculated.
TableRows smallTable()
{
    // The fourth row's only cell ends its row, so its long text does not have to fit and the first
    // column takes its width from the title. In the last row the number is wider than anything
    // above it in its column, and the "?", though made with ofNumber, is expected as a text cell
    // in each form.
    return {
        {Cell::ofText("Сравнение «ЗОЛК»"), Cell::ofText("24.12.2026")},
        {Cell::ofText("Цена"), Cell::ofNumber("150,5"), Cell::ofText("коп.")},
        {Cell::ofText("Доля: катод"), Cell::ofNumber("2,32"), Cell::ofText("руб"),
         Cell::ofPercent("42,0")},
        {Cell::ofText("<b>\"A\" & 'B'</b>")},
        {Cell::ofText("Итог"), Cell::ofNumber("-3,88888888888889E15"), Cell::ofNumber("?")},
    };
}

// Texts that start with byte order marks, one with a NUL inside (copied as its picture ␀), a
// negative percentage.
TableRows oddTexts()
{
    // The NUL needs the s suffix: a plain literal passed as a C string would end at it, and the
    // cell would hold just "a". The first text has two marks so that leaving one out can be told
    // from leaving out both: one mark and the x must remain. The percentage -18,2 has the value
    // -0.182, the decimal point moved two places.
    return {{Cell::ofText("\xEF\xBB\xBF\xEF\xBB\xBFx"), Cell::ofText("\xEF\xBB\xBFy"),
             Cell::ofText("a\0b"s), Cell::ofPercent("-18,2")}};
}

enum class Form
{
    Text,
    Html,
    FramedHtml,
    Gnumeric,
    SheetContent
};

// Writes the rows in the given form, so that one parameterised test can cover the five functions.
// FramedHtml takes the very output of tableHtml as its input, as the Html case does, so the two
// expected texts share their parts and differ in the header and the two marks. The switch has no
// default, which lets a compiler warn when a new form is not handled.
std::string written(Form form, const TableRows &rows)
{
    switch (form) {
    case Form::Text:
        return calc::tableText(rows);
    case Form::Html:
        return calc::tableHtml(rows);
    case Form::FramedHtml:
        return calc::framedHtml(calc::tableHtml(rows));
    case Form::Gnumeric:
        return calc::gnumericRange(rows);
    case Form::SheetContent:
        return calc::sheetContent(rows);
    }
    // Reached by no named form; it gives the function a value on the path after the switch.
    return {};
}

struct Written
{
    const char *name;
    // A function rather than the rows themselves: the table is built when the test runs, and
    // several cases can name the same one.
    TableRows (*rows)();
    Form form;
    std::string bytes; // as the clipboard has had them
};

// GoogleTest finds this overload by the argument's type and prints the case's name. Without it a
// failure would describe the parameter as a dump of the struct's bytes.
void PrintTo(const Written &c, std::ostream *os)
{
    *os << c.name;
}

class TableWritten : public testing::TestWithParam<Written>
{
};

// The whole output is compared, so a change of an attribute's order, a line feed or a column's
// width fails here even where a reader would see the same table. A deliberate change of a format
// therefore needs its expected pieces below changed too.
TEST_P(TableWritten, ByteForByte)
{
    const Written &c = GetParam();
    EXPECT_EQ(written(c.form, c.rows()), c.bytes);
}

// A table without rows is not the same as one with an empty row, and the forms treat it
// differently: the text is a single line feed, Gnumeric's range has zero rows and the sheet's
// content still gets one row with one cell.
TableRows noRows()
{
    return {};
}

TableRows spacesAndEmptyTexts()
{
    // The text " a  b   " takes each rule for spaces in turn. Its first space is an element; of
    // the two between a and b the first stays a plain space and the second is an element; the
    // three at the end are one element with the count 3. The row before it has no cells, yet the
    // sheet is three columns wide from this one.
    return {{}, {Cell::ofText(" a  b   "), Cell::ofText(""), Cell::ofText(" ")}};
}

// These constants are initialised in the order they are written, so smallRows, which is put
// together from textCell, has to stay below it. This head is 137 bytes long, which the offsets
// expected for the framed HTML count on.
const std::string htmlHead =
    "<html xmlns:x=\"urn:schemas-microsoft-com:office:excel\">\n"
    "<head><meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\"></head>\n";
// A text cell, and a number cell with its value, its format for LibreOffice and for Excel,
// and its shown text.
const std::string textCell = "<td sdnum=\"1033;0;@\" style=\"mso-number-format:'\\@'\">";
std::string numberCell(const std::string &value, const std::string &format,
                       const std::string &excel, const std::string &shown)
{
    return "<td sdval=\"" + value + "\" sdnum=\"1033;0;" + format + "\" x:num=\"" + value +
           "\" style=\"mso-number-format:'" + excel + "'\">" + shown + "</td>";
}
// The columns' widths for Calc, in pixels and points: the title, as the day follows it; the
// longest number; Calc's own 64 pt where no text has to fit.
std::string htmlColumns(const std::vector<int> &points)
{
    std::string columns = "<colgroup>";
    // Pixels are four thirds of the points, rounded up by adding 2 before the whole-number
    // division: 104 pt gives 418 / 3 = 139, and 64 pt gives 258 / 3 = 86. The exact width in
    // points follows in the style.
    for (int pt : points)
        columns += "<col width=\"" + std::to_string((pt * 4 + 2) / 3) +
                   "\" style=\"width:" + std::to_string(pt) + "pt\">";
    // An empty list would still give an empty colgroup, whereas a table of no rows is expected
    // without one, so the case for no rows does not use this function.
    return columns + "</colgroup>\n";
}
// The same for Gnumeric, in points.
std::string gnumericColumns(const std::vector<int> &points)
{
    std::string columns = "<gnm:Cols DefaultSizePts=\"48\">\n";
    // Gnumeric's columns are numbered from 0, while the sheet's styles below start at co1. A
    // column where nothing has to fit is still listed, with the same 48 points as the default. As
    // with the HTML columns, a table of no rows is expected to have no such block, so its case
    // leaves this function out.
    for (std::size_t c = 0; c < points.size(); ++c)
        columns += "<gnm:ColInfo No=\"" + std::to_string(c) + "\" Unit=\"" +
                   std::to_string(points[c]) + "\" HardSize=\"1\"/>\n";
    return columns + "</gnm:Cols>\n";
}
// Used by both the plain and the framed HTML of the small table. A change of these widths can
// change the number of bytes, and then EndFragment and EndHTML of the framed case have to change
// with it.
const std::string smallHtmlColumns = htmlColumns({104, 119, 64, 64});
// The first two columns are wider than for Calc, 113 against 104 and 134 against 119, since the
// width of the characters is reckoned with other fonts for Gnumeric.
const std::string smallGnumericColumns = gnumericColumns({113, 134, 48, 48});
// clang-format off
const std::string smallRows =
    "<tr>" + textCell + "Сравнение «ЗОЛК»</td>" + textCell + "24.12.2026</td></tr>\n" +
    "<tr>" + textCell + "Цена</td>" + numberCell("150.5", "0.0", "0\\.0", "150,5") +
        textCell + "коп.</td></tr>\n" +
    "<tr>" + textCell + "Доля: катод</td>" + numberCell("2.32", "0.00", "0\\.00", "2,32") +
        textCell + "руб</td>" + numberCell("0.420", "0.0 %", "0\\.0\\ %", "42,0 %") + "</tr>\n" +
    "<tr>" + textCell + "&lt;b&gt;&quot;A&quot; &amp; 'B'&lt;/b&gt;</td></tr>\n" +
    "<tr>" + textCell + "Итог</td>" +
        numberCell("-3.88888888888889E15", "0.00000000000000E+00", "0\\.00000000000000E+00",
                   "-3,88888888888889E15") +
        textCell + "?</td></tr>\n";
// clang-format on
const std::string gnumericHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<gnm:ClipboardRange xmlns:gnm=\"http://www.gnumeric.org/v10.dtd\" ";

// The embedded sheet's content.xml: its namespaces, the columns' styles of their widths for
// Calc, the text format and a number style a form of number, each with its cell style.
const std::string sheetHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content"
    " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
    " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
    " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
    " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
    " xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\""
    " office:version=\"1.3\">\n<office:automatic-styles>\n";
// The names co1, co2 and so on are the ones sheetColumns refers to, so both have to count from 1
// and be given the same number of columns. An empty list gives no styles, which is what the sheet
// without rows expects.
std::string sheetColumnStyles(const std::vector<int> &points)
{
    std::string styles;
    for (std::size_t c = 0; c < points.size(); ++c)
        styles += "<style:style style:name=\"co" + std::to_string(c + 1) +
                  "\" style:family=\"table-column\"><style:table-column-properties "
                  "style:column-width=\"" +
                  std::to_string(points[c]) + "pt\"/></style:style>\n";
    return styles;
}
// A cell points at a cell style and that one at a number or text style, so each form of number
// needs the pair. The prefix ties them: the data style N1 belongs to the cell style ceN1, which
// sheetNumberCell names when it is given N1.
std::string sheetCellStyle(const std::string &name)
{
    return "<style:style style:name=\"ce" + name +
           "\" style:family=\"table-cell\" style:parent-style-name=\"Default\" "
           "style:data-style-name=\"" +
           name + "\"/>\n";
}
// Expected in the sheet's content even when the table has no rows and so no text cell, unlike the
// number styles, which are there just for the forms of number the table has.
const std::string sheetTextStyle =
    "<number:text-style style:name=\"T\"><number:text-content/></number:text-style>\n" +
    sheetCellStyle("T");
// The least number of decimals equals the number of decimals, so a closing zero is kept: with one
// place 0.420 is shown as 42,0 % and not as 42 %. The styles' names end in this number, as in N2
// for two places and E14 for fourteen.
std::string sheetDigits(int decimals)
{
    const std::string places = std::to_string(decimals);
    return "number:decimal-places=\"" + places + "\" number:min-decimal-places=\"" + places +
           "\" number:min-integer-digits=\"1\"";
}
std::string sheetColumns(std::size_t count)
{
    std::string columns;
    // One element a column, even where neighbours have the same width: the small table's third and
    // fourth columns, both 64 pt, are written as co3 and co4 and not as one repeated column.
    for (std::size_t c = 1; c <= count; ++c)
        columns += "<table:table-column table:style-name=\"co" + std::to_string(c) + "\"/>\n";
    return columns;
}
// Opens the cell and its paragraph and leaves both open: the case adds the text and the two
// closing tags. sheetNumberCell below returns a closed cell.
const std::string sheetTextCell =
    "<table:table-cell table:style-name=\"ceT\" office:value-type=\"string\"><text:p>";
// For a percentage the value is the fraction and the shown text the percentage, as in 0.420 and
// 42,0 %. The style is given without its ce prefix, which is added here.
std::string sheetNumberCell(const std::string &style, const std::string &type,
                            const std::string &value, const std::string &shown)
{
    return "<table:table-cell table:style-name=\"ce" + style + "\" office:value-type=\"" + type +
           "\" office:value=\"" + value + "\"><text:p>" + shown + "</text:p></table:table-cell>";
}
// Closes the styles that sheetHead opened, so every style has to be put between the two; the table
// it opens is closed by sheetEnd.
const std::string sheetBody = "</office:automatic-styles>\n<office:body><office:spreadsheet>\n"
                              "<table:table table:name=\"Sheet1\">\n";
const std::string sheetEnd =
    "</table:table>\n</office:spreadsheet></office:body></office:document-content>\n";

// The framed offsets count bytes, not characters. The five header lines with their line ends take
// 13 + 22 + 20 + 26 + 24 = 105 bytes, which is StartHTML. The head's 137, the body tag's 6 and the
// start mark's 20 bring StartFragment to 268. With no rows the two table tags and a line feed add
// 16, so EndFragment is 284; the end mark's 18 and the last 15 bytes make EndHTML 317. The small
// table has the same 33 bytes between its last two offsets, 1606 and 1639.
INSTANTIATE_TEST_SUITE_P(
    Forms, TableWritten,
    testing::Values(
        Written{"TextOfASmallTable", smallTable, Form::Text,
                "Сравнение «ЗОЛК»\t24.12.2026\n"
                "Цена\t150,5\tкоп.\n"
                "Доля: катод\t2,32\tруб\t42,0 %\n"
                "<b>\"A\" & 'B'</b>\n"
                "Итог\t-3,88888888888889E15\t?\n"},
        Written{"HtmlOfASmallTable", smallTable, Form::Html,
                htmlHead + "<body><table>\n" + smallHtmlColumns + smallRows +
                    "</table></body></html>\n"},
        Written{"FramedHtmlOfASmallTable", smallTable, Form::FramedHtml,
                "Version:0.9\r\n"
                "StartHTML:0000000105\r\n"
                "EndHTML:0000001639\r\n"
                "StartFragment:0000000268\r\n"
                "EndFragment:0000001606\r\n" +
                    htmlHead + "<body><!--StartFragment--><table>\n" + smallHtmlColumns +
                    smallRows + "</table><!--EndFragment--></body></html>\n"},
        Written{"GnumericRangeOfASmallTable", smallTable, Form::Gnumeric,
                gnumericHead + "Cols=\"4\" Rows=\"5\" BaseCol=\"0\" BaseRow=\"0\">\n" +
                    smallGnumericColumns +
                    "<gnm:Cells>\n"
                    "<gnm:Cell Row=\"0\" Col=\"0\" ValueType=\"60\">Сравнение «ЗОЛК»</gnm:Cell>\n"
                    "<gnm:Cell Row=\"0\" Col=\"1\" ValueType=\"60\">24.12.2026</gnm:Cell>\n"
                    "<gnm:Cell Row=\"1\" Col=\"0\" ValueType=\"60\">Цена</gnm:Cell>\n"
                    "<gnm:Cell Row=\"1\" Col=\"1\" ValueType=\"40\" "
                    "ValueFormat=\"0.0\">150.5</gnm:Cell>\n"
                    "<gnm:Cell Row=\"1\" Col=\"2\" ValueType=\"60\">коп.</gnm:Cell>\n"
                    "<gnm:Cell Row=\"2\" Col=\"0\" ValueType=\"60\">Доля: катод</gnm:Cell>\n"
                    "<gnm:Cell Row=\"2\" Col=\"1\" ValueType=\"40\" "
                    "ValueFormat=\"0.00\">2.32</gnm:Cell>\n"
                    "<gnm:Cell Row=\"2\" Col=\"2\" ValueType=\"60\">руб</gnm:Cell>\n"
                    "<gnm:Cell Row=\"2\" Col=\"3\" ValueType=\"40\" "
                    "ValueFormat=\"0.0 %\">0.420</gnm:Cell>\n"
                    "<gnm:Cell Row=\"3\" Col=\"0\" ValueType=\"60\">"
                    "&lt;b&gt;&quot;A&quot; &amp; 'B'&lt;/b&gt;</gnm:Cell>\n"
                    "<gnm:Cell Row=\"4\" Col=\"0\" ValueType=\"60\">Итог</gnm:Cell>\n"
                    "<gnm:Cell Row=\"4\" Col=\"1\" ValueType=\"40\" "
                    "ValueFormat=\"0.00000000000000E+00\">-3.88888888888889E15</gnm:Cell>\n"
                    "<gnm:Cell Row=\"4\" Col=\"2\" ValueType=\"60\">?</gnm:Cell>\n"
                    "</gnm:Cells>\n"
                    "</gnm:ClipboardRange>\n"},
        // One byte order mark is left out at the start of a text, a NUL is written as ␀.
        Written{"TextOfOddTexts", oddTexts, Form::Text,
                "\xEF\xBB\xBF"
                "x\ty\ta\xE2\x90\x80"
                "b\t-18,2 %\n"},
        Written{"HtmlOfOddTexts", oddTexts, Form::Html,
                htmlHead + "<body><table>\n" + htmlColumns({64, 64, 64, 64}) + "<tr>" + textCell +
                    "\xEF\xBB\xBFx</td>" + textCell + "y</td>" + textCell +
                    "a\xE2\x90\x80"
                    "b</td>" +
                    numberCell("-0.182", "0.0 %", "0\\.0\\ %", "-18,2 %") +
                    "</tr>\n</table></body></html>\n"},
        Written{"GnumericRangeOfOddTexts", oddTexts, Form::Gnumeric,
                gnumericHead + "Cols=\"4\" Rows=\"1\" BaseCol=\"0\" BaseRow=\"0\">\n" +
                    gnumericColumns({48, 48, 48, 48}) +
                    "<gnm:Cells>\n"
                    "<gnm:Cell Row=\"0\" Col=\"0\" ValueType=\"60\">\xEF\xBB\xBF"
                    "x</gnm:Cell>\n"
                    "<gnm:Cell Row=\"0\" Col=\"1\" ValueType=\"60\">y</gnm:Cell>\n"
                    "<gnm:Cell Row=\"0\" Col=\"2\" ValueType=\"60\">a\xE2\x90\x80"
                    "b</gnm:Cell>\n"
                    "<gnm:Cell Row=\"0\" Col=\"3\" ValueType=\"40\" "
                    "ValueFormat=\"0.0 %\">-0.182</gnm:Cell>\n"
                    "</gnm:Cells>\n"
                    "</gnm:ClipboardRange>\n"},
        // The number styles in the order of their names; the E form's exponent two digits
        // at least.
        Written{
            "SheetContentOfASmallTable", smallTable, Form::SheetContent,
            sheetHead + sheetColumnStyles({104, 119, 64, 64}) + sheetTextStyle +
                "<number:number-style style:name=\"E14\"><number:scientific-number " +
                sheetDigits(14) + " number:min-exponent-digits=\"2\"/></number:number-style>\n" +
                sheetCellStyle("E14") + "<number:number-style style:name=\"N1\"><number:number " +
                sheetDigits(1) + "/></number:number-style>\n" + sheetCellStyle("N1") +
                "<number:number-style style:name=\"N2\"><number:number " + sheetDigits(2) +
                "/></number:number-style>\n" + sheetCellStyle("N2") +
                "<number:percentage-style style:name=\"P1\"><number:number " + sheetDigits(1) +
                "/><number:text> %</number:text></number:percentage-style>\n" +
                sheetCellStyle("P1") + sheetBody + sheetColumns(4) + "<table:table-row>" +
                sheetTextCell + "Сравнение «ЗОЛК»</text:p></table:table-cell>" + sheetTextCell +
                "24.12.2026</text:p></table:table-cell></table:table-row>\n" + "<table:table-row>" +
                sheetTextCell + "Цена</text:p></table:table-cell>" +
                sheetNumberCell("N1", "float", "150.5", "150,5") + sheetTextCell +
                "коп.</text:p></table:table-cell></table:table-row>\n" + "<table:table-row>" +
                sheetTextCell + "Доля: катод</text:p></table:table-cell>" +
                sheetNumberCell("N2", "float", "2.32", "2,32") + sheetTextCell +
                "руб</text:p></table:table-cell>" +
                sheetNumberCell("P1", "percentage", "0.420", "42,0 %") +
                "</table:table-row>\n<table:table-row>" + sheetTextCell +
                "&lt;b&gt;&quot;A&quot; &amp; 'B'&lt;/b&gt;</text:p></table:table-cell>"
                "</table:table-row>\n<table:table-row>" +
                sheetTextCell + "Итог</text:p></table:table-cell>" +
                sheetNumberCell("E14", "float", "-3.88888888888889E15", "-3,88888888888889E15") +
                sheetTextCell + "?</text:p></table:table-cell></table:table-row>\n" + sheetEnd},
        // A space at either end of a text and after another is <text:s/>, which a reader
        // keeps; an empty text is a cell in the text format with no paragraph; an empty row
        // has a cell.
        Written{"SheetContentOfSpacesAndEmptyTexts", spacesAndEmptyTexts, Form::SheetContent,
                sheetHead + sheetColumnStyles({64, 64, 64}) + sheetTextStyle + sheetBody +
                    sheetColumns(3) + "<table:table-row><table:table-cell/></table:table-row>\n" +
                    "<table:table-row>" + sheetTextCell +
                    "<text:s/>a <text:s/>b<text:s text:c=\"3\"/></text:p></table:table-cell>" +
                    "<table:table-cell table:style-name=\"ceT\"/>" + sheetTextCell +
                    "<text:s/></text:p></table:table-cell></table:table-row>\n" + sheetEnd},
        // A table has a row, and a row a cell.
        Written{"SheetContentOfNoRows", noRows, Form::SheetContent,
                sheetHead + sheetTextStyle + sheetBody +
                    "<table:table-row><table:table-cell/></table:table-row>\n" + sheetEnd},
        Written{"TextOfNoRows", noRows, Form::Text, "\n"},
        Written{"FramedHtmlOfNoRows", noRows, Form::FramedHtml,
                "Version:0.9\r\n"
                "StartHTML:0000000105\r\n"
                "EndHTML:0000000317\r\n"
                "StartFragment:0000000268\r\n"
                "EndFragment:0000000284\r\n" +
                    htmlHead +
                    "<body><!--StartFragment--><table>\n"
                    "</table><!--EndFragment--></body></html>\n"},
        Written{"GnumericRangeOfNoRows", noRows, Form::Gnumeric,
                gnumericHead + "Cols=\"0\" Rows=\"0\" BaseCol=\"0\" BaseRow=\"0\">\n"
                               "<gnm:Cells>\n"
                               "</gnm:Cells>\n"
                               "</gnm:ClipboardRange>\n"}),
    [](const testing::TestParamInfo<Written> &info) { return std::string(info.param.name); });

// A long table of texts two bytes a letter, with a cell that quotes the table's own tags.
TableRows longTable()
{
    // Two bytes a letter make an offset counted in characters differ from one counted in bytes,
    // and 300 rows bring the end offsets to five digits, which the header must still pad to ten.
    TableRows rows(300, {Cell::ofText("Толщина металла"), Cell::ofNumber("12,5")});
    // The quoted tags come last, after the real opening tag and just before the real closing one,
    // where a search for the table's end would be most easily misled if a cell's markup were not
    // escaped.
    rows.push_back({Cell::ofText("<table></table>")});
    return rows;
}

// A named table with no expected bytes: the tests that take it check relations that must hold for
// whatever is written. FormsAgree at the end uses it as well.
struct Framed
{
    const char *name;
    TableRows (*rows)();
};

void PrintTo(const Framed &c, std::ostream *os)
{
    *os << c.name;
}

class FramedHtml : public testing::TestWithParam<Framed>
{
};

// Reads the offsets out of the header and follows them into the text, so unlike the byte-for-byte
// cases it needs no expected numbers and can take a table too long to write out.
TEST_P(FramedHtml, OffsetsPointAtTheDocumentAndTheTable)
{
    const std::string html = calc::tableHtml(GetParam().rows());
    const std::string framed = calc::framedHtml(html);
    // Each offset must have exactly ten digits. The fixed width keeps the header's length the same
    // whatever the offsets are, so they can be filled in without moving what they point at.
    const std::regex header("Version:0\\.9\r\nStartHTML:(\\d{10})\r\nEndHTML:(\\d{10})\r\n"
                            "StartFragment:(\\d{10})\r\nEndFragment:(\\d{10})\r\n");
    std::smatch offsets;
    // match_continuous makes the match begin at the first byte; without it a header further into
    // the text would pass too. The matches refer to the characters of framed, so that string has
    // to outlive them.
    ASSERT_TRUE(std::regex_search(framed, offsets, header, std::regex_constants::match_continuous));
    // stoul reads in base ten by default, so the leading zeros do not make the number octal:
    // 0000000105 is 105.
    const auto offset = [&offsets](int i) { return std::stoul(offsets[i].str()); };
    const std::size_t startHtml = offset(1), endHtml = offset(2);
    const std::size_t startFragment = offset(3), endFragment = offset(4);

    // Match 0 is the whole header, so its length is the place of the first byte after it, and the
    // document has to begin there with nothing between.
    EXPECT_EQ(startHtml, std::size_t(offsets.length(0)));
    // The end offsets point one past the last byte, so the document's end is the size of the whole
    // text.
    EXPECT_EQ(endHtml, framed.size());
    EXPECT_EQ(framed.substr(startHtml, 5), "<html");
    const std::string startMark = "<!--StartFragment-->", endMark = "<!--EndFragment-->";
    // The sizes are unsigned: with a smaller offset the subtraction below would wrap round to a
    // huge place and substr would throw. The assertion ends the test with a message instead.
    ASSERT_GE(startFragment, startMark.size());
    EXPECT_EQ(framed.substr(startFragment - startMark.size(), startMark.size()), startMark);
    EXPECT_EQ(framed.substr(startFragment, 6), "<table");
    // 8 is the length of the closing table tag, and the check guards the subtraction in the same
    // way. The tag is inside the fragment and the end mark directly after it.
    ASSERT_GE(endFragment, 8u);
    EXPECT_EQ(framed.substr(endFragment - 8, 8), "</table>");
    EXPECT_EQ(framed.substr(endFragment, endMark.size()), endMark);
    // The document is the table's HTML, with only the two marks put in.
    std::string document = framed.substr(startHtml);
    // The place is looked up anew for each mark, since taking out the first moves everything
    // behind it. A mark that is not found is passed over, and then nothing is erased for it.
    for (const std::string &mark : {startMark, endMark})
        if (const std::size_t at = document.find(mark); at != std::string::npos)
            document.erase(at, mark.size());
    EXPECT_EQ(document, html);
}

INSTANTIATE_TEST_SUITE_P(Tables, FramedHtml,
                         testing::Values(Framed{"ASmallTable", smallTable},
                                         Framed{"OddTexts", oddTexts}, Framed{"NoRows", noRows},
                                         Framed{"ALongTableQuotingItsTags", longTable}),
                         [](const testing::TestParamInfo<Framed> &info) {
                             // GoogleTest builds the test's name from this, so the case names have
                             // to be unique in their suite and made of letters, digits and
                             // underscores, without spaces.
                             return std::string(info.param.name);
                         });

// The embedded sheet's zip: a spreadsheet's four files, stored, its media type first; its
// content the table's; its cells, read back, in their places with their kinds, and its
// columns as wide as Calc's.
TEST(EmbeddedSheet, IsTheTablesSpreadsheetInItsZip)
{
    const TableRows rows = smallTable();
    std::string error;
    const std::optional<std::vector<copied::ZipFile>> files =
        copied::storedFiles(calc::embeddedSheet(rows), error);
    // An assertion and not an expectation, as the files are dereferenced from here on; the
    // reader's own message says why the zip could not be read.
    ASSERT_TRUE(files) << error;
    std::vector<std::string> names;
    for (const copied::ZipFile &file : *files)
        names.push_back(file.name);
    // The order matters, not just the set: an OpenDocument package has its media type as the first
    // file, uncompressed, so that the type can be recognised from the first bytes without
    // unpacking.
    EXPECT_EQ(names, (std::vector<std::string>{"mimetype", "META-INF/manifest.xml", "content.xml",
                                               "styles.xml"}));
    // The comparison of the names above does not stop the test when it fails, so the count is
    // asserted before the files are indexed.
    ASSERT_EQ(files->size(), 4u);
    EXPECT_EQ((*files)[0].bytes, "application/vnd.oasis.opendocument.spreadsheet");
    // This checksum is written out rather than calculated, so it does not depend on calc::crc32.
    // The content's checksum below is compared with that function's own result, which by itself
    // would not show an error in it.
    EXPECT_EQ((*files)[0].crc, 0x8A396C85u);
    EXPECT_EQ((*files)[2].bytes, calc::sheetContent(rows));
    EXPECT_EQ((*files)[2].crc, calc::crc32(calc::sheetContent(rows)));

    const std::optional<copied::SheetRows> sheet =
        copied::sheetRows(calc::embeddedSheet(rows), error);
    ASSERT_TRUE(sheet) << error;
    // The sheet is read back with a letter for each cell's kind and its stored value. The
    // percentage comes back as the number 0.420 and the figure not calculated as the text "?". The
    // markup characters come back unescaped.
    EXPECT_EQ(sheet->kinds, (copied::Rows{{"T:Сравнение «ЗОЛК»", "T:24.12.2026"},
                                          {"T:Цена", "N:150.5", "T:коп."},
                                          {"T:Доля: катод", "N:2.32", "T:руб", "N:0.420"},
                                          {"T:<b>\"A\" & 'B'</b>"},
                                          {"T:Итог", "N:-3.88888888888889E15", "T:?"}}));
    // The kinds above carry the percentage's value, not what is shown, so its shown text is
    // checked apart: row 2, cell 3, counted from 0.
    EXPECT_EQ(sheet->texts[2][3], "42,0 %");
    std::vector<std::string> widths;
    // The expected widths are taken from columnWidths itself. This shows that the sheet carries
    // them in order and as whole points; whether the widths are right is tested by ColumnWidths.
    for (int points : calc::columnWidths(rows, calc::Receiver::calc))
        widths.push_back(std::to_string(points) + "pt");
    EXPECT_EQ(sheet->widths, widths);
}

struct Size
{
    const char *name;
    TableRows (*rows)();
    // Width first, then height.
    calc::SheetSize size; // hundredths of a millimetre
};

void PrintTo(const Size &c, std::ostream *os)
{
    *os << c.name;
}

class EmbeddedSize : public testing::TestWithParam<Size>
{
};

// The small table's width is 3669 + 4198 + 2258 + 2258 = 12383 and its five rows are 5 × 452 =
// 2260 high. A table of no rows has no columns, so its width is 0, but it is one row high, in
// keeping with the single empty row its content is given.
TEST_P(EmbeddedSize, IsTheColumnsForCalcAndItsRows)
{
    EXPECT_EQ(calc::embeddedSize(GetParam().rows()), GetParam().size);
}

// 104, 119, 64 and 64 pt are 36,69, 41,98, 22,58 and 22,58 mm (64 pt is Calc's 2,258 cm);
// Calc's row is 4,52 mm high.
INSTANTIATE_TEST_SUITE_P(Tables, EmbeddedSize,
                         testing::Values(Size{"ASmallTable", smallTable, {12383, 2260}},
                                         Size{"NoRowsIsOneEmptyRow", noRows, {0, 452}}),
                         [](const testing::TestParamInfo<Size> &info) {
                             return std::string(info.param.name);
                         });

struct Range
{
    const char *name;
    // An entry of 0 is an empty row, which still counts as a row; an empty list is a table of no
    // rows.
    std::vector<std::size_t> cells; // in each row
    std::size_t columns;
};

void PrintTo(const Range &c, std::ostream *os)
{
    *os << c.name;
}

class GnumericRange : public testing::TestWithParam<Range>
{
};

TEST_P(GnumericRange, IsAsWideAsTheWidestRowAndHasEveryRow)
{
    const Range &c = GetParam();
    TableRows rows;
    for (std::size_t count : c.cells) {
        std::vector<Cell> row;
        // Texts and numbers take turns, so that both kinds of cell are checked for their places;
        // the contents do not matter here.
        for (std::size_t i = 0; i < count; ++i)
            row.push_back(i % 2 ? Cell::ofNumber("1,5") : Cell::ofText("x"));
        rows.push_back(row);
    }
    const std::string range = calc::gnumericRange(rows);
    std::smatch size;
    // The sizes are views into range, so the text is kept in a variable that lives as long as they
    // are read.
    ASSERT_TRUE(std::regex_search(range, size, std::regex("Cols=\"(\\d+)\" Rows=\"(\\d+)\"")));
    EXPECT_EQ(size[1].str(), std::to_string(c.columns));
    EXPECT_EQ(size[2].str(), std::to_string(c.cells.size()));
    // Every cell in its place, row by row.
    std::string places, expected;
    // The iterators below keep a pointer to this expression, which is why it is a named object and
    // not made in the call.
    const std::regex place("<gnm:Cell Row=\"(\\d+)\" Col=\"(\\d+)\"");
    for (auto at = std::sregex_iterator(range.begin(), range.end(), place);
         at != std::sregex_iterator(); ++at)
        places += (*at)[1].str() + ":" + (*at)[2].str() + " ";
    // For rows of 2, 5 and 1 cells this gives 0:0 0:1 1:0 1:1 1:2 1:3 1:4 2:0. The short rows get
    // no cells to fill them up to the widest one, and the twelve rows of one cell take the row
    // number to two digits, 11:0.
    for (std::size_t r = 0; r < c.cells.size(); ++r)
        for (std::size_t col = 0; col < c.cells[r]; ++col)
            expected += std::to_string(r) + ":" + std::to_string(col) + " ";
    EXPECT_EQ(places, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, GnumericRange,
    testing::Values(Range{"WidestRowInTheMiddle", {2, 5, 1}, 5},
                    Range{"WidestRowFirst", {4, 1, 2}, 4}, Range{"WidestRowLast", {1, 2, 3}, 3},
                    Range{"OneCell", {1}, 1}, Range{"EmptyRowsOnly", {0, 0, 0}, 0},
                    Range{"TwelveRowsOfOneCell", std::vector<std::size_t>(12, 1), 1},
                    Range{"NoRows", {}, 0}),
    [](const testing::TestParamInfo<Range> &info) { return std::string(info.param.name); });

// A field's text in an estimate's rows (its caption, the text as it does not read, its unit)
// and in a comparison's basis below the table: written into the three forms.
TableRows withFieldText(const std::string &text)
{
    // The text is put in the middle of the second row, with a cell on either side, so a tab left
    // in it would make a column too many and a line feed a row too many. In the last row it stands
    // inside a longer sentence, where its spaces are no longer at the ends of the cell.
    return {
        {Cell::ofText("Расчёт"), Cell::ofText("24.12.2026")},
        {Cell::ofText("Количество рабочих часов в день"), Cell::ofText(text), Cell::ofText("час")},
        {Cell::ofText("Толщина металла, мм"), Cell::ofText("ЗОЛК-30")},
        {Cell::ofNumber("20"), Cell::ofNumber("5,52")},
        {Cell::ofText("Часов в день: " + text + "; электроэнергия 150 коп./кВт*ч")},
    };
}

struct FieldText
{
    const char *name;
    std::string text;
    std::string copied; // the cell's text in every form
};

void PrintTo(const FieldText &c, std::ostream *os)
{
    *os << c.name;
}

class ControlCharacters : public testing::TestWithParam<FieldText>
{
};

TEST_P(ControlCharacters, AreWrittenAlikeInEveryForm)
{
    const FieldText &c = GetParam();
    EXPECT_EQ(calc::copiedText(Cell::ofText(c.text)), c.copied);
    const TableRows rows = withFieldText(c.text);
    const std::string text = calc::tableText(rows);
    // A line feed that reached the copied text as it is would split a row and raise this count.
    // The next check finds the cell where withFieldText put it, at row 1, cell 1.
    EXPECT_EQ(copied::textRows(text).size(), rows.size());
    EXPECT_EQ(copied::textRows(text)[1][1], c.copied);
    // The helper returns what it finds different between the four forms, and an empty text where
    // they agree, so a failure shows the difference itself.
    EXPECT_EQ(copied::disagreement(text, calc::framedHtml(calc::tableHtml(rows)),
                                   calc::gnumericRange(rows), calc::embeddedSheet(rows)),
              "");
}

// A control character becomes its picture at U+2400 plus its code: the tab, 09, gives U+2409 and
// escape, 1B, gives U+241B; delete, 7F, has U+2421. U+0085 is left as it is. Bytes that are not
// UTF-8 are replaced one by one, so the nine after the bracket, ED A0 80, F4 90 80 80 and C0 AF,
// give nine U+FFFD. The literal "1\x01\x0b\x1b" is split before the 2 because a hex escape would
// take that digit in.
INSTANTIATE_TEST_SUITE_P(
    Texts, ControlCharacters,
    testing::Values(
        FieldText{"TabAndLineFeed", "8\t9\n10", "8\u24099\u240A10"},
        FieldText{"OtherControlsXmlCannotHold",
                  "1\x01\x0b\x1b"
                  "2",
                  "1\u2401\u240B\u241B2"},
        FieldText{"CarriageReturns", "a\rb\r\nc", "a\u240Db\u240D\u240Ac"},
        FieldText{"NulAndDelete", "a\0b\x7f"s, "a\u2400b\u2421"},
        FieldText{"EveryControlCharacter",
                  "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f"
                  "\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1a\x1b\x1c\x1d\x1e\x1f",
                  "\u2401\u2402\u2403\u2404\u2405\u2406\u2407\u2408\u2409\u240A\u240B\u240C"
                  "\u240D\u240E\u240F\u2410\u2411\u2412\u2413\u2414\u2415\u2416\u2417\u2418"
                  "\u2419\u241A\u241B\u241C\u241D\u241E\u241F"},
        FieldText{"BytesThatAreNotUtf8", "a\xff\xc3(\xed\xa0\x80\xf4\x90\x80\x80\xc0\xafz",
                  "a\uFFFD\uFFFD(\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFDz"},
        FieldText{"NonCharactersXmlCannotHold", "\uFFFE\uFFFF\uFFFD", "\uFFFD\uFFFD\uFFFD"},
        // The embedded sheet writes these spaces as <text:s/>, and a reader keeps them.
        FieldText{"SpacesAtTheEndsAndInARun", "  8  9 ", "  8  9 "},
        FieldText{"MarkupAndPrintableCharacters", "<&>\"' «12,5» \u0085 \U0001F600",
                  "<&>\"' «12,5» \u0085 \U0001F600"}),
    [](const testing::TestParamInfo<FieldText> &info) { return std::string(info.param.name); });

struct Figure
{
    const char *name;
    Cell cell;
    // Whether the forms carry the figure as a value; where false it goes as a plain text cell.
    bool asNumber; // or as its text
};

void PrintTo(const Figure &c, std::ostream *os)
{
    *os << c.name;
}

class NumbersADoubleCannotHold : public testing::TestWithParam<Figure>
{
};

TEST_P(NumbersADoubleCannotHold, GoAsTheirText)
{
    const Figure &c = GetParam();
    EXPECT_EQ(calc::copiedAsNumber(c.cell), c.asNumber);
    // The caption takes column 0, so Col="1" in Gnumeric's range can only be the figure's cell.
    const TableRows rows = {{Cell::ofText("Стоимость электроэнергии"), c.cell}};
    const std::string html = calc::tableHtml(rows);
    const std::string range = calc::gnumericRange(rows);
    // The cell's text is its shown text in every form; only a number a double holds has a
    // value, in the form that reads alike in every language.
    EXPECT_EQ(html.find("sdval=\"" + c.cell.value + "\"") != std::string::npos, c.asNumber);
    EXPECT_EQ(html.find("x:num=\"" + c.cell.value + "\"") != std::string::npos, c.asNumber);
    EXPECT_NE(html.find(">" + c.cell.text + "</td>"), std::string::npos);
    const std::string gnumericCell = "Col=\"1\" ValueType=\"";
    // The two kinds are looked for differently: a number cell has its format between the type and
    // the content, so just its type is matched here and its value further down, while in a text
    // cell the shown text follows the type at once.
    EXPECT_NE(range.find(c.asNumber ? gnumericCell + "40\"" : gnumericCell + "60\">" + c.cell.text),
              std::string::npos)
        << range;
    // Holds both ways: a number must have the number type, and a figure copied as text must not
    // have it anywhere in its column.
    EXPECT_EQ(range.find(gnumericCell + "40\"") != std::string::npos, c.asNumber);
    if (c.asNumber) {
        EXPECT_NE(range.find("\">" + c.cell.value + "</gnm:Cell>"), std::string::npos);
    }
    EXPECT_EQ(copied::disagreement(calc::tableText(rows), calc::framedHtml(html), range,
                                   calc::embeddedSheet(rows)),
              "");
}

// The limits are those of normal doubles. Zero is a number, but 4E-320 goes as text although a
// double can hold it as a subnormal. The smallest normal is 2.2250738585072014E-308, so its 15
// shown digits, 2,2250738585072E-308, already fall below it. The largest is about
// 1.7976931348623157E308, which lies between the two cases ending in 231 and 232.
INSTANTIATE_TEST_SUITE_P(
    Magnitudes, NumbersADoubleCannotHold,
    testing::Values(Figure{"Zero", Cell::ofNumber("0"), true},
                    Figure{"AnOrdinaryFigure", Cell::ofNumber("150"), true},
                    Figure{"APercentage", Cell::ofPercent("-18,2"), true},
                    Figure{"BelowTheExtendedRangeOfADouble", Cell::ofNumber("1E-4900"), false},
                    Figure{"BelowTheSubnormals", Cell::ofNumber("1E-400"), false},
                    Figure{"ANegativeOneBelowThem", Cell::ofNumber("-1E-400"), false},
                    Figure{"ASubnormal", Cell::ofNumber("4E-320"), false},
                    Figure{"JustBelowTheSmallestNormal", Cell::ofNumber("2E-308"), false},
                    // As the window shows the smallest normal double, 15 digits: below it.
                    Figure{"TheSmallestNormalAsShown", Cell::ofNumber("2,2250738585072E-308"),
                           false},
                    Figure{"TheSmallestNormal", Cell::ofNumber("2,2250738585072014E-308"), true},
                    Figure{"JustBelowTheLargest", Cell::ofNumber("1,79769313486231E308"), true},
                    Figure{"AboveTheLargest", Cell::ofNumber("1,79769313486232E308"), false},
                    Figure{"FarAboveTheLargest", Cell::ofNumber("-1E4000"), false}),
    [](const testing::TestParamInfo<Figure> &info) { return std::string(info.param.name); });

struct Widths
{
    const char *name;
    TableRows rows;
    // Calc's widths come first in the initialisers, Gnumeric's second. The vectors have an entry
    // for each column, so no rows means both are empty.
    std::vector<int> calc, gnumeric; // points
};

void PrintTo(const Widths &c, std::ostream *os)
{
    *os << c.name;
}

class ColumnWidths : public testing::TestWithParam<Widths>
{
};

// The same rows are measured twice, since the two receivers differ both in their characters'
// widths and in the least width of a column, 64 pt in Calc and 48 in Gnumeric.
TEST_P(ColumnWidths, FitTheLongestCellThatMustFit)
{
    const Widths &c = GetParam();
    EXPECT_EQ(calc::columnWidths(c.rows, calc::Receiver::calc), c.calc);
    EXPECT_EQ(calc::columnWidths(c.rows, calc::Receiver::gnumeric), c.gnumeric);
}

// Ten of a character: W (1933/2048 em in Calc's fonts, 2025 in Gnumeric's), Ж (1891, 2206),
// the digit 1 (1139, 1303), an ideograph the table does not have (an em). At 10 pt, a
// twentieth more and 6 pt of margins: 10 W is 94,4 pt, and 106 pt in Calc.
const std::string tenW(10, 'W'), tenOnes(10, '1');
// Takes a C string and not a char because Ж and the ideograph are several bytes in UTF-8, which
// std::string's repeating constructor cannot repeat.
std::string ten(const char *character)
{
    std::string text;
    for (int i = 0; i < 10; ++i)
        text += character;
    return text;
}

// Results are rounded up to whole points. Ten ones are 55,6 pt in Calc, and 55,6 × 1,05 + 6 = 64,4
// gives 65. In the case of the widest cell the two receivers choose different rows: in Calc W wins
// with 106 against 103 for Ж, in Gnumeric Ж wins with 120 against 110 for W. A full em is 100 ×
// 1,05 + 6 = 111 for both. A text that ends its row leaves the least width standing, while a
// number there must fit.
INSTANTIATE_TEST_SUITE_P(
    Tables, ColumnWidths,
    testing::Values(Widths{"ATextWithACellAfterIt",
                           {{Cell::ofText(tenW), Cell::ofText("x")}},
                           {106, 64},
                           {110, 48}},
                    Widths{"TheLastTextOfARowRunsOn",
                           {{Cell::ofText("x"), Cell::ofText(tenW)}},
                           {64, 64},
                           {48, 48}},
                    Widths{"ANumberThatEndsItsRow",
                           {{Cell::ofText("x"), Cell::ofNumber(tenOnes)}},
                           {64, 65},
                           {48, 73}},
                    Widths{"TheWidestCellInAnyRow",
                           {{Cell::ofText("x")},
                            {Cell::ofText(ten("Ж")), Cell::ofText("x")},
                            {Cell::ofText(tenW), Cell::ofText("x"), Cell::ofText("x")}},
                           {106, 64, 64},
                           {120, 48, 48}},
                    Widths{"ACharacterTheTableDoesNotHave",
                           {{Cell::ofText(ten("\u4E2D")), Cell::ofText("x")}},
                           {111, 64},
                           {111, 48}},
                    Widths{"AControlCharacterAsItsPicture",
                           {{Cell::ofText(std::string(10, '\t')), Cell::ofText("x")}},
                           {111, 64},
                           {111, 48}},
                    Widths{"ANumberAsTextRunsOnToo",
                           {{Cell::ofText("x"), Cell::ofNumber("1E-400")}},
                           {64, 64},
                           {48, 48}},
                    Widths{"NoRows", {}, {}, {}}),
    [](const testing::TestParamInfo<Widths> &info) { return std::string(info.param.name); });

// Every form of every table the other tests write parses, and they agree cell for cell.
class FormsAgree : public testing::TestWithParam<Framed>
{
};

// Complements the byte-for-byte cases: here each form is read back and compared with the others,
// so a mistake that makes one form say something else is found without any expected bytes, also in
// the long table. The framed HTML is the one compared, so its header and marks are read through as
// well.
TEST_P(FormsAgree, CellForCell)
{
    const TableRows rows = GetParam().rows();
    EXPECT_EQ(copied::disagreement(calc::tableText(rows), calc::framedHtml(calc::tableHtml(rows)),
                                   calc::gnumericRange(rows), calc::embeddedSheet(rows)),
              "");
}

INSTANTIATE_TEST_SUITE_P(Tables, FormsAgree,
                         testing::Values(Framed{"ASmallTable", smallTable},
                                         Framed{"OddTexts", oddTexts}, Framed{"NoRows", noRows},
                                         Framed{"ALongTableQuotingItsTags", longTable}),
                         [](const testing::TestParamInfo<Framed> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
