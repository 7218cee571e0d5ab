# SPDX-FileCopyrightText: 2026 The zolk-cost developers
# SPDX-License-Identifier: MIT
# The half of tools/spreadsheet_paste.sh that talks to LibreOffice and reads what was pasted.
#
#   spreadsheet_paste.py lo-wait PIPE         waits until Calc's new document is ready
#   spreadsheet_paste.py lo-save PIPE FILE    saves that document as .ods, writes beside it the
#                                             width Calc itself would give each pasted cell
#                                             (needed.tsv) and the objects pasted onto the sheet
#                                             instead of cells (objects.txt), and closes Calc
#   spreadsheet_paste.py report WORK          prints, per run in WORK, each cell against the
#                                             window's text on the clipboard
#
# Debian's python3 with python3-uno; nothing beyond the standard library otherwise.
import decimal
import gzip
import math
import re
import sys
import time
import xml.etree.ElementTree as ET
import zipfile
from pathlib import Path


def uno_desktop(pipe):
    import uno  # python3-uno: only the LibreOffice commands need it

    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext(
        "com.sun.star.bridge.UnoUrlResolver", local)
    deadline = time.monotonic() + 90
    while True:
        try:
            ctx = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
            break
        except Exception:
            if time.monotonic() > deadline:
                raise SystemExit("LibreOffice did not answer on pipe " + pipe)
            time.sleep(0.3)
    return ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)


def calc_document(desktop):
    components = desktop.Components.createEnumeration()
    while components.hasMoreElements():
        doc = components.nextElement()
        if doc.supportsService("com.sun.star.sheet.SpreadsheetDocument"):
            return doc
    return None


def lo_wait(pipe):
    desktop = uno_desktop(pipe)
    deadline = time.monotonic() + 90
    while True:
        doc = calc_document(desktop)
        if doc is not None and doc.getCurrentController() is not None:
            return
        if time.monotonic() > deadline:
            raise SystemExit("Calc opened no document")
        time.sleep(0.3)


def lo_save(pipe, path):
    import uno
    from com.sun.star.beans import PropertyValue

    desktop = uno_desktop(pipe)
    doc = calc_document(desktop)
    if doc is None:
        raise SystemExit("no Calc document to save")
    filter_name = PropertyValue()
    filter_name.Name, filter_name.Value = "FilterName", "calc8"
    doc.storeToURL(uno.systemPathToFileUrl(str(Path(path).resolve())), (filter_name,))
    write_needed_widths(doc, Path(path).parent / "needed.tsv")
    write_objects(doc, Path(path).parent / "objects.txt")
    doc.setModified(False)
    try:
        desktop.terminate()
    except Exception:
        pass  # the bridge goes down with the office


def write_objects(doc, path):
    """The shapes on the first sheet, a line each: an embedded spreadsheet that Calc inserted as
    an object rather than pasting its cells would be one."""
    page = doc.getSheets().getByIndex(0).getDrawPage()
    path.write_text("".join("%s\n" % page.getByIndex(i).getShapeType()
                            for i in range(page.getCount())))


def write_needed_widths(doc, path):
    """Per pasted cell, the width Calc's optimal width gives it alone in a column, with its
    font and format (1/100 mm): what the column must be for the cell to show whole."""
    sheets = doc.getSheets()
    sheet = sheets.getByIndex(0)
    cursor = sheet.createCursor()
    cursor.gotoEndOfUsedArea(False)
    end = cursor.getRangeAddress()
    sheets.insertNewByName("needed", sheets.getCount())
    scratch = sheets.getByName("needed")
    target = scratch.getCellByPosition(0, 0).getCellAddress()
    column = scratch.getColumns().getByIndex(0)
    lines = []
    for row in range(end.EndRow + 1):
        for col in range(end.EndColumn + 1):
            source = sheet.getCellByPosition(col, row)
            if source.getType().value == "EMPTY":
                continue
            sheet.copyRange(target, source.getRangeAddress())
            # Calc's HTML paste wraps every text; unwrapped, its optimal width is the text's own.
            scratch.getCellByPosition(0, 0).IsTextWrapped = False
            column.OptimalWidth = True
            lines.append("%d\t%d\t%d" % (row, col, column.Width))
    # A row nothing was pasted into is one line high.
    lines.append("one line\t%d" % sheet.getRows().getByIndex(end.EndRow + 1).Height)
    path.write_text("\n".join(lines) + "\n")
    sheets.removeByName("needed")


