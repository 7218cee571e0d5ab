// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// What the guard in front of Qt 6.4's AT-SPI adaptor answers itself, for calls made as a screen
// reader sends them over D-Bus, with the farthest numbers an int holds; and what it leaves to
// the adaptor.
#include "window_driver.h"

#include "ui/platform/accessibility/bus_guard.h"

#include <QAccessible>
#include <QDBusError>
#include <QDBusMessage>
#include <QLineEdit>
#include <QTableWidget>

#include <limits>

namespace {

// The two ends of the int range make plain index arithmetic overflow: (least + 1) × 6 does not fit
// an int, nor does most + 1. A row that sends them passes only if the guard checks the range
// before it calculates.
constexpr int most = std::numeric_limits<int>::max();
constexpr int least = std::numeric_limits<int>::min();

// Builds the call in memory and sends nothing. Table, field, cell and label all get the same
// object path, so the interface pointer handed to answerBeforeQt beside the message is what tells
// the objects apart.
QDBusMessage callOf(const char *interface, const char *member, const QVariantList &arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral(":1.1"), QStringLiteral("/org/a11y/atspi/accessible/1"),
        QString::fromLatin1(interface), QString::fromLatin1(member));
    // The list is taken as it stands, short or empty, which lets a test send fewer arguments than
    // the method takes. The D-Bus type follows the type in each QVariant: 0 goes as a signed int,
    // 0u as an unsigned one.
    call.setArguments(arguments);
    return call;
}

// The methods a real description of the adaptor gives (a part of Qt's, for a field and a table).
const QString described = QStringLiteral(R"(
  <interface name="org.a11y.atspi.Table">
    <method name="GetRowExtentAt">
      <arg direction="in" type="i" name="row"/><arg direction="in" type="i" name="column"/>
      <arg direction="out" type="i"/>
    </method>
    <method name="GetSelectedRows"><arg direction="out" type="ai"/></method>
  </interface>
  <interface name="org.a11y.atspi.EditableText">
    <method name="InsertText">
      <arg direction="in" type="i" name="position"/><arg direction="in" type="s" name="text"/>
      <arg direction="in" type="i" name="length"/><arg direction="out" type="b"/>
    </method>
  </interface>
)");

const char *const tableName = "org.a11y.atspi.Table";
const char *const textName = "org.a11y.atspi.Text";
const char *const editableName = "org.a11y.atspi.EditableText";
// A property call carries this name as its interface, and the interface it is really about comes
// as its first argument. The guard has to look there to know what the object must support.
const char *const properties = "org.freedesktop.DBus.Properties";

} // namespace

// Calls the guard directly with an accessible object, a message and the method's argument count,
// then checks the kind of answer, its values or error, and for insertions the field itself. Each
// data row gets a new window from init, because a guard that replies may already have changed the
// field. The interface pointers belong to that window's widgets and must not be used after
// cleanup.
class AccessibilityBusTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> window;
    // Not owned here: Qt's accessibility cache keeps both interfaces and drops them when their
    // widgets are destroyed.
    QAccessibleInterface *table = nullptr;
    QAccessibleInterface *field = nullptr;

private slots:
    void initTestCase() { setUpApplication(); }
    void init()
    {
        window = driver::openWindow();
        window->openComparison();
        auto *widget = window->findChild<QTableWidget *>("table");
        // A failed check returns from init at once, before the null pointer is used, and Qt Test
        // then skips the test function for that row.
        QVERIFY(widget);
        // Making the first cell current also selects it, which the extents at index 7 rely on:
        // their last value is true.
        widget->setCurrentCell(0, 0);
        table = QAccessible::queryAccessibleInterface(widget);
        // Four characters, so the valid offsets are 0 to 4. Setting the text leaves the cursor at
        // the end, so an insertion that lands at the start shows that the position sent was used
        // and not the cursor.
        window->Edit4->setText("12,5");
        field = QAccessible::queryAccessibleInterface(window->Edit4);
    }
    void cleanup() { window.reset(); }

    void countsTheArgumentsOfEachMethod();
    void tableIndexesAnswered_data();
    void tableIndexesAnswered();
    void callsWithoutTheirArgumentsRefused();
    void callsOnObjectsWithoutTheInterfaceRefused();
    void insertionTakesWhatWasSent_data();
    void insertionTakesWhatWasSent();
    void rangeExtentsAskOnlyForTheText_data();
    void rangeExtentsAskOnlyForTheText();
    void otherCallsPassOn();
};

