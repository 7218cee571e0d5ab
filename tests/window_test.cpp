// SPDX-License-Identifier: MIT
#include "window_driver.h"

#include "error_box.h"

#include <QAccessible>
#include <QClipboard>
#include <QFrame>
#include <QLineEdit>
#include <QSignalSpy>

#include <clocale>

using driver::answerErrorBox;
using driver::chooseItem;
using driver::typeKey;

namespace {

const QStringList fieldNames = {"Edit1", "Edit3", "Edit4",  "Edit5",  "Edit6",  "Edit7",
                                "Edit8", "Edit9", "Edit10", "Edit11", "Edit12", "Edit13"};
const QStringList resultNames = {"Label32", "Label43", "Label46", "Label48",
                                 "Label50", "Label52", "Label54"};
const QStringList startUpFigures = {"5,52", "4,68", "361,5", "77,24", "4,85", "0,96", "7,72"};

QStringList items(const QComboBox *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

QStringList steps(int from, int to)
{
    QStringList texts;
    for (int mm = from; mm <= to; mm += 5)
        texts << QString::number(mm);
    return texts;
}

} // namespace

class WindowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> window;

    QLineEdit *field(const QString &name) { return window->findChild<QLineEdit *>(name); }
    QLabel *label(const QString &name) { return window->findChild<QLabel *>(name); }
    QStringList results()
    {
        QStringList texts;
        for (const QString &name : resultNames)
            texts << label(name)->text();
        return texts;
    }

private slots:
    void initTestCase() { setUpApplication(); }
    void init() { window = driver::openWindow(); }
    void cleanup() { window.reset(); }

    void startUpState();
    void placesAndSizes_data();
    void placesAndSizes();
    void captionsClearTheirNeighbours();
    void modelChoice_data();
    void modelChoice();
    void thicknessChoice_data();
    void thicknessChoice();
    void selectionFromCodeRunsNoHandler();
    void noSelectionChangesNothing();
    void calculateWithStartUpTexts();
    void failureShowsTheErrorBox_data();
    void failureShowsTheErrorBox();
    void errorBoxText_data();
    void errorBoxText();
    void resultsStayUntilTheNextCalculation();
    void keyFilterDropsTheFullStop();
    void keyFilter_data();
    void keyFilter();
    void keyFilterLeavesPasteAlone();
    void tabOrder();
    void buttonsByKeyboard();
    void closing_data();
    void closing();
    void captionsNameTheirControls();
    void sameFiguresInEveryLocale_data();
    void sameFiguresInEveryLocale();
};

