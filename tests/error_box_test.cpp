// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// The error box on a 1280 × 1024 screen, and on screens made larger or smaller or partly covered
// by a task bar: however long the message (a pasted column of figures, the longest text a field
// holds, in any script), the box lies in the room the screen leaves it with its OK button, and
// the whole message is shown, read back and can be copied, with the line below it that names
// the fields to check.

#include "screen_as.h"
#include "ui/error_box.h"
#include "ui/text_shaping.h"
#include "window_driver.h"

#include <QAccessible>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>

#include <algorithm>
#include <functional>

using driver::answerErrorBox;

namespace {

// `count` figures of a pasted column, one a line.
QString column(int count)
{
    QStringList figures;
    for (int i = 1; i <= count; ++i)
        figures << QStringLiteral("%1,%2").arg(1000 + 37 * i).arg(i % 100, 2, 10, QChar(u'0'));
    return figures.join(u'\n');
}

QString notANumber(const QString &text)
{
    return u'\'' + text + QStringLiteral("' is not a valid floating point value");
}

// A field's longest text: `unit` repeated after `start`, cut where a character ends.
QString longest(const QString &start, const QString &unit)
{
    const int length = QLineEdit().maxLength();
    QString text = start + unit.repeated((length - start.size()) / unit.size() + 1);
    text.truncate(length);
    if (text.back().isHighSurrogate())
        text.back() = u'1';
    return text;
}

// The line below the message that names the fields whose values make a step fail.
const QString fieldsToCheck = QString::fromUtf8("Проверьте: «Количество рабочих часов в день»");

// A line of several scripts, right-to-left ones among them, and markup that must stay text.
const QString mixedLine = QString::fromUtf8("Сталь <b>20</b> &amp; Ελληνικά עברית العربية 中文 "
                                            "日本語 한국어 हिन्दी ✓ e\u0301");

// The widgets of a box that show text, with the text each shows.
QList<std::pair<QWidget *, QString>> textsShown(QMessageBox *box)
{
    QList<std::pair<QWidget *, QString>> shown;
    for (QLabel *label : box->findChildren<QLabel *>())
        if (label->isVisible() && !label->text().isEmpty())
            shown.append({label, label->text()});
    for (QPlainTextEdit *edit : box->findChildren<QPlainTextEdit *>())
        if (edit->isVisible())
            shown.append({edit, edit->toPlainText()});
    for (QTextEdit *edit : box->findChildren<QTextEdit *>())
        if (edit->isVisible())
            shown.append({edit, edit->toPlainText()});
    return shown;
}

QRect globalRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// Where a box and its parts lay on the screen, read while it was shown.
struct Placed
{
    QRect available;
    QRect frame;
    // What Qt keeps on the screen when it places a dialog: from the title bar down to the
    // contents, without the window's border below and right of them.
    QRect kept;
    QRect ok;
    bool okVisible = false;
    bool okFocused = false; // so Enter dismisses the box, whatever text it shows
    bool iconShown = false;
    QStringList texts; // top to bottom
    QList<QRect> textRects;
    QStringList textClasses;
    // The text has the room to show it whole, or scrolls to its end.
    bool wholeInView = false;
    // Lines of a scrolled text shown on more than one line of the box (of those laid out).
    int wrappedLines = 0;
    // A scrolled text is shown from its start, nothing of it selected.
    bool fromStart = true;
};

Placed place(QMessageBox *box)
{
    Placed placed;
    // The focus goes to the box once it is the active window.
    if (!QTest::qWaitFor([box] { return QApplication::activeWindow() == box; }, 2000))
        qWarning("the box was not activated");
    placed.available = box->screen()->availableGeometry();
    placed.frame = box->frameGeometry();
    placed.kept = QRect(placed.frame.topLeft(), box->geometry().bottomRight());
    if (QAbstractButton *ok = box->button(QMessageBox::Ok)) {
        placed.okVisible = ok->isVisible();
        placed.ok = globalRect(ok);
        placed.okFocused = box->focusWidget() == ok;
    }
    for (QLabel *label : box->findChildren<QLabel *>())
        placed.iconShown |= label->isVisible() && !label->pixmap().isNull();
    QList<std::pair<QWidget *, QString>> shown = textsShown(box);
    // Top to bottom: the message, then the line below it.
    std::ranges::stable_sort(shown, {},
                             [](const auto &text) { return globalRect(text.first).y(); });
    placed.wholeInView = !shown.isEmpty();
    for (const auto &[widget, text] : shown) {
        placed.texts << text;
        placed.textRects << globalRect(widget);
        placed.textClasses << QLatin1String(widget->metaObject()->className());
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            // However the label wraps, it needs at least the height of its text broken anywhere.
            const QRect room = label->contentsRect();
            const QRect needed =
                QFontMetrics(label->font())
                    .boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWrapAnywhere, text);
            placed.wholeInView &= needed.height() <= room.height();
        }
        if (auto *edit = qobject_cast<QPlainTextEdit *>(widget)) {
            placed.fromStart = edit->textCursor().position() == 0 &&
                               !edit->textCursor().hasSelection() &&
                               edit->verticalScrollBar()->value() == 0;
            edit->moveCursor(QTextCursor::End);
            edit->ensureCursorVisible();
            const bool needsScrolling = edit->verticalScrollBar()->maximum() > 0;
            placed.wholeInView &= edit->viewport()->rect().contains(edit->cursorRect()) &&
                                  (!needsScrolling || edit->verticalScrollBar()->isVisible()) &&
                                  edit->horizontalScrollBar()->maximum() == 0;
            for (QTextBlock line = edit->document()->begin(); line.isValid(); line = line.next())
                placed.wrappedLines += line.layout()->lineCount() > 1;
        }
    }
    return placed;
}

} // namespace

class ErrorBoxTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> window;

    // The box for `message` with the line `informative` below it, where it lay.
    Placed showBox(const QString &message, const QString &informative, driver::ErrorBox *seen)
    {
        Placed placed;
        *seen = answerErrorBox([&] { showErrorBox(window.get(), message, informative); },
                               [&placed](QMessageBox *shown) { placed = place(shown); });
        return placed;
    }

private slots:
    void initTestCase()
    {
        setUpApplication();
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1280, 1024));
        window = driver::openWindow();
    }
    void cleanupTestCase() { window.reset(); }

    void boxFitsTheScreen_data();
    void boxFitsTheScreen();
    void boxReadsItsWholeMessage_data() { boxFitsTheScreen_data(); }
    void boxReadsItsWholeMessage();
    void boxJustTallerThanItsRoomScrolls_data();
    void boxJustTallerThanItsRoomScrolls();
    void scrolledTextThatFitsHasNoScrollBar_data();
    void scrolledTextThatFitsHasNoScrollBar();
    void scrolledTextIsDrawnAsPlainText_data();
    void scrolledTextIsDrawnAsPlainText();
    void longMessageCanBeCopied_data();
    void longMessageCanBeCopied();
    void pastedColumnFitsTheScreen();
    void longGraphemeIsShapedInWholeCharacters_data();
    void longGraphemeIsShapedInWholeCharacters();
};

