# SPDX-FileCopyrightText: 2026 The zolk-cost developers
# SPDX-License-Identifier: MIT
"""Makes the AT-SPI calls with the farthest rows, columns, indexes, offsets and lengths that once
killed or froze the program, against the running program (tools/hostile_atspi.sh starts it),
and prints for each its answer and how long it took; after each, whether the program still
answers. Exits 1 if the program died or a call took longer than it may (5 s; 0.5 s for
GetRangeExtents on the longest text)."""
import os
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

MOST, LEAST = 2147483647, -2147483648
pid = int(os.environ["APP_PID"])
Atspi.set_timeout(20000, 20000)
T, E, X, C = Atspi.Table, Atspi.EditableText, Atspi.Text, Atspi.Component


def application():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app and app.get_process_id() == pid:
            return app
    sys.exit("the program is not on the accessibility bus")


def find(node, test):
    if test(node):
        return node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        found = child and find(child, test)
        if found:
            return found
    return None


app = application()
# The comparison may take a moment to open.
for _ in range(50):
    table = find(app, lambda n: n.get_role() == Atspi.Role.TABLE)
    if table:
        break
    time.sleep(0.2)
field = find(app, lambda n: n.get_role() == Atspi.Role.TEXT
             and n.get_name().startswith("Скорость резки"))
label = find(app, lambda n: n.get_role() == Atspi.Role.LABEL and n.get_name() == "кВт")
if not (table and field and label):
    sys.exit("the comparison's table, the speed field or the unit kW was not found")
cell = T.get_accessible_at(table, 3, 3)

# The accessibility bus itself, for the calls libatspi would not send as they are.
a11y = Gio.DBusConnection.new_for_address_sync(
    Gio.bus_get_sync(Gio.BusType.SESSION).call_sync(
        "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
        GLib.VariantType("(s)"), 0, 5000).unpack()[0],
    Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)


def raw(node, interface, method, signature, *arguments):
    body = GLib.Variant("(" + signature + ")", arguments) if signature else None
    return a11y.call_sync(node.app.bus_name, node.path, interface, method, body, None, 0, 20000,
                          None).unpack()


def alive():
    try:
        return X.get_character_count(field) >= 0
    except GLib.Error:
        return False


failed = False


def call(what, run, limit=5.0):
    global failed
    started = time.monotonic()
    try:
        answer = run()
        if isinstance(answer, Atspi.Accessible):
            answer = f"{answer.get_role_name()} «{answer.get_name()}»"
        elif isinstance(answer, Atspi.Rect):
            answer = (answer.x, answer.y, answer.width, answer.height)
        elif answer is None:
            answer = "no object"
    except GLib.Error as error:
        answer = f"error: {error.message}"
    took = time.monotonic() - started
    living = alive()
    slow = took > limit
    failed = failed or slow or not living
    print(f"{what} -> {answer}  [{took:.3f} s{', TOO SLOW' if slow else ''}"
          f"{'' if living else ', PROGRAM DEAD'}]", flush=True)
    if not living:
        sys.exit(1)


# The comparison's table.
for row, column in [(-1, 1), (20, 0), (-1, -1), (LEAST, MOST), (3, 3)]:
    call(f"Table.GetRowExtentAt({row}, {column})", lambda: T.get_row_extent_at(table, row, column))
    call(f"Table.GetColumnExtentAt({row}, {column})",
         lambda: T.get_column_extent_at(table, row, column))
    call(f"Table.IsSelected({row}, {column})", lambda: T.is_selected(table, row, column))
    call(f"Table.GetIndexAt({row}, {column})", lambda: T.get_index_at(table, row, column))
    call(f"Table.GetAccessibleAt({row}, {column})", lambda: T.get_accessible_at(table, row, column))
call("Table.IsSelected(0, 5)", lambda: T.is_selected(table, 0, 5))
call("Table.GetIndexAt(19, 4)", lambda: T.get_index_at(table, 19, 4))
call("Table.GetIndexAt(0, 0)", lambda: T.get_index_at(table, 0, 0))
call("Table.GetIndexAt(-1, 0)", lambda: T.get_index_at(table, -1, 0))
call("Table.GetIndexAt(0, -1)", lambda: T.get_index_at(table, 0, -1))
for index in [LEAST, -1, 0, 1, 5, 6, 7, 12, 100, 125, 126, MOST]:
    call(f"Table.GetRowAtIndex({index}), GetColumnAtIndex({index})",
         lambda: (T.get_row_at_index(table, index), T.get_column_at_index(table, index)))
    call(f"Table.GetRowColumnExtentsAtIndex({index})",
         lambda: tuple(T.get_row_column_extents_at_index(table, index)))
    call(f"Accessible.GetChildAtIndex({index})", lambda: table.get_child_at_index(index))