void WindowTest::startUpState()
{
    QCOMPARE(window->objectName(), QString("Form1"));
    QCOMPARE(window->windowTitle(),
             QString("Расчет себестоимости 1 метра реза аппаратами марки ЗОЛК"));
    QCOMPARE(QApplication::applicationName(), QString("QUNTAR"));
    QCOMPARE(window->size(), QSize(645, 339));
    QVERIFY(!window->windowIcon().isNull());
    QCOMPARE(window->windowIcon().pixmap(32, 32).size(), QSize(32, 32));
    // A screen scaled twice over gets the icon drawn at 64x64, not the 32x32 one enlarged.
    QVERIFY(window->windowIcon().availableSizes().contains(QSize(64, 64)));

    QCOMPARE(window->V->currentIndex(), 2);
    QCOMPARE(window->V->currentText(), QString("ЗОЛК-30"));
    QCOMPARE(items(window->V),
             QStringList({"ЗОЛК-10", "ЗОЛК-20", "ЗОЛК-30", "ЗОЛК-40", "ЗОЛК-50"}));
    QCOMPARE(window->D->currentIndex(), 3);
    QCOMPARE(window->D->currentText(), QString("20"));
    QCOMPARE(items(window->D), steps(5, 50));
    QCOMPARE(window->D->maxVisibleItems(), 10);
    QVERIFY(!window->V->isEditable());
    QVERIFY(!window->D->isEditable());

    const QList<std::pair<const char *, const char *>> texts = {
        {"Edit13", "30"},    {"Edit6", "145730"}, {"Edit8", "2950"}, {"Edit10", "69,62"},
        {"Edit11", "79,65"}, {"Edit9", "360"},    {"Edit4", "12,5"}, {"Edit5", "30"},
        {"Edit1", "150"},    {"Edit3", "8"},      {"Edit7", "30"},   {"Edit12", "35"}};
    for (const auto &[name, text] : texts)
        QCOMPARE(field(name)->text(), QString::fromUtf8(text));
    QCOMPARE(window->Label59->text(), QString("НЗ-25"));
    QCOMPARE(window->Label60->text(), QString("ТР-25"));
    QCOMPARE(results(), QStringList(7, "?"));
    QVERIFY(window->Label28->isHidden());

    QVERIFY(window->Label56->font().bold());
    QVERIFY(window->V->font().bold());
    QVERIFY(window->Label3->font().bold());
    QVERIFY(window->Label44->font().bold() && window->Label44->font().italic());
    QVERIFY(window->Label31->font().bold() && window->Label32->font().bold());
    QVERIFY(window->Label28->font().bold() && window->Button1->font().bold());
    QVERIFY(!window->Button2->font().bold() && !window->Label55->font().bold());
    QCOMPARE(window->Label55->font().pixelSize(), 11);
    for (QFrame *panel : {window->Panel1, window->Panel2})
        QCOMPARE(panel->frameShadow(), QFrame::Sunken);
    QVERIFY(!window->Button1->isDefault() && !window->Button2->isDefault());
}

void WindowTest::placesAndSizes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place"); // in the window's client area

    QTest::newRow("Panel1") << "Panel1" << QRect(0, 0, 305, 178);
    QTest::newRow("Panel2") << "Panel2" << QRect(304, 0, 337, 77);
    QTest::newRow("V") << "V" << QRect(192, 5, 105, 21);
    QTest::newRow("D, inside Panel2") << "D" << QRect(304 + 216, 4, 57, 21);
    QTest::newRow("Edit13") << "Edit13" << QRect(192, 32, 57, 21);
    QTest::newRow("Edit9") << "Edit9" << QRect(192, 152, 57, 21);
    QTest::newRow("Edit4, inside Panel2") << "Edit4" << QRect(304 + 216, 28, 57, 21);
    QTest::newRow("Edit5, inside Panel2") << "Edit5" << QRect(304 + 216, 52, 57, 21);
    QTest::newRow("Edit1") << "Edit1" << QRect(520, 79, 57, 21);
    QTest::newRow("Edit12") << "Edit12" << QRect(520, 159, 57, 21);
    QTest::newRow("Button1") << "Button1" << QRect(320, 312, 169, 25);
    QTest::newRow("Button2") << "Button2" << QRect(560, 312, 75, 25);
    QTest::newRow("Label32 at its place") << "Label32" << QRect(544, 256, -1, -1);
    QTest::newRow("Label53 at its place") << "Label53" << QRect(7, 322, -1, -1);
    QTest::newRow("Label3, inside Panel2") << "Label3" << QRect(304 + 8, 7, -1, -1);
}

void WindowTest::placesAndSizes()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    auto *widget = window->findChild<QWidget *>(name);
    QVERIFY(widget);
    const QPoint topLeft = widget->mapTo(window.get(), QPoint(0, 0));
    QCOMPARE(topLeft, place.topLeft());
    if (place.width() > 0)
        QCOMPARE(widget->size(), place.size());
    else
        QVERIFY(widget->height() >= 13);
}

void WindowTest::captionsClearTheirNeighbours()
{
    QCOMPARE(QFontInfo(window->Label55->font()).family(), QString("Liberation Sans Narrow"));
    QCOMPARE(driver::crowdedTexts(*window), QStringList());
    window->Button1->click();
    QCOMPARE(driver::crowdedTexts(*window), QStringList());
}

