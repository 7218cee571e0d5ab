// SPDX-License-Identifier: MIT
// The error box on a 1280 × 1024 screen: however long the message (a pasted column of figures,
// the longest text a field holds), the box lies on the screen with its OK button, and the
// whole message is shown, read back and can be copied.

#include "ui/error_box.h"
#include "window_driver.h"

#include <QAccessible>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>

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
    QRect ok;
    bool okVisible = false;
    bool okFocused = false; // so Enter dismisses the box, whatever text it shows
    bool iconShown = false;
    QStringList texts;
    QList<QRect> textRects;
    QStringList textClasses;
    // The text has the room to show it whole, or scrolls to its end.
    bool wholeInView = false;
};

Placed place(QMessageBox *box)
{
    Placed placed;
    // The focus goes to the box once it is the active window.
    if (!QTest::qWaitFor([box] { return QApplication::activeWindow() == box; }, 2000))
        qWarning("the box was not activated");
    placed.available = box->screen()->availableGeometry();
    placed.frame = box->frameGeometry();
    if (QAbstractButton *ok = box->button(QMessageBox::Ok)) {
        placed.okVisible = ok->isVisible();
        placed.ok = globalRect(ok);
        placed.okFocused = box->focusWidget() == ok;
    }
    for (QLabel *label : box->findChildren<QLabel *>())
        placed.iconShown |= label->isVisible() && !label->pixmap().isNull();
    for (const auto &[widget, text] : textsShown(box)) {
        placed.texts << text;
        placed.textRects << globalRect(widget);
        placed.textClasses << QLatin1String(widget->metaObject()->className());
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            // However the label wraps, it needs at least the height of its text broken anywhere.
            const QRect room = label->contentsRect();
            const QRect needed =
                QFontMetrics(label->font())
                    .boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWrapAnywhere, text);
            placed.wholeInView = needed.height() <= room.height();
        }
        if (auto *edit = qobject_cast<QPlainTextEdit *>(widget)) {
            edit->moveCursor(QTextCursor::End);
            edit->ensureCursorVisible();
            const bool needsScrolling = edit->verticalScrollBar()->maximum() > 0;
            placed.wholeInView = edit->viewport()->rect().contains(edit->cursorRect()) &&
                                 (!needsScrolling || edit->verticalScrollBar()->isVisible()) &&
                                 edit->horizontalScrollBar()->maximum() == 0;
        }
    }
    return placed;
}

} // namespace

class ErrorBoxTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> window;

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
    void longMessageCanBeCopied();
    void pastedColumnFitsTheScreen();
};

void ErrorBoxTest::boxFitsTheScreen_data()
{
    QTest::addColumn<QString>("message");
    // A short message is shown in the box's label, as it always was; a longer one either way.
    QTest::addColumn<bool>("asBefore");

    QTest::newRow("one line") << notANumber("12a") << true;
    QTest::newRow("one line of mixed scripts") << notANumber(mixedLine) << true;
    QTest::newRow("one line with a long word")
        << notANumber(QStringLiteral("1234567890").repeated(11)) << true;
    QTest::newRow("62 lines") << notANumber(column(62)) << false;
    QTest::newRow("120 lines") << notANumber(column(120)) << false;
    QTest::newRow("32 767 characters without blanks")
        << notANumber(QStringLiteral("1234567890").repeated(3277).left(32767)) << false;
    QTest::newRow("80 lines of mixed scripts")
        << notANumber(QStringList(80, mixedLine).join(u'\n')) << false;
}

void ErrorBoxTest::boxFitsTheScreen()
{
    QFETCH(QString, message);
    QFETCH(bool, asBefore);
    const QString whole = errorBoxText(message);

    Placed placed;
    const driver::ErrorBox box =
        answerErrorBox([&] { showErrorBox(window.get(), message); },
                       [&placed](QMessageBox *shown) { placed = place(shown); });
    QVERIFY(box.shown);
    QCOMPARE(placed.available, QRect(0, 0, 1280, 1024));
    QVERIFY2(placed.available.contains(placed.frame),
             qPrintable(QStringLiteral("the box lies at %1,%2 %3×%4")
                            .arg(placed.frame.x())
                            .arg(placed.frame.y())
                            .arg(placed.frame.width())
                            .arg(placed.frame.height())));
    QVERIFY(placed.okVisible);
    QVERIFY(placed.frame.contains(placed.ok));
    QVERIFY(placed.available.contains(placed.ok));
    QVERIFY(placed.okFocused);

    // The message is shown once, whole, inside the box.
    QCOMPARE(placed.texts, QStringList(whole));
    QVERIFY(placed.frame.contains(placed.textRects.first()));
    QVERIFY(placed.wholeInView);
    if (asBefore)
        QCOMPARE(placed.textClasses, QStringList("QLabel"));

    QCOMPARE(box.title, QString("QUNTAR"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QVERIFY(placed.iconShown);
    QCOMPARE(box.buttons, 1);
}

void ErrorBoxTest::boxReadsItsWholeMessage()
{
    QFETCH(QString, message);
    const QString whole = errorBoxText(message);

    // A screen reader is told of an alert whose value is the message, and finds the message
    // whole in a text of the box it can read and walk.
    QAccessible::Role role = QAccessible::NoRole;
    QString value;
    QStringList readable;
    const auto readBox = [&](QMessageBox *shown) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(shown);
        role = iface->role();
        value = iface->text(QAccessible::Value);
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
        answerErrorBox([&] { showErrorBox(window.get(), message); }, readBox);
    QVERIFY(box.shown);
    QCOMPARE(box.text, whole); // what the tests read, as QMessageBox::text()
    QCOMPARE(role, QAccessible::AlertMessage);
    QCOMPARE(value, whole);
    QCOMPARE(readable, QStringList(whole));
}

void ErrorBoxTest::longMessageCanBeCopied()
{
    const QString whole = errorBoxText(notANumber(column(120)));
    QGuiApplication::clipboard()->clear();
    QString copied;
    answerErrorBox([&] { showErrorBox(window.get(), whole); },
                   [&copied](QMessageBox *shown) {
                       auto *text = shown->findChild<QPlainTextEdit *>();
                       if (!text)
                           return;
                       text->setFocus();
                       QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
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
    QVERIFY(placed.available.contains(placed.frame));
    QVERIFY(placed.okVisible && placed.available.contains(placed.ok));
    QCOMPARE(placed.texts, QStringList(notANumber(pasted) + u'.'));
    QVERIFY(placed.wholeInView);
}

int main(int argc, char *argv[])
{
    // Before the application object exists: the offscreen screen, 1280 × 1024, from its file.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ZOLK_SCREEN_CONFIG);
    QApplication app(argc, argv);
    ErrorBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "error_box_test.moc"