# --- What the window showed: the plain text of the clipboard -------------------------------

NUMBER = re.compile(r"^-?\d+(,\d+)?(E[-+]?\d+)?$")
PERCENT = re.compile(r"^(-?\d+(,\d+)?) %$")


def window_value(text):
    """The value a window text stands for, or None for a caption or unit."""
    if NUMBER.match(text):
        return "number", float(decimal.Decimal(text.replace(",", ".")))
    m = PERCENT.match(text)
    if m:
        return "percentage", float(decimal.Decimal(m.group(1).replace(",", ".")).scaleb(-2))
    return "text", text


def column_name(col):
    name = ""
    col += 1
    while col:
        col, rest = divmod(col - 1, 26)
        name = chr(65 + rest) + name
    return name


# --- Reading a saved sheet -------------------------------------------------------------------

OFFICE = "urn:oasis:names:tc:opendocument:xmlns:office:1.0"
TABLE = "urn:oasis:names:tc:opendocument:xmlns:table:1.0"
TEXT = "urn:oasis:names:tc:opendocument:xmlns:text:1.0"
GNM = "http://www.gnumeric.org/v10.dtd"


def odf_text(element):
    out = [element.text or ""]
    for child in element:
        if child.tag == "{%s}s" % TEXT:
            out.append(" " * int(child.get("{%s}c" % TEXT, "1")))
        elif child.tag == "{%s}tab" % TEXT:
            out.append("\t")
        elif child.tag == "{%s}line-break" % TEXT:
            out.append("\n")
        else:
            out.append(odf_text(child))
        out.append(child.tail or "")
    return "".join(out)


def read_ods(path):
    """{(row, col): (type, shown text, value)} of the first sheet."""
    with zipfile.ZipFile(path) as z:
        root = ET.fromstring(z.read("content.xml"))
    sheet = root.find(".//{%s}table" % TABLE)
    cells = {}
    row = 0
    for tr in sheet.iter("{%s}table-row" % TABLE):
        rows = int(tr.get("{%s}number-rows-repeated" % TABLE, "1"))
        col = 0
        for td in tr:
            if td.tag not in ("{%s}table-cell" % TABLE, "{%s}covered-table-cell" % TABLE):
                continue
            cols = int(td.get("{%s}number-columns-repeated" % TABLE, "1"))
            kind = td.get("{%s}value-type" % OFFICE)
            if kind:
                shown = "\n".join(odf_text(p) for p in td.findall("{%s}p" % TEXT))
                if kind in ("float", "percentage", "currency"):
                    value = float(td.get("{%s}value" % OFFICE))
                elif kind == "date":
                    value = td.get("{%s}date-value" % OFFICE)
                elif kind == "time":
                    value = td.get("{%s}time-value" % OFFICE)
                elif kind == "boolean":
                    value = td.get("{%s}boolean-value" % OFFICE)
                else:
                    kind, value = "string", td.get("{%s}string-value" % OFFICE, shown)
                for r in range(rows):
                    for c in range(cols):
                        cells[(row + r, col + c)] = (kind, shown, value)
            col += cols
        row += rows
    return cells


STYLE = "urn:oasis:names:tc:opendocument:xmlns:style:1.0"
LENGTH = re.compile(r"^([0-9.]+)(cm|mm|in|pt|pc|px)$")
POINTS = {"cm": 72 / 2.54, "mm": 72 / 25.4, "in": 72.0, "pt": 1.0, "pc": 12.0, "px": 0.75}


def points(length):
    m = LENGTH.match(length or "")
    return float(m.group(1)) * POINTS[m.group(2)] if m else None