void ErrorBoxTest::boxFitsTheScreen_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("informative"); // the line below it, if any
    QTest::addColumn<QSize>("screen");
    // A short message is shown in the box's label, as it always was; a longer one either way.
    QTest::addColumn<bool>("asBefore");
    // Each line of it is narrower than any box: a scrolled text shows it on one line.
    QTest::addColumn<bool>("linesWhole");

    const QSize usual(1280, 1024);
    const QSize wide(1920, 1200); // where the box may grow to its widest
    const QSize small(1024, 768); // where the box may grow as wide as the screen
    const QString word = QStringLiteral("1234567890").repeated(11);
    const QString longWord = QStringLiteral("1234567890").repeated(23); // wider than any box
    QTest::newRow("one line") << notANumber("12a") << QString() << usual << true << true;
    QTest::newRow("one line of mixed scripts")
        << notANumber(mixedLine) << QString() << usual << true << true;
    QTest::newRow("one line with a long word")
        << notANumber(word) << QString() << usual << true << false;
    QTest::newRow("62 lines") << notANumber(column(62)) << QString() << usual << false << true;
    QTest::newRow("120 lines") << notANumber(column(120)) << QString() << usual << false << true;
    QTest::newRow("32 767 characters without blanks")
        << notANumber(longest(QString(), QStringLiteral("1234567890"))) << QString() << usual
        << false << false;
    QTest::newRow("80 lines of mixed scripts") << notANumber(QStringList(80, mixedLine).join(u'\n'))
                                               << QString() << usual << false << true;
    QTest::newRow("a paragraph of 7 000 characters")
        << notANumber(QStringLiteral("1234,5 ").repeated(1000)) << QString() << usual << false
        << false;
    // Texts a field holds that are short on screen, or cannot be wrapped between characters.
    QTest::newRow("a digit under 32 766 accents")
        << notANumber(longest(QStringLiteral("1"), QStringLiteral("\u0301"))) << QString() << usual
        << false << false;
    QTest::newRow("a digit and 32 766 joiners")
        << notANumber(longest(QStringLiteral("1"), QStringLiteral("\u200d"))) << QString() << usual
        << false << false;
    QTest::newRow("emoji joined into one grapheme")
        << notANumber(longest(QStringLiteral("1"), QString::fromUtf8("\U0001F469\u200d")))
        << QString() << usual << false << false;
    QTest::newRow("16 383 emoji") << notANumber(longest(QStringLiteral("1"),
                                                        QString::fromUtf8("\U0001F600")))
                                  << QString() << usual << false << false;
    QTest::newRow("right-to-left words")
        << notANumber(longest(QStringLiteral("1"), QString::fromUtf8("مرحبا שלום 12,5 ")))
        << QString() << usual << false << false;
    // With the line that names the fields to check below the message.
    QTest::newRow("one line, the fields to check")
        << notANumber("12a") << fieldsToCheck << usual << true << true;
    QTest::newRow("120 lines, the fields to check")
        << notANumber(column(120)) << fieldsToCheck << usual << false << true;
    QTest::newRow("32 767 characters without blanks, the fields to check")
        << notANumber(longest(QString(), QStringLiteral("1234567890"))) << fieldsToCheck << usual
        << false << false;
    // Other screens.
    QTest::newRow("wide screen: one line with a long word")
        << notANumber(word) << QString() << wide << true << false;
    QTest::newRow("wide screen: a word wider than any box")
        << notANumber(QStringLiteral("1234567890").repeated(28)) << QString() << wide << false
        << false;
    QTest::newRow("wide screen: four lines of such words")
        << notANumber(QStringList(4, longWord).join(u'\n')) << QString() << wide << false << false;
    QTest::newRow("wide screen: 120 lines, the fields to check")
        << notANumber(column(120)) << fieldsToCheck << wide << false << true;
    QTest::newRow("small screen: 32 767 characters without blanks")
        << notANumber(longest(QString(), QStringLiteral("1234567890"))) << QString() << small
        << false << false;
    QTest::newRow("small screen: 120 lines")
        << notANumber(column(120)) << QString() << small << false << true;
}

