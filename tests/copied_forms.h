// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// The four forms of a copied table read back as a spreadsheet reads them, Qt-free, for the
// writers' tests and their fuzz target: a strict XML reader (well-formedness, the characters
// XML holds, UTF-8), Gnumeric's range and the HTML's fragment read with it, the text split
// into its lines and cells, and the OpenDocument spreadsheet taken out of its zip.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace copied {

struct Element
{
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text; // of the element and its descendants, entities read
    std::vector<Element> children;
    std::size_t offset = 0; // where it starts in its parent's text
};

// Reads XML bytes as a well-formed document would be read, or says why it is not one. In
// `html` mode the fragment of an HTML table is read: no declaration, and the one void element
// the writers use, col, has no end tag.
class XmlReader
{
public:
    XmlReader(std::string_view bytes, bool html) : bytes(bytes), html(html) {}

    std::optional<Element> document()
    {
        if (!html && bytes.substr(0, 5) == "<?xml") {
            const std::size_t end = bytes.find("?>");
            if (end == std::string_view::npos)
                return fail("an unclosed declaration");
            at = end + 2;
        }
        skipBlanks();
        std::optional<Element> root = element();
        if (!root)
            return std::nullopt;
        skipBlanks();
        if (at != bytes.size())
            return fail("something after the root element");
        return root;
    }

    std::string error;

private:
    std::nullopt_t fail(const std::string &why)
    {
        if (error.empty())
            error = why + " at byte " + std::to_string(at);
        return std::nullopt;
    }

    static bool isNameCharacter(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == ':' || c == '-' || c == '_' || c == '.';
    }

    void skipBlanks()
    {
        while (at < bytes.size() &&
               (bytes[at] == ' ' || bytes[at] == '\n' || bytes[at] == '\r' || bytes[at] == '\t'))
            ++at;
    }

    std::string name()
    {
        const std::size_t from = at;
        while (at < bytes.size() && isNameCharacter(bytes[at]))
            ++at;
        return std::string(bytes.substr(from, at - from));
    }