def read_ods_layout(path, count_cols, count_rows):
    """(the widths of the first count_cols columns, the heights of the first count_rows rows
    and of the row after them, which nothing was pasted into), in points."""
    with zipfile.ZipFile(path) as z:
        root = ET.fromstring(z.read("content.xml"))
    sizes = {}
    for style in root.iter("{%s}style" % STYLE):
        props = style.find("{%s}table-column-properties" % STYLE)
        if props is None:
            props = style.find("{%s}table-row-properties" % STYLE)
        if props is not None:
            sizes[style.get("{%s}name" % STYLE)] = points(
                props.get("{%s}column-width" % STYLE) or props.get("{%s}row-height" % STYLE))
    sheet = root.find(".//{%s}table" % TABLE)
    widths, heights = [], []
    for column in sheet.iter("{%s}table-column" % TABLE):
        repeat = int(column.get("{%s}number-columns-repeated" % TABLE, "1"))
        widths += [sizes.get(column.get("{%s}style-name" % TABLE))] * min(repeat, 1024)
    for row in sheet.iter("{%s}table-row" % TABLE):
        repeat = int(row.get("{%s}number-rows-repeated" % TABLE, "1"))
        heights += [sizes.get(row.get("{%s}style-name" % TABLE))] * min(repeat, 1024)
        if len(heights) > count_rows:
            break
    heights = heights[:count_rows + 1]
    return widths[:count_cols], heights + [None] * (count_rows + 1 - len(heights))


def read_gnumeric_layout(path, count_cols, count_rows):
    """As read_ods_layout, from a saved .gnumeric."""
    root = ET.fromstring(gzip.open(path).read())
    sheet = root.find(".//{%s}Sheet" % GNM)
    found = []
    for tag, info, count in (("Cols", "ColInfo", count_cols), ("Rows", "RowInfo", count_rows + 1)):
        group = sheet.find("{%s}%s" % (GNM, tag))
        sizes = [float(group.get("DefaultSizePts"))] * count
        for entry in group.iter("{%s}%s" % (GNM, info)):
            first = int(entry.get("No"))
            for i in range(first, min(first + int(entry.get("Count", "1")), count)):
                sizes[i] = float(entry.get("Unit"))
        found.append(sizes)
    return found[0], found[1]


def format_kind(code):
    """Whether a number format shows a percentage, a date or time, or a plain number."""
    if not code or code.lower() == "general":
        return "float"
    bare = re.sub(r'"[^"]*"|\\.|\[[^]]*\]', "", code)
    if "%" in bare:
        return "percentage"
    if re.search(r"[dmyhs]", bare, re.IGNORECASE):
        return "date"
    return "float"


GNUMERIC_TYPES = {"10": "empty", "20": "boolean", "40": "float", "50": "error", "60": "string"}


def read_gnumeric(path, shown_path):
    """As read_ods; the shown texts come from ssconvert's export in the run's locale."""
    root = ET.fromstring(gzip.open(path).read())
    sheet = root.find(".//{%s}Sheet" % GNM)
    regions = []
    for region in sheet.iter("{%s}StyleRegion" % GNM):
        style = region.find("{%s}Style" % GNM)
        box = tuple(int(region.get(k)) for k in ("startRow", "startCol", "endRow", "endCol"))
        regions.append((box, style.get("Format") if style is not None else None))
    shown_rows = []
    if shown_path.exists():
        shown_rows = [line.split("\t") for line in shown_path.read_text().split("\n")]
    cells = {}
    for cell in sheet.iter("{%s}Cell" % GNM):
        row, col = int(cell.get("Row")), int(cell.get("Col"))
        vtype = cell.get("ValueType")
        text = cell.text or ""
        code = cell.get("ValueFormat")
        if code is None:
            for (r0, c0, r1, c1), fmt in regions:
                if r0 <= row <= r1 and c0 <= col <= c1:
                    code = fmt
        if vtype == "40":
            kind, value = format_kind(code), float(text)
        elif vtype is None:
            kind, value = "formula", text
        else:
            kind, value = GNUMERIC_TYPES.get(vtype, "type " + vtype), text
        shown = text
        if row < len(shown_rows) and col < len(shown_rows[row]):
            shown = shown_rows[row][col]
        cells[(row, col)] = (kind, shown, value)
    return cells


# --- The report ------------------------------------------------------------------------------

def flavours_taken(trace, atoms):
    """The clipboard targets a program asked for, in order, from its X protocol trace."""
    taken = []
    if trace.exists():
        for line in trace.read_text(errors="replace").splitlines():
            if "ConvertSelection" not in line or '("CLIPBOARD")' not in line:
                continue
            m = re.search(r'target=(0x[0-9a-f]+)\("(.*)"\) property=', line)
            if not m:
                continue
            name = atoms.get(int(m.group(1), 16), m.group(2))
            if name not in ("TARGETS", "TIMESTAMP", "MULTIPLE") and name not in taken:
                taken.append(name)
    return taken