void AccessibilityBusTest::countsTheArgumentsOfEachMethod()
{
    // The description has two interfaces side by side and no single root element, and must be read
    // in that form. Only arguments with direction "in" count: GetRowExtentAt has two of them and
    // one "out", which gives 2.
    const QHash<QString, int> counts = argumentCounts(described);
    QCOMPARE(counts.value("org.a11y.atspi.Table.GetRowExtentAt", -1), 2);
    // The default of -1 tells a method that is missing from the hash from one that takes no
    // arguments and is stored with 0.
    QCOMPARE(counts.value("org.a11y.atspi.Table.GetSelectedRows", -1), 0);
    QCOMPARE(counts.value("org.a11y.atspi.EditableText.InsertText", -1), 3);
    QCOMPARE(counts.size(), 3);
}

// The expected replies fit a table of 20 rows and 5 columns. With the header row and header column
// that makes 21 × 6 = 126 children, numbered 0 to 125; the last cell is (19 + 1) × 6 + 4 + 1 =
// 125.
void AccessibilityBusTest::tableIndexesAnswered_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QVariantList>("reply");
    // Both ways, the child index Qt's focus events use: (row + 1) × 6 + column + 1.
    QTest::newRow("GetIndexAt, last cell")
        << "GetIndexAt" << QVariantList{19, 4} << QVariantList{125};
    // Headers are row -1 or column -1: (-1 + 1) × 6 + 0 + 1 = 1.
    QTest::newRow("GetIndexAt, column header")
        << "GetIndexAt" << QVariantList{-1, 0} << QVariantList{1};
    QTest::newRow("GetIndexAt, far off")
        << "GetIndexAt" << QVariantList{least, most} << QVariantList{-1};
    // Backwards, the row is 6 / 6 - 1 = 0 and the column is 6 % 6 - 1 = -1, the header column.
    QTest::newRow("GetRowAtIndex, row header")
        << "GetRowAtIndex" << QVariantList{6} << QVariantList{0};
    QTest::newRow("GetColumnAtIndex, row header")
        << "GetColumnAtIndex" << QVariantList{6} << QVariantList{-1};
    QTest::newRow("GetColumnAtIndex, column header")
        << "GetColumnAtIndex" << QVariantList{5} << QVariantList{4};
    // One past the last child. Without a bound the division would give 126 / 6 - 1 = 20, a row the
    // table does not have.
    QTest::newRow("GetRowAtIndex, past the children")
        << "GetRowAtIndex" << QVariantList{126} << QVariantList{-1};
    // The reply holds success, row, column, row span, column span and whether the cell is
    // selected.
    QTest::newRow("extents at the first cell's index")
        << "GetRowColumnExtentsAtIndex" << QVariantList{7} << QVariantList{true, 0, 0, 1, 1, true};
    // A header is not a cell, so success is false, yet its position and its span of 1 by 1 are
    // still given. An index outside the children gets -1 for the position and 0 for the spans.
    QTest::newRow("extents at a column header's index")
        << "GetRowColumnExtentsAtIndex" << QVariantList{1}
        << QVariantList{false, -1, 0, 1, 1, false};
    QTest::newRow("extents past the children")
        << "GetRowColumnExtentsAtIndex" << QVariantList{100000}
        << QVariantList{false, -1, -1, 0, 0, false};
    QTest::newRow("extents at the least index")
        << "GetRowColumnExtentsAtIndex" << QVariantList{least}
        << QVariantList{false, -1, -1, 0, 0, false};
}

void AccessibilityBusTest::tableIndexesAnswered()
{
    QFETCH(QString, member);
    QFETCH(QVariantList, arguments);
    QFETCH(QVariantList, reply);

    // The -1 stands where other tests pass the method's argument count, so these answers must not
    // depend on knowing one.
    const BusAnswer answer =
        answerBeforeQt(table, callOf(tableName, qPrintable(member), arguments), -1);
    QCOMPARE(answer.kind, BusAnswer::Kind::Reply);
    QCOMPARE(answer.arguments, reply);
}