    // One character of UTF-8 that XML 1.0 holds, appended to `out`; false if there is none. A
    // line end is read as a line feed, as XML reads "\r\n" and "\r".
    bool character(std::string &out)
    {
        if (bytes[at] == '\r') {
            at += bytes.substr(at, 2) == "\r\n" ? 2 : 1;
            out += '\n';
            return true;
        }
        const auto byte = [this](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
        const unsigned char lead = byte(at);
        const std::size_t length = lead < 0x80    ? 1
                                   : lead >= 0xF0 ? 4
                                   : lead >= 0xE0 ? 3
                                   : lead >= 0xC0 ? 2
                                                  : 0;
        if (length == 0 || at + length > bytes.size())
            return false;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) {
            if ((byte(at + i) & 0xC0) != 0x80)
                return false;
            c = c << 6 | (byte(at + i) & 0x3F);
        }
        constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < shortest[length] || c > 0x10FFFF)
            return false;
        const bool held = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                          (c >= 0xE000 && c <= 0xFFFD) || c >= 0x10000;
        if (!held)
            return false;
        out.append(bytes.substr(at, length));
        at += length;
        return true;
    }

    // Text up to the next '<' (or the closing quote), its entities read.
    bool text(std::string &out, char end)
    {
        while (at < bytes.size() && bytes[at] != end && bytes[at] != '<') {
            if (bytes[at] == '&') {
                const std::size_t semicolon = bytes.find(';', at);
                if (semicolon == std::string_view::npos)
                    return false;
                const std::string_view entity = bytes.substr(at + 1, semicolon - at - 1);
                static const std::map<std::string_view, std::string_view> named = {
                    {"lt", "<"}, {"gt", ">"}, {"amp", "&"}, {"quot", "\""}, {"apos", "'"}};
                const auto found = named.find(entity);
                if (found == named.end())
                    return false; // the writers write no other
                out += found->second;
                at = semicolon + 1;
            } else if (bytes[at] == '>' && end == '"') {
                return false; // never unescaped in an attribute the writers write
            } else if (!character(out)) {
                return false;
            }
        }
        return true;
    }

    std::optional<Element> element()
    {
        if (at >= bytes.size() || bytes[at] != '<')
            return fail("no element");
        ++at;
        Element e;
        e.name = name();
        if (e.name.empty())
            return fail("an element without a name");
        for (;;) {
            const std::size_t before = at;
            skipBlanks();
            if (at >= bytes.size())
                return fail("an unclosed start tag");
            if (bytes[at] == '>' || bytes[at] == '/')
                break;
            if (at == before)
                return fail("no blank before an attribute");
            const std::string attribute = name();
            if (attribute.empty() || at + 1 >= bytes.size() || bytes[at] != '=' ||
                bytes[at + 1] != '"')
                return fail("an attribute not written name=\"value\"");
            at += 2;
            std::string value;
            if (!text(value, '"') || at >= bytes.size() || bytes[at] != '"')
                return fail("an attribute's value");
            ++at;
            if (!e.attributes.emplace(attribute, value).second)
                return fail("an attribute twice");
        }
        if (bytes[at] == '/') {
            if (at + 1 >= bytes.size() || bytes[at + 1] != '>')
                return fail("a broken empty-element tag");
            at += 2;
            return e;
        }
        ++at;
        if (html && e.name == "col")
            return e;
        for (;;) {
            if (!text(e.text, '<'))
                return fail("text XML cannot hold");
            if (at >= bytes.size())
                return fail("an element without an end tag: " + e.name);
            if (bytes.substr(at, 2) == "</") {
                at += 2;
                if (name() != e.name || at >= bytes.size() || bytes[at] != '>')
                    return fail("an end tag that does not match " + e.name);
                ++at;
                return e;
            }
            if (bytes.substr(at, 4) == "<!--") {
                const std::size_t end = bytes.find("-->", at);
                if (end == std::string_view::npos)
                    return fail("an unclosed comment");
                at = end + 3;
                continue;
            }
            std::optional<Element> child = element();
            if (!child)
                return std::nullopt;
            child->offset = e.text.size();
            e.text += child->text;
            e.children.push_back(std::move(*child));
        }
    }

    std::string_view bytes;
    bool html;
    std::size_t at = 0;
};

// A cell as a spreadsheet takes it: a text, or a number's value as the form writes it
// ("N:0.420"), or "?" where the form has no cell.
using Rows = std::vector<std::vector<std::string>>;

// Rows compared cell for cell: a row ends at its last cell, whichever form it came from.
inline Rows trimmed(Rows rows)
{
    for (std::vector<std::string> &row : rows)
        while (!row.empty() && row.back().empty())
            row.pop_back();
    return rows;
}

// The text's rows: a line a row, ended by a line feed, a carriage return or both, as a
// spreadsheet's text import ends them; tab-separated cells.
inline Rows textRows(std::string_view text)
{
    Rows rows;
    if (!text.ends_with('\n'))
        return {{"(the text does not end its last line)"}};
    text.remove_suffix(1);
    std::vector<std::string> row(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        if (c == '\n' || c == '\r') {
            rows.push_back(std::move(row));
            row.assign(1, "");
        } else if (c == '\t') {
            row.emplace_back();
        } else {
            row.back() += c;
        }
    }
    rows.push_back(std::move(row));
    return trimmed(rows);
}