void WindowTest::modelChoice_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QStringList>("thicknesses");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("fields"); // Edit13, Edit4, Edit5, Edit6, Edit8
    QTest::addColumn<QString>("nozzle");
    QTest::addColumn<QString>("torch");

    QTest::newRow("ЗОЛК-10") << 0 << steps(5, 40) << 8
                             << QStringList{"20", "8,5", "30", "97350", "2478"} << "НЗ-15"
                             << "ТР-15";
    QTest::newRow("ЗОЛК-20") << 1 << steps(5, 50) << 10
                             << QStringList{"24", "12,5", "30", "118000", "2950"} << "НЗ-25"
                             << "ТР-25";
    QTest::newRow("ЗОЛК-30") << 2 << steps(5, 50) << 10
                             << QStringList{"30", "12,5", "30", "145730", "2950"} << "НЗ-25"
                             << "ТР-25";
    QTest::newRow("ЗОЛК-40: the mode of 20 mm")
        << 3 << steps(5, 80) << 16 << QStringList{"48", "27", "40,5", "194110", "2950"} << "НЗ-25"
        << "ТР-25";
    QTest::newRow("ЗОЛК-50: the mode of 20 mm")
        << 4 << steps(10, 100) << 20 << QStringList{"60", "32,2", "48,3", "249570", "6490"}
        << "НЗ-35"
        << "ТР-35";
}

void WindowTest::modelChoice()
{
    QFETCH(int, model);
    QFETCH(QStringList, thicknesses);
    QFETCH(int, rows);
    QFETCH(QStringList, fields);
    QFETCH(QString, nozzle);
    QFETCH(QString, torch);

    // What the user typed into the fields the catalogue does not write stays.
    window->Edit10->setText("70");
    window->Edit11->setText("80,5");
    QSignalSpy thicknessChosen(window->D, &QComboBox::activated);
    if (model == 2)
        QVERIFY(chooseItem(window->V, 0)); // away from the start model first
    QVERIFY(chooseItem(window->V, model));

    QCOMPARE(window->V->currentIndex(), model);
    QCOMPARE(items(window->D), thicknesses);
    QCOMPARE(window->D->maxVisibleItems(), rows);
    QCOMPARE(window->D->currentText(), QString("20"));
    const QStringList written = {window->Edit13->text(), window->Edit4->text(),
                                 window->Edit5->text(), window->Edit6->text(),
                                 window->Edit8->text()};
    QCOMPARE(written, fields);
    QCOMPARE(window->Label59->text(), nozzle);
    QCOMPARE(window->Label60->text(), torch);
    QCOMPARE(window->Edit10->text(), QString("70"));
    QCOMPARE(window->Edit11->text(), QString("80,5"));
    QCOMPARE(window->Edit9->text(), QString("360"));
    QCOMPARE(window->Edit1->text(), QString("150"));
    QCOMPARE(thicknessChosen.count(), 0);
}

void WindowTest::thicknessChoice_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("thickness");
    QTest::addColumn<QString>("speed");
    QTest::addColumn<QString>("length");

    QTest::newRow("ЗОЛК-30, 50") << 2 << "50"
                                 << "1"
                                 << "1,2";
    QTest::newRow("ЗОЛК-30, 5") << 2 << "5"
                                << "37"
                                << "88,8";
    QTest::newRow("ЗОЛК-10, 5") << 0 << "5"
                                << "32"
                                << "144";
    QTest::newRow("ЗОЛК-10, 40") << 0 << "40"
                                 << "1"
                                 << "3";
    QTest::newRow("ЗОЛК-40, 25") << 3 << "25"
                                 << "19"
                                 << "28,5";
    QTest::newRow("ЗОЛК-40, 80") << 3 << "80"
                                 << "0,7"
                                 << "1,05";
    QTest::newRow("ЗОЛК-50, 10 (its first)") << 4 << "10"
                                             << "67"
                                             << "100";
    QTest::newRow("ЗОЛК-50, 65") << 4 << "65"
                                 << "3,48"
                                 << "5,2";
    QTest::newRow("ЗОЛК-50, 100 (its last)") << 4 << "100"
                                             << "0,5"
                                             << "0,75";
}

