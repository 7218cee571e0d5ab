// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// What a screen reader finds in the window: every field, list, button and result reached
// from the window through the accessibility tree, with its name, its unit and its caption.
#include "window_driver.h"

#include "ui/platform/accessibility.h"

#include <QAccessible>
#include <QCryptographicHash>
#include <QLineEdit>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>

using driver::answerErrorBox;

namespace {

// The offsets farthest from any text, which a screen reader may send as well as any other.
constexpr int most = std::numeric_limits<int>::max();
constexpr int least = std::numeric_limits<int>::min();

// Every interface below `root`, by the object it stands for, as a screen reader walks them.
QHash<QObject *, QAccessibleInterface *> walk(QAccessibleInterface *root)
{
    QHash<QObject *, QAccessibleInterface *> found;
    const std::function<void(QAccessibleInterface *)> visit = [&](QAccessibleInterface *node) {
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface *child = node->child(i);
            if (!child)
                continue;
            if (QObject *object = child->object()) {
                if (found.contains(object))
                    continue;
                found.insert(object, child);
            }
            visit(child);
        }
    };
    visit(root);
    return found;
}

// The objects named as the labels of `iface`.
QStringList labelledBy(QAccessibleInterface *iface)
{
    QStringList names;
    for (const auto &[other, relation] : iface->relations(QAccessible::Label))
        names << (other->object() ? other->object()->objectName() : QStringLiteral("(none)"));
    return names;
}

// Ends the test program if what it guards does not return: a query that never returns would
// hang the whole run instead of failing it.
class Watchdog
{
public:
    explicit Watchdog(const char *what)
        : thread([this, what] {
              std::unique_lock lock(mutex);
              if (!returned.wait_for(lock, std::chrono::seconds(20), [this] { return done; })) {
                  std::fprintf(stderr, "FAIL! %s did not return\n", what);
                  std::fflush(stderr);
                  std::_Exit(EXIT_FAILURE);
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(mutex);
            done = true;
        }
        returned.notify_one();
        thread.join();
    }

private:
    std::mutex mutex;
    std::condition_variable returned;
    bool done = false;
    std::thread thread;
};

// The events the window sends a screen reader itself.
struct Told
{
    QString object;
    QAccessible::Event type;
    QString text; // the text put in
};
QList<Told> told;

void record(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    Told seen{
        iface && iface->object() ? iface->object()->objectName() : QString(), event->type(), {}};
    if (event->type() == QAccessible::TextInserted)
        seen.text = static_cast<QAccessibleTextInsertEvent *>(event)->textInserted();
    told << seen;
}

struct Readable
{
    const char *control;
    QAccessible::Role role;
    const char *name;
    const char *description;
};

// The window after a calculation with its start-up texts. A field's name is its whole caption
// and its unit, a figure's the figure and its unit, as a screen reader is to say them.
const Readable readables[] = {
    {"Panel1", QAccessible::Pane, "", ""},
    {"Panel2", QAccessible::Pane, "", ""},
    {"V", QAccessible::ComboBox, "ЗОЛК-30", ""},
    {"Edit13", QAccessible::EditableText, "Потребляемая мощность аппрата, кВт", "кВт"},
    {"Edit6", QAccessible::EditableText, "Стоимость аппарата, руб", "руб"},
    {"Edit8", QAccessible::EditableText, "Стоимость плазмотрона ТР-25, руб", "руб"},
    {"Edit10", QAccessible::EditableText, "Стоимость катода ЭЛ-07, руб", "руб"},
    {"Edit11", QAccessible::EditableText, "Стоимость сопла НЗ-25, руб", "руб"},
    {"Edit9", QAccessible::EditableText, "Ресурс плазмотрона, час", "час"},
    {"D", QAccessible::ComboBox, "20", ""}, // its unit is in its text: «20 мм»
    {"Edit4", QAccessible::EditableText, "Скорость резки, мм/сек", "мм/сек"},
    {"Edit5", QAccessible::EditableText, "Длина реза 1 катодом, м", "м"},
    {"Edit1", QAccessible::EditableText, "Стоимость электроэнергии, коп./кВт*ч", "коп./кВт*ч"},
    {"Edit3", QAccessible::EditableText, "Количество рабочих часов в день, час", "час"},
    {"Edit7", QAccessible::EditableText, "Коэфф. использования рабочего времени резчиком, %", "%"},
    {"Edit12", QAccessible::EditableText, "Коэфф. использования электроэнергии, %", "%"},
    {"Label32", QAccessible::StaticText, "5,52 руб.",
     "Себестоимость 1 метра реза, руб.: катод 2,32 руб (42,0 %), электроэнергия 1,17 руб "
     "(21,1 %), сопло 0,88 руб (16,0 %), плазмотрон 0,61 руб (11,0 %), аппарат 0,54 руб (9,8 %). "
     "Доли округлены по отдельности, их сумма может отличаться от итога на одну-две копейки."},
    {"Label43", QAccessible::StaticText, "4,68 тонн", "Масса листа, тонн"},
    {"Label46", QAccessible::StaticText, "361,5 руб", "Затраты на разделку листа, руб"},
    {"Label48", QAccessible::StaticText, "77,24 руб", "Затраты на 1 тонну, руб"},
    {"Label50", QAccessible::StaticText, "4,85 час", "Время разделки листа листа, час"},
    {"Label52", QAccessible::StaticText, "0,96 тонн/час",
     "Производительность разделки в час, тонн/час"},
    {"Label54", QAccessible::StaticText, "7,72 тонн/день",
     "Производительность разделки в день, тонн/день"},
    {"Button1", QAccessible::Button, "Рассчитать", ""},
    {"Button2", QAccessible::Button, "Закрыть", ""},
};

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> window;
    QHash<QObject *, QAccessibleInterface *> tree;
    driver::Announcements shows;

private slots:
    void initTestCase()
    {
        setUpApplication();
        recordAccessibilityEvents(record);
    }
    void init()
    {
        window = driver::openWindow();
        QVERIFY(!answerErrorBox([this] { window->Button1->click(); }).shown);
        tree = walk(QAccessible::queryAccessibleInterface(window.get()));
    }
    void cleanup()
    {
        told.clear();
        shows.texts.clear();
        tree.clear();
        window.reset();
    }