void ErrorBoxTest::boxFitsTheScreen()
{
    QFETCH(QString, message);
    QFETCH(QString, informative);
    QFETCH(QSize, screen);
    QFETCH(bool, asBefore);
    QFETCH(bool, linesWhole);
    const QString whole = errorBoxText(message);
    const ScreenAs as(QRect(QPoint(), screen), QRect(QPoint(), screen));

    driver::ErrorBox box;
    const Placed placed = showBox(message, informative, &box);
    QVERIFY(box.shown);
    QCOMPARE(placed.available, QRect(QPoint(), screen));
    QVERIFY2(placed.available.contains(placed.kept),
             qPrintable(QStringLiteral("the box lies at %1,%2 %3×%4")
                            .arg(placed.frame.x())
                            .arg(placed.frame.y())
                            .arg(placed.frame.width())
                            .arg(placed.frame.height())));
    QVERIFY(placed.okVisible);
    QVERIFY(placed.frame.contains(placed.ok));
    QVERIFY(placed.available.contains(placed.ok));
    QVERIFY(placed.okFocused);

    // The message is shown once, whole, inside the box, and the line below it.
    QCOMPARE(box.text, whole);
    QStringList texts(whole);
    if (!informative.isEmpty())
        texts << informative;
    QCOMPARE(placed.texts, texts);
    for (const QRect &text : placed.textRects)
        QVERIFY(placed.frame.contains(text));
    QVERIFY(placed.wholeInView);
    if (asBefore)
        QCOMPARE(placed.textClasses.first(), QString("QLabel"));
    if (linesWhole)
        QCOMPARE(placed.wrappedLines, 0);
    QVERIFY(placed.fromStart);

    QCOMPARE(box.title, QString("QUNTAR"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QVERIFY(placed.iconShown);
    QCOMPARE(box.buttons, 1);
}

void ErrorBoxTest::boxReadsItsWholeMessage()
{
    QFETCH(QString, message);
    QFETCH(QString, informative);
    QFETCH(QSize, screen);
    const QString whole = errorBoxText(message);
    const ScreenAs as(QRect(QPoint(), screen), QRect(QPoint(), screen));

    // A screen reader is told of an alert whose value is the message, and finds the message
    // whole in a text of the box it can read and walk, and the line below it after it.
    QAccessible::Role role = QAccessible::NoRole;
    QString value, help;
    QStringList readable;
    const auto readBox = [&](QMessageBox *shown) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(shown);
        role = iface->role();
        value = iface->text(QAccessible::Value);
        help = iface->text(QAccessible::Help);
        const std::function<void(QAccessibleInterface *)> visit = [&](QAccessibleInterface *node) {
            for (int i = 0; i < node->childCount(); ++i) {
                QAccessibleInterface *child = node->child(i);
                if (!child || child->state().invisible)
                    continue;
                if (child->role() == QAccessible::StaticText)
                    readable << child->text(QAccessible::Name);
                else if (QAccessibleTextInterface *text = child->textInterface())
                    readable << text->text(0, text->characterCount());
                visit(child);
            }
        };
        visit(iface);
    };
    const driver::ErrorBox box =
        answerErrorBox([&] { showErrorBox(window.get(), message, informative); }, readBox);
    QVERIFY(box.shown);
    QCOMPARE(box.text, whole); // what the tests read, as QMessageBox::text()
    QCOMPARE(role, QAccessible::AlertMessage);
    QCOMPARE(value, whole);
    QCOMPARE(help, informative);
    QStringList texts(whole);
    if (!informative.isEmpty())
        texts << informative;
    QCOMPARE(readable, texts);
}

void ErrorBoxTest::boxJustTallerThanItsRoomScrolls_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("informative");
    // A task bar covers the rest of the screen; else the whole screen is that short.
    QTest::addColumn<bool>("taskBar");

    // Wrapped at the box's narrowest width, it takes half as many lines again as at its widest.
    const QString paragraph = notANumber(QString::fromUtf8("ШЖЮ ").repeated(237));
    QTest::newRow("a column, on a screen too short")
        << notANumber(column(40)) << QString() << false;
    QTest::newRow("a column, above a task bar") << notANumber(column(40)) << QString() << true;
    QTest::newRow("a paragraph, on a screen too short") << paragraph << QString() << false;
    QTest::newRow("a paragraph, above a task bar") << paragraph << QString() << true;
    // Lines that wrap in the label, which measured 100 pixels wider would not: the 90 pixels
    // kept free below the text do not hide so many lines.
    QTest::newRow("lines each wrapped once, on a screen too short")
        << notANumber(QStringList(15, QString::fromUtf8("ШЖЮ ").repeated(16).trimmed()).join(u'\n'))
        << QString() << false;
    QTest::newRow("a column and the fields to check, on a screen too short")
        << notANumber(column(40)) << fieldsToCheck << false;
}

