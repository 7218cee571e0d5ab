// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// «Рассчитать» on the real window: the figures of the start-up texts, the failures, the fields
// they name and what the window keeps after them, the field the user is taken to, the keystroke
// filter of the fields, the buttons by keyboard, and the same figures in every locale.
#include "window_driver.h"

#include "calc/float_failure.h"
#include "ui/countdown.h"
#include "ui/error_box.h"
#include "ui/key_filter.h"
#include "ui/window_inputs.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>

#include <clocale>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using driver::answerErrorBox;
using driver::figuresOf;
using driver::startUpFigures;
using driver::typeKey;

namespace {

struct Failure
{
    const char *name;
    const char *field;
    QString text;
    const char *message; // as the error box shows it
    int written;         // results written before the failure
    const char *check;   // the line below the message: the fields to check
};

const QString nul(QChar(0));

// clang-format off
const Failure failures[] = {
    {"empty speed",                "Edit4",  "",             "'' is not a valid floating point value.",     0,
     "Проверьте «Скорость резки»: поле пустое"},
    {"two commas",                 "Edit1",  "1,,2",         "'1,,2' is not a valid floating point value.", 0,
     "Проверьте «Стоимость электроэнергии»: две запятые"},
    // The message quotes the text whole, past a NUL pasted into it.
    {"NUL in the text",            "Edit4",  "1" + nul + ",5", nullptr,                                     0,
     "Проверьте «Скорость резки»: не число"},
    {"utilisation 0",              "Edit7",  "0",            "Floating point division by zero.",            0,
     "Проверьте: «Коэфф. использования рабочего времени резчиком»"},
    {"apparatus cost too large",   "Edit6",  "1E400",        "Floating point overflow.",                    0,
     "Проверьте: «Стоимость аппарата»"},
    // No input is 1E100 or more, but the apparatus cost put back alone lets the total round.
    {"total too large to round",   "Edit6",  "1E24",         "Invalid floating point operation.",           0,
     "Проверьте: «Стоимость аппарата»"},
    {"hours too large at the end", "Edit3",  "1E400",        "Floating point overflow.",                    6,
     "Проверьте: «Количество рабочих часов в день»"},
};
// clang-format on

QString messageOf(const Failure &failure)
{
    return failure.message
               ? QString::fromUtf8(failure.message)
               : u'\'' + failure.text + QStringLiteral("' is not a valid floating point value.");
}

struct Refused
{
    const char *name;
    const char *field;
    const char *text;
    const char *focused; // after the error box
};

// clang-format off
const Refused refusals[] = {
    {"a text that is no number",                    "Edit10", "1,,2",  "Edit10"},
    {"an empty field",                              "Edit4",  "",      "Edit4"},
    {"the second of two bad fields is not reached", "Edit1",  "x",     "Edit1"},
    // The first field the failing step names.
    {"division by zero",                            "Edit7",  "0",     "Edit7"},
    {"overflow",                                    "Edit6",  "1E400", "Edit6"},
};
// clang-format on

// A failure's causes, named in the box and gone to after it.
struct Cause
{
    const char *name;
    std::vector<std::pair<const char *, const char *>> typed; // field, text
    const char *message;
    const char *check;   // the line below the message
    int written;         // results written before the failure
    const char *focused; // after the error box
    bool selected;       // its text selected there; else the caret at its end
};

// clang-format off
const Cause causes[] = {
    // The total, 1E16, rounds; the sheet's cost does not. Every field is an input of that step;
    // only the cathode's cost put back lets it round.
    {"cathode cost too large",      {{"Edit10", "300000000000000000"}},
     "Invalid floating point operation.", "Проверьте: «Стоимость катода ЭЛ-07»", 2, "Edit10", true},
    // The rate is 0 as a double. The speed put back gets past the apparatus share, to fail at
    // rounding a total the window must never show; the utilisation put back overflows the share.
    {"rate below a double",         {{"Edit4", "1E-310"}, {"Edit7", "1E-20"}},
     "Floating point division by zero.", "Проверьте: «Скорость резки»", 0, "Edit4", true},
    {"both factors of a nozzle share", {{"Edit11", "1E4000"}, {"Edit5", "1E-1000"}},
     "Floating point overflow.", "Проверьте: «Стоимость сопла НЗ-25», «Длина реза 1 катодом»", 0,
     "Edit11", true},
    // No one of them put back gets past: the zero divisors are named, the first selected.
    {"speed, utilisation and hours 0", {{"Edit4", "0"}, {"Edit7", "0"}, {"Edit3", "0"}},
     "Floating point division by zero.",
     "Проверьте: «Скорость резки», «Количество рабочих часов в день», «Коэфф. использования рабочего времени резчиком»",
     0, "Edit4", true},
    {"speed and utilisation 0",     {{"Edit4", "0"}, {"Edit7", "0"}},
     "Floating point division by zero.",
     "Проверьте: «Скорость резки», «Коэфф. использования рабочего времени резчиком»", 0, "Edit4",
     true},
    // Named by magnitude, not by trying, and no zero: the caret goes to its end.
    {"apparatus cost and hours at the extremes", {{"Edit6", "-1E400"}, {"Edit3", "1E-400"}},
     "Floating point overflow.", "Проверьте: «Стоимость аппарата»", 0, "Edit6", false},
    // As pasted: the keystroke filter drops a typed full stop.
    {"full stop pasted",            {{"Edit10", "69.62"}},
     "'69.62' is not a valid floating point value.",
     "Проверьте «Стоимость катода ЭЛ-07»: точка вместо запятой: дробную часть отделяйте запятой",
     0, "Edit10", true},
};
// clang-format on

struct BoxText
{
    const char *name;
    const char *message;
    const char *shown;
};

// clang-format off
const BoxText boxTexts[] = {
    {"letter",                       "Floating point division by zero", "Floating point division by zero."},
    {"apostrophe is below the stop", "'x'",                             "'x'"},
    {"ends in a stop",               "Done.",                           "Done."},
    {"ends in a minus",              "a-",                              "a-"},
    {"ends in a slash",              "a/",                              "a/."},
    {"ends in a digit",              "a1",                              "a1."},
    {"empty",                        "",                                ""},
};
// clang-format on

struct Keystroke
{
    const char *name;
    int key;
    Qt::KeyboardModifiers modifiers;
    const char *text;
    const char *result; // of "12,5" with the cursor at its end
    bool passes;        // the rule's verdict, where the field shows none
};

constexpr Qt::KeyboardModifiers none = Qt::NoModifier;
constexpr Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers shift = Qt::ShiftModifier;

// clang-format off
const Keystroke keystrokes[] = {
    {"digit",                                 Qt::Key_7,         none,              "7",    "12,57",  true},
    {"keypad digit",                          Qt::Key_7,         Qt::KeypadModifier, "7",   "12,57",  true},
    {"comma",                                 Qt::Key_Comma,     none,              ",",    "12,5,",  true},
    {"backspace",                             Qt::Key_Backspace, none,              "\b",   "12,",    true},
    {"full stop",                             Qt::Key_Period,    none,              ".",    "12,5",   false},
    {"minus",                                 Qt::Key_Minus,     none,              "-",    "12,5",   false},
    {"plus",                                  Qt::Key_Plus,      shift,             "+",    "12,5",   false},
    {"blank",                                 Qt::Key_Space,     none,              " ",    "12,5",   false},
    {"letter",                                Qt::Key_E,         none,              "e",    "12,5",   false},
    {"Cyrillic letter",                       0x0411,            shift,             "Б",    "12,5",   false},
    {"Enter",                                 Qt::Key_Return,    none,              "\r",   "12,5",   false},
    {"Enter without text",                    Qt::Key_Enter,     Qt::KeypadModifier, "",    "12,5",   false},
    {"Escape",                                Qt::Key_Escape,    none,              "\x1b", "12,5",   false},
    {"Ctrl+V",                                Qt::Key_V,         ctrl,              "\x16", "12,5",   false},
    {"Ctrl+V, text as a letter",              Qt::Key_V,         ctrl,              "v",    "12,5",   false},
    {"Ctrl+Z",                                Qt::Key_Z,         ctrl,              "\x1a", "12,5",   false},
    // Where the platform gives these no text, Ctrl still makes them control characters.
    {"Ctrl+V without text",                   Qt::Key_V,         ctrl,              "",     "12,5",   false},
    {"Ctrl+X without text",                   Qt::Key_X,         ctrl,              "",     "12,5",   false},
    {"Ctrl+Z without text",                   Qt::Key_Z,         ctrl,              "",     "12,5",   false},
    {"Ctrl+A without text",                   Qt::Key_A,         ctrl,              "",     "12,5",   false},
    {"several characters in one event",       Qt::Key_unknown,   none,              "1.5",  "12,5",   false},
    {"two digits in one event",               Qt::Key_unknown,   none,              "12",   "12,5",   false},
    {"Delete at the end",                     Qt::Key_Delete,    none,              "\x7f", "12,5",   true},
    {"Shift+Insert pastes",                   Qt::Key_Insert,    shift,             "",     "12,599", true},
    {"Shift+Delete cuts nothing unselected",  Qt::Key_Delete,    shift,             "",     "12,5",   true},
};
// clang-format on

// A key the rule refuses, and the hint it brings; none where it brings none.
struct Hinted
{
    const char *name;
    int key;
    Qt::KeyboardModifiers modifiers;
    const char *text;
    const char *hint;
    bool lasting = false; // a slip's hint: it stays while the user types on
};

const char *const fullStop = "Дробную часть отделяйте запятой: 12,5";
const char *const enter = "Для расчёта нажмите «Рассчитать»";
const char *const clipboard = "Копировать, вырезать и вставлять — Ctrl+Insert, Shift+Delete, "
                              "Shift+Insert или контекстное меню поля";
const char *const selectOrUndo = "Выделить всё и отменить — через контекстное меню поля";
const char *const onlyDigits = "В поле вводятся только цифры и запятая";

// clang-format off
const Hinted hinted[] = {
    {"full stop",                   Qt::Key_Period,  none,               ".",    fullStop, true},
    {"keypad full stop",            Qt::Key_Period,  Qt::KeypadModifier, ".",    fullStop, true},
    // A Russian layout types it on the key that has «ю» and «/» elsewhere.
    {"full stop of another layout", Qt::Key_Slash,   shift,              ".",    fullStop, true},
    {"Enter",                       Qt::Key_Return,  none,               "\r",   enter},
    {"keypad Enter",                Qt::Key_Enter,   Qt::KeypadModifier, "",     enter},
    {"Ctrl+C",                      Qt::Key_C,       ctrl,               "\x03", clipboard},
    {"Ctrl+X",                      Qt::Key_X,       ctrl,               "\x18", clipboard},
    {"Ctrl+V",                      Qt::Key_V,       ctrl,               "\x16", clipboard},
    {"Ctrl+V on a Russian layout",  0x041c,          ctrl,               "\x16", clipboard},
    {"Ctrl+A",                      Qt::Key_A,       ctrl,               "\x01", selectOrUndo, true},
    {"Ctrl+Z",                      Qt::Key_Z,       ctrl,               "\x1a", selectOrUndo},
    {"minus",                       Qt::Key_Minus,   none,               "-",    onlyDigits},
    {"blank",                       Qt::Key_Space,   none,               " ",    onlyDigits},
    {"letter",                      Qt::Key_E,       none,               "e",    onlyDigits},
    {"Cyrillic letter",             0x0411,          shift,              "Б",    onlyDigits},
    {"Escape",                      Qt::Key_Escape,  none,               "\x1b", nullptr},
    {"another control key",         Qt::Key_B,       ctrl,               "\x02", nullptr},
    {"redo",                        Qt::Key_Z,       ctrl | shift,       "\x1a", nullptr},
    {"a control character",         Qt::Key_unknown, none,               "\x07", nullptr},
};
// clang-format on

} // namespace

class WindowCalculationTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> window;
    std::unique_ptr<driver::ReportedFailures> reported;

    QLineEdit *field(const QString &name) { return window->findChild<QLineEdit *>(name); }

private slots:
    void initTestCase()
    {
        setUpApplication();
        holdClock();
    }
    void init()
    {
        window = driver::openWindow();
        reported = std::make_unique<driver::ReportedFailures>();
    }
    void cleanup()
    {
        reported.reset();
        window.reset();
    }

    void calculateWithStartUpTexts();
    void failureIsReported_data();
    void failureIsReported();
    void failureReachesTheErrorBox();
    void handlerFailureIsReportedWithItsNote_data();
    void handlerFailureIsReportedWithItsNote();
    void errorBoxText_data();
    void errorBoxText();
    void resultsStayUntilTheNextCalculation();
    void refusedTextIsSelected_data();
    void refusedTextIsSelected();
    void causesAreNamedAndGoneTo_data();
    void causesAreNamedAndGoneTo();
    void referenceTextsFollowTheChoice();
    void keyFilterDropsTheFullStop();
    void keyFilter_data();
    void keyFilter();
    void keyFilterLeavesPasteAlone();
    void discardedKeySaysWhy_data();
    void discardedKeySaysWhy();
    void hintGoesWithTheFocus();
    void fieldMenuNamesKeysThatWork();
    void buttonsByKeyboard();
    void sameFiguresInEveryLocale_data();
    void sameFiguresInEveryLocale();
};