    void everyControlReadsWell_data();
    void everyControlReadsWell();
    void walkReachesEveryControl();
    void everyShownWidgetIsInTheTree();
    void everyLabelReadsItsText();
    void errorBoxReadsItsMessage_data();
    void errorBoxReadsItsMessage();
    void fieldAnswersTextQueries_data();
    void fieldAnswersTextQueries();
    void anyRangeReadsAPieceOfTheText_data();
    void anyRangeReadsAPieceOfTheText();
    void fieldCharactersStandWhereDrawn_data();
    void fieldCharactersStandWhereDrawn();
    void fieldCharacterBoxesArePinned_data();
    void fieldCharacterBoxesArePinned();
    void fieldTakesAnySelection_data();
    void fieldTakesAnySelection();
    void fieldTakesEditsAtAnyOffset_data();
    void fieldTakesEditsAtAnyOffset();
    void fieldNamesFollowTheModel();
    void listSaysItsItem_data();
    void listSaysItsItem();
    void listSaysWhetherItIsOpen();
    void calculationAnnouncesTheTotal();
    void failedCalculationAnnouncesNoTotal();
    void tabbingSaysEachFieldOnce();
    void modelChoiceTellsWhatItWrote();
};

void AccessibilityTest::everyControlReadsWell_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    for (const Readable &r : readables)
        QTest::newRow(r.control) << r.control << r.role << QString::fromUtf8(r.name)
                                 << QString::fromUtf8(r.description);
}

void AccessibilityTest::everyControlReadsWell()
{
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, description);

    auto *widget = window->findChild<QWidget *>(control);
    QVERIFY(widget);
    QAccessibleInterface *iface = tree.value(widget);
    QVERIFY2(iface, "not reached from the window");
    QCOMPARE(iface->role(), role);
    // A list or a result is labelled by its caption, the one its row pairs it with. A field
    // has none: a screen reader would say that label in place of the field's whole name.
    const QString caption =
        qobject_cast<QLineEdit *>(widget) ? QString() : driver::captionOf(control);
#ifdef Q_OS_WIN
    // Qt on Windows names a list by its caption, its current item being its value; on Linux
    // the list is named by its item and tied to its caption by the label relation.
    if (role == QAccessible::ComboBox) {
        QCOMPARE(iface->text(QAccessible::Value), name);
        name = window->findChild<QLabel *>(caption)->text();
    }
#endif
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
    // A screen reader on Windows reads a field's text from its value.
    if (auto *field = qobject_cast<QLineEdit *>(widget))
        QCOMPARE(iface->text(QAccessible::Value), field->text());
    QCOMPARE(labelledBy(iface), caption.isEmpty() ? QStringList() : QStringList(caption));
}