void WindowTest::thicknessChoice()
{
    QFETCH(int, model);
    QFETCH(QString, thickness);
    QFETCH(QString, speed);
    QFETCH(QString, length);

    if (model != 2)
        QVERIFY(chooseItem(window->V, model));
    const QStringList before = {window->Edit13->text(), window->Edit6->text(),
                                window->Edit8->text(), window->Label59->text(),
                                window->Label60->text()};
    QVERIFY(chooseItem(window->D, window->D->findText(thickness)));
    QCOMPARE(window->D->currentText(), thickness);
    QCOMPARE(window->Edit4->text(), speed);
    QCOMPARE(window->Edit5->text(), length);
    const QStringList after = {window->Edit13->text(), window->Edit6->text(), window->Edit8->text(),
                               window->Label59->text(), window->Label60->text()};
    QCOMPARE(after, before);
}

void WindowTest::selectionFromCodeRunsNoHandler()
{
    QSignalSpy modelChosen(window->V, &QComboBox::activated);
    QSignalSpy thicknessChosen(window->D, &QComboBox::activated);
    window->V->setCurrentIndex(4);
    window->D->setCurrentIndex(0);
    QCOMPARE(modelChosen.count(), 0);
    QCOMPARE(thicknessChosen.count(), 0);
    QCOMPARE(window->Edit13->text(), QString("30"));
    QCOMPARE(window->Edit4->text(), QString("12,5"));
    QCOMPARE(items(window->D), steps(5, 50));

    // The user's choice does run them, reading both lists' positions as they now stand:
    // the second thickness of "ЗОЛК-50".
    QVERIFY(chooseItem(window->D, 1));
    QCOMPARE(thicknessChosen.count(), 1);
    QCOMPARE(window->Edit4->text(), QString("48,5"));
    QCOMPARE(window->Edit5->text(), QString("72,5"));
}

void WindowTest::noSelectionChangesNothing()
{
    window->V->setCurrentIndex(-1);
    window->VChange();
    window->DChange();
    QCOMPARE(items(window->D), steps(5, 50));
    QCOMPARE(window->Edit13->text(), QString("30"));
    QCOMPARE(window->Edit4->text(), QString("12,5"));

    window->V->setCurrentIndex(2);
    window->D->setCurrentIndex(-1);
    window->DChange();
    QCOMPARE(window->Edit4->text(), QString("12,5"));
    QCOMPARE(window->Edit5->text(), QString("30"));
}

void WindowTest::calculateWithStartUpTexts()
{
    const driver::ErrorBox box =
        answerErrorBox([this] { QTest::mouseClick(window->Button1, Qt::LeftButton); });
    QVERIFY(!box.shown);
    QCOMPARE(results(), startUpFigures);
    QVERIFY(window->Label28->isVisible());
    QVERIFY(window->Label32->width() > 0);
}

void WindowTest::failureShowsTheErrorBox_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("written"); // results written before the failure

    QTest::newRow("empty speed") << "Edit4"
                                 << ""
                                 << "'' is not a valid floating point value." << 0;
    QTest::newRow("two commas") << "Edit1"
                                << "1,,2"
                                << "'1,,2' is not a valid floating point value." << 0;
    QTest::newRow("utilisation 0") << "Edit7"
                                   << "0"
                                   << "Floating point division by zero." << 0;
    QTest::newRow("apparatus cost too large") << "Edit6"
                                              << "1E400"
                                              << "Floating point overflow." << 0;
    QTest::newRow("total too large to round") << "Edit6"
                                              << "1E24"
                                              << "Invalid floating point operation." << 0;
    QTest::newRow("hours too large at the end") << "Edit3"
                                                << "1E400"
                                                << "Floating point overflow." << 6;
}