void ErrorBoxTest::boxJustTallerThanItsRoomScrolls()
{
    QFETCH(QString, message);
    QFETCH(QString, informative);
    QFETCH(bool, taskBar);

    // Shown in its label, with room to spare on the whole screen…
    driver::ErrorBox box;
    const Placed roomy = showBox(message, informative, &box);
    QVERIFY(box.shown);
    QCOMPARE(roomy.textClasses.first(), QString("QLabel"));
    QVERIFY(roomy.frame.bottom() < roomy.available.bottom() - 50);

    // …and where the room it may take is a pixel shorter than that box.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect room(screen.topLeft(), QSize(screen.width(), roomy.kept.height() - 1));
    const ScreenAs as(taskBar ? screen : room, room);
    const Placed placed = showBox(message, informative, &box);
    QVERIFY(box.shown);
    QCOMPARE(placed.available, room);
    QVERIFY2(room.contains(placed.kept),
             qPrintable(QStringLiteral("the box reaches down to %1, the room to %2")
                            .arg(placed.kept.bottom())
                            .arg(room.bottom())));
    QVERIFY(placed.okVisible && room.contains(placed.ok));
    QStringList texts(errorBoxText(message));
    if (!informative.isEmpty())
        texts << informative;
    QCOMPARE(placed.texts, texts);
    QVERIFY(placed.wholeInView);
}

void ErrorBoxTest::scrolledTextThatFitsHasNoScrollBar_data()
{
    QTest::addColumn<QString>("message");

    // Too long for the box's label, short enough on screen to be shown whole.
    QTest::newRow("a digit under 32 766 accents")
        << notANumber(longest(QStringLiteral("1"), QStringLiteral("\u0301")));
    QTest::newRow("a digit and 32 766 joiners")
        << notANumber(longest(QStringLiteral("1"), QStringLiteral("\u200d")));
    QTest::newRow("emoji joined into one grapheme")
        << notANumber(longest(QStringLiteral("1"), QString::fromUtf8("\U0001F469\u200d")));
    QTest::newRow("a paragraph of 1 050 characters")
        << notANumber(QStringLiteral("1234,5 ").repeated(150));
    QTest::newRow("30 lines of mixed scripts")
        << notANumber(QStringList(30, mixedLine).join(u'\n'));
}

void ErrorBoxTest::scrolledTextThatFitsHasNoScrollBar()
{
    QFETCH(QString, message);
#ifdef Q_OS_WIN
    // The tests' one font there, DejaVu Sans, draws the pictographs it lacks wider than the
    // fonts here do: that text needs more lines than the box may take, and rightly scrolls.
    if (QTest::currentDataTag() == QLatin1String("emoji joined into one grapheme"))
        QSKIP("Windows: with DejaVu Sans alone the joined pictographs need more lines than the "
              "box may take");
#endif

    // The box takes the text's own height, and shows no scroll bar for a text it shows whole.
    bool scrolled = false;
    bool barShown = true;
    int scrollRange = -1;
    const driver::ErrorBox box = answerErrorBox(
        [&] { showErrorBox(window.get(), message); },
        [&](QMessageBox *shown) {
            // Once it is active, its layout done and painted.
            if (!QTest::qWaitFor([shown] { return QApplication::activeWindow() == shown; }, 2000))
                return;
            auto *text = shown->findChild<QPlainTextEdit *>();
            if (!text)
                return;
            scrolled = true;
            barShown = text->verticalScrollBar()->isVisible();
            scrollRange = text->verticalScrollBar()->maximum();
        });
    QVERIFY(box.shown);
    QVERIFY(scrolled);
    QVERIFY(!barShown);
    QCOMPARE(scrollRange, 0);
}