void AccessibilityTest::walkReachesEveryControl()
{
    // Every panel, field, list and button of the window, and every result, is in the table
    // above and
    // is reached from the window; the table names nothing the window lacks.
    QStringList inWindow;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) ||
            qobject_cast<QPushButton *>(w) || w->metaObject() == &QFrame::staticMetaObject)
            inWindow << w->objectName();
    }
    for (calc::Result result : calc::allResults)
        inWindow << QString::fromUtf8(layout::controlName(result));
    QStringList reached;
    for (QObject *object : tree.keys()) {
        if (inWindow.contains(object->objectName()))
            reached << object->objectName();
    }
    QStringList listed;
    for (const Readable &r : readables)
        listed << r.control;
    inWindow.sort();
    reached.sort();
    listed.sort();
    QCOMPARE(reached, inWindow);
    QCOMPARE(listed, inWindow);
}

void AccessibilityTest::everyShownWidgetIsInTheTree()
{
    // A screen reader goes down from the window and up again from what has the focus: every
    // widget on show is reached, and from each the parents lead back to the window.
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window.get());
    QStringList missed, astray;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->isVisible() && !tree.contains(w))
            missed << w->objectName();
    }
    for (QAccessibleInterface *iface : std::as_const(tree)) {
        QAccessibleInterface *up = iface;
        for (int depth = 0; up && up != root && depth < 10; ++depth)
            up = up->parent();
        if (up != root)
            astray << (iface->object() ? iface->object()->objectName()
                                       : iface->text(QAccessible::Name));
    }
    QCOMPARE(missed, QStringList());
    QCOMPARE(astray, QStringList());
}

void AccessibilityTest::everyLabelReadsItsText()
{
    // A name given to a label would be read in place of its text: every caption, unit and
    // designation is read as it is shown. A figure is read with its unit after it; its text,
    // which flat review reads, in its place, before the unit label, is the figure alone.
    QHash<QString, QString> unitOf;
    for (const layout::ResultRow &row : layout::resultRows)
        unitOf.insert(row.figure.control.name, row.unit.of(*window)->text());
    const QList<QLabel *> labels = window->findChildren<QLabel *>();
    QVERIFY(!labels.isEmpty());
    for (QLabel *label : labels) {
        QAccessibleInterface *iface = tree.value(label);
        QVERIFY2(iface, qPrintable(label->objectName()));
        const QString unit = unitOf.value(label->objectName());
        if (unit.isEmpty()) {
            QCOMPARE(iface->text(QAccessible::Name), label->text());
            continue;
        }
        QCOMPARE(iface->text(QAccessible::Name), label->text() + u' ' + unit);
        QAccessibleTextInterface *text = iface->textInterface();
        QVERIFY2(text, qPrintable(label->objectName()));
        QCOMPARE(text->text(0, text->characterCount()), label->text());
        // Each character in its place, left to right, as wide as the figure together.
        const QRect place(label->mapToGlobal(QPoint(0, 0)), label->size());
        const int count = text->characterCount();
        for (int i = 0; i < count; ++i) {
            QVERIFY2(place.contains(text->characterRect(i)), qPrintable(label->objectName()));
            if (i > 0)
                QVERIFY2(text->characterRect(i).left() > text->characterRect(i - 1).left(),
                         qPrintable(label->objectName()));
        }
        const int drawn =
            text->characterRect(count - 1).right() + 1 - text->characterRect(0).left();
        QVERIFY2(std::abs(drawn - label->fontMetrics().horizontalAdvance(label->text())) <= 1,
                 qPrintable(label->objectName()));
    }
}

void AccessibilityTest::errorBoxReadsItsMessage_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("texts"); // the box's texts, the message's line below it
    QTest::newRow("utilisation 0")
        << "Edit7"
        << "0"
        << "Floating point division by zero."
        << QStringList{"Floating point division by zero.",
                       "Проверьте: «Коэфф. использования рабочего времени резчиком»"};
    QTest::newRow("markup quoted from the field")
        << "Edit1"
        << "<b>1</b>"
        << "'<b>1</b>' is not a valid floating point value."
        << QStringList{"'<b>1</b>' is not a valid floating point value.",
                       "Проверьте «Стоимость электроэнергии»: не число"};
}

void AccessibilityTest::errorBoxReadsItsMessage()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QStringList, texts);

    window->findChild<QLineEdit *>(field)->setText(text);
    QAccessible::Role role = QAccessible::NoRole;
    QString title, value;
    QStringList read, buttons;
    const auto readBox = [&](QMessageBox *shown) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(shown);
        role = iface->role();
        title = iface->text(QAccessible::Name);
        value = iface->text(QAccessible::Value);
        for (QAccessibleInterface *child : walk(iface)) {
            if (child->role() == QAccessible::StaticText)
                read << child->text(QAccessible::Name);
            else if (child->role() == QAccessible::Button)
                buttons << child->text(QAccessible::Name);
        }
    };
    const driver::ErrorBox box = answerErrorBox([this] { window->Button1->click(); }, readBox);
    QVERIFY(box.shown);
    QCOMPARE(role, QAccessible::AlertMessage);
    QCOMPARE(title, QString("QUNTAR"));
    QCOMPARE(value, message);
    // In any order: the walk goes by a hash (the box's own test keeps their order).
    read.sort();
    texts.sort();
    QCOMPARE(read, texts);
    QCOMPARE(buttons.size(), 1);
}