void AccessibilityBusTest::callsWithoutTheirArgumentsRefused()
{
    // Qt's adaptor reads the arguments a method takes without counting those sent.
    const QString invalid = QDBusError::errorString(QDBusError::InvalidArgs);
    // None of the two arguments is sent. Kind and error are compared as a pair, so a refusal for
    // another reason fails too.
    BusAnswer answer = answerBeforeQt(table, callOf(tableName, "GetRowExtentAt", {}), 2);
    QCOMPARE(std::pair(answer.kind, answer.error), std::pair(BusAnswer::Kind::Refuse, invalid));
    // Get needs an interface and a property name, and Set below needs a value as well, so each
    // call is one argument short. The count passed is -1, so the guard has to know these numbers
    // itself.
    answer = answerBeforeQt(table, callOf(properties, "Get", {QString(tableName)}), -1);
    QCOMPARE(std::pair(answer.kind, answer.error), std::pair(BusAnswer::Kind::Refuse, invalid));
    answer = answerBeforeQt(field, callOf(properties, "Set", {QString(textName), "X"}), -1);
    QCOMPARE(std::pair(answer.kind, answer.error), std::pair(BusAnswer::Kind::Refuse, invalid));
    // GetAll, with its one argument, is the D-Bus library's.
    answer = answerBeforeQt(table, callOf(properties, "GetAll", {QString(tableName)}), -1);
    QCOMPARE(answer.kind, BusAnswer::Kind::LeaveToBus);
    // A property read with both its arguments is the adaptor's.
    answer = answerBeforeQt(table, callOf(properties, "Get", {QString(tableName), "NRows"}), -1);
    QCOMPARE(answer.kind, BusAnswer::Kind::PassOn);
}

void AccessibilityBusTest::callsOnObjectsWithoutTheInterfaceRefused()
{
    const QString unsupported = QDBusError::errorString(QDBusError::NotSupported);
    // A cell is no table; a label, the caption of a field, no editable text.
    QAccessibleInterface *cell = table->tableInterface()->cellAt(0, 0);
    // Both arguments are there, which leaves the missing table interface as the only ground for
    // refusal.
    BusAnswer answer = answerBeforeQt(cell, callOf(tableName, "GetRowExtentAt", {0, 0}), 2);
    QCOMPARE(std::pair(answer.kind, answer.error), std::pair(BusAnswer::Kind::Refuse, unsupported));
    // The message's own interface is the properties one; the table is named only in the first
    // argument, and that must be enough to refuse.
    answer = answerBeforeQt(cell, callOf(properties, "Get", {QString(tableName), "NRows"}), -1);
    QCOMPARE(std::pair(answer.kind, answer.error), std::pair(BusAnswer::Kind::Refuse, unsupported));
    QAccessibleInterface *caption = QAccessible::queryAccessibleInterface(window->Label32);
    answer =
        answerBeforeQt(caption, callOf(editableName, "InsertText", {most, QString("x"), 1}), 3);
    QCOMPARE(std::pair(answer.kind, answer.error), std::pair(BusAnswer::Kind::Refuse, unsupported));
    // A refusal must also leave the label's text untouched.
    QCOMPARE(window->Label32->text().contains('x'), false);
}

void AccessibilityBusTest::insertionTakesWhatWasSent_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length"); // in bytes of UTF-8, as AT-SPI has it
    QTest::addColumn<QString>("result");
    // The field holds "12,5"; the text goes in at its start.
    QTest::newRow("a length beyond the text") << "1" << 50 << "112,5";
    QTest::newRow("the farthest length") << "1" << most << "112,5";
    // A negative length means the whole text, while a length of 0 inserts nothing.
    QTest::newRow("a length below 0: all of it") << "34" << -1 << "3412,5";
    QTest::newRow("the least length: all of it") << "34" << least << "3412,5";
    QTest::newRow("a shorter length") << "345" << 2 << "3412,5";
    QTest::newRow("no length") << "345" << 0 << "12,5";
    // Each of these letters takes 2 bytes. Five bytes hold two whole letters, and the fifth would
    // split the third, so it is dropped.
    QTest::newRow("whole Cyrillic letters only") << "абв" << 5 << "аб12,5";
    // The first character takes 4 bytes and only 3 are allowed, so nothing goes in. The "x" after
    // it is not taken in its place.
    QTest::newRow("a letter beyond the BMP, whole or not at all")
        << QString::fromUtf8("\xF0\x9F\x98\x80x") << 3 << "12,5";
}