void ErrorBoxTest::scrolledTextIsDrawnAsPlainText_data()
{
    QTest::addColumn<QString>("message");

    // Pictographs no font here has (Qt draws the font's missing glyph for them), alone, joined
    // in pairs, beside characters a fallback font has, and among letters of a script no font
    // here has either; each a grapheme of its own, so a plain text edit shapes them as the box
    // does, in texts too long for the box's label and short enough for Qt to shape each
    // paragraph in one run.
    const QString woman = QString::fromUtf8("\U0001F469");
    const QString joined = woman + QChar(0x200d) + woman;
    const auto filled = [](const QString &unit) { return unit.repeated(3000 / unit.size()); };
    QTest::newRow("pictographs no font has") << notANumber(u'1' + filled(woman));
    QTest::newRow("pairs joined, and spaces") << notANumber(u'1' + filled(joined + u' '));
    QTest::newRow("beside characters a fallback font has")
        << notANumber(filled(woman + QString::fromUtf8("✓\u2764 ")));
    QTest::newRow("beside a joiner a fallback font has")
        << notANumber(filled(woman + QString::fromUtf8("\u2764\u200d") + woman + u' '));
    QTest::newRow("beside a joiner between letters that kern")
        << notANumber(filled(QStringLiteral("A\u200dV ") + woman + u' '));
    QTest::newRow("among letters no font has")
        << notANumber(filled(QString::fromUtf8("हिन्दी ") + woman + u' '));
    QTest::newRow("in lines of Latin words") << notANumber(
        QStringList(80, QStringLiteral("Steel 20 ") + joined + u' ' + woman).join(u'\n'));
    QTest::newRow("in lines of mixed scripts")
        << notANumber(QStringList(80, mixedLine + u' ' + joined).join(u'\n'));
}

void ErrorBoxTest::scrolledTextIsDrawnAsPlainText()
{
    QFETCH(QString, message);

    // The scrolled text looks the same as a plain text edit of its size, font and colours that
    // is given the message.
    QImage shown, plain;
    const driver::ErrorBox box = answerErrorBox(
        [&] { showErrorBox(window.get(), message); },
        [&](QMessageBox *seen) {
            if (!QTest::qWaitFor([seen] { return QApplication::activeWindow() == seen; }, 2000))
                return;
            auto *text = seen->findChild<QPlainTextEdit *>();
            if (!text)
                return;
            QPlainTextEdit same;
            same.setFont(text->font());
            same.setPalette(text->palette());
            same.setFrameShape(text->frameShape());
            same.setVerticalScrollBarPolicy(text->verticalScrollBarPolicy());
            same.setFixedSize(text->size());
            same.setPlainText(text->toPlainText());
            same.show();
            if (!QTest::qWaitForWindowExposed(&same))
                return;
            shown = text->viewport()->grab().toImage();
            plain = same.viewport()->grab().toImage();
        });
    QVERIFY(box.shown);
    QVERIFY(!shown.isNull());
    QCOMPARE(shown, plain);
}

void ErrorBoxTest::longMessageCanBeCopied_data()
{
    QTest::addColumn<QKeyCombination>("toStart");
    QTest::addColumn<QKeyCombination>("select");

    // Ctrl+A selects all of it; from the keyboard it is selected as any text is.
    QTest::newRow("Ctrl+A") << QKeyCombination(Qt::Key_Home)
                            << QKeyCombination(Qt::ControlModifier, Qt::Key_A);
    QTest::newRow("Ctrl+Home, Ctrl+Shift+End")
        << QKeyCombination(Qt::ControlModifier, Qt::Key_Home)
        << QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_End);
}

