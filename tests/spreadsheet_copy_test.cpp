// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// A table written in the clipboard's forms for a spreadsheet, byte for byte: its text, its
// HTML, that HTML in the frame of byte offsets, and Gnumeric's range.
#include "calc/spreadsheet_copy.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    return {
        {Cell::ofText("Сравнение «ЗОЛК»"), Cell::ofText("24.12.2026")},
        {Cell::ofText("Цена"), Cell::ofNumber("150,5"), Cell::ofText("коп.")},
        {Cell::ofText("Доля: катод"), Cell::ofNumber("2,32"), Cell::ofText("руб"),
         Cell::ofPercent("42,0")},
        {Cell::ofText("<b>\"A\" & 'B'</b>")},
        {Cell::ofText("Итог"), Cell::ofNumber("-3,88888888888889E15"), Cell::ofNumber("?")},
    };
}

// Texts that start with byte order marks, one with a NUL inside, a negative percentage.
TableRows oddTexts()
{
    return {{Cell::ofText("\xEF\xBB\xBF\xEF\xBB\xBFx"), Cell::ofText("\xEF\xBB\xBFy"),
             Cell::ofText("a\0b"s), Cell::ofPercent("-18,2")}};
}

enum class Form
{
    Text,
    Html,
    FramedHtml,
    Gnumeric
};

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
    }
    return {};
}

struct Written
{
    const char *name;
    TableRows (*rows)();
    Form form;
    std::string bytes; // as the clipboard has had them
};

void PrintTo(const Written &c, std::ostream *os)
{
    *os << c.name;
}

class TableWritten : public testing::TestWithParam<Written>
{
};

TEST_P(TableWritten, ByteForByte)
{
    const Written &c = GetParam();
    EXPECT_EQ(written(c.form, c.rows()), c.bytes);
}

TableRows noRows()
{
    return {};
}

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
                htmlHead + "<body><table>\n" + smallRows + "</table></body></html>\n"},
        Written{"FramedHtmlOfASmallTable", smallTable, Form::FramedHtml,
                "Version:0.9\r\n"
                "StartHTML:0000000105\r\n"
                "EndHTML:0000001473\r\n"
                "StartFragment:0000000268\r\n"
                "EndFragment:0000001440\r\n" +
                    htmlHead + "<body><!--StartFragment--><table>\n" + smallRows +
                    "</table><!--EndFragment--></body></html>\n"},
        Written{"GnumericRangeOfASmallTable", smallTable, Form::Gnumeric,
                gnumericHead +
                    "Cols=\"4\" Rows=\"5\" BaseCol=\"0\" BaseRow=\"0\">\n"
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
        // One byte order mark is left out at the start of a text, a NUL is kept.
        Written{"TextOfOddTexts", oddTexts, Form::Text,
                "\xEF\xBB\xBF"
                "x\ty\ta\0b\t-18,2 %\n"s},
        Written{"HtmlOfOddTexts", oddTexts, Form::Html,
                htmlHead + "<body><table>\n<tr>" + textCell + "\xEF\xBB\xBFx</td>" + textCell +
                    "y</td>" + textCell + "a\0b</td>"s +
                    numberCell("-0.182", "0.0 %", "0\\.0\\ %", "-18,2 %") +
                    "</tr>\n</table></body></html>\n"},
        Written{"GnumericRangeOfOddTexts", oddTexts, Form::Gnumeric,
                gnumericHead +
                    "Cols=\"4\" Rows=\"1\" BaseCol=\"0\" BaseRow=\"0\">\n"
                    "<gnm:Cells>\n"
                    "<gnm:Cell Row=\"0\" Col=\"0\" ValueType=\"60\">\xEF\xBB\xBF"
                    "x</gnm:Cell>\n"
                    "<gnm:Cell Row=\"0\" Col=\"1\" ValueType=\"60\">y</gnm:Cell>\n"
                    "<gnm:Cell Row=\"0\" Col=\"2\" ValueType=\"60\">a\0b</gnm:Cell>\n"s +
                    "<gnm:Cell Row=\"0\" Col=\"3\" ValueType=\"40\" "
                    "ValueFormat=\"0.0 %\">-0.182</gnm:Cell>\n"
                    "</gnm:Cells>\n"
                    "</gnm:ClipboardRange>\n"},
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
    TableRows rows(300, {Cell::ofText("Толщина металла"), Cell::ofNumber("12,5")});
    rows.push_back({Cell::ofText("<table></table>")});
    return rows;
}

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

TEST_P(FramedHtml, OffsetsPointAtTheDocumentAndTheTable)
{
    const std::string html = calc::tableHtml(GetParam().rows());
    const std::string framed = calc::framedHtml(html);
    const std::regex header("Version:0\\.9\r\nStartHTML:(\\d{10})\r\nEndHTML:(\\d{10})\r\n"
                            "StartFragment:(\\d{10})\r\nEndFragment:(\\d{10})\r\n");
    std::smatch offsets;
    ASSERT_TRUE(std::regex_search(framed, offsets, header, std::regex_constants::match_continuous));
    const auto offset = [&offsets](int i) { return std::stoul(offsets[i].str()); };
    const std::size_t startHtml = offset(1), endHtml = offset(2);
    const std::size_t startFragment = offset(3), endFragment = offset(4);

    EXPECT_EQ(startHtml, std::size_t(offsets.length(0)));
    EXPECT_EQ(endHtml, framed.size());
    EXPECT_EQ(framed.substr(startHtml, 5), "<html");
    const std::string startMark = "<!--StartFragment-->", endMark = "<!--EndFragment-->";
    ASSERT_GE(startFragment, startMark.size());
    EXPECT_EQ(framed.substr(startFragment - startMark.size(), startMark.size()), startMark);
    EXPECT_EQ(framed.substr(startFragment, 6), "<table");
    ASSERT_GE(endFragment, 8u);
    EXPECT_EQ(framed.substr(endFragment - 8, 8), "</table>");
    EXPECT_EQ(framed.substr(endFragment, endMark.size()), endMark);
    // The document is the table's HTML, with only the two marks put in.
    std::string document = framed.substr(startHtml);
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
                             return std::string(info.param.name);
                         });

struct Range
{
    const char *name;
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
        for (std::size_t i = 0; i < count; ++i)
            row.push_back(i % 2 ? Cell::ofNumber("1,5") : Cell::ofText("x"));
        rows.push_back(row);
    }
    const std::string range = calc::gnumericRange(rows);
    std::smatch size;
    ASSERT_TRUE(std::regex_search(range, size, std::regex("Cols=\"(\\d+)\" Rows=\"(\\d+)\"")));
    EXPECT_EQ(size[1].str(), std::to_string(c.columns));
    EXPECT_EQ(size[2].str(), std::to_string(c.cells.size()));
    // Every cell in its place, row by row.
    std::string places, expected;
    const std::regex place("<gnm:Cell Row=\"(\\d+)\" Col=\"(\\d+)\"");
    for (auto at = std::sregex_iterator(range.begin(), range.end(), place);
         at != std::sregex_iterator(); ++at)
        places += (*at)[1].str() + ":" + (*at)[2].str() + " ";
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

} // namespace