def decimals(text):
    mantissa = re.split(r"[eE]", text)[0]
    m = re.search(r"[.,](\d+)", mantissa)
    return len(m.group(1)) if m else 0


def verdict(window, pasted):
    """(whether the cell is what the window shows, what is wrong or "ok")"""
    want_kind, want = window_value(window)
    if pasted is None:
        return False, "MISSING"
    kind, shown, value = pasted
    if want_kind == "text":
        if kind == "string":
            return (True, "ok") if value == want else (False, "TEXT CHANGED")
        return False, "BECAME " + kind.upper()
    if kind not in ("float", "percentage"):
        return False, "NOT A NUMBER (%s)" % kind
    if value == want:
        exact = "ok"
    elif math.isclose(value, want, rel_tol=4e-16):
        exact = "ok (within an ulp)"
    else:
        return False, "DIFFERENT NUMBER"
    if want_kind == "percentage":
        if kind != "percentage":
            return False, exact + " as a value, but NOT A PERCENTAGE"
        if decimals(shown) != decimals(window):
            return False, exact + " as a value, but SHOWN WITH %d DECIMALS" % decimals(shown)
    return True, exact


def report(work):
    work = Path(work)
    window_rows = (work / "clipboard" / "text.txt").read_text().rstrip("\n").split("\n")
    window = {}
    for r, line in enumerate(window_rows):
        for c, text in enumerate(line.split("\t")):
            if text != "":
                window[(r, c)] = text
    offered = [line.split("\t", 1)[1] for line in
               (work / "clipboard" / "flavours.txt").read_text().splitlines()]
    print("Clipboard: " + ", ".join(offered) + "\n")
    widths = asked_widths(work)
    atoms = {}
    if (work / "atoms.txt").exists():
        for line in (work / "atoms.txt").read_text().splitlines():
            number, _, name = line.partition("\t")
            atoms[int(number)] = name
    for run in sorted(p for p in work.iterdir() if (p / "run.txt").exists()):
        title = (run / "run.txt").read_text().strip()
        if (run / "pasted.ods").exists():
            cells = read_ods(run / "pasted.ods")
        elif (run / "pasted.gnumeric").exists():
            cells = read_gnumeric(run / "pasted.gnumeric", run / "shown.txt")
        else:
            print("%s: nothing was saved" % title)
            continue
        taken = flavours_taken(run / "x.trace", atoms)
        print("%s: took %s" % (title, ", ".join(taken) if taken else "nothing"))
        dialogs = (run / "dialogs.txt").read_text().split("\n") if \
            (run / "dialogs.txt").exists() else []
        for d in filter(None, dialogs):
            print("  asked: «%s» (answered with its defaults)" % d)
        if (run / "objects.txt").exists():
            objects = (run / "objects.txt").read_text().split()
            print("  " + ("pasted as cells, no object on the sheet" if not objects else
                          "PASTED %d OBJECTS: %s" % (len(objects), ", ".join(objects))))
        bad = 0
        for key in sorted(set(window) | set(cells)):
            address = "%s%d" % (column_name(key[1]), key[0] + 1)
            pasted = cells.get(key)
            good, result = verdict(window[key], pasted) if key in window else \
                (False, "EXTRA CELL")
            bad += not good
            if pasted is None:
                kind, shown, value = "-", "", ""
            else:
                kind, shown, value = pasted
            if isinstance(value, float):
                value = repr(value)
            elif kind == "string":
                value = ""
            print("  %-4s %-10s «%s»%s  %s" % (address, kind, shown,
                                             "  = " + value if value != "" else "", result))
        print("  %s" % ("every cell as the window shows it" if bad == 0 else
                        "%d cells differ from the window" % bad))
        report_layout(run, window_rows, asked_for(taken, widths))
        print()


EMBED_SOURCE = "application/x-openoffice-embed-source-xml"


def asked_widths(work):
    """The columns' widths in points as the clipboard's HTML, Gnumeric range and embedded
    sheet give them, by the flavour's MIME type."""
    asked = {}
    for line in (work / "clipboard" / "flavours.txt").read_text().splitlines():
        name, target = line.split("\t", 1)
        raw = (work / "clipboard" / name).read_bytes()
        data = raw.decode("utf-8", "replace")
        if target.startswith("application/x-openoffice-html-simple"):
            asked[target] = [float(w) for w in re.findall(r'<col [^>]*style="width:([0-9.]+)pt"', data)]
        elif target == "application/x-gnumeric":
            asked[target] = [float(w) for w in re.findall(r'<gnm:ColInfo [^>]*Unit="([0-9.]+)"', data)]
        elif target.startswith(EMBED_SOURCE) and raw:
            asked[target] = sheet_widths(raw)
    return asked