void AccessibilityBusTest::insertionTakesWhatWasSent()
{
    QFETCH(QString, text);
    QFETCH(int, length);
    QFETCH(QString, result);

    const BusAnswer answer =
        answerBeforeQt(field, callOf(editableName, "InsertText", {0, text, length}), 3);
    QCOMPARE(answer.kind, BusAnswer::Kind::Reply);
    // The reply is true even in the rows where the length leaves nothing to insert.
    QCOMPARE(answer.arguments, QVariantList{true});
    QCOMPARE(window->Edit4->text(), result);
}

void AccessibilityBusTest::rangeExtentsAskOnlyForTheText_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("from"); // the characters whose boxes make the answer
    QTest::addColumn<int>("to");
    QTest::newRow("all of it, to -1") << 0 << -1 << 0 << 4;
    QTest::newRow("from the least offset") << least << 2 << 0 << 2;
    QTest::newRow("to the farthest offset") << 1 << most << 1 << 4;
    QTest::newRow("the whole range of offsets") << least << most << 0 << 4;
    QTest::newRow("one character") << 2 << 3 << 2 << 3;
    // Backwards and past the end differ: a from of -1 expects the reply for no range, while 4 to 4
    // is an empty range at the end of the text and expects a rectangle of zeros.
    QTest::newRow("backwards: none") << 3 << 1 << -1 << -1;
    QTest::newRow("past the end: none") << 10 << most << 4 << 4;
}

void AccessibilityBusTest::rangeExtentsAskOnlyForTheText()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, from);
    QFETCH(int, to);

    QAccessibleTextInterface *text = field->textInterface();
    // Starts as a null rectangle, which a union ignores, so the result is exactly the boxes of the
    // characters asked for. Taking them from the field itself keeps the test independent of fonts
    // and window position.
    QRect box;
    for (int i = from; i < to; ++i)
        box |= text->characterRect(i);
    const QVariantList expected = from < 0
                                      ? QVariantList{-1, -1, 0, 0}
                                      : QVariantList{box.x(), box.y(), box.width(), box.height()};
    // The last argument chooses the coordinates: 0 for the screen, 1 for the window.
    const BusAnswer answer =
        answerBeforeQt(field, callOf(textName, "GetRangeExtents", {start, end, 0u}), 3);
    QCOMPARE(answer.kind, BusAnswer::Kind::Reply);
    QCOMPARE(answer.arguments, expected);
    // In the window's coordinates, from the corner of the window Qt's adaptor counts from: one
    // whose role is a window's, which the main window's is not (its role is a client's).
    const BusAnswer inWindow =
        answerBeforeQt(field, callOf(textName, "GetRangeExtents", {start, end, 1u}), 3);
    const QAccessible::Role role = QAccessible::queryAccessibleInterface(window.get())->role();
    const QPoint corner = role == QAccessible::Window || role == QAccessible::Dialog
                              ? window->mapToGlobal(QPoint(0, 0))
                              : QPoint(0, 0);
    // Without a box there is no place to shift, so the rows with an empty range are left out here.
    if (from >= 0 && !box.isNull())
        QCOMPARE(inWindow.arguments, (QVariantList{box.x() - corner.x(), box.y() - corner.y(),
                                                   box.width(), box.height()}));
}

// These calls have all their arguments and go to objects that support the interface. The guard
// chooses by method and not by interface: DeleteText passes on although InsertText beside it is
// answered, and GetRowExtentAt passes on even with row -1.
void AccessibilityBusTest::otherCallsPassOn()
{
    QCOMPARE(answerBeforeQt(field, callOf(textName, "GetText", {0, -1}), 2).kind,
             BusAnswer::Kind::PassOn);
    QCOMPARE(answerBeforeQt(table, callOf(tableName, "GetRowExtentAt", {-1, 1}), 2).kind,
             BusAnswer::Kind::PassOn);
    QCOMPARE(answerBeforeQt(field, callOf(editableName, "DeleteText", {0, 1}), 2).kind,
             BusAnswer::Kind::PassOn);
}

QTEST_MAIN(AccessibilityBusTest)
#include "accessibility_bus_test.moc"