void WindowTest::failureShowsTheErrorBox()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(int, written);

    this->field(field)->setText(text);
    const driver::ErrorBox box =
        answerErrorBox([this] { QTest::mouseClick(window->Button1, Qt::LeftButton); });
    QVERIFY(box.shown);
    QCOMPARE(box.text, message);
    QCOMPARE(box.title, QString("QUNTAR"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, 1);
    QVERIFY(window->Label28->isVisible());
    const QStringList shown = results();
    for (int i = 0; i < shown.size(); ++i)
        QCOMPARE(shown[i] == "?", i >= written);

    // The window carries on: with the field mended the next press computes everything.
    this->field(field)->setText(field == "Edit4"   ? "12,5"
                                : field == "Edit6" ? "145730"
                                : field == "Edit1" ? "150"
                                : field == "Edit3" ? "8"
                                                   : "30");
    QVERIFY(!answerErrorBox([this] { window->Button1->click(); }).shown);
    QCOMPARE(results(), startUpFigures);
}

void WindowTest::errorBoxText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Floating point division by zero"
                            << "Floating point division by zero.";
    QTest::newRow("apostrophe is below the stop") << "'x'"
                                                  << "'x'";
    QTest::newRow("ends in a stop") << "Done."
                                    << "Done.";
    QTest::newRow("ends in a minus") << "a-"
                                     << "a-";
    QTest::newRow("ends in a slash") << "a/"
                                     << "a/.";
    QTest::newRow("ends in a digit") << "a1"
                                     << "a1.";
    QTest::newRow("empty") << ""
                           << "";
}

void WindowTest::errorBoxText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(::errorBoxText(message), shown);
}

void WindowTest::resultsStayUntilTheNextCalculation()
{
    window->Button1->click();
    QCOMPARE(results(), startUpFigures);
    QVERIFY(chooseItem(window->V, 4));
    QVERIFY(chooseItem(window->D, 5));
    window->Edit1->setFocus();
    QTest::keyClicks(window->Edit1, "99");
    QCOMPARE(results(), startUpFigures);
    window->Button1->click();
    QVERIFY(results() != startUpFigures);
}

void WindowTest::keyFilterDropsTheFullStop()
{
    window->Edit3->clear();
    window->Edit3->setFocus();
    QTest::keyClicks(window->Edit3, "12.5");
    QCOMPARE(window->Edit3->text(), QString("125"));
}

void WindowTest::keyFilter_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result"); // of "12,5" with the cursor at its end

    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    QTest::newRow("digit") << int(Qt::Key_7) << none << "7"
                           << "12,57";
    QTest::newRow("keypad digit") << int(Qt::Key_7) << int(Qt::KeypadModifier) << "7"
                                  << "12,57";
    QTest::newRow("comma") << int(Qt::Key_Comma) << none << ","
                           << "12,5,";
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << none << "\b"
                               << "12,";
    QTest::newRow("full stop") << int(Qt::Key_Period) << none << "."
                               << "12,5";
    QTest::newRow("minus") << int(Qt::Key_Minus) << none << "-"
                           << "12,5";
    QTest::newRow("plus") << int(Qt::Key_Plus) << shift << "+"
                          << "12,5";
    QTest::newRow("blank") << int(Qt::Key_Space) << none << " "
                           << "12,5";
    QTest::newRow("letter") << int(Qt::Key_E) << none << "e"
                            << "12,5";
    QTest::newRow("Cyrillic letter") << int(0x0411) << shift << "Б"
                                     << "12,5";
    QTest::newRow("Enter") << int(Qt::Key_Return) << none << "\r"
                           << "12,5";
    QTest::newRow("Enter without text") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << ""
                                        << "12,5";
    QTest::newRow("Escape") << int(Qt::Key_Escape) << none << "\x1b"
                            << "12,5";
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << ctrl << "\x16"
                            << "12,5";
    QTest::newRow("Ctrl+V, text as a letter") << int(Qt::Key_V) << ctrl << "v"
                                              << "12,5";
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << "\x1a"
                            << "12,5";
    QTest::newRow("Delete at the end") << int(Qt::Key_Delete) << none << "\x7f"
                                       << "12,5";
    QTest::newRow("Shift+Insert pastes") << int(Qt::Key_Insert) << shift << ""
                                         << "12,599";
    QTest::newRow("Shift+Delete cuts nothing unselected") << int(Qt::Key_Delete) << shift << ""
                                                          << "12,5";
}