void AccessibilityTest::fieldAnswersTextQueries_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QAccessible::TextBoundaryType>("boundary");
    QTest::addColumn<int>("step"); // the piece at the offset (0), before it (-1), after it (1)
    QTest::addColumn<QString>("piece");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("cursor"); // where the field's cursor stands; -1: at the end

    const auto word = QAccessible::WordBoundary;
    const auto character = QAccessible::CharBoundary;
    // A screen reader asks at the end of the text when the cursor is moved there word by word.
    QTest::newRow("word at the end") << "12,5" << 4 << word << 0 << "12,5" << 0 << 4 << -1;
    QTest::newRow("word at the end, as -1") << "12,5" << -1 << word << 0 << "12,5" << 0 << 4 << -1;
    QTest::newRow("word at the cursor, at the end")
        << "12,5" << -2 << word << 0 << "12,5" << 0 << 4 << -1;
    QTest::newRow("word before the end") << "1,5 2" << 5 << word << -1 << " " << 3 << 4 << -1;
    QTest::newRow("word after the end") << "1,5 2" << 5 << word << 1 << "" << 5 << 5 << -1;
    QTest::newRow("word inside") << "1,5 2" << 1 << word << 0 << "1,5" << 0 << 3 << -1;
    QTest::newRow("word after the first") << "1,5 2" << 1 << word << 1 << " " << 3 << 4 << -1;
    QTest::newRow("no word before the first") << "1,5 2" << 1 << word << -1 << "" << 0 << 0 << -1;
    QTest::newRow("character at the end") << "30" << 2 << character << 0 << "" << 2 << 2 << -1;
    QTest::newRow("character before the end")
        << "30" << 2 << character << -1 << "0" << 1 << 2 << -1;
    QTest::newRow("character inside") << "30" << 0 << character << 0 << "3" << 0 << 1 << -1;
    QTest::newRow("character after") << "30" << 0 << character << 1 << "0" << 1 << 2 << -1;
    QTest::newRow("sentence at the end")
        << "1,5 2" << 5 << QAccessible::SentenceBoundary << 0 << "1,5 2" << 0 << 5 << -1;
    QTest::newRow("line at the end")
        << "145730" << 6 << QAccessible::LineBoundary << 0 << "145730" << 0 << 6 << -1;
    QTest::newRow("line before the end")
        << "145730" << 6 << QAccessible::LineBoundary << -1 << "" << 0 << 0 << -1;
    QTest::newRow("past the end") << "30" << 3 << word << 0 << "" << -1 << -1 << -1;
    QTest::newRow("empty field") << "" << 0 << word << 0 << "" << 0 << 0 << -1;
    QTest::newRow("far before the start") << "30" << least << word << 0 << "" << -1 << -1 << -1;
    // The cursor inside the text, where a screen reader asks as the user moves it.
    QTest::newRow("word at the cursor") << "1,5 2" << -2 << word << 0 << "1,5" << 0 << 3 << 1;
    QTest::newRow("word after the cursor") << "1,5 2" << -2 << word << 1 << " " << 3 << 4 << 1;
    QTest::newRow("character at the cursor") << "30" << -2 << character << 0 << "3" << 0 << 1 << 0;
}

void AccessibilityTest::fieldAnswersTextQueries()
{
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(QAccessible::TextBoundaryType, boundary);
    QFETCH(int, step);
    QFETCH(QString, piece);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, cursor);

    window->Edit4->setText(text); // leaves the cursor at the end
    if (cursor >= 0)
        window->Edit4->setCursorPosition(cursor);
    QAccessibleTextInterface *field = tree.value(window->Edit4)->textInterface();
    QVERIFY(field);
    int from = -3, to = -3;
    QString found;
    {
        Watchdog guard("a text query");
        found = step == 0  ? field->textAtOffset(offset, boundary, &from, &to)
                : step < 0 ? field->textBeforeOffset(offset, boundary, &from, &to)
                           : field->textAfterOffset(offset, boundary, &from, &to);
    }
    QCOMPARE(found, piece);
    QCOMPARE(from, start);
    QCOMPARE(to, end);
}