void ErrorBoxTest::longMessageCanBeCopied()
{
    QFETCH(QKeyCombination, toStart);
    QFETCH(QKeyCombination, select);
    const QString whole = errorBoxText(notANumber(column(120)));
    QGuiApplication::clipboard()->clear();
    QString copied;
    answerErrorBox([&] { showErrorBox(window.get(), whole); },
                   [&](QMessageBox *shown) {
                       auto *text = shown->findChild<QPlainTextEdit *>();
                       if (!text)
                           return;
                       text->setFocus();
                       QTest::keyClick(text, toStart.key(), toStart.keyboardModifiers());
                       QTest::keyClick(text, select.key(), select.keyboardModifiers());
                       QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
                       copied = QGuiApplication::clipboard()->text();
                   });
    QCOMPARE(copied, whole);
}

void ErrorBoxTest::pastedColumnFitsTheScreen()
{
    // A column of figures pasted with Shift+Insert, which the keystroke filter lets through.
    const QString pasted = column(120);
    QGuiApplication::clipboard()->setText(pasted);
    QLineEdit *field = window->Edit1;
    const QString before = field->text();
    field->setFocus();
    field->selectAll();
    driver::typeKey(field, Qt::Key_Insert, Qt::ShiftModifier, QString());
    QCOMPARE(field->text(), pasted);

    Placed placed;
    const driver::ErrorBox box =
        answerErrorBox([this] { window->Button1->click(); },
                       [&placed](QMessageBox *shown) { placed = place(shown); });
    field->setText(before);
    QVERIFY(box.shown);
    QVERIFY(placed.available.contains(placed.kept));
    QVERIFY(placed.okVisible && placed.available.contains(placed.ok));
    QCOMPARE(placed.texts, QStringList({notANumber(pasted) + u'.',
                                        "Проверьте «Стоимость электроэнергии»: не число"}));
    QVERIFY(placed.wholeInView);
    QCOMPARE(placed.wrappedLines, 0);
}

void ErrorBoxTest::longGraphemeIsShapedInWholeCharacters_data()
{
    QTest::addColumn<QString>("message");

    // A piece of 64 code units from the grapheme's start would end inside a pictograph.
    const QString woman = QString::fromUtf8("\U0001F469");
    QTest::newRow("pictographs joined after a digit")
        << notANumber(u'1' + (woman + QChar(0x200d)).repeated(100));
    // Five code units a pictograph: only a later piece would end inside one.
    QTest::newRow("pictographs joined, each with two accents")
        << notANumber(u'1' + (woman + QStringLiteral("\u0301\u0301\u200d")).repeated(100));
}

void ErrorBoxTest::longGraphemeIsShapedInWholeCharacters()
{
    QFETCH(QString, message);

    // Half of a surrogate pair shaped alone is drawn as a replacement character.
    const QList<QTextLayout::FormatRange> shaping = shapingFormats(message, window->font());
    QVERIFY(shaping.size() > 2);
    int covered = 0;
    for (const QTextLayout::FormatRange &range : shaping) {
        QCOMPARE(range.start, covered);
        QVERIFY2(!message[range.start].isLowSurrogate(), qPrintable(QString::number(range.start)));
        covered += range.length;
    }
    QCOMPARE(covered, int(message.size()));
}

int main(int argc, char *argv[])
{
    // Before the application object exists: the offscreen screen, 1280 × 1024, from its file;
    // under Wayland (tools/wayland_tests.sh) the compositor's screen, of the same size.
    if (qgetenv("QT_QPA_PLATFORM") != "wayland")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ZOLK_SCREEN_CONFIG);
    QApplication app(argc, argv);
    ErrorBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "error_box_test.moc"