// The HTML fragment's rows, read as XML: each td's text (texts), and each td as a spreadsheet
// takes it (kinds): "T:" and the text, or "N:" and sdval.
struct HtmlRows
{
    Rows texts, kinds;
};
inline std::optional<HtmlRows> htmlRows(const Element &table, std::string &error)
{
    if (table.name != "table") {
        error = "the fragment is not a table";
        return std::nullopt;
    }
    HtmlRows rows;
    for (const Element &tr : table.children) {
        if (tr.name == "colgroup")
            continue;
        if (tr.name != "tr") {
            error = "a table child " + tr.name;
            return std::nullopt;
        }
        rows.texts.emplace_back();
        rows.kinds.emplace_back();
        for (const Element &td : tr.children) {
            if (td.name != "td" || !td.children.empty()) {
                error = "a row child " + td.name;
                return std::nullopt;
            }
            const auto value = td.attributes.find("sdval");
            rows.texts.back().push_back(td.text);
            rows.kinds.back().push_back(value == td.attributes.end() ? "T:" + td.text
                                                                     : "N:" + value->second);
        }
    }
    rows.texts = trimmed(rows.texts);
    rows.kinds = trimmed(rows.kinds);
    return rows;
}

// Gnumeric's range's cells in their places, as htmlRows' kinds; a place no cell names is "?"
// until a cell fills it, and the range is as many rows high as it says.
inline std::optional<Rows> gnumericRows(const Element &range, std::string &error)
{
    Rows rows;
    const auto count = [&range](const char *name) {
        const auto found = range.attributes.find(name);
        return found == range.attributes.end() ? std::size_t(0) : std::stoul(found->second);
    };
    rows.resize(count("Rows"));
    for (const Element &part : range.children) {
        if (part.name != "gnm:Cells")
            continue;
        for (const Element &cell : part.children) {
            const std::size_t r = std::stoul(cell.attributes.at("Row"));
            const std::size_t c = std::stoul(cell.attributes.at("Col"));
            if (r >= rows.size() || c >= count("Cols")) {
                error = "a cell outside the range";
                return std::nullopt;
            }
            if (rows[r].size() <= c)
                rows[r].resize(c + 1, "?");
            const std::string type = cell.attributes.at("ValueType");
            rows[r][c] = (type == "40" ? "N:" : type == "60" ? "T:" : "?:") + cell.text;
        }
    }
    return trimmed(rows);
}

// A file of a zip, as its central directory and its local header both say.
struct ZipFile
{
    std::string name;
    std::string bytes;
    std::uint32_t crc;
};

// The CRC-32 of zip, a bit at a time: a second reckoning beside the writer's table.
inline std::uint32_t bitwiseCrc(std::string_view bytes)
{
    std::uint32_t c = 0xFFFFFFFFu;
    for (char byte : bytes) {
        c ^= static_cast<unsigned char>(byte);
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (c & 1 ? 0xEDB88320u : 0);
    }
    return ~c;
}

// The files of a zip whose files are all stored, read from its central directory as a reader
// finds them, each checked against its local header and its CRC; the files fill the archive
// up to the directory, which the end record closes. Or why it is not such a zip.
inline std::optional<std::vector<ZipFile>> storedFiles(std::string_view zip, std::string &error)
{
    const auto number = [&zip](std::size_t at, int bytes) {
        std::uint32_t value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = value << 8 | static_cast<unsigned char>(zip[at + std::size_t(i)]);
        return value;
    };
    const auto fail = [&error](const std::string &why) {
        error = why;
        return std::nullopt;
    };
    if (zip.size() < 22 || number(zip.size() - 22, 4) != 0x06054B50)
        return fail("no end record at the end");
    const std::size_t end = zip.size() - 22;
    const std::uint32_t count = number(end + 10, 2), size = number(end + 12, 4);
    const std::uint32_t directory = number(end + 16, 4);
    if (number(end + 4, 4) != 0 || number(end + 8, 2) != count || number(end + 20, 2) != 0 ||
        directory + std::size_t(size) != end)
        return fail("an end record that does not close the directory");
    std::vector<ZipFile> files;
    std::size_t at = directory, local = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (at + 46 > end || number(at, 4) != 0x02014B50)
            return fail("a broken directory entry");
        const std::uint32_t nameSize = number(at + 28, 2);
        if (number(at + 30, 2) != 0 || number(at + 32, 2) != 0 || number(at + 42, 4) != local ||
            at + 46 + nameSize > end)
            return fail("a directory entry with more than a name, or out of place");
        // From the version needed on, the local header says what the directory says.
        const std::string_view common = zip.substr(at + 6, 26);
        ZipFile file{std::string(zip.substr(at + 46, nameSize)), {}, number(at + 16, 4)};
        at += 46 + nameSize;
        if (local + 30 + nameSize > directory || number(local, 4) != 0x04034B50 ||
            zip.substr(local + 4, 26) != common || zip.substr(local + 30, nameSize) != file.name)
            return fail("a local header unlike its directory entry: " + file.name);
        const std::uint32_t stored = number(local + 18, 4);
        if (number(local + 8, 2) != 0 || number(local + 6, 2) != 0 ||
            number(local + 22, 4) != stored || local + 30 + nameSize + stored > directory)
            return fail("a file that is not stored as it is: " + file.name);
        file.bytes = std::string(zip.substr(local + 30 + nameSize, stored));
        if (bitwiseCrc(file.bytes) != file.crc)
            return fail("a wrong CRC: " + file.name);
        local += 30 + nameSize + stored;
        files.push_back(std::move(file));
    }
    if (at != end || local != directory)
        return fail("bytes between the files or the directory's entries");
    return files;
}