void AccessibilityTest::anyRangeReadsAPieceOfTheText_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("piece");

    // A field holding "12,5", a figure and a list as the start-up figures show them.
    const std::pair<const char *, const char *> texts[] = {
        {"Edit4", "12,5"}, {"Label46", "361,5"}, {"V", "ЗОЛК-30"}};
    for (const auto &[control, text] : texts) {
        const QString all = QString::fromUtf8(text);
        const std::tuple<const char *, int, int, QString> ranges[] = {
            {"all of it", 0, int(all.size()), all},
            {"to the end, as -1", 1, -1, all.mid(1)},
            {"from before the start to far past the end", -5, most, all},
            {"the whole range of offsets", least, most, all},
            {"from inside to far past the end", 2, most, all.mid(2)},
            {"far past the end", most, most, QString()},
            {"before the start", -5, -2, QString()},
            {"backwards", 3, 1, QString()},
        };
        for (const auto &[range, start, end, piece] : ranges)
            QTest::addRow("%s, %s", control, range) << control << start << end << piece;
    }
}

void AccessibilityTest::anyRangeReadsAPieceOfTheText()
{
    QFETCH(QString, control);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, piece);

    window->Edit4->setText("12,5");
    QAccessibleTextInterface *text =
        tree.value(window->findChild<QWidget *>(control))->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(start, end), piece);
}

void AccessibilityTest::fieldCharactersStandWhereDrawn_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<bool>("scrolled"); // the start of the text out of view

    QTest::newRow("cursor at the start") << "12,5" << 0 << false;
    QTest::newRow("cursor inside") << "12,5" << 2 << false;
    QTest::newRow("cursor at the end") << "12,5" << 4 << false;
    // Longer than the field: scrolled to show the cursor at its end.
    QTest::newRow("scrolled to the end") << QString("1234567890").repeated(8) << 80 << true;
}

void AccessibilityTest::fieldCharactersStandWhereDrawn()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(bool, scrolled);

    QLineEdit *field = window->Edit4;
    field->setText(text);
    field->setCursorPosition(cursor);
    field->repaint(); // where a field scrolls its text to is settled as it is drawn
    QAccessibleTextInterface *iface = tree.value(field)->textInterface();
    QVERIFY(iface);
    QList<QRect> boxes;
    for (int i = 0; i < text.size(); ++i)
        boxes << iface->characterRect(i);
    // Side by side, left to right, on one line, as wide as the text together.
    for (int i = 1; i < boxes.size(); ++i) {
        QCOMPARE(boxes[i].left(), boxes[i - 1].right() + 1);
        QVERIFY(boxes[i].width() > 0);
        QCOMPARE(boxes[i].top(), boxes[0].top());
        QCOMPARE(boxes[i].height(), field->fontMetrics().height());
    }
    const int width = boxes.last().right() + 1 - boxes.first().left();
    QVERIFY(std::abs(width - field->fontMetrics().horizontalAdvance(text)) <= 1);
    // Where the field has the character in view, its box is on it: a click on its left edge
    // puts the cursor before it, on its right edge after it.
    const QRect place(field->mapToGlobal(QPoint(0, 0)), field->size());
    int inView = 0;
    for (int i = 0; i < boxes.size(); ++i) {
        if (!place.contains(boxes[i]))
            continue;
        ++inView;
        const int y = boxes[i].center().y();
        QCOMPARE(field->cursorPositionAt(field->mapFromGlobal(QPoint(boxes[i].left(), y))), i);
        QCOMPARE(field->cursorPositionAt(field->mapFromGlobal(QPoint(boxes[i].right(), y))), i + 1);
    }
    QVERIFY(place.contains(boxes.last()));
    QCOMPARE(inView < boxes.size(), scrolled);
}

void AccessibilityTest::fieldCharacterBoxesArePinned_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");       // -1: at the end, where setting the text leaves it
    QTest::addColumn<QByteArray>("boxes"); // the MD5 of every box, from the field's corner

    const QString longest = QString("1234567890").repeated(3277).left(32767);
    QTest::newRow("short") << "12,5" << -1 << QByteArray("4c81ed55e276cb5500ce1a33d7513453");
    QTest::newRow("short, cursor at the start")
        << "12,5" << 0 << QByteArray("4c81ed55e276cb5500ce1a33d7513453");
    QTest::newRow("mixed widths") << "Ш1.iW мм — ЁЁ" << -1
                                  << QByteArray("4488dc3cc0864369641b80210d08db28");
    QTest::newRow("right to left")
        << "שלום 12,5" << -1 << QByteArray("c9b1a6cc8ebdb109d5b50e020d21c650");
    QTest::newRow("both directions")
        << "12 שלום ab 34" << 4 << QByteArray("7ffcd5bc1582706ac0eafdf0a6ca1c52");
    QTest::newRow("marks and a surrogate pair")
        << "е\u0301 1\U0001F600x" << -1 << QByteArray("298cf2a8c978370fd9e18a65bfe4cd31");
    QTest::newRow("the longest") << longest << -1 << QByteArray("524e144071884c350ad3d33b9eeff3f0");
    QTest::newRow("the longest, cursor inside")
        << longest << 16000 << QByteArray("a028c3b42ced7ced5c85403f806b79a1");
}