void WindowCalculationTest::calculateWithStartUpTexts()
{
    // A press dragged off «Рассчитать» and released beside it calculates nothing.
    const QPoint off(-20, window->Button1->height() / 2);
    QTest::mousePress(window->Button1, Qt::LeftButton);
    QTest::mouseMove(window->Button1, off);
    QTest::mouseRelease(window->Button1, Qt::LeftButton, {}, off);
    QCOMPARE(figuresOf(*window), QStringList(7, "?"));
    QVERIFY(window->Label28->isHidden());

    QCOMPARE(reported->during([this] { QTest::mouseClick(window->Button1, Qt::LeftButton); }),
             QStringList());
    QCOMPARE(figuresOf(*window), startUpFigures);
    QVERIFY(window->Label28->isVisible());
    QVERIFY(window->Label32->width() > 0);
}

void WindowCalculationTest::failureIsReported_data()
{
    driver::rowPerCase("failure", failures);
}

void WindowCalculationTest::failureIsReported()
{
    QFETCH(int, failure);
    const Failure &f = failures[failure];

    QLineEdit *edit = field(f.field);
    const QString before = edit->text();
    edit->setText(f.text);
    QCOMPARE(reported->during([this] { QTest::mouseClick(window->Button1, Qt::LeftButton); }),
             QStringList(messageOf(f)));
    QCOMPARE(reported->informatives, QStringList(QString::fromUtf8(f.check)));
    QVERIFY(window->Label28->isVisible());
    const QStringList shown = figuresOf(*window);
    for (int i = 0; i < shown.size(); ++i)
        QCOMPARE(shown[i] == "?", i >= f.written);

    // The window carries on: with the field mended the next press computes everything.
    edit->setText(before);
    QCOMPARE(reported->during([this] { window->Button1->click(); }), QStringList());
    QCOMPARE(figuresOf(*window), startUpFigures);
}