def sheet_widths(zip_bytes):
    """The widths of an embedded sheet's columns in points, in their order."""
    import io
    with zipfile.ZipFile(io.BytesIO(zip_bytes)) as z:
        root = ET.fromstring(z.read("content.xml"))
    sizes = {}
    for style in root.iter("{%s}style" % STYLE):
        props = style.find("{%s}table-column-properties" % STYLE)
        if props is not None:
            sizes[style.get("{%s}name" % STYLE)] = points(props.get("{%s}column-width" % STYLE))
    widths = []
    for column in root.iter("{%s}table-column" % TABLE):
        repeat = int(column.get("{%s}number-columns-repeated" % TABLE, "1"))
        widths += [sizes.get(column.get("{%s}style-name" % TABLE))] * repeat
    return widths


def asked_for(taken, asked):
    """The widths the flavour a program took asked for: the first it took that gives any."""
    for flavour in taken:
        if flavour in asked:
            return asked[flavour]
    return []


def report_layout(run, window_rows, asked):
    """The pasted columns' widths against those the clipboard asked for and, where Calc says
    how wide a cell is, against the widest cell that must fit; the pasted rows' heights against
    one line's."""
    rows = [line.split("\t") for line in window_rows]
    count_cols = max(len(r) for r in rows)
    if (run / "pasted.ods").exists():
        widths, heights = read_ods_layout(run / "pasted.ods", count_cols, len(rows))
    else:
        widths, heights = read_gnumeric_layout(run / "pasted.gnumeric", count_cols, len(rows))
    # A text with nothing after it in its row runs on over the empty cells to its right;
    # every other cell has to fit its column.
    must_fit = set()
    for r, cells in enumerate(rows):
        for c, text in enumerate(cells):
            if text != "" and (c + 1 < len(cells) or window_value(text)[0] != "text"):
                must_fit.add((r, c))
    needed = {}
    if (run / "needed.tsv").exists():
        for line in (run / "needed.tsv").read_text().splitlines():
            if line.startswith("one line\t"):
                heights[-1] = int(line.split("\t")[1]) * 72 / 2540
                continue
            r, c, width = (int(x) for x in line.split("\t"))
            needed[(r, c)] = width * 72 / 2540
    print("  columns:")
    for c, width in enumerate(widths):
        line = "    %-2s %6.1f pt" % (column_name(c), width)
        if c < len(asked):
            line += " (asked %.1f pt)" % asked[c]
        fitting = [(needed[(r, c)], r) for (r, cc) in must_fit if cc == c and (r, c) in needed]
        if fitting:
            most, r = max(fitting)
            cut = sorted("%s%d" % (column_name(c), rr + 1) for (w, rr) in fitting if w > width + 0.05)
            line += "  widest cell that must fit: %s%d, %.1f pt as Calc measures it: %s" % (
                column_name(c), r + 1, most, "CUT " + " ".join(cut) if cut else "fits")
        print(line)
    one_line = heights[-1]
    taller = ["%d (%.1f pt)" % (r + 1, h) for r, h in enumerate(heights[:-1])
              if h is not None and one_line is not None and h > one_line + 0.05]
    print("  rows: %d pasted, %s; one line (an empty row) is %s pt: %s" % (
        len(heights) - 1, ", ".join(sorted({"%.1f pt" % h for h in heights[:-1] if h})),
        "?" if one_line is None else "%.1f" % one_line,
        "every row one line high" if not taller else "TALLER: " + ", ".join(taller)))


def main(argv):
    if len(argv) == 3 and argv[1] == "lo-wait":
        lo_wait(argv[2])
    elif len(argv) == 4 and argv[1] == "lo-save":
        lo_save(argv[2], argv[3])
    elif len(argv) == 3 and argv[1] == "report":
        report(argv[2])
    else:
        raise SystemExit(__doc__ if __doc__ else "usage: see the header of this file")


if __name__ == "__main__":
    main(sys.argv)