// A paragraph's text as an ODF reader takes it: a space at its start or after another is
// dropped, and each <text:s/> is the spaces it stands for.
inline std::string paragraphText(const Element &p)
{
    std::string text;
    const auto literal = [&text](std::string_view part) {
        for (char c : part)
            if (c != ' ' || (!text.empty() && text.back() != ' '))
                text += c;
    };
    std::size_t taken = 0;
    for (const Element &child : p.children) {
        literal(std::string_view(p.text).substr(taken, child.offset - taken));
        taken = child.offset + child.text.size();
        if (child.name == "text:s") {
            const auto count = child.attributes.find("text:c");
            text +=
                std::string(count == child.attributes.end() ? 1 : std::stoul(count->second), ' ');
        } else {
            literal(child.text);
        }
    }
    literal(std::string_view(p.text).substr(taken));
    return text;
}

// A number's format as its shown text has it: the decimals after its comma, the E form, a
// percentage ("0.00", "0.0 %", "0.00000000000000E+00").
inline std::string formatShown(std::string_view shown)
{
    const bool percent = shown.ends_with(" %");
    if (percent)
        shown.remove_suffix(2);
    const std::string_view mantissa = shown.substr(0, shown.find('E'));
    const std::size_t comma = mantissa.find(',');
    std::string format = "0";
    if (comma != std::string_view::npos)
        format += "." + std::string(mantissa.size() - comma - 1, '0');
    if (shown.find('E') != std::string_view::npos)
        format += "E+00";
    return percent ? format + " %" : format;
}

// The format an ODF data style shows ("0.00", "0.0 %", "@"), or "?" for one the writer is not
// to write: its decimals fixed, one integer digit at least, two of the exponent.
inline std::string odfFormat(const Element &style)
{
    const auto is = [](const Element &e, const char *name, const char *value) {
        const auto found = e.attributes.find(name);
        return found != e.attributes.end() && found->second == value;
    };
    if (style.name == "number:text-style")
        return style.children.size() == 1 && style.children[0].name == "number:text-content" ? "@"
                                                                                             : "?";
    const bool percent = style.name == "number:percentage-style";
    if ((!percent && style.name != "number:number-style") || style.children.empty() ||
        style.children.size() != (percent ? 2u : 1u))
        return "?";
    const Element &digits = style.children[0];
    const auto places = digits.attributes.find("number:decimal-places");
    if (places == digits.attributes.end() ||
        !is(digits, "number:min-decimal-places", places->second.c_str()) ||
        !is(digits, "number:min-integer-digits", "1"))
        return "?";
    std::string format = "0";
    if (const std::size_t decimals = std::stoul(places->second); decimals > 0)
        format += "." + std::string(decimals, '0');
    if (digits.name == "number:scientific-number" && !percent &&
        is(digits, "number:min-exponent-digits", "2"))
        format += "E+00";
    else if (digits.name != "number:number")
        return "?";
    if (percent) {
        if (style.children[1].name != "number:text" || style.children[1].text != " %")
            return "?";
        format += " %";
    }
    return format;
}