void WindowCalculationTest::failureReachesTheErrorBox()
{
    // The reporter the other cases read is the real error box when no test sets one.
    reported.reset();
    window->Edit7->setText("0");
    const driver::ErrorBox box =
        answerErrorBox([this] { QTest::mouseClick(window->Button1, Qt::LeftButton); });
    QVERIFY(box.shown);
    QCOMPARE(box.text, QString("Floating point division by zero."));
    QCOMPARE(box.informative,
             QString("Проверьте: «Коэфф. использования рабочего времени резчиком»"));
    QCOMPARE(box.title, QString("QUNTAR"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, 1);
    QVERIFY(window->isVisible());
}

void WindowCalculationTest::handlerFailureIsReportedWithItsNote_data()
{
    QTest::addColumn<int>("thrown"); // 0 none, 1 an arithmetic failure, 2 a refused text, 3 other
    QTest::addColumn<bool>("noted"); // a note is worded for a failure of the calculation
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("informatives");
    QTest::addColumn<int>("notesWorded");
    const QString zero = QStringLiteral("Floating point division by zero");
    const QString refused = QStringLiteral("'x' is not a valid floating point value");
    QTest::newRow("an arithmetic failure, noted")
        << 1 << true << QStringList{zero + '.'} << QStringList{"inputs 5 of " + zero} << 1;
    QTest::newRow("an arithmetic failure, no note")
        << 1 << false << QStringList{zero + '.'} << QStringList{QString()} << 0;
    QTest::newRow("a refused text, noted")
        << 2 << true << QStringList{refused + '.'} << QStringList{"inputs 0 of " + refused} << 1;
    QTest::newRow("another failure: no note worded")
        << 3 << true << QStringList{QStringLiteral("Out of memory.")} << QStringList{QString()}
        << 0;
    QTest::newRow("no failure") << 0 << true << QStringList() << QStringList() << 0;
}

void WindowCalculationTest::handlerFailureIsReportedWithItsNote()
{
    QFETCH(int, thrown);
    QFETCH(bool, noted);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, informatives);
    QFETCH(int, notesWorded);
    const auto handler = [thrown] {
        if (thrown == 1) {
            calc::ZeroDivide failure;
            failure.setInputs(5);
            throw failure;
        }
        if (thrown == 2)
            throw calc::ConvertError("x");
        if (thrown == 3)
            // A library's message, in the system's own code page: plain ASCII reads alike in all.
            throw std::runtime_error("Out of memory");
    };
    // The note is worded for the very failure reported: it names its inputs and its message.
    int worded = 0;
    const FailureNote note = [&worded](const calc::FloatFailure &failure) {
        ++worded;
        return QStringLiteral("inputs %1 of %2")
            .arg(failure.inputs())
            .arg(QString::fromStdString(failure.message()));
    };
    QCOMPARE(reported->during([&] { runHandler(window.get(), handler, noted ? note : nullptr); }),
             messages);
    QCOMPARE(reported->informatives, informatives);
    QCOMPARE(worded, notesWorded);
}