void WindowTest::keyFilter()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, result);

    QApplication::clipboard()->setText("99");
    QLineEdit *edit = window->Edit4;
    edit->setFocus();
    edit->end(false);
    typeKey(edit, key, Qt::KeyboardModifiers(modifiers), text);
    QCOMPARE(edit->text(), result);
}

void WindowTest::keyFilterLeavesPasteAlone()
{
    QLineEdit *edit = window->Edit4;
    edit->setFocus();

    // Ctrl+A selects nothing: the next digit is added, it does not replace the text.
    typeKey(edit, Qt::Key_A, Qt::ControlModifier, "\x01");
    typeKey(edit, Qt::Key_3, Qt::NoModifier, "3");
    QCOMPARE(edit->text(), QString("12,53"));

    // Keys that type no character still edit: Home, Delete, arrows, selection and cut/copy.
    typeKey(edit, Qt::Key_Home, Qt::NoModifier, "");
    typeKey(edit, Qt::Key_Delete, Qt::NoModifier, "\x7f");
    QCOMPARE(edit->text(), QString("2,53"));
    typeKey(edit, Qt::Key_Right, Qt::NoModifier, "");
    typeKey(edit, Qt::Key_End, Qt::ShiftModifier, "");
    QCOMPARE(edit->selectedText(), QString(",53"));
    typeKey(edit, Qt::Key_Insert, Qt::ControlModifier, "");
    QCOMPARE(QApplication::clipboard()->text(), QString(",53"));
    typeKey(edit, Qt::Key_Delete, Qt::ShiftModifier, "");
    QCOMPARE(edit->text(), QString("2"));

    // A paste is not filtered, even of a text no key could type.
    QApplication::clipboard()->setText("-1.5 abc");
    edit->paste();
    QCOMPARE(edit->text(), QString("2-1.5 abc"));

    // Nor is text the lists write, and input methods are off for the fields.
    for (const QString &name : fieldNames)
        QVERIFY2(!field(name)->testAttribute(Qt::WA_InputMethodEnabled), qPrintable(name));
}

void WindowTest::tabOrder()
{
    const QStringList order = {"V",     "Edit13", "Edit6",   "Edit8",   "Edit10", "Edit11",
                               "Edit9", "Edit4",  "Edit5",   "D",       "Edit1",  "Edit3",
                               "Edit7", "Edit12", "Button1", "Button2", "V"};
    QApplication::setActiveWindow(window.get());
    window->V->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), window->V);
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("Button2"));
}

void WindowTest::buttonsByKeyboard()
{
    QSignalSpy pressed(window->Button1, &QPushButton::clicked);

    // Enter and Escape typed in a field press nothing and close nothing.
    window->Edit4->setFocus();
    QTest::keyClick(window->Edit4, Qt::Key_Return);
    QTest::keyClick(window->Edit4, Qt::Key_Escape);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QCOMPARE(pressed.count(), 0);
    QVERIFY(window->isVisible());

    // Space and Enter on the focused button press it.
    window->Button1->setFocus();
    QTest::keyClick(window->Button1, Qt::Key_Space);
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(results(), startUpFigures);
    QTest::keyClick(window->Button1, Qt::Key_Return);
    QCOMPARE(pressed.count(), 2);
}