void AccessibilityTest::fieldCharacterBoxesArePinned()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QByteArray, boxes);

    // Every character's box, as the field answered before its boxes were worked out in one
    // pass: the faster answer must be the same one.
#ifdef Q_OS_WIN
    QSKIP("the boxes are pinned as the window's fonts lay them out on Linux; the Windows tests "
          "have DejaVu Sans alone");
#endif
    QLineEdit *field = window->Edit4;
    field->setText(text);
    if (cursor >= 0)
        field->setCursorPosition(cursor);
    field->repaint(); // where a field scrolls its text to is settled as it is drawn
    QAccessibleTextInterface *iface = tree.value(field)->textInterface();
    QVERIFY(iface);
    const QPoint corner = field->mapToGlobal(QPoint(0, 0));
    QByteArray all;
    for (int i = 0; i < text.size(); ++i) {
        const QRect box = iface->characterRect(i).translated(-corner);
        all += QByteArray::number(box.x()) + ',' + QByteArray::number(box.y()) + ',' +
               QByteArray::number(box.width()) + ',' + QByteArray::number(box.height()) + ';';
    }
    QCOMPARE(QCryptographicHash::hash(all, QCryptographicHash::Md5).toHex(), boxes);
}

void AccessibilityTest::fieldTakesAnySelection_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("from"); // the selection as the field reports it
    QTest::addColumn<int>("to");

    QTest::newRow("inside") << 1 << 3 << "2," << 1 << 3;
    QTest::newRow("backwards") << 3 << 1 << "2," << 1 << 3;
    QTest::newRow("to the end, as -1") << 2 << -1 << ",5" << 2 << 4;
    QTest::newRow("far past the end") << 2 << most << ",5" << 2 << 4;
    QTest::newRow("from before the start") << -5 << 2 << "12" << 0 << 2;
    QTest::newRow("the whole range of offsets") << least << most << "12,5" << 0 << 4;
    QTest::newRow("backwards over the whole range") << most << least << "12,5" << 0 << 4;
    QTest::newRow("nothing") << 2 << 2 << "" << 0 << 0;
}

void AccessibilityTest::fieldTakesAnySelection()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, selected);
    QFETCH(int, from);
    QFETCH(int, to);

    window->Edit4->setText("12,5");
    QAccessibleTextInterface *text = tree.value(window->Edit4)->textInterface();
    QVERIFY(text);
    text->setSelection(0, start, end);
    QCOMPARE(window->Edit4->selectedText(), selected);
    int reportedFrom = -1, reportedTo = -1;
    text->selection(0, &reportedFrom, &reportedTo);
    QCOMPARE(std::pair(reportedFrom, reportedTo), std::pair(from, to));
    QCOMPARE(text->selectionCount(), selected.isEmpty() ? 0 : 1);
}

void AccessibilityTest::fieldTakesEditsAtAnyOffset_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("start"); // where the text goes in, or what is replaced or deleted
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxLength"); // how much the field holds
    QTest::addColumn<QString>("result");

    const int holds = 32767; // what a field holds unless told otherwise
    // The field holds "12,5".
    QTest::newRow("insert at the start") << "insert" << 0 << 0 << "7" << holds << "712,5";
    QTest::newRow("insert at the end") << "insert" << 4 << 0 << "7" << holds << "12,57";
    // A paste far past the end would pad the field with blanks up to the offset.
    QTest::newRow("insert far past the end") << "insert" << most << 0 << "7" << holds << "12,5";
    QTest::newRow("insert just past the end") << "insert" << 5 << 0 << "7" << holds << "12,5";
    QTest::newRow("insert before the start") << "insert" << -1 << 0 << "7" << holds << "12,5";
    // Qt may hand over more characters than the screen reader sent: only the room is taken.
    QTest::newRow("insert more than there is room for")
        << "insert" << 0 << 0 << QString(50, u'7') << 24 << QString(20, u'7') + "12,5";
    QTest::newRow("insert into a full field") << "insert" << 2 << 0 << "7" << 4 << "12,5";
    // InsertText(0, "1", 50): Qt's adaptor pads the "1" sent to 50 characters, a NUL first.
    QTest::newRow("insert what was sent, up to a NUL")
        << "insert" << 0 << 0 << QString("1") + QChar(u'\0') + QString(48, u'x') << holds
        << "112,5";
    QTest::newRow("insert a NUL first: nothing")
        << "insert" << 0 << 0 << QChar(u'\0') + QString("34") << holds << "12,5";
    QTest::newRow("delete inside") << "delete" << 1 << 3 << "" << holds << "15";
    QTest::newRow("delete to the end, as -1") << "delete" << 1 << -1 << "" << holds << "1";
    QTest::newRow("delete to far past the end") << "delete" << 2 << most << "" << holds << "12";
    QTest::newRow("delete from before the start") << "delete" << -5 << most << "" << holds << "";
    QTest::newRow("delete the whole range of offsets")
        << "delete" << least << most << "" << holds << "";
    QTest::newRow("delete backwards") << "delete" << 3 << 1 << "" << holds << "12,5";
    QTest::newRow("replace all of it") << "replace" << least << most << "7" << holds << "7";
    QTest::newRow("replace from before the start")
        << "replace" << -5 << 2 << "30" << holds << "30,5";
    QTest::newRow("replace with more than there is room for")
        << "replace" << 0 << 1 << "abc" << 5 << "ab2,5";
}