void WindowCalculationTest::errorBoxText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    for (const BoxText &row : boxTexts)
        QTest::newRow(row.name) << QString::fromUtf8(row.message) << QString::fromUtf8(row.shown);
}

void WindowCalculationTest::errorBoxText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(::errorBoxText(message), shown);
}

void WindowCalculationTest::resultsStayUntilTheNextCalculation()
{
    window->Button1->click();
    QCOMPARE(figuresOf(*window), startUpFigures);
    QVERIFY(driver::chooseItem(window->V, 4));
    QVERIFY(driver::chooseItem(window->D, 5));
    window->Edit1->setFocus();
    QTest::keyClicks(window->Edit1, "99");
    QCOMPARE(figuresOf(*window), startUpFigures);
    window->Button1->click();
    QVERIFY(figuresOf(*window) != startUpFigures);
}

void WindowCalculationTest::refusedTextIsSelected_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("focused"); // after the error box
    for (const Refused &row : refusals)
        QTest::newRow(row.name) << row.field << QString::fromUtf8(row.text) << row.focused;
}

void WindowCalculationTest::refusedTextIsSelected()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, focused);

    // With the real error box: the focus is put on the field once the box has given it back.
    reported.reset();
    this->field(field)->setText(text);
    if (field == "Edit1")
        window->Edit5->setText("y"); // read after Edit1
    QApplication::setActiveWindow(window.get());
    window->Button1->setFocus();
    const driver::ErrorBox box =
        answerErrorBox([this] { QTest::mouseClick(window->Button1, Qt::LeftButton); });
    QVERIFY(box.shown);
    // The window's focus, which it has again once the box has gone.
    QWidget *focus = window->focusWidget();
    QCOMPARE(focus ? focus->objectName() : QString("(none)"), focused);
    if (auto *edit = qobject_cast<QLineEdit *>(focus)) {
        QCOMPARE(edit->selectedText(), text);
        QCOMPARE(edit->text(), text);
    }
}

void WindowCalculationTest::causesAreNamedAndGoneTo_data()
{
    driver::rowPerCase("cause", causes);
}

void WindowCalculationTest::causesAreNamedAndGoneTo()
{
    QFETCH(int, cause);
    const Cause &c = causes[cause];

    reported.reset();
    for (const auto &[name, text] : c.typed)
        field(name)->setText(text);
    QApplication::setActiveWindow(window.get());
    window->Button1->setFocus();
    driver::Announcements announced;
    const driver::ErrorBox box =
        answerErrorBox([this] { QTest::mouseClick(window->Button1, Qt::LeftButton); });
    QVERIFY(box.shown);
    QCOMPARE(box.text, QString::fromUtf8(c.message));
    QCOMPARE(box.informative, QString::fromUtf8(c.check));
    // The trials wrote nothing: only what the failing calculation wrote is shown.
    const QStringList shown = figuresOf(*window);
    for (int i = 0; i < shown.size(); ++i)
        QCOMPARE(shown[i] == "?", i >= c.written);
    // Nothing but the band's note on the press: no total.
    QCOMPARE(announced.texts,
             QStringList("Расчёт не выполнен: исправьте поле, названное в сообщении"));

    QWidget *focus = window->focusWidget();
    QCOMPARE(focus ? focus->objectName() : QString("(none)"), QString(c.focused));
    auto *edit = qobject_cast<QLineEdit *>(focus);
    QVERIFY(edit);
    if (c.selected) {
        QCOMPARE(edit->selectedText(), edit->text());
    } else {
        QCOMPARE(edit->selectedText(), QString());
        QCOMPARE(edit->cursorPosition(), int(edit->text().size()));
    }
}