void WindowTest::closing_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::newRow("Закрыть") << true;
    QTest::newRow("the close box") << false;
}

void WindowTest::closing()
{
    QFETCH(bool, byButton);
    // Closing the window ends the event loop, and so the program.
    QTimer::singleShot(0, window.get(), [this, byButton] {
        if (byButton)
            QTest::mouseClick(window->Button2, Qt::LeftButton);
        else
            window->close(); // what the window manager's close box asks for
    });
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    guard.start(5000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!window->isVisible());
}

void WindowTest::captionsNameTheirControls()
{
    const QList<std::pair<const char *, const char *>> names = {
        {"Edit13", "Потребляемая мощность аппрата"},
        {"Edit6", "Стоимость аппарата"},
        {"Edit8", "Стоимость плазмотрона"},
        {"Edit10", "Стоимость катода ЭЛ-07"},
        {"Edit11", "Стоимость сопла"},
        {"Edit9", "Ресурс плазмотрона"},
        {"Edit4", "Скорость резки"},
        {"Edit5", "Длина реза 1 катодом"},
        {"Edit1", "Стоимость электроэнергии"},
        {"Edit3", "Количество рабочих часов в день"},
        {"Edit7", "Коэфф. использования рабочего времени резчиком"},
        {"Edit12", "Коэфф. использования электроэнергии"}};
    for (const auto &[field, name] : names) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(this->field(field));
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QCOMPARE(iface->text(QAccessible::Name), QString::fromUtf8(name));
    }
    for (const auto &[list, caption] :
         {std::pair<QComboBox *, QLabel *>{window->V, window->Label56},
          {window->D, window->Label3}}) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(list);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::ComboBox);
        bool labelled = false;
        for (const auto &[other, relation] : iface->relations(QAccessible::Label))
            labelled = labelled || other->object() == caption;
        QVERIFY2(labelled, qPrintable(list->objectName()));
    }
}

void WindowTest::sameFiguresInEveryLocale_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QByteArray>("decimalPoint");
    QTest::addColumn<QString>("qtLocale");
    // Windows knows its locales by names of its own.
#ifdef Q_OS_WIN
    QTest::newRow("Russian") << QByteArray("Russian_Russia.1251") << QByteArray(",") << "ru_RU";
    QTest::newRow("English") << QByteArray("English_United States.1252") << QByteArray(".")
                             << "en_US";
#else
    QTest::newRow("Russian") << QByteArray("ru_RU.UTF-8") << QByteArray(",") << "ru_RU";
    QTest::newRow("English") << QByteArray("en_US.UTF-8") << QByteArray(".") << "en_US";
#endif
    QTest::newRow("C") << QByteArray("C") << QByteArray(".") << "C";
}

void WindowTest::sameFiguresInEveryLocale()
{
    QFETCH(QByteArray, locale);
    QFETCH(QByteArray, decimalPoint);
    QFETCH(QString, qtLocale);
    QVERIFY2(std::setlocale(LC_ALL, locale.constData()), "the locale is not installed");
    QCOMPARE(QByteArray(std::localeconv()->decimal_point), decimalPoint);
    QLocale::setDefault(QLocale(qtLocale));

    window->Edit7->setText("30");
    QVERIFY(!answerErrorBox([this] { window->Button1->click(); }).shown);
    QCOMPARE(results(), startUpFigures);
    window->Edit6->setText("1E24");
    QCOMPARE(answerErrorBox([this] { window->Button1->click(); }).text,
             QString("Invalid floating point operation."));

    std::setlocale(LC_ALL, "C.UTF-8");
    QLocale::setDefault(QLocale::c());
}

QTEST_MAIN(WindowTest)
#include "window_test.moc"