void AccessibilityTest::fieldTakesEditsAtAnyOffset()
{
    QFETCH(QString, edit);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, text);
    QFETCH(int, maxLength);
    QFETCH(QString, result);

    window->Edit4->setMaxLength(maxLength);
    window->Edit4->setText("12,5");
    QAccessibleEditableTextInterface *editable = tree.value(window->Edit4)->editableTextInterface();
    QVERIFY(editable);
    if (edit == "insert")
        editable->insertText(start, text);
    else if (edit == "delete")
        editable->deleteText(start, end);
    else
        editable->replaceText(start, end, text);
    QCOMPARE(window->Edit4->text(), result);
}

void AccessibilityTest::fieldNamesFollowTheModel()
{
    // The designations of the torch and the nozzle, which the model writes, are part of their
    // fields' names.
    QVERIFY(driver::chooseItem(window->V, 0));
    QCOMPARE(window->Label60->text(), QString("ТР-15"));
    const std::tuple<QLineEdit *, QLabel *, QString> rows[] = {
        {window->Edit8, window->Label60, "Стоимость плазмотрона "},
        {window->Edit11, window->Label59, "Стоимость сопла "}};
    for (const auto &[field, designation, caption] : rows)
        QCOMPARE(tree.value(field)->text(QAccessible::Name),
                 caption + designation->text() + ", руб");
}

void AccessibilityTest::listSaysItsItem_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("said");     // the new item, with the list's unit
    QTest::addColumn<QString>("itemSaid"); // the first one so
    QTest::newRow("model") << "V"
                           << "ЗОЛК-30"
                           << "ЗОЛК-40"
                           << "ЗОЛК-40"
                           << "ЗОЛК-30";
    QTest::newRow("thickness") << "D"
                               << "20"
                               << "25"
                               << "25 мм"
                               << "20 мм";
}

void AccessibilityTest::listSaysItsItem()
{
    QFETCH(QString, list);
    QFETCH(QString, item);
    QFETCH(QString, next);
    QFETCH(QString, said);
    QFETCH(QString, itemSaid);

    // Orca reads a list's item from its text, and says a new item when it is put in as the
    // list's text, all of it selected.
    auto *widget = window->findChild<QComboBox *>(list);
    QAccessibleInterface *iface = tree.value(widget);
    QAccessibleTextInterface *text = iface->textInterface();
    QVERIFY(text);
    QCOMPARE(widget->currentText(), item);
    QCOMPARE(text->text(0, text->characterCount()), itemSaid);

    told.clear();
    widget->setFocus();
    driver::typeKey(widget, Qt::Key_Down, {}, {});
    QCOMPARE(widget->currentText(), next);
    QList<Told> inserted;
    for (const Told &t : std::as_const(told))
        if (t.type == QAccessible::TextInserted && t.object == list)
            inserted << t;
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted[0].text, said);
    QCOMPARE(text->text(0, text->characterCount()), said);
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(text->selectionCount(), 1);
    QCOMPARE(std::pair(start, end), std::pair(0, int(said.size())));
}

void AccessibilityTest::listSaysWhetherItIsOpen()
{
    // Opened and closed by the screen reader's action as by the user.
    QAccessibleInterface *iface = tree.value(window->V);
    QVERIFY(iface->state().expandable);
    QVERIFY(!iface->state().expanded);
    iface->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QVERIFY(QTest::qWaitForWindowExposed(window->V->view()->window()));
    QVERIFY(iface->state().expanded);
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(!window->V->view()->isVisible());
    QVERIFY(!iface->state().expanded);
}