void WindowCalculationTest::referenceTextsFollowTheChoice()
{
    // The last model at 35 mm; the fields it writes typed over, which the reference ignores.
    QVERIFY(driver::chooseItem(window->V, 4));
    QVERIFY(driver::chooseItem(window->D, 5));
    for (const layout::FieldRow &row : layout::fieldRows)
        field(row.field.name)->setText("1");
    const calc::InputTexts texts = referenceTexts(*window);
    const std::map<calc::Input, std::string> expected = {
        {calc::Input::power, "60"},       {calc::Input::devcost, "249570"},
        {calc::Input::torchcost, "6490"}, {calc::Input::speed, "11"},
        {calc::Input::cathlen, "16,5"},   {calc::Input::price, "150"},
        {calc::Input::hours, "8"},        {calc::Input::util, "30"},
        {calc::Input::eutil, "35"},       {calc::Input::cathcost, "69,62"},
        {calc::Input::nozcost, "79,65"},  {calc::Input::torchlife, "360"},
        {calc::Input::thickness, ""},
    };
    for (const auto &[input, text] : expected)
        QCOMPARE(texts[std::size_t(input)], text);
}

void WindowCalculationTest::keyFilterDropsTheFullStop()
{
    window->Edit3->clear();
    window->Edit3->setFocus();
    QTest::keyClicks(window->Edit3, "12.5");
    QCOMPARE(window->Edit3->text(), QString("125"));
}

void WindowCalculationTest::keyFilter_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("passes");
    for (const Keystroke &k : keystrokes)
        QTest::newRow(k.name) << k.key << int(k.modifiers) << QString::fromUtf8(k.text)
                              << QString::fromUtf8(k.result) << k.passes;
}

void WindowCalculationTest::keyFilter()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, result);
    QFETCH(bool, passes);

    QApplication::clipboard()->setText("99");
    QLineEdit *edit = window->Edit4;
    edit->setFocus();
    edit->end(false);
    typeKey(edit, key, Qt::KeyboardModifiers(modifiers), text);
    QCOMPARE(edit->text(), result);
    QCOMPARE(keyPassesNumberFilter(
                 QKeyEvent(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text)),
             passes);
}

void WindowCalculationTest::keyFilterLeavesPasteAlone()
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
    for (const layout::FieldRow &row : layout::fieldRows)
        QVERIFY2(!field(row.field.name)->testAttribute(Qt::WA_InputMethodEnabled), row.field.name);
}

void WindowCalculationTest::discardedKeySaysWhy_data()
{
    driver::rowPerCase("index", hinted);
}

void WindowCalculationTest::discardedKeySaysWhy()
{
    QFETCH(int, index);
    const Hinted &k = hinted[index];
    const auto hint = [this] { return window->findChild<QLabel *>("KeyHint"); };
    const auto announced = [this] {
        auto *notice = window->findChild<QWidget *>("Announcement");
        return notice && notice->isVisible() ? notice->accessibleName() : QString();
    };

    QLineEdit *edit = window->Edit10;
    QApplication::setActiveWindow(window.get());
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->end(false);
    // The key is still discarded: the field keeps its text.
    for (int times = 0; times < 3; ++times)
        typeKey(edit, k.key, k.modifiers, QString::fromUtf8(k.text));
    QCOMPARE(edit->text(), QString("69,62"));
    QVERIFY(edit->hasFocus());
    if (!k.hint) {
        QVERIFY(!hint() || !hint()->isVisible());
        return;
    }
    // One hint, however often the key was pressed, under the field, and said.
    QList<QLabel *> hints;
    for (QLabel *label : window->findChildren<QLabel *>("KeyHint"))
        if (label->isVisible())
            hints << label;
    QCOMPARE(hints.size(), 1);
    QCOMPARE(hints.first()->text(), QString::fromUtf8(k.hint));
    QVERIFY(!hints.first()->isActiveWindow());
    const QRect under(edit->mapToGlobal(QPoint(0, edit->height())), QSize(edit->width(), 10));
    QVERIFY(hints.first()->geometry().intersects(under));
    QCOMPARE(announced(), QString::fromUtf8(k.hint));

    // The next key that passes ends it; a slip's hint tells what the digits after it make, so
    // it stays while the user types on, and goes 5 s after the last key.
    typeKey(edit, Qt::Key_5, none, "5");
    QCOMPARE(edit->text(), QString("69,625"));
    if (!k.lasting) {
        QVERIFY(!hint() || !hint()->isVisible());
        return;
    }
    QVERIFY(hint() && hint()->isVisible());
    advanceClock(std::chrono::milliseconds(4999));
    QVERIFY(hint() && hint()->isVisible());
    typeKey(edit, Qt::Key_0, none, "0");
    advanceClock(std::chrono::milliseconds(4999));
    QVERIFY(hint() && hint()->isVisible());
    QCOMPARE(hint()->text(), QString::fromUtf8(k.hint));
    advanceClock(std::chrono::milliseconds(1));
    QVERIFY(!hint() || !hint()->isVisible());
}

