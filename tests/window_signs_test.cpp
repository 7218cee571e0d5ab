// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// The signs on the real window: a slip's mark in its field, the marks of unusual values, the
// band's line of them after «Рассчитать», what the band says after a failed press and a copy,
// the colours they are drawn in, and one hint window under a flood of keys. The figures stay
// exactly as they are without the signs.
#include "copied_table.h"
#include "window_driver.h"

#include "ui/comparison/window.h"
#include "ui/countdown.h"
#include "ui/key_filter.h"
#include "ui/notice_band.h"
#include "ui/signs/field_signs.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>

#include <chrono>
#include <cmath>

using driver::typeKey;
using namespace std::chrono_literals;

namespace {

// Keys as a user types them, one a character; these stand for keys that type no character or
// do more than type one.
constexpr char16_t ctrlA = u'\x01';
constexpr char16_t tripleClick = u'\x02';
constexpr char16_t end = u'\x03';
constexpr char16_t keypadFullStop = u'\x04';

// Types `keys` into `field` as key events, a triple click as the mouse makes one.
void typeInto(QLineEdit *field, const QString &keys)
{
    for (const QChar key : keys) {
        const char16_t c = key.unicode();
        if (c == tripleClick) {
            const QPoint at(field->width() / 2, field->height() / 2);
            QTest::mouseDClick(field, Qt::LeftButton, {}, at);
            QTest::mouseClick(field, Qt::LeftButton, {}, at);
        } else if (c == end) {
            typeKey(field, Qt::Key_End, {}, QString());
        } else if (c == ctrlA) {
            typeKey(field, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
        } else if (c == keypadFullStop) {
            typeKey(field, Qt::Key_Period, Qt::KeypadModifier, QStringLiteral("."));
        } else if (c == u'\b') {
            typeKey(field, Qt::Key_Backspace, {}, QStringLiteral("\b"));
        } else if (c >= u'0' && c <= u'9') {
            typeKey(field, Qt::Key_0 + (c - u'0'), {}, QString(key));
        } else {
            const int code = c == u'.'   ? Qt::Key_Period
                             : c == u',' ? Qt::Key_Comma
                             : c == u' ' ? Qt::Key_Space
                             : c == u'-' ? Qt::Key_Minus
                                         : int(QChar(c).toUpper().unicode());
            typeKey(field, code, {}, QString(key));
        }
    }
}

struct SlipCase
{
    const char *name;
    const char *field;
    const char16_t *keys;        // typed with the field focused, its caret at its end
    const char *text;            // as the keystroke rule leaves it
    const char *mark;            // what its tooltip says; none where it is not marked
    const char *start = nullptr; // the field's text before, where not its own
};

const char *const hours75 =
    "Точка не принята: число прочитано как 75. Дробную часть отделяйте запятой";

// clang-format off
const SlipCase slipCases[] = {
    {"7.5 over the hours",              "Edit3",  u"\x02" "7.5",   "75",   hours75},
    {".5 over a selection",             "Edit3",  u"\x02" ".5",    "5",
     "Точка не принята: число прочитано как 5. Дробную часть отделяйте запятой"},
    {"7ю5",                             "Edit3",  u"\x02" "7ю5",   "75",   hours75},
    {"7б5",                             "Edit3",  u"\x02" "7б5",   "75",   hours75},
    {"keypad full stop",                "Edit3",  u"\x02" "7\x04" "5", "75", hours75},
    {"7.,5",                            "Edit3",  u"\x02" "7.,5",  "7,5",  nullptr},
    {"7.5 and Backspace",               "Edit3",  u"\x02" "7.5\b", "7",    nullptr},
    {"7.5 and 0 at the end",            "Edit3",  u"\x02" "7.50",  "750",
     "Точка не принята: число прочитано как 750. Дробную часть отделяйте запятой"},
    {"triple click and 7,5",            "Edit3",  u"\x02" "7,5",   "7,5",  nullptr},
    {"69.62 in the cathode's cost",     "Edit10", u"\x02" "69.62", "6962",
     "Точка не принята: число прочитано как 6962. Дробную часть отделяйте запятой"},
    {"Ctrl+A at the end, then 150000",  "Edit6",  u"\x03\x01" "150000", "145730150000",
     "Ctrl+A здесь не выделяет: цифры дописаны к 145730"},
    {"Ctrl+A in an empty field",        "Edit6",  u"\x01" "150000", "150000", nullptr, ""},
    {"Ctrl+A with the text selected",   "Edit6",  u"\x02\x01" "150000", "150000", nullptr},
    {"1 000",                           "Edit1",  u"\x02" "1 000", "1000", nullptr},
    {"ю away from digits",              "Edit1",  u"ю5",           "5",    nullptr, ""},
};
// clang-format on

struct FigureCase
{
    const char *name;
    const char *field;
    const char16_t *keys;
    const char *total;
    const char *perDay;
    const char *band; // the band's line after «Рассчитать»
};

// clang-format off
const FigureCase figureCases[] = {
    {"7.5 hours",     "Edit3",  u"\x02" "7.5",   "5,04",      "72,34",
     "Проверьте «Количество рабочих часов в день»: 75 — точка не принята, в сутках 24 часа"},
    {"69.62 cathode", "Edit10", u"\x02" "69.62", "235,27",    "7,72",
     "Проверьте «Стоимость катода ЭЛ-07»: 6962 — точка не принята"},
    {"Ctrl+A and 150000 apparatus cost", "Edit6", u"\x03\x01" "150000", "539746,28", "7,72",
     "Проверьте «Стоимость аппарата»: 145730150000 — цифры дописаны к 145730"},
    {"5,5 roubles for the price", "Edit1", u"\x02" "5,5", "4,4", "7,72",
     "Проверьте «Стоимость электроэнергии»: 5,5 — цена в копейках за кВт*ч: 5,5 коп. = 0,055 руб"},
};
// clang-format on

double contrast(const QColor &a, const QColor &b)
{
    // WCAG 2.2's relative luminance.
    const auto luminance = [](const QColor &c) {
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

class WindowSignsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> window;
    std::unique_ptr<driver::ReportedFailures> reported;

    QLineEdit *field(const char *name) { return window->findChild<QLineEdit *>(name); }
    FieldSigns *signs() { return window->findChild<FieldSigns *>("fieldSigns"); }
    NoticeBand *band() { return window->findChild<NoticeBand *>("NoticeBand"); }
    bool marked(const char *name) { return signs() && signs()->slipPlace(field(name)).has_value(); }
    QString said()
    {
        auto *notice = window->findChild<QWidget *>("Announcement");
        return notice && notice->isVisible() ? notice->accessibleName() : QString();
    }
    void focus(QLineEdit *edit)
    {
        QApplication::setActiveWindow(window.get());
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        edit->end(false);
    }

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
        driver::resultsOf(*window).today = [] { return QDate(2026, 12, 24); };
    }
    void cleanup()
    {
        reported.reset();
        window.reset();
    }

    void slipLeavesAMark_data() { driver::rowPerCase("index", slipCases); }
    void slipLeavesAMark();
    void slipsHintStaysWhileTheUserTypesOn();
    void catalogueTakesTheMarkAway();
    void figuresStayAsTheyAre_data() { driver::rowPerCase("index", figureCases); }
    void figuresStayAsTheyAre();
    void unusualValueJudgedWhenTheFieldIsLeft();
    void unusualValueJudgedAtCalculate();
    void catalogueJudgesItsFieldsAgain();
    void bandNamesThreeSigns();
    void bandLineGoesWithItsMarks();
    void failedPressSaysSo();
    void copyIsConfirmed();
    void comparisonCopyIsConfirmed();
    void warningColourStandsOut_data();
    void warningColourStandsOut();
    void floodMakesOneHintWindow();
    void nothingIsMadeBeforeItIsNeeded();
};

void WindowSignsTest::slipLeavesAMark()
{
    QFETCH(int, index);
    const SlipCase &c = slipCases[index];
    QLineEdit *edit = field(c.field);
    if (c.start)
        edit->setText(QString::fromUtf8(c.start));
    focus(edit);
    typeInto(edit, QString::fromUtf16(c.keys));
    QCOMPARE(edit->text(), QString::fromUtf8(c.text));
    QCOMPARE(marked(c.field), c.mark != nullptr);
    // Its frame drawn in the warning colour.
    const QImage image = edit->grab().toImage();
    const QColor warning = warningColour(edit->palette());
    QCOMPARE(image.pixelColor(1, image.height() / 2) == warning, c.mark != nullptr);
    if (!c.mark) {
        QCOMPARE(edit->toolTip(), QString());
        return;
    }
    const QString mark = QString::fromUtf8(c.mark);
    QCOMPARE(edit->toolTip(), mark);
    QVERIFY2(edit->accessibleDescription().endsWith(". " + mark),
             qPrintable(edit->accessibleDescription()));
    // Said as it is made, once the keys are taken (at most once a turn of the event loop).
    QCoreApplication::processEvents();
    QCOMPARE(said().section(u':', 0, 0), mark.section(u':', 0, 0));
    // The wedge under the place where the key was dropped: before the digit typed after it.
    const int place = int(*signs()->slipPlace(edit));
    const int caretX = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    const QFontMetrics metrics = edit->fontMetrics();
    const int x = caretX - (metrics.horizontalAdvance(edit->text().left(edit->cursorPosition())) -
                            metrics.horizontalAdvance(edit->text().left(place)));
    QCOMPARE(image.pixelColor(x, image.height() - 4), warning);
    QVERIFY(image.pixelColor(x + 12, image.height() - 4) != warning);
}

void WindowSignsTest::slipsHintStaysWhileTheUserTypesOn()
{
    QLineEdit *edit = field("Edit3");
    focus(edit);
    typeInto(edit, QString::fromUtf16(u"\x02"
                                      "7.5"));
    auto *hint = window->findChild<QLabel *>("KeyHint");
    QVERIFY(hint && hint->isVisible());
    QCOMPARE(hint->text(), QString("Дробную часть отделяйте запятой: 12,5"));
    // «ю» next to a digit gets the full stop's hint; away from one, today's.
    typeInto(edit, QString::fromUtf16(u"ю"));
    QCOMPARE(hint->text(), QString("Дробную часть отделяйте запятой: 12,5"));
    edit->clear();
    typeInto(edit, QString::fromUtf16(u"ю"));
    QCOMPARE(hint->text(), QString("В поле вводятся только цифры и запятая"));
    typeInto(edit, "5");
    QVERIFY(!hint->isVisible());
    // It goes with the focus.
    typeInto(edit, ".5");
    QVERIFY(hint->isVisible());
    field("Edit7")->setFocus();
    QTRY_VERIFY(field("Edit7")->hasFocus());
    QVERIFY(!hint->isVisible());
}

void WindowSignsTest::catalogueTakesTheMarkAway()
{
    // The power, which the model choice writes: «3.0» reads 30, the model's own text.
    QLineEdit *power = field("Edit13");
    focus(power);
    typeInto(power, QString::fromUtf16(u"\x02"
                                       "3.0"));
    QCOMPARE(power->text(), QString("30"));
    QVERIFY(marked("Edit13"));
    QVERIFY(driver::chooseItem(window->V, 2));
    QCOMPARE(power->text(), QString("30"));
    QVERIFY(!marked("Edit13"));
    QCOMPARE(power->toolTip(), QString());
    QCOMPARE(power->accessibleDescription(), QString("кВт"));
}

void WindowSignsTest::figuresStayAsTheyAre()
{
    QFETCH(int, index);
    const FigureCase &c = figureCases[index];
    focus(field(c.field));
    typeInto(field(c.field), QString::fromUtf16(c.keys));
    driver::Announcements announced;
    window->Button1->click();
    QCOMPARE(reported->messages, QStringList());
    QCOMPARE(window->Label32->text(), QString::fromUtf8(c.total));
    QCOMPARE(window->Label54->text(), QString::fromUtf8(c.perDay));
    QVERIFY(band() && band()->isVisible());
    QCOMPARE(band()->text(), QString::fromUtf8(c.band));
    QCOMPARE(band()->toolTip(), QString::fromUtf8(c.band));
    QCOMPARE(band()->palette().color(QPalette::WindowText), warningColour(window->palette()));
    // Said once, after the total.
    QCOMPARE(announced.texts, QStringList("Себестоимость 1 метра реза = " + QString(c.total) +
                                          " руб. " + QString::fromUtf8(c.band)));
    // It stands until the next calculation.
    QCOMPARE(reported->during([this] { window->Button1->click(); }), QStringList());
    QCOMPARE(band()->text(), QString::fromUtf8(c.band));
}

void WindowSignsTest::unusualValueJudgedWhenTheFieldIsLeft()
{
    QLineEdit *hours = field("Edit3");
    focus(hours);
    typeInto(hours, QString::fromUtf16(u"\x02"
                                       "7"));
    typeInto(hours, "5");
    // Never per key: only as the field is left.
    QVERIFY(!signs() || !signs()->hasUnusualValue(hours));
    driver::Announcements announced;
    field("Edit1")->setFocus();
    QTRY_VERIFY(field("Edit1")->hasFocus());
    QCoreApplication::processEvents();
    QVERIFY(signs() && signs()->hasUnusualValue(hours));
    QCOMPARE(hours->toolTip(), QString("Необычное значение: в сутках 24 часа"));
    QCOMPARE(announced.texts,
             QStringList("Проверьте «Количество рабочих часов в день»: 75 — в сутках 24 часа"));
    const auto framed = [hours] {
        return hours->grab().toImage().pixelColor(1, hours->height() / 2) ==
               warningColour(hours->palette());
    };
    QVERIFY(framed());

    // «150» is never flagged on its way through «1».
    typeInto(field("Edit1"), QString::fromUtf16(u"\x02"
                                                "1"));
    QVERIFY(!signs()->hasUnusualValue(field("Edit1")));
    typeInto(field("Edit1"), "50");
    hours->setFocus();
    QTRY_VERIFY(hours->hasFocus());
    QVERIFY(!signs()->hasUnusualValue(field("Edit1")));

    // Back to a usual value: the mark goes as the field is left again.
    typeInto(hours, QString::fromUtf16(u"\x02"
                                       "8"));
    QVERIFY(signs()->hasUnusualValue(hours));
    field("Edit1")->setFocus();
    QTRY_VERIFY(field("Edit1")->hasFocus());
    QVERIFY(!signs()->hasUnusualValue(hours));
    QVERIFY(!framed());
    QCOMPARE(hours->accessibleDescription(), QString("час"));
}

void WindowSignsTest::unusualValueJudgedAtCalculate()
{
    // Texts no key could type: a paste's minus, and a full stop, which no number reads with.
    field("Edit7")->setText("300");
    field("Edit10")->setText("-5");
    field("Edit11")->setText("7.5");
    QVERIFY(!signs());
    QCOMPARE(reported->during([this] { window->Button1->click(); }).size(), 1);
    QVERIFY(signs());
    QVERIFY(signs()->hasUnusualValue(field("Edit7")));
    QCOMPARE(field("Edit10")->toolTip(), QString("Необычное значение: меньше нуля"));
    QVERIFY(!signs()->hasUnusualValue(field("Edit11")));
    // Both marks in one field: the slip's first.
    field("Edit11")->setText("79,65");
    QLineEdit *hours = field("Edit3");
    focus(hours);
    typeInto(hours, QString::fromUtf16(u"\x02"
                                       "7.5"));
    window->Button1->click();
    QCOMPARE(hours->toolTip(), QString(hours75) + "\nНеобычное значение: в сутках 24 часа");
}

void WindowSignsTest::catalogueJudgesItsFieldsAgain()
{
    field("Edit13")->setText("1");
    field("Edit4")->setText("1000");
    window->Button1->click();
    QCOMPARE(field("Edit13")->toolTip(), QString("Необычное значение: в каталоге от 20 до 60 кВт"));
    QCOMPARE(field("Edit4")->toolTip(),
             QString("Необычное значение: в каталоге от 0,5 до 67 мм/сек"));
    // The thickness writes the speed and the cut length; the model its power too.
    QVERIFY(driver::chooseItem(window->D, 2));
    QVERIFY(!signs()->hasUnusualValue(field("Edit4")));
    QVERIFY(signs()->hasUnusualValue(field("Edit13")));
    QVERIFY(driver::chooseItem(window->V, 1));
    QVERIFY(!signs()->hasUnusualValue(field("Edit13")));
}

void WindowSignsTest::bandNamesThreeSigns()
{
    field("Edit3")->setText("75");
    field("Edit7")->setText("300");
    field("Edit1")->setText("5,5");
    QCOMPARE(reported->during([this] { window->Button1->click(); }), QStringList());
    QCOMPARE(window->Label32->text(), QString("3,28"));
    const QString all =
        "Проверьте «Стоимость электроэнергии»: 5,5 — цена в копейках за кВт*ч: 5,5 коп. = 0,055 "
        "руб\n"
        "Проверьте «Количество рабочих часов в день»: 75 — в сутках 24 часа\n"
        "Проверьте «Коэфф. использования рабочего времени резчиком»: 300 — больше 100 %";
    QCOMPARE(band()->toolTip(), all);
    QVERIFY2(band()->text().endsWith(" и ещё 2") || band()->text().endsWith(" и ещё 1"),
             qPrintable(band()->text()));
    // In the band's two lines.
    const QFontMetrics metrics = band()->fontMetrics();
    const QRect text = metrics.boundingRect(
        band()->contentsRect(), int(band()->alignment()) | Qt::TextWordWrap, band()->text());
    QVERIFY(text.height() <= metrics.boundingRect(QRect(0, 0, 1000, 1000), 0, "X\nX").height());
    QVERIFY(band()->contentsRect().contains(text));

    // The estimate copied: a row for each, before the explanation's two lines.
    QApplication::setActiveWindow(window.get());
    window->Button1->setFocus();
    QTest::keyClick(window->Button1, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QMimeData *copied = QApplication::clipboard()->mimeData();
    QVERIFY(copied);
    const QStringList rows = copiedHtmlRows(*copied);
    QVERIFY(rows.size() > 5);
    QCOMPARE(rows.mid(rows.size() - 5, 3),
             QStringList({"T:Проверьте\tT:Стоимость электроэнергии\tT:цена в копейках за кВт*ч: "
                          "5,5 коп. = 0,055 руб",
                          "T:Проверьте\tT:Количество рабочих часов в день\tT:в сутках 24 часа",
                          "T:Проверьте\tT:Коэфф. использования рабочего времени резчиком\tT:"
                          "больше 100 %"}));
    QVERIFY(rows.last().startsWith("T:Общая длина реза"));
}

void WindowSignsTest::bandLineGoesWithItsMarks()
{
    QLineEdit *hours = field("Edit3");
    focus(hours);
    typeInto(hours, QString::fromUtf16(u"\x02"
                                       "7.5"));
    window->Button1->click();
    QCOMPARE(band()->shownNote(), calc::BandNote::signs);
    // The slip's digit deleted: its mark goes, and the sign with it; the figures are stale.
    typeInto(hours, "\b");
    QCOMPARE(band()->textOf(calc::BandNote::signs), QString());
    QCOMPARE(band()->text(), QString("Данные изменились после расчёта: нажмите «Рассчитать»"));
    // Typed as meant and calculated: nothing to check.
    typeInto(hours, ",5");
    window->Button1->click();
    QCOMPARE(window->Label32->text(), QString("5,56"));
    QVERIFY(band()->isHidden());
}

void WindowSignsTest::failedPressSaysSo()
{
    const QString first = "Расчёт не выполнен: исправьте поле, названное в сообщении";
    const QString later =
        "Расчёт не выполнен: значения, отмеченные как устаревшие, — от прежнего расчёта";
    field("Edit10")->setText("300000000000000000");
    driver::Announcements announced;
    QCOMPARE(reported->during([this] { window->Button1->click(); }).size(), 1);
    QCOMPARE(band()->text(), first);
    QCOMPARE(announced.texts, QStringList(first));
    // Pressed again: the same.
    window->Button1->click();
    QCOMPARE(band()->text(), first);
    // An input changed: the note goes.
    field("Edit10")->setText("69,62");
    QVERIFY(band()->isHidden() || band()->text() != first);
    window->Button1->click();
    QVERIFY(band()->isHidden());

    // Figures of the earlier run remain.
    field("Edit10")->setText("300000000000000000");
    announced.texts.clear();
    QCOMPARE(reported->during([this] { window->Button1->click(); }).size(), 1);
    QCOMPARE(band()->text(), later);
    QCOMPARE(announced.texts, QStringList(later));
    // A copy refused meanwhile is answered with it.
    QApplication::setActiveWindow(window.get());
    window->Button1->setFocus();
    QTest::keyClick(window->Button1, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(band()->text(), later);
    QCOMPARE(said(), later);
    QTest::keyClick(window->Button1, Qt::Key_Left); // the refusal's message ends
    QCOMPARE(band()->text(), later);
    // An input change ends it; a success too.
    field("Edit10")->setText("69,62");
    field("Edit10")->setText("300000000000000000");
    QCOMPARE(band()->text(), QString("Данные изменились после расчёта: нажмите «Рассчитать»"));
    field("Edit10")->setText("69,62");
    window->Button1->click();
    QVERIFY(band()->isHidden());
}

void WindowSignsTest::copyIsConfirmed()
{
    const QString copied = "Расчёт скопирован в буфер обмена";
    window->Button1->click();
    QApplication::setActiveWindow(window.get());
    window->Edit4->setFocus();
    QTRY_VERIFY(window->Edit4->hasFocus());
    QTest::keyClick(window->Edit4, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(band() && band()->isVisible());
    QCOMPARE(band()->text(), copied);
    QCOMPARE(said(), copied);
    // For 5 s, keys or not.
    QTest::keyClick(window->Edit4, Qt::Key_Left);
    advanceClock(4999ms);
    QCOMPARE(band()->text(), copied);
    advanceClock(1ms);
    QVERIFY(band()->isHidden());
    // From the menu item too.
    QMenu *menu = driver::openContextMenu(window->Label42, window->Label42->rect().center());
    QVERIFY(menu);
    driver::itemOf(menu, "copyEstimate")->trigger();
    menu->close();
    QCOMPARE(band()->text(), copied);
}

void WindowSignsTest::comparisonCopyIsConfirmed()
{
    window->openComparison();
    auto *comparison = window->findChild<ComparisonWindow *>();
    QVERIFY(comparison);
    QVERIFY(!comparison->findChild<QLabel *>("copied"));
    comparison->copyTable();
    auto *copied = comparison->findChild<QLabel *>("copied");
    QVERIFY(copied && copied->isVisible());
    QCOMPARE(copied->text(), QString("Таблица скопирована в буфер обмена"));
    auto *notice = comparison->findChild<QWidget *>("Announcement");
    QVERIFY(notice);
    QCOMPARE(notice->accessibleName(), copied->text());
    advanceClock(4999ms);
    QVERIFY(copied->isVisible());
    advanceClock(1ms);
    QVERIFY(!copied->isVisible());
}

void WindowSignsTest::warningColourStandsOut_data()
{
    QTest::addColumn<QColor>("window");
    QTest::addColumn<QColor>("base");
    QTest::newRow("light palette") << QColor(0xef, 0xef, 0xef) << QColor(Qt::white);
    QTest::newRow("dark palette") << QColor(0x35, 0x35, 0x35) << QColor(0x2a, 0x2a, 0x2a);
    QTest::newRow("classic grey") << QColor(0xd4, 0xd0, 0xc8) << QColor(Qt::white);
}

void WindowSignsTest::warningColourStandsOut()
{
    QFETCH(QColor, window);
    QFETCH(QColor, base);
    const QPalette original = QApplication::palette();
    QPalette palette = original;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::Base, base);
    const bool dark = window.lightness() < 128;
    palette.setColor(QPalette::WindowText, dark ? Qt::white : Qt::black);
    palette.setColor(QPalette::Text, dark ? Qt::white : Qt::black);
    QApplication::setPalette(palette);
    QCoreApplication::processEvents();

    QLineEdit *hours = field("Edit3");
    focus(hours);
    typeInto(hours, QString::fromUtf16(u"\x02"
                                       "7.5"));
    this->window->Button1->click();
    const QColor frame = hours->grab().toImage().pixelColor(1, hours->height() / 2);
    const QColor line = band()->palette().color(QPalette::WindowText);
    QApplication::setPalette(original);
    // The frame against the field and the window around it; the band's text against the window.
    QVERIFY2(contrast(frame, base) >= 3, qPrintable(frame.name() + " on " + base.name()));
    QVERIFY2(contrast(frame, window) >= 3, qPrintable(frame.name() + " on " + window.name()));
    QVERIFY2(contrast(line, window) >= 4.5, qPrintable(line.name() + " on " + window.name()));
    // And told apart from the stale figures' colour.
    QVERIFY(line != staleColour(window));
}

void WindowSignsTest::floodMakesOneHintWindow()
{
    QLineEdit *hours = field("Edit3");
    focus(hours);
    const qsizetype windowsBefore = QApplication::topLevelWidgets().size();
    const auto post = [hours](int key, const QString &text) {
        QCoreApplication::postEvent(hours, new QKeyEvent(QEvent::KeyPress, key, {}, text));
    };
    const auto hintWindows = [] {
        int hints = 0;
        for (QWidget *top : QApplication::topLevelWidgets())
            hints += top->objectName() == QLatin1String("KeyHint");
        return hints;
    };
    // Discarded keys of two kinds, so that the hint changes at each: a few first, then a flood.
    for (int i = 0; i < 1000; ++i)
        post(i % 2 ? Qt::Key_Minus : Qt::Key_Period, i % 2 ? "-" : ".");
    QCoreApplication::sendPostedEvents();
    QCOMPARE(hintWindows(), 1);
    for (int i = 0; i < 100000; ++i) {
        if (i % 2)
            post(Qt::Key_Minus, "-");
        else
            post(Qt::Key_Period, ".");
    }
    QCoreApplication::sendPostedEvents();
    QCOMPARE(hours->text(), QString("8"));
    // Discarded and passing keys, so that a mark comes and goes at each round.
    for (int i = 0; i < 10000; ++i) {
        post(Qt::Key_Period, ".");
        post(Qt::Key_5, "5");
        if (i == 9999)
            break;
        post(Qt::Key_Backspace, "\b");
    }
    QCoreApplication::sendPostedEvents();
    QCOMPARE(hours->text(), QString("85"));
    QVERIFY(marked("Edit3"));
    QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore + 1);
    QCOMPARE(hintWindows(), 1);
    QCOMPARE(hours->findChildren<QWidget *>("marks").size(), 1);
}

void WindowSignsTest::nothingIsMadeBeforeItIsNeeded()
{
    // Nothing of the signs is made as the window opens, nor for usual values.
    QVERIFY(!signs());
    QVERIFY(!band());
    QVERIFY(!window->findChild<QLabel *>("KeyHint"));
    window->Button1->click();
    QVERIFY(!signs());
    QVERIFY(!band());
}

QTEST_MAIN(WindowSignsTest)
#include "ui/platform/contrast.h"
#include "window_signs_test.moc"