void AccessibilityTest::calculationAnnouncesTheTotal()
{
    // Told as a notification, with the focus left on the button; again for the same figures.
    window->Button1->setFocus();
    shows.texts.clear();
    for (int press = 0; press < 2; ++press)
        QVERIFY(!answerErrorBox([this] { window->Button1->click(); }).shown);
    QCOMPARE(shows.texts, QStringList(2, "Себестоимость 1 метра реза = 5,52 руб."));
    QCOMPARE(QApplication::focusWidget(), window->Button1);
    auto *notice = window->findChild<QWidget *>("Announcement");
    QVERIFY(notice);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(notice);
    QCOMPARE(iface->role(), QAccessible::Notification);
    QCOMPARE(iface->parent(), QAccessible::queryAccessibleInterface(window.get()));
    // Nothing to see: a sighted user has the figures.
    QVERIFY(notice->size().isEmpty());
}

void AccessibilityTest::failedCalculationAnnouncesNoTotal()
{
    // No total, only the band's note on the press (the window calculated once as it opened).
    window->Edit7->setText("0");
    shows.texts.clear();
    QVERIFY(answerErrorBox([this] { window->Button1->click(); }).shown);
    QCOMPARE(shows.texts, QStringList("Расчёт не выполнен: значения, отмеченные как устаревшие, — "
                                      "от прежнего расчёта"));
}

void AccessibilityTest::tabbingSaysEachFieldOnce()
{
    // As the Tab key moves from one field to the next, Qt unselects the text of the one left,
    // then selects the text of the one entered, then tells of the new focus: the screen reader
    // hears of neither selection but through the focus, and of the field's own selection after.
    QApplication::setActiveWindow(window.get());
    window->Edit13->setFocus();
    QTRY_VERIFY(window->Edit13->hasFocus());
    QVERIFY(passesToScreenReader(QAccessibleEvent(window->Edit13, QAccessible::Focus)));

    window->Edit6->setFocus();
    QTRY_VERIFY(window->Edit6->hasFocus());
    struct Step
    {
        QLineEdit *field;
        QAccessible::Event type;
        bool passes;
    };
    const Step steps[] = {
        {window->Edit13, QAccessible::TextSelectionChanged, false}, // the field left
        {window->Edit6, QAccessible::TextSelectionChanged, false},  // entered, focus not told
        {window->Edit6, QAccessible::TextCaretMoved, false},
        {window->Edit6, QAccessible::Focus, true},
        {window->Edit6, QAccessible::TextSelectionChanged, true}, // its own, from now on
        {window->Edit6, QAccessible::TextCaretMoved, true},
        {window->Edit13, QAccessible::TextCaretMoved, false},
        {window->Edit13, QAccessible::TextUpdated, true}, // what is written into another field
    };
    for (const Step &step : steps) {
        const std::unique_ptr<QAccessibleEvent> event =
            step.type == QAccessible::TextSelectionChanged
                ? std::make_unique<QAccessibleTextSelectionEvent>(step.field, 0, 1)
            : step.type == QAccessible::TextCaretMoved
                ? std::make_unique<QAccessibleTextCursorEvent>(step.field, 1)
            : step.type == QAccessible::TextUpdated
                ? std::make_unique<QAccessibleTextUpdateEvent>(step.field, 0, "a", "b")
                : std::make_unique<QAccessibleEvent>(step.field, step.type);
        QVERIFY2(passesToScreenReader(*event) == step.passes,
                 qPrintable(step.field->objectName() + u' ' + QString::number(step.type)));
    }
}

void AccessibilityTest::modelChoiceTellsWhatItWrote()
{
    shows.texts.clear();
    QVERIFY(driver::chooseItem(window->V, 3));
    // The figures of the calculation made at the start are stale now: that is told first.
    QCOMPARE(shows.texts.takeFirst(),
             QString("Данные изменились после расчёта: нажмите «Рассчитать»"));
    QCOMPARE(shows.texts,
             QStringList("Толщина разр. металла 20 мм, Потребляемая мощность аппрата 48 кВт, "
                         "Скорость резки 27 мм/сек, Длина реза 1 катодом 40,5 м, Стоимость "
                         "аппарата 194110 руб, Стоимость плазмотрона ТР-25 2950 руб"));
    // A thickness chosen tells nothing more than its list does.
    shows.texts.clear();
    QVERIFY(driver::chooseItem(window->D, 5));
    QCOMPARE(shows.texts, QStringList());
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