// The spreadsheet in an embedded sheet's zip, read as htmlRows reads the HTML: each cell's
// text (texts), and each cell as a spreadsheet takes it (kinds): "T:" and the text for a cell
// in the text format, "N:" and office:value for a number whose format shows the decimals of
// its text and whose type says whether it is a percentage, "?:" for any other. With the
// columns' widths as written ("310pt").
struct SheetRows
{
    Rows texts, kinds;
    std::vector<std::string> widths;
};
inline std::optional<SheetRows> sheetRows(std::string_view zip, std::string &error)
{
    const std::optional<std::vector<ZipFile>> files = storedFiles(zip, error);
    if (!files)
        return std::nullopt;
    std::vector<std::string> names;
    for (const ZipFile &file : *files)
        names.push_back(file.name);
    if (names != std::vector<std::string>{"mimetype", "META-INF/manifest.xml", "content.xml",
                                          "styles.xml"} ||
        (*files)[0].bytes != "application/vnd.oasis.opendocument.spreadsheet") {
        error = "not the files of a spreadsheet, its media type first";
        return std::nullopt;
    }
    std::map<std::string, Element> parts;
    for (std::size_t i = 1; i < files->size(); ++i) {
        XmlReader reader((*files)[i].bytes, false);
        std::optional<Element> root = reader.document();
        if (!root) {
            error = (*files)[i].name + " is not well-formed XML: " + reader.error;
            return std::nullopt;
        }
        parts.emplace((*files)[i].name, std::move(*root));
    }
    std::map<std::string, std::string> listed;
    for (const Element &entry : parts["META-INF/manifest.xml"].children)
        listed[entry.attributes.at("manifest:full-path")] =
            entry.attributes.at("manifest:media-type");
    if (listed !=
        std::map<std::string, std::string>{{"/", "application/vnd.oasis.opendocument.spreadsheet"},
                                           {"content.xml", "text/xml"},
                                           {"styles.xml", "text/xml"}}) {
        error = "a manifest that does not list the spreadsheet's parts";
        return std::nullopt;
    }
    const auto child = [](const Element &e, const std::string &name) -> const Element * {
        for (const Element &c : e.children)
            if (c.name == name)
                return &c;
        return nullptr;
    };
    const Element &content = parts["content.xml"];
    const Element *styles = child(content, "office:automatic-styles");
    const Element *body = child(content, "office:body");
    const Element *sheet = body ? child(*body, "office:spreadsheet") : nullptr;
    const Element *table = sheet ? child(*sheet, "table:table") : nullptr;
    if (!styles || !table) {
        error = "content.xml has no styles or no table";
        return std::nullopt;
    }
    // Each cell style's format, through its data style; each column style's width.
    std::map<std::string, std::string> formats, cellFormats, widths;
    for (const Element &style : styles->children)
        if (style.name != "style:style")
            formats[style.attributes.at("style:name")] = odfFormat(style);
    for (const Element &style : styles->children) {
        if (style.name != "style:style")
            continue;
        const std::string &name = style.attributes.at("style:name");
        const std::string &family = style.attributes.at("style:family");
        if (family == "table-cell") {
            const auto data = formats.find(style.attributes.at("style:data-style-name"));
            cellFormats[name] = data == formats.end() ? "?" : data->second;
        } else if (const Element *column = child(style, "style:table-column-properties");
                   family == "table-column" && column) {
            widths[name] = column->attributes.at("style:column-width");
        }
    }
    SheetRows rows;
    for (const Element &part : table->children) {
        if (part.name == "table:table-column") {
            rows.widths.push_back(widths[part.attributes.at("table:style-name")]);
            continue;
        }
        rows.texts.emplace_back();
        rows.kinds.emplace_back();
        for (const Element &cell : part.children) {
            const auto attribute = [&cell](const char *name) {
                const auto found = cell.attributes.find(name);
                return found == cell.attributes.end() ? std::string() : found->second;
            };
            const std::string format = cellFormats[attribute("table:style-name")];
            const std::string type = attribute("office:value-type");
            const Element *p = child(cell, "text:p");
            const std::string text = p ? paragraphText(*p) : "";
            std::string kind = "?:" + type + " " + format + " " + text;
            if (cell.attributes.empty() && cell.children.empty())
                kind = ""; // no cell, where a row has none
            else if (format == "@" && (type == "string" || (type.empty() && !p)))
                kind = "T:" + text;
            else if ((type == "float" || type == "percentage") && format == formatShown(text) &&
                     (type == "percentage") == format.ends_with(" %"))
                kind = "N:" + attribute("office:value");
            rows.texts.back().push_back(text);
            rows.kinds.back().push_back(kind);
        }
    }
    rows.texts = trimmed(rows.texts);
    rows.kinds = trimmed(rows.kinds);
    return rows;
}