void WindowCalculationTest::hintGoesWithTheFocus()
{
    QApplication::setActiveWindow(window.get());
    window->Edit1->setFocus();
    QTRY_VERIFY(window->Edit1->hasFocus());
    typeKey(window->Edit1, Qt::Key_Period, none, ".");
    auto *hint = window->findChild<QLabel *>("KeyHint");
    QVERIFY(hint && hint->isVisible());
    // A modifier alone, as for Shift+Tab, does not end it; the focus moving on does.
    typeKey(window->Edit1, Qt::Key_Shift, shift, "");
    QVERIFY(hint->isVisible());
    window->Edit3->setFocus();
    QTRY_VERIFY(window->Edit3->hasFocus());
    QVERIFY(!window->findChild<QLabel *>("KeyHint") ||
            !window->findChild<QLabel *>("KeyHint")->isVisible());
}

void WindowCalculationTest::fieldMenuNamesKeysThatWork()
{
    QLineEdit *edit = window->Edit4;
    edit->selectAll();
    std::unique_ptr<QMenu> menu(NumberKeyFilter::createFieldMenu(edit));
    // The items as they read, without the '&' before each one's Alt letter.
    const auto unmarked = [](QStringList texts) {
        for (QString &text : texts)
            text.remove(u'&');
        return texts;
    };
    const QStringList texts = unmarked(driver::itemTexts(menu.get()));
    // Undo, redo and select all have no key that passes; cut, copy and paste have their other.
    QCOMPARE(texts, QStringList({"Отменить действие", "Повторить действие", "Вырезать\tShift+Del",
                                 "Копировать\tCtrl+Ins", "Вставить\tShift+Ins", "Удалить",
                                 "Выделить всё"}));
    // They still work from the menu.
    QApplication::clipboard()->clear();
    menu->actions().at(4)->trigger(); // «Копировать»
    QCOMPARE(QApplication::clipboard()->text(), QString("12,5"));
    // The menu the field opens is that one.
    QMenu *opened = driver::openContextMenu(edit, QPoint(5, 5));
    QVERIFY(opened);
    QCOMPARE(unmarked(driver::itemTexts(opened)), texts);
    opened->close();
}

void WindowCalculationTest::buttonsByKeyboard()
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
    QCOMPARE(figuresOf(*window), startUpFigures);
    QTest::keyClick(window->Button1, Qt::Key_Return);
    QCOMPARE(pressed.count(), 2);
}

void WindowCalculationTest::sameFiguresInEveryLocale_data()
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

void WindowCalculationTest::sameFiguresInEveryLocale()
{
    QFETCH(QByteArray, locale);
    QFETCH(QByteArray, decimalPoint);
    QFETCH(QString, qtLocale);
    QVERIFY2(std::setlocale(LC_ALL, locale.constData()), "the locale is not installed");
    QCOMPARE(QByteArray(std::localeconv()->decimal_point), decimalPoint);
    QLocale::setDefault(QLocale(qtLocale));

    window->Edit7->setText("30");
    QCOMPARE(reported->during([this] { window->Button1->click(); }), QStringList());
    QCOMPARE(figuresOf(*window), startUpFigures);
    window->Edit6->setText("1E24");
    QCOMPARE(reported->during([this] { window->Button1->click(); }),
             QStringList("Invalid floating point operation."));

    std::setlocale(LC_ALL, "C.UTF-8");
    QLocale::setDefault(QLocale::c());
}

QTEST_MAIN(WindowCalculationTest)
#include "window_calculation_test.moc"