for line in [LEAST, -1, 2, 19, 20, MOST]:
    call(f"Table.GetColumnHeader({line})", lambda: T.get_column_header(table, line))
    call(f"Table.GetRowHeader({line})", lambda: T.get_row_header(table, line))
    call(f"Table.GetRowDescription({line}), GetColumnDescription({line})",
         lambda: (T.get_row_description(table, line), T.get_column_description(table, line)))
    call(f"Table.IsRowSelected({line}), IsColumnSelected({line})",
         lambda: (T.is_row_selected(table, line), T.is_column_selected(table, line)))
    call(f"Table.AddRowSelection({line}), AddColumnSelection({line})",
         lambda: (T.add_row_selection(table, line), T.add_column_selection(table, line)))
    call(f"Table.RemoveRowSelection({line}), RemoveColumnSelection({line})",
         lambda: (T.remove_row_selection(table, line), T.remove_column_selection(table, line)))
for x, y in [(LEAST, LEAST), (MOST, MOST), (-1, -1)]:
    for kind in [Atspi.CoordType.SCREEN, Atspi.CoordType.WINDOW]:
        call(f"Component.GetAccessibleAtPoint({x}, {y}, {kind.value_nick})",
             lambda: C.get_accessible_at_point(table, x, y, kind))
        call(f"Component.Contains({x}, {y}, {kind.value_nick})",
             lambda: C.contains(table, x, y, kind))
call("Properties.Get(Table, NRows) on a cell",
     lambda: raw(cell, "org.freedesktop.DBus.Properties", "Get", "ss", "org.a11y.atspi.Table",
                 "NRows"))
call("Table.GetRowExtentAt(0, 0) on a cell",
     lambda: raw(cell, "org.a11y.atspi.Table", "GetRowExtentAt", "ii", 0, 0))
call("Table.GetRowExtentAt without its arguments",
     lambda: raw(table, "org.a11y.atspi.Table", "GetRowExtentAt", ""))
table = find(app, lambda n: n.get_role() == Atspi.Role.TABLE)  # its path, which libatspi forgets
call("Properties.GetAll(Table)",
     lambda: raw(table, "org.freedesktop.DBus.Properties", "GetAll", "s", "org.a11y.atspi.Table"))
call("Properties.Get without the property's name",
     lambda: raw(table, "org.freedesktop.DBus.Properties", "Get", "s", "org.a11y.atspi.Table"))

# A field and a label of the main window.
longest = ("1234567890" * 3277)[:32767]
call("EditableText.SetTextContents('')", lambda: E.set_text_contents(field, ""))
call("EditableText.InsertText(0, '1', 50)", lambda: E.insert_text(field, 0, "1", 50))
call("  the field's text", lambda: repr(X.get_text(field, 0, -1)))
call("EditableText.InsertText(0, '1', 2147483647)", lambda: E.insert_text(field, 0, "1", MOST))
call("  the field's text", lambda: repr(X.get_text(field, 0, -1)))
call("EditableText.InsertText(0, 'абв', 4)", lambda: E.insert_text(field, 0, "абв", 4))
call("  the field's text", lambda: repr(X.get_text(field, 0, -1)))
call("EditableText.InsertText(2147483647, 'x', 1) on a label, the unit кВт",
     lambda: E.insert_text(label, MOST, "x", 1))
call("Text.GetRangeExtents(-2147483648, 5, screen)",
     lambda: X.get_range_extents(field, LEAST, 5, Atspi.CoordType.SCREEN))
call("Text.GetRangeExtents(0, 2147483646, screen)",
     lambda: X.get_range_extents(field, 0, MOST - 1, Atspi.CoordType.SCREEN))
call("Text.GetRangeExtents(0, 2147483647, window)",
     lambda: X.get_range_extents(field, 0, MOST, Atspi.CoordType.WINDOW))
call("Text.GetOffsetAtPoint(-2147483648, -2147483648, window)",
     lambda: X.get_offset_at_point(field, LEAST, LEAST, Atspi.CoordType.WINDOW))
call("EditableText.SetTextContents(the longest text, 32767 characters)",
     lambda: E.set_text_contents(field, longest))
call("Text.GetRangeExtents(0, -1, screen), the longest text",
     lambda: (X.get_range_extents(field, 0, -1, Atspi.CoordType.SCREEN)), limit=0.5)
call("Text.GetCharacterExtents(32766, screen), the longest text",
     lambda: X.get_character_extents(field, 32766, Atspi.CoordType.SCREEN))
call("EditableText.SetTextContents('12,5')", lambda: E.set_text_contents(field, "12,5"))
print("hostile calls:", "FAILED" if failed else "the program answered every one in time")
sys.exit(1 if failed else 0)