// What is wrong with a table's four forms, or nothing: each must parse, and the text, the
// HTML, Gnumeric's range and the embedded sheet must hold the same cells. A text cell is the
// same text in all four; a number the same text in the text, the HTML and the sheet, and the
// same value in the HTML, Gnumeric's range and the sheet.
inline std::string disagreement(const std::string &text, const std::string &framed,
                                const std::string &gnumeric, const std::string &sheet)
{
    XmlReader range(gnumeric, false);
    const std::optional<Element> rangeRoot = range.document();
    if (!rangeRoot)
        return "Gnumeric's range is not well-formed XML: " + range.error;
    const std::size_t start = framed.find("<!--StartFragment-->");
    const std::size_t end = framed.find("<!--EndFragment-->");
    if (start == std::string::npos || end == std::string::npos || end < start)
        return "the HTML has no fragment";
    const std::string fragment = framed.substr(start + 20, end - start - 20);
    XmlReader html(fragment, true);
    const std::optional<Element> table = html.document();
    if (!table)
        return "the HTML's fragment is not well-formed: " + html.error;
    std::string error;
    const std::optional<HtmlRows> htmlCells = htmlRows(*table, error);
    if (!htmlCells)
        return "the HTML's table: " + error;
    const std::optional<Rows> gnumericCells = gnumericRows(*rangeRoot, error);
    if (!gnumericCells)
        return "Gnumeric's range: " + error;
    const Rows textCells = textRows(text);
    const auto shown = [](const Rows &rows) {
        std::string out;
        for (const std::vector<std::string> &row : rows) {
            for (const std::string &cell : row)
                out += "[" + cell + "]";
            out += "\n";
        }
        return out;
    };
    // A table of no rows is one empty line of text.
    const bool noRows = htmlCells->texts.empty() && gnumericCells->empty();
    if (!(noRows && textCells == Rows{{}}) && textCells != htmlCells->texts)
        return "the text and the HTML differ:\n" + shown(textCells) + "--\n" +
               shown(htmlCells->texts);
    if (htmlCells->kinds != *gnumericCells)
        return "the HTML and Gnumeric's range differ:\n" + shown(htmlCells->kinds) + "--\n" +
               shown(*gnumericCells);
    const std::optional<SheetRows> sheetCells = sheetRows(sheet, error);
    if (!sheetCells)
        return "the embedded sheet: " + error;
    // A table of no rows is a sheet of one empty row.
    if (!(noRows && sheetCells->texts == Rows{{}}) &&
        (sheetCells->texts != htmlCells->texts || sheetCells->kinds != htmlCells->kinds))
        return "the HTML and the embedded sheet differ:\n" + shown(htmlCells->kinds) + "--\n" +
               shown(sheetCells->kinds);
    return {};
}

} // namespace copied
