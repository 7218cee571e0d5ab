// SPDX-License-Identifier: MIT
#include "window_driver.h"

#include "ui/error_box.h"
#include "ui/key_filter.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QWheelEvent>

#include <clocale>
#include <cmath>

using driver::answerErrorBox;
using driver::chooseItem;
using driver::typeKey;

namespace {

// In the order of calc::allResults, the order results() reads them in, from the start-up texts:
// "ЗОЛК-30" at 20 mm. The second one can be checked by hand: a sheet of 12 x 2,5 m, 0,02 m thick,
// at 7,8 t/m3 weighs 4,68 t. The third divided by it, 361,5 / 4,68, gives the fourth, 77,24.
const QStringList startUpFigures = {"5,52", "4,68", "361,5", "77,24", "4,85", "0,96", "7,72"};

// Reads the rows by index, top to bottom, so neither the list's selection nor its popup is
// touched.
QStringList items(const QComboBox *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

// Both ends are included: steps(5, 50) gives ten texts, "5" to "50", and steps(10, 100) gives
// nineteen. The texts are plain digits, so they compare directly with what items() returns.
QStringList steps(int from, int to)
{
    QStringList texts;
    for (int mm = from; mm <= to; mm += 5)
        texts << QString::number(mm);
    return texts;
}

using layout::Face;

// Every control of the window as it must stand, written out here on its own rather than taken
// from the window's rows.
struct Expected
{
    // The object name, by which findChild() gets the widget. It also names the test's data row,
    // and everyControlIsPlaced() compares the whole set of names, so a control added to the window
    // needs a row here too.
    const char *name;
    QPoint place;     // in the window's client area
    // An empty {} makes an invalid QSize of -1 x -1. Its width, not above 0, is how
    // placesAndSizes() tells a label from a control of fixed size.
    QSize size;       // none for a label: it sizes itself to its text
    // Null keeps the control out of textsAndFaces() altogether, while an empty string would be
    // compared as a text. The bytes are UTF-8 and are read with fromUtf8().
    const char *text; // at start; none for a panel
    // Rows that leave it out are checked for the plain face: textsAndFaces() then demands that the
    // font is neither bold nor italic.
    Face face = Face::Normal;
};

// clang-format off
const Expected expectedControls[] = {
    // the apparatus group and what it holds
    {"Panel1", {0, 0}, {305, 178}, nullptr},
    {"Label56", {74, 10}, {}, "Выберите аппарат:", Face::Bold},
    {"V", {192, 5}, {105, 21}, "ЗОЛК-30", Face::Bold},
    {"Label55", {8, 36}, {}, "Потребляемая мощность аппрата"},
    {"Edit13", {192, 32}, {57, 21}, "30"},
    {"Label30", {256, 38}, {}, "кВт"},
    {"Label11", {72, 58}, {}, "Стоимость аппарата"},
    {"Edit6", {192, 56}, {57, 21}, "145730"},
    {"Label12", {256, 60}, {}, "руб"},
    {"Label16", {8, 83}, {}, "Стоимость плазмотрона"},
    {"Label60", {138, 83}, {}, "ТР-25"},
    {"Edit8", {192, 80}, {57, 21}, "2950"},
    {"Label17", {256, 85}, {}, "руб"},
    {"Label20", {53, 107}, {}, "Стоимость катода ЭЛ-07"},
    {"Edit10", {192, 104}, {57, 21}, "69,62"},
    {"Label21", {256, 107}, {}, "руб"},
    {"Label22", {40, 131}, {}, "Стоимость сопла"},
    {"Label59", {136, 131}, {}, "НЗ-25"},
    {"Edit11", {192, 128}, {57, 21}, "79,65"},
    {"Label23", {256, 131}, {}, "руб"},
    {"Label18", {72, 154}, {}, "Ресурс плазмотрона"},
    {"Edit9", {192, 152}, {57, 21}, "360"},
    {"Label19", {256, 156}, {}, "час"},
    // the thickness group, placed in the window at 304, 0
    {"Panel2", {304, 0}, {337, 77}, nullptr},
    {"Label3", {304 + 8, 7}, {}, "Выберите толщину разр. металла", Face::Bold},
    {"D", {304 + 216, 4}, {57, 21}, "20"},
    {"Label4", {304 + 280, 7}, {}, "мм"},
    {"Label7", {304 + 128, 32}, {}, "Скорость резки"},
    {"Edit4", {304 + 216, 28}, {57, 21}, "12,5"},
    {"Label8", {304 + 280, 30}, {}, "мм/сек"},
    {"Label9", {304 + 96, 56}, {}, "Длина реза 1 катодом"},
    {"Edit5", {304 + 216, 52}, {57, 21}, "30"},
    {"Label10", {304 + 280, 55}, {}, "м"},
    // the operating conditions
    {"Label1", {368, 82}, {}, "Стоимость электроэнергии"},
    {"Edit1", {520, 79}, {57, 21}, "150"},
    {"Label2", {584, 82}, {}, "коп./кВт*ч"},
    {"Label5", {336, 105}, {}, "Количество рабочих часов в день"},
    {"Edit3", {520, 103}, {57, 21}, "8"},
    {"Label6", {584, 106}, {}, "час"},
    {"Label13", {360, 123}, {}, "Коэфф. использования"},
    {"Label14", {360, 139}, {}, "рабочего времени резчиком"},
    {"Edit7", {520, 127}, {57, 21}, "30"},
    {"Label15", {584, 131}, {}, "%"},
    {"Label24", {360, 156}, {}, "Коэфф. использования"},
    {"Label25", {360, 172}, {}, "электроэнергии"},
    {"Edit12", {520, 159}, {57, 21}, "35"},
    {"Label26", {584, 163}, {}, "%"},
    // the explanation of the sheet and the results
    {"Label27", {0, 184}, {}, "Все расчеты производятся для листа из углеродистой стали размером "
                               "12х2.5м, плотность стали принята равной 7.8 тонн/м3. "},
    {"Label29", {0, 200}, {}, "Общая длина реза: 4х12+7х2.5=65.5м. Лист разделывается на куски "
                               "размером 500х500х1500мм."},
    {"Label44", {120, 224}, {}, "Общие данные:", Face::BoldItalic},
    {"Label42", {136, 242}, {}, "Масса листа = "},
    {"Label43", {216, 242}, {}, "?"},
    {"Label33", {256, 242}, {}, "тонн"},
    {"Label45", {62, 258}, {}, "Затраты на разделку листа = "},
    {"Label46", {216, 258}, {}, "?"},
    {"Label34", {256, 257}, {}, "руб"},
    {"Label47", {104, 274}, {}, "Затраты на 1 тонну = "},
    {"Label48", {216, 274}, {}, "?"},
    {"Label35", {256, 273}, {}, "руб"},
    {"Label49", {54, 290}, {}, "Время разделки листа листа = "},
    {"Label50", {216, 290}, {}, "?"},
    {"Label36", {256, 289}, {}, "час"},
    {"Label51", {14, 306}, {}, "Производительность разделки в час = "},
    {"Label52", {216, 306}, {}, "?"},
    {"Label37", {256, 305}, {}, "тонн/час"},
    {"Label53", {7, 322}, {}, "Производительность разделки в день = "},
    {"Label54", {216, 322}, {}, "?"},
    {"Label38", {256, 321}, {}, "тонн/день"},
    {"Label31", {352, 256}, {}, "Себестоимость 1 метра реза =", Face::Bold},
    {"Label32", {544, 256}, {}, "?", Face::Bold},
    {"Label28", {571, 256}, {}, "руб.", Face::Bold},
    // the buttons
    {"Button1", {320, 312}, {169, 25}, "Рассчитать", Face::Bold},
    {"Button2", {560, 312}, {75, 25}, "Закрыть"},
};
// clang-format on

} // namespace

// Drives one real TForm1 through its public widgets, by simulated keys, mouse and list choices,
// and reads the outcome back from the labels. The tests share no window: init() opens a new one
// and cleanup() destroys it around each test function and each of its data rows, so a test may
// leave its window in any state. The clipboard, the application palette and the locale belong to
// the process, and the tests that use them set them up or put them back themselves.
class WindowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> window;

    // Gives null when no line edit has that name, and the callers use the result unchecked, so the
    // name must be one of the window's fields. Tests with a local variable called field have to
    // write this->field(...) to reach it.
    QLineEdit *field(const QString &name) { return window->findChild<QLineEdit *>(name); }
    QLabel *label(const QString &name) { return window->findChild<QLabel *>(name); }
    // The seven texts in the order of calc::allResults, whatever they are: "?" before the first
    // calculation, figures after it. startUpFigures is written in the same order.
    QStringList results()
    {
        QStringList texts;
        for (calc::Result result : calc::allResults)
            texts << label(QString::fromUtf8(calc::nameOf(result)))->text();
        return texts;
    }

    // The figures the last calculation that apply() made left on screen.
    QStringList shownByLastRun;

    // Carries out a case's steps, each a pair: "calculate" and nothing, "model" and its
    // index, "D" and a thickness set from code (so the speed and cut length stay), or a
    // field's name and its new text.
    void apply(const QStringList &steps)
    {
        // Takes two entries at a time, so "calculate" needs an empty second entry to keep the
        // pairs in step. An empty list does nothing, and a last entry without a partner is
        // skipped.
        for (int i = 0; i + 1 < steps.size(); i += 2) {
            const QString &what = steps[i];
            if (what == "calculate") {
                // Some cases make the calculation fail, and the click must then not be left
                // waiting on a message box. Whether a box came up is not looked at here.
                answerErrorBox([this] { window->Button1->click(); });
                // Read straight after the run, refused or not. After a refused one the list can
                // mix new figures with ones left from an earlier run.
                shownByLastRun = results();
            } else if (what == "model") {
                // Chosen as a user would, so the window's handler runs and writes the model's data
                // into the fields. A failed QVERIFY leaves apply() alone: the test is marked as
                // failed, but the calling function carries on.
                QVERIFY(chooseItem(window->V, steps[i + 1].toInt()));
            } else if (what == "D") {
                // setCurrentIndex() does not emit activated(), so the handler of a user's choice
                // stays out of it. A thickness that is not in the list gives -1 from findText(),
                // which would clear the selection.
                window->D->setCurrentIndex(window->D->findText(steps[i + 1]));
            } else {
                // setText() sends no key events and so goes past the key filter. That is how texts
                // such as "1E400" or "x", which cannot be typed, get into a field.
                field(what)->setText(steps[i + 1]);
            }
        }
    }

private slots:
    // Qt Test calls this once, before the first test and before the first init(), so the
    // application is prepared by the time a window is opened.
    void initTestCase() { setUpApplication(); }
    // Called again for each data row, not just for each function: the rows of one table cannot
    // influence one another through the window.
    void init() { window = driver::openWindow(); }
    // Destroys the window before the next init() opens another, so two of them are never alive
    // together.
    void cleanup() { window.reset(); }

    // Qt Test finds the tests by these private slots and runs them in the order declared. A slot
    // ending in _data is not a test: it fills the table for the slot of the same name, which then
    // runs once a row.
    void startUpState();
    void placesAndSizes_data();
    void placesAndSizes();
    void everyControlIsPlaced();
    void textsAndFaces_data();
    void textsAndFaces();
    void captionsClearTheirNeighbours();
    void fontFittingMeasuresTheWidestCaption();
    void figuresKeepClearOfTheirUnits_data();
    void figuresKeepClearOfTheirUnits();
    void staleFigures_data();
    void staleFigures();
    void staleColourStandsOut_data();
    void staleColourStandsOut();
    void qtSpeaksRussian();
    void refusedTextIsSelected_data();
    void refusedTextIsSelected();
    void windowDoesNotShrinkOverItsControls();
    void wheelChangesOnlyAFocusedList_data();
    void wheelChangesOnlyAFocusedList();
    void totalExplainsItsShares();
    void copyEstimate_data();
    void copyEstimate();
    void estimateOnlyWhenCurrent_data();
    void estimateOnlyWhenCurrent();
    void figuresCanBeSelectedAndCopied();
    void resultsAreaOffersTheEstimate();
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

// Checks the window before anything has been done to it. Many later tests lean on these values,
// for example on "20" being the thickness chosen and "12,5" the speed.
void WindowTest::startUpState()
{
    QCOMPARE(window->objectName(), QString("Form1"));
    QCOMPARE(window->windowTitle(),
             QString("Расчет себестоимости 1 метра реза аппаратами марки ЗОЛК"));
    QCOMPARE(QApplication::applicationName(), QString("QUNTAR"));
    // The base name of the installed desktop entry, by which a task bar finds the window's
    // menu entry and icon.
    QCOMPARE(QGuiApplication::desktopFileName(), QString("ru.quntar.ZolkCost"));
    // desktopFileName() is held without the ".desktop" suffix, which is added here. The directory
    // comes from the build as a macro, so the name is compared with a file that really exists
    // there.
    QVERIFY(QFile::exists(
        QStringLiteral(ZOLK_PACKAGING_DIR "/%1.desktop").arg(QGuiApplication::desktopFileName())));
    QCOMPARE(window->size(), layout::clientSize);
    QVERIFY(!window->windowIcon().isNull());
    // QIcon gives a smaller picture when it has none large enough, so getting exactly 32x32 shows
    // that the icon holds one of at least that size.
    QCOMPARE(window->windowIcon().pixmap(32, 32).size(), QSize(32, 32));
    // A screen scaled twice over gets the icon drawn at 64x64, not the 32x32 one enlarged.
    QVERIFY(window->windowIcon().availableSizes().contains(QSize(64, 64)));
    // A title bar or task bar at the normal scale draws the 16x16 one, not the 32x32 shrunk.
    QVERIFY(window->windowIcon().availableSizes().contains(QSize(16, 16)));

    // Indexes count from 0: 2 is the third model and 3 is the fourth thickness, 5 + 3 * 5 = 20 mm.
    QCOMPARE(window->V->currentIndex(), 2);
    QCOMPARE(window->V->currentText(), QString("ЗОЛК-30"));
    QCOMPARE(items(window->V),
             QStringList({"ЗОЛК-10", "ЗОЛК-20", "ЗОЛК-30", "ЗОЛК-40", "ЗОЛК-50"}));
    QCOMPARE(window->D->currentIndex(), 3);
    QCOMPARE(window->D->currentText(), QString("20"));
    QCOMPARE(items(window->D), steps(5, 50));
    // As many rows as the list has entries, so it opens without a scroll bar. modelChoice() checks
    // the number again for the other models.
    QCOMPARE(window->D->maxVisibleItems(), 10);
    QVERIFY(!window->V->isEditable());
    QVERIFY(!window->D->isEditable());

    // The texts of the twelve fields that the calculation reads. With them it gives
    // startUpFigures, so a change to either list calls for a look at the other.
    const QList<std::pair<const char *, const char *>> texts = {
        {"Edit13", "30"},    {"Edit6", "145730"}, {"Edit8", "2950"}, {"Edit10", "69,62"},
        {"Edit11", "79,65"}, {"Edit9", "360"},    {"Edit4", "12,5"}, {"Edit5", "30"},
        {"Edit1", "150"},    {"Edit3", "8"},      {"Edit7", "30"},   {"Edit12", "35"}};
    for (const auto &[name, text] : texts)
        QCOMPARE(field(name)->text(), QString::fromUtf8(text));
    QCOMPARE(window->Label59->text(), QString("НЗ-25"));
    QCOMPARE(window->Label60->text(), QString("ТР-25"));
    // All seven results stand at "?" until the first calculation, which is also how
    // failureShowsTheErrorBox() tells a result that was not written.
    QCOMPARE(results(), QStringList(7, "?"));
    // isHidden() asks whether the label itself was hidden, not whether it can be seen at the
    // moment, so the answer does not depend on the window being on screen. The unit of the total
    // appears with the first press of the button.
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
    // With no default button, Enter typed in a field has nothing to press. buttonsByKeyboard()
    // checks the behaviour itself.
    QVERIFY(!window->Button1->isDefault() && !window->Button2->isDefault());
}

// Makes one row for each entry of expectedControls. Position and size travel together in a QRect,
// and for a label the invalid size survives as a width of -1, which the test looks for.
void WindowTest::placesAndSizes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place"); // in the window's client area

    for (const Expected &control : expectedControls)
        QTest::newRow(control.name) << control.name << QRect(control.place, control.size);
}

// Position is checked exactly for all the controls. Size is checked exactly for panels, fields,
// lists and buttons, while a label has only to be tall enough for a line of text.
void WindowTest::placesAndSizes()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    auto *widget = window->findChild<QWidget *>(name);
    QVERIFY(widget);
    // A widget's own position counts from its parent, so a control inside a panel has to be mapped
    // to the window first. The list D, expected at 304 + 216 = 520, is the case in point.
    const QPoint topLeft = widget->mapTo(window.get(), QPoint(0, 0));
    QCOMPARE(topLeft, place.topLeft());
    if (place.width() > 0)
        QCOMPARE(widget->size(), place.size());
    else
        QVERIFY(widget->height() >= 13);
}

// The reverse of placesAndSizes(): that test finds controls that are missing or misplaced, this
// one finds a named control in the window that has no row in the table.
void WindowTest::everyControlIsPlaced()
{
    QStringList named;
    // Looks at all descendants. Qt's own inner widgets are passed over where they have no name,
    // and the popups of the lists because they are windows of their own, so window() gives a
    // different widget for them.
    for (const QWidget *widget : window->findChildren<QWidget *>())
        if (!widget->objectName().isEmpty() && widget->window() == window.get())
            named << widget->objectName();
    QStringList expected;
    for (const Expected &control : expectedControls)
        expected << control.name;
    // findChildren() follows the order of creation and the table its own grouping, so both are
    // sorted first. Names are not made unique: two widgets with the same name would show up as one
    // entry too many.
    named.sort();
    expected.sort();
    QCOMPARE(named, expected);
}

// Panels have no text and get no row. Bold is true for both Bold and BoldItalic, italic for
// BoldItalic alone, so "Общие данные:" expects both and "Закрыть" neither.
void WindowTest::textsAndFaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");

    for (const Expected &control : expectedControls)
        if (control.text)
            QTest::newRow(control.name)
                << control.name << QString::fromUtf8(control.text) << (control.face != Face::Normal)
                << (control.face == Face::BoldItalic);
}

// The four kinds of control keep their text behind different methods, so the widget is cast to
// each in turn. One of any other kind leaves the string empty, and the comparison fails, since no
// text in the table is empty.
void WindowTest::textsAndFaces()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, bold);
    QFETCH(bool, italic);

    auto *widget = window->findChild<QWidget *>(name);
    QVERIFY(widget);
    QString shown;
    if (auto *label = qobject_cast<QLabel *>(widget))
        shown = label->text();
    else if (auto *edit = qobject_cast<QLineEdit *>(widget))
        shown = edit->text();
    else if (auto *list = qobject_cast<QComboBox *>(widget))
        shown = list->currentText();
    else if (auto *button = qobject_cast<QPushButton *>(widget))
        shown = button->text();
    QCOMPARE(shown, text);
    QCOMPARE(widget->font().bold(), bold);
    QCOMPARE(widget->font().italic(), italic);
}

// Checks the spacing twice, because a calculation replaces the "?" marks with longer figures and
// brings up the unit of the total.
void WindowTest::captionsClearTheirNeighbours()
{
    // Text widths hold for one face only. Asking QFontInfo, which reports the font really in use
    // and not the one requested, makes a missing font fail here with a clear cause.
    QCOMPARE(QFontInfo(window->Label55->font()).family(), QString("Liberation Sans Narrow"));
    QCOMPARE(driver::crowdedTexts(*window), QStringList());
    // A plain click is enough: the start-up texts calculate without an error, so no message box
    // has to be answered.
    window->Button1->click();
    QCOMPARE(driver::crowdedTexts(*window), QStringList());
}

// Collects the captions from the window's own rows, checks that layout::widestCaption is among
// them, then that its measured width is the recorded one and that none is wider. After rewording a
// caption or adding a longer one, widestCaption and widestCaptionWidth must be brought into line.
void WindowTest::fontFittingMeasuresTheWidestCaption()
{
    // The stand-in face is condensed by the widest caption: it must be the widest of the
    // window's captions, and its advance the one it has in the narrow face.
    QCOMPARE(QFontInfo(window->Label55->font()).family(), QString("Liberation Sans Narrow"));
    const QFontMetrics metrics(window->Label55->font());
    QStringList captions;
    for (const layout::ListRow &row : layout::listRows)
        captions << QString::fromUtf8(row.caption.text);
    // A caption on two lines counts as two texts, since each line is measured by itself: "Коэфф.
    // использования" and "рабочего времени резчиком" are one such pair.
    for (const layout::FieldRow &row : layout::fieldRows) {
        captions << QString::fromUtf8(row.caption.text);
        if (row.secondLine)
            captions << QString::fromUtf8(row.secondLine.text);
    }
    for (const layout::ResultRow &row : layout::resultRows)
        captions << QString::fromUtf8(row.caption.text);
    const QString widest = QString::fromUtf8(layout::widestCaption);
    QVERIFY(captions.contains(widest));
    const int width = metrics.horizontalAdvance(widest);
#ifdef Q_OS_WIN
    // The files beside the program, hinted by Qt's own rasteriser, advance a few pixels
    // further than fontconfig's: still within what the fitting leaves uncondensed.
    QVERIFY2(width >= layout::widestCaptionWidth &&
                 width <= layout::widestCaptionWidth + layout::widestCaptionWidth / 20,
             qPrintable(QString::number(width)));
#else
    // Exact here, while the Windows branch accepts up to a twentieth more, in whole pixels because
    // the division is between integers.
    QCOMPARE(width, layout::widestCaptionWidth);
#endif
    QCOMPARE(window->Label55->font().stretch(), 0); // not condensed: the face's own width
    // Equal width is allowed, as the widest caption is in the list itself. A failure prints the
    // caption that is too wide.
    for (const QString &caption : captions)
        QVERIFY2(metrics.horizontalAdvance(caption) <= width, qPrintable(caption));
}

// Crosses each place where a figure stands before a unit with each sample figure. The place goes
// into the table as its index, so that its type need not be made known to Qt's meta-type system.
void WindowTest::figuresKeepClearOfTheirUnits_data()
{
    QTest::addColumn<int>("room");
    QTest::addColumn<QString>("figure");
    for (int r = 0; r < int(std::size(driver::unitRooms)); ++r)
        for (const QString &figure : driver::figuresShortToLong)
            QTest::addRow("%s %s", driver::unitRooms[r].result, qPrintable(figure)) << r << figure;
}

// Shows a figure in one result and gathers the faults as texts, so that a failure lists them all
// at once. The same window is then used for a short figure, which shows whether a unit that was
// pushed aside comes back.
void WindowTest::figuresKeepClearOfTheirUnits()
{
    QFETCH(int, room);
    QFETCH(QString, figure);
    const driver::UnitRoom &unitRoom = driver::unitRooms[room];
    const QStringList problems = driver::figureProblems(*window, unitRoom, figure);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    // A short figure again: the unit goes back to its place.
    const QStringList again = driver::figureProblems(*window, unitRoom, "5,52");
    QVERIFY2(again.isEmpty(), qPrintable(again.join("; ")));
}

// Each row changes inputs after a successful calculation and lists the results that must then
// count as out of date. The lists follow from which inputs a result depends on.
void WindowTest::staleFigures_data()
{
    QTest::addColumn<QStringList>("change"); // steps, as apply() takes them
    QTest::addColumn<QStringList>("stale");

    // The total for a metre, the cost for the sheet and the cost for a tonne: the three results
    // that move with any price.
    const QStringList cost = {"Label32", "Label46", "Label48"};
    QTest::newRow("electricity price") << QStringList{"Edit1", "1500"} << cost;
    // Staleness goes by the values and not by the fact of editing: with "150" back in the field,
    // the figures on screen match the inputs again.
    QTest::newRow("typed back") << QStringList{"Edit1", "1500", "Edit1", "150"} << QStringList();
    // The hours of a working day enter the cost as well as the daily output, hence four stale
    // results. The hourly output stays current.
    QTest::newRow("working hours") << QStringList{"Edit3", "10"} << (cost + QStringList{"Label54"});
    QTest::newRow("cutting speed")
        << QStringList{"Edit4", "20"}
        << QStringList{"Label32", "Label46", "Label48", "Label50", "Label52", "Label54"};
    // The list is set from code, so the speed and the cut length stay as they were. Only the
    // sheet's mass and what is worked out from it change: the cost for a tonne and the output by
    // the hour and by the day.
    QTest::newRow("thickness") << QStringList{"D", "30"}
                               << QStringList{"Label43", "Label48", "Label52", "Label54"};
    // The new model brings other prices and another speed but keeps 20 mm, so the mass, Label43,
    // is the one result still current.
    QTest::newRow("another model, the same thickness")
        << QStringList{"model", "4"}
        << QStringList{"Label32", "Label46", "Label48", "Label50", "Label52", "Label54"};
    QTest::newRow("utilisation 0, refused: the sheet mass stays current")
        << QStringList{"Edit7", "0", "calculate", ""}
        << QStringList{"Label32", "Label46", "Label48", "Label50", "Label52", "Label54"};
    // The run fails at the very last result. The six before it are written from the new inputs and
    // count as current, while Label54 keeps the figure of the run before.
    QTest::newRow("hours too large: all but the last written anew")
        << QStringList{"Edit3", "1E400", "calculate", ""} << QStringList{"Label54"};
    QTest::newRow("a text that is no number: nothing written")
        << QStringList{"Edit10", "x", "calculate", ""} << cost;
    QTest::newRow("calculated again")
        << QStringList{"Edit1", "1500", "calculate", ""} << QStringList();
}

// Calculates once, applies the row's changes, then checks for each result that the window's own
// record, the colour, the description and the spoken name all agree on whether it is stale.
void WindowTest::staleFigures()
{
    QFETCH(QStringList, change);
    QFETCH(QStringList, stale);

    // This first run has to succeed, or there would be no figures to go stale.
    QVERIFY(!answerErrorBox([this] { window->Button1->click(); }).shown);
    // apply() renews this list only when a row contains "calculate". For the other rows the
    // figures to compare with are these.
    shownByLastRun = results();

    apply(change);

    const QColor normalColour = window->palette().color(QPalette::WindowText);
    // The table names just the stale results, so each of the others is checked to be free of every
    // mark of staleness.
    for (calc::Result result : calc::allResults) {
        const QString name = QString::fromUtf8(calc::nameOf(result));
        QLabel *figure = label(name);
        const bool expected = stale.contains(name);
        // The index into shownByLastRun further down is the enumerator's number, so the
        // enumerators must number the results in the order of calc::allResults.
        QCOMPARE(driver::resultsOf(*window).isStale(result), expected);
        // The text stays as it was written; only its colour and description tell.
        QCOMPARE(figure->text(), shownByLastRun[int(result)]);
        QCOMPARE(figure->palette().color(QPalette::WindowText) != normalColour, expected);
        // Searched for anywhere in the text, as the total's description goes on with its shares
        // after these words. The accessible name has nothing after them and is checked at its end.
        QCOMPARE(figure->accessibleDescription().contains(", не пересчитано"), expected);
        // What a screen reader speaks of it.
        QCOMPARE(figure->accessibleName().endsWith(", не пересчитано"), expected);
        // Marking a figure as stale must leave its font alone: the total stays bold and the other
        // six stay plain in both states.
        QCOMPARE(figure->font().bold(), result == calc::Result::Label32);
    }
}

void WindowTest::staleColourStandsOut_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light palette") << false;
    QTest::newRow("dark palette") << true;
}

// Measures the contrast between the stale colour and the window's background by the WCAG formula,
// in a light and in a dark palette, with the palette changed while the stale figure is already on
// screen.
void WindowTest::staleColourStandsOut()
{
    QFETCH(bool, dark);
    // Relative luminance: each channel is turned from its sRGB value into linear light and then
    // weighted, green counting most. The weights add up to 1, so black gives 0 and white gives 1.
    const auto luminance = [](const QColor &c) {
        const auto linear = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    // The lighter colour always goes on top, so the order of the arguments does not matter. The
    // result runs from 1 for equal colours to 21 for black and white: 1,05 / 0,05.
    const auto contrast = [&luminance](const QColor &a, const QColor &b) {
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };

    window->Button1->click();
    // A new speed makes the cutting time, Label50, stale and leaves the sheet's mass, Label43,
    // current, so one window shows both colours for the comparison below.
    window->Edit4->setText("20");
    QVERIFY(driver::resultsOf(*window).isStale(calc::Result::Label50));
    // The desktop turns dark while the figure is shown.
    const QPalette original = QApplication::palette();
    if (dark) {
        // Starts from a copy, so the roles that are not set here keep their colours. Only the
        // background and the text on it turn dark.
        QPalette palette = original;
        palette.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
        palette.setColor(QPalette::WindowText, Qt::white);
        QApplication::setPalette(palette);
        // Lets any events posted by the change of palette reach the window before its colours are
        // read.
        QCoreApplication::processEvents();
    }
    // All three colours are copied while the test palette is still in force, because the next step
    // takes it away.
    const QColor background = window->palette().color(QPalette::Window);
    const QColor staleText = window->Label50->palette().color(QPalette::WindowText);
    const QColor currentText = window->Label43->palette().color(QPalette::WindowText);
    // Put back before the first check: a failing QCOMPARE returns at once, and the palette of the
    // whole application would stay dark for the tests that follow.
    QApplication::setPalette(original);
    // Makes sure that the dark palette really reached the window. Otherwise the contrast would be
    // measured against the light background a second time.
    QCOMPARE(background, dark ? QColor(0x35, 0x35, 0x35) : original.color(QPalette::Window));
    // 4,5 to 1 is the least contrast WCAG asks for in text of ordinary size at level AA.
    QVERIFY2(contrast(staleText, background) >= 4.5,
             qPrintable(QStringLiteral("%1 on %2").arg(staleText.name(), background.name())));
    QVERIFY(staleText != currentText);
}

void WindowTest::qtSpeaksRussian()
{
    // A field's context menu, as the user opens it with the right mouse button.
    std::unique_ptr<QMenu> menu(window->Edit4->createStandardContextMenu());
    QStringList texts;
    // Menu texts carry an "&" before the shortcut letter and, after a tab, the key combination.
    // Both are cut off, so that "&Вставить" followed by a tab and "Ctrl+V" is compared as
    // "Вставить".
    for (const QAction *action : menu->actions())
        texts << action->text().remove(u'&').section(u'\t', 0, 0);
    QVERIFY2(texts.contains("Вставить"), qPrintable(texts.join(", ")));
}

// Two kinds of failure: a text that cannot be read as a number puts the focus on its field, while
// an error in the arithmetic belongs to no single field and leaves the focus on the button.
void WindowTest::refusedTextIsSelected_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("focused"); // after the error box

    QTest::newRow("a text that is no number") << "Edit10"
                                              << "1,,2"
                                              << "Edit10";
    QTest::newRow("an empty field") << "Edit4"
                                    << ""
                                    << "Edit4";
    // Both Edit1 and Edit5 are bad in this row. Reading stops at the first one, so the focus must
    // end on Edit1.
    QTest::newRow("the second of two bad fields is not reached") << "Edit1"
                                                                 << "x"
                                                                 << "Edit1";
    QTest::newRow("division by zero") << "Edit7"
                                      << "0"
                                      << "Button1";
    QTest::newRow("overflow") << "Edit6"
                              << "1E400"
                              << "Button1";
}

// Presses the button with a bad text in a field, then checks where the focus is after the message
// box and that the refused text is selected whole, ready to be typed over.
void WindowTest::refusedTextIsSelected()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, focused);

    this->field(field)->setText(text);
    // Puts in the second bad text for the one row that needs it, which is recognised by its field.
    if (field == "Edit1")
        window->Edit5->setText("y"); // read after Edit1
    QApplication::setActiveWindow(window.get());
    // The focus starts on the button, so finding it on a field afterwards means that the failure
    // moved it there.
    window->Button1->setFocus();
    const driver::ErrorBox box =
        answerErrorBox([this] { QTest::mouseClick(window->Button1, Qt::LeftButton); });
    QVERIFY(box.shown);
    // The window's focus, which it has again once the box has gone.
    QWidget *focus = window->focusWidget();
    QCOMPARE(focus ? focus->objectName() : QString("(none)"), focused);
    // For the arithmetic errors the focus is on a button, the cast gives null and there is no
    // selection to check. In the row with the empty field both texts are empty.
    if (auto *edit = qobject_cast<QLineEdit *>(focus)) {
        QCOMPARE(edit->selectedText(), text);
        QCOMPARE(edit->text(), text);
    }
}

// The controls stand at fixed places, so the starting size is also the smallest. A larger window
// adds empty space and moves nothing, for which the button near the lower right corner is the
// sample.
void WindowTest::windowDoesNotShrinkOverItsControls()
{
    QCOMPARE(window->minimumSize(), layout::clientSize);
    window->resize(300, 200);
    QCOMPARE(window->size(), layout::clientSize);
    window->resize(900, 500);
    QCOMPARE(window->size(), QSize(900, 500));
    QCOMPARE(window->Button2->geometry(), QRect(560, 312, 75, 25));
}

void WindowTest::wheelChangesOnlyAFocusedList_data()
{
    QTest::addColumn<bool>("focused");
    QTest::newRow("without the focus") << false;
    QTest::newRow("with the focus") << true;
}

// Turns the wheel one notch over the thickness list, once while the focus is in a field and once
// while it is on the list.
void WindowTest::wheelChangesOnlyAFocusedList()
{
    QFETCH(bool, focused);
    // The wheel does not put the focus on a list: only Tab and a click do.
    for (QComboBox *list : {window->V, window->D})
        QCOMPARE(list->focusPolicy(), Qt::StrongFocus);
    QApplication::setActiveWindow(window.get());
    (focused ? static_cast<QWidget *>(window->D) : window->Edit1)->setFocus();
    // True when Edit1 has the focus in the first case and when it has lost it in the second. The
    // wait is needed because activating a window can take the platform a moment.
    QTRY_VERIFY(window->Edit1->hasFocus() != focused);
    QSignalSpy chosen(window->D, &QComboBox::activated);

    const QPointF centre = QRectF(window->D->rect()).center();
    // 120 units are one notch of a usual wheel, and a negative value turns it towards the user,
    // which moves a list to its next row: from 20 to 25.
    QWheelEvent wheel(centre, window->D->mapToGlobal(centre), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window->D, &wheel);

    QCOMPARE(window->D->currentText(), QString(focused ? "25" : "20"));
    // activated() stands for a choice made by the user, and one notch must count as exactly one
    // such choice. Without the focus there must be none.
    QCOMPARE(chosen.count(), focused ? 1 : 0);
    // With the focus the wheel is a choice: the handler writes the mode of 25 mm.
    QCOMPARE(window->Edit4->text(), QString(focused ? "8,5" : "12,5"));
    QCOMPARE(window->Edit5->text(), QString(focused ? "20,4" : "30"));
    // The focus is where it was before the wheel turned, in both cases.
    QVERIFY(window->Edit1->hasFocus() != focused);
}

// Follows the tool tip of the total through its life: empty at the start, the shares after a
// calculation, a line saying they are out of date after a change, and the same text still there
// after a failed run.
void WindowTest::totalExplainsItsShares()
{
    // The amounts add up to the total: 2,32 + 1,17 + 0,88 + 0,61 + 0,54 = 5,52. The percentages,
    // each rounded by itself, add up to 99,9, which is the sort of gap the last line explains to
    // the user.
    const QString shares = "катод 2,32 руб (42,0 %)\n"
                           "электроэнергия 1,17 руб (21,1 %)\n"
                           "сопло 0,88 руб (16,0 %)\n"
                           "плазмотрон 0,61 руб (11,0 %)\n"
                           "аппарат 0,54 руб (9,8 %)\n"
                           "Доли округлены по отдельности, их сумма может отличаться от итога "
                           "на копейку.";
    QCOMPARE(window->Label32->toolTip(), QString());
    window->Button1->click();
    QCOMPARE(window->Label32->toolTip(), "5,52\n" + shares);
    window->Edit10->setText("70");
    QCOMPARE(window->Label32->toolTip(), "5,52\nНе пересчитано\n" + shares);
    QVERIFY(window->Label32->accessibleDescription().startsWith(
        "Себестоимость 1 метра реза, руб., не пересчитано: катод 2,32 руб (42,0 %), "));
    // A failure before the total leaves the total and its shares as they were.
    window->Edit4->setText("");
    // An empty speed is refused before any result is written, so the total, its mark and its
    // shares must all survive the attempt.
    answerErrorBox([this] { window->Button1->click(); });
    QCOMPARE(window->Label32->toolTip(), "5,52\nНе пересчитано\n" + shares);
}

// One row for each line of the copied estimate, so that a wrong line fails under its own name. The
// texts of the fields are the start-up ones and the figures are startUpFigures.
void WindowTest::copyEstimate_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QStringList>("cells");
    // The order is part of what is checked: the model and the thirteen inputs first, then the
    // seven results, then the five shares, 26 lines in all. A share has a fourth cell for its
    // percentage.
    const QList<QStringList> lines = {
        {"Аппарат", "ЗОЛК-30"},
        {"Потребляемая мощность аппрата", "30", "кВт"},
        {"Стоимость аппарата", "145730", "руб"},
        {"Стоимость плазмотрона", "2950", "руб"},
        {"Стоимость катода ЭЛ-07", "69,62", "руб"},
        {"Стоимость сопла", "79,65", "руб"},
        {"Ресурс плазмотрона", "360", "час"},
        {"Скорость резки", "12,5", "мм/сек"},
        {"Длина реза 1 катодом", "30", "м"},
        {"Толщина разр. металла", "20", "мм"},
        {"Стоимость электроэнергии", "150", "коп./кВт*ч"},
        {"Количество рабочих часов в день", "8", "час"},
        {"Коэфф. использования рабочего времени резчиком", "30", "%"},
        {"Коэфф. использования электроэнергии", "35", "%"},
        {"Себестоимость 1 метра реза", "5,52", "руб."},
        {"Масса листа", "4,68", "тонн"},
        {"Затраты на разделку листа", "361,5", "руб"},
        {"Затраты на 1 тонну", "77,24", "руб"},
        {"Время разделки листа листа", "4,85", "час"},
        {"Производительность разделки в час", "0,96", "тонн/час"},
        {"Производительность разделки в день", "7,72", "тонн/день"},
        {"Доля: катод", "2,32", "руб", "42,0 %"},
        {"Доля: электроэнергия", "1,17", "руб", "21,1 %"},
        {"Доля: сопло", "0,88", "руб", "16,0 %"},
        {"Доля: плазмотрон", "0,61", "руб", "11,0 %"},
        {"Доля: аппарат", "0,54", "руб", "9,8 %"},
    };
    // Row names count from 1, for the reader of the test log, while the index handed to the test
    // counts from 0.
    for (int i = 0; i < lines.size(); ++i)
        QTest::addRow("%d %s", i + 1, qPrintable(lines[i].first())) << i << lines[i];
    // Without cells the number means how many lines there must be, here 26. This row is what would
    // notice lines added at the end.
    QTest::newRow("nothing after the shares") << int(lines.size()) << QStringList();
}

// Calculates, copies with Ctrl+Shift+C from inside a field and compares one line of the clipboard,
// or the number of lines when the row has no cells.
void WindowTest::copyEstimate()
{
    QFETCH(int, line);
    QFETCH(QStringList, cells);

    // Whatever an earlier row copied must not be taken for the result of this one.
    QApplication::clipboard()->clear();
    QApplication::setActiveWindow(window.get());
    QTest::mouseClick(window->Button1, Qt::LeftButton);
    // The shortcut works with a field focused, and types nothing into it.
    window->Edit4->setFocus();
    QTRY_VERIFY(window->Edit4->hasFocus());
    QTest::keyClick(window->Edit4, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(window->Edit4->text(), QString("12,5"));

    const QString copied = QApplication::clipboard()->text();
    QVERIFY(copied.endsWith(u'\n'));
    // The last line ends in a newline as well. It is cut off before the split, which would
    // otherwise give an empty extra line and throw the count out by one.
    const QStringList lines = copied.chopped(1).split(u'\n');
    if (cells.isEmpty()) {
        QCOMPARE(lines.size(), line);
        return;
    }
    // Stops with a failed check, not an access past the end, when the estimate is shorter than
    // expected.
    QVERIFY(line < lines.size());
    // Cells are separated by tabs. Comparing whole lists also catches a cell too many or too few.
    QCOMPARE(lines[line].split(u'\t'), cells);
}

// The action is on offer only while all seven results are present and match the inputs. Otherwise
// its tool tip gives one of two reasons: not everything has been calculated yet, or the data have
// changed since.
void WindowTest::estimateOnlyWhenCurrent_data()
{
    QTest::addColumn<QStringList>("steps"); // as apply() takes them
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QString>("why");

    const QString notAll = "Не все результаты рассчитаны: нажмите «Рассчитать»";
    const QString changed = "Данные изменились после расчёта: нажмите «Рассчитать»";
    QTest::newRow("at start") << QStringList() << false << notAll;
    QTest::newRow("a first run refused")
        << QStringList{"Edit7", "0", "calculate", ""} << false << notAll;
    QTest::newRow("calculated") << QStringList{"calculate", ""} << true << QString();
    QTest::newRow("a price changed since")
        << QStringList{"calculate", "", "Edit1", "200"} << false << changed;
    // As in staleFigures(), going back to the old value makes the results current again, with no
    // new calculation.
    QTest::newRow("the price typed back")
        << QStringList{"calculate", "", "Edit1", "200", "Edit1", "150"} << true << QString();
    QTest::newRow("a later run refused")
        << QStringList{"calculate", "", "Edit7", "0", "calculate", ""} << false << changed;
    // Six figures are new and one is left from the first run. One stale result is enough to
    // withhold the estimate, and as none is missing, the reason is the change.
    QTest::newRow("a run failed after six figures")
        << QStringList{"calculate", "", "Edit3", "1E400", "calculate", ""} << false << changed;
}

// Checks the action's state and then the shortcut itself, since a disabled action has to leave the
// clipboard alone.
void WindowTest::estimateOnlyWhenCurrent()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, offered);
    QFETCH(QString, why);

    apply(steps);
    QAction *copy = window->findChild<QAction *>("copyEstimate");
    QVERIFY(copy);
    QCOMPARE(copy->isEnabled(), offered);
    // The reason is compared only where there is one: the rows that offer the estimate have an
    // empty text here.
    if (!offered)
        QCOMPARE(copy->toolTip(), why);

    // Disabled, the shortcut copies nothing.
    QApplication::clipboard()->setText("before");
    QApplication::setActiveWindow(window.get());
    window->Edit4->setFocus();
    QTest::keyClick(window->Edit4, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // The clipboard was filled with a known text, so it must differ from that text exactly when
    // copying was on offer.
    QCOMPARE(QApplication::clipboard()->text() != "before", offered);
}

// Goes through all seven figures in one window: selecting with the mouse and copying with Ctrl+C,
// then the same from the context menu with nothing selected.
void WindowTest::figuresCanBeSelectedAndCopied()
{
    window->Button1->click();
    QApplication::setActiveWindow(window.get());
    for (calc::Result result : calc::allResults) {
        auto *figure = qobject_cast<FigureLabel *>(label(calc::nameOf(result).data()));
        QVERIFY(figure);
        QVERIFY(figure->textInteractionFlags() & Qt::TextSelectableByMouse);
        // A figure can be clicked and selected but is not a stop for the Tab key, which keeps it
        // out of the sequence that tabOrder() checks.
        QVERIFY(!(figure->focusPolicy() & Qt::TabFocus));

        // Dragged over with the mouse, then Ctrl+C.
        QTest::mousePress(figure, Qt::LeftButton, {}, QPoint(0, figure->height() / 2));
        // From the left edge to the last pixel on the right, at half height, so that the whole
        // figure is covered however long it is.
        QTest::mouseMove(figure, QPoint(figure->width() - 1, figure->height() / 2));
        QTest::mouseRelease(figure, Qt::LeftButton, {},
                            QPoint(figure->width() - 1, figure->height() / 2));
        QCOMPARE(figure->selectedText(), figure->text());
        QApplication::clipboard()->clear();
        QTest::keyClick(figure, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), figure->text());

        // Its context menu, in Russian, copies it too, and offers the whole estimate.
        std::unique_ptr<QMenu> menu(figure->createContextMenu());
        QStringList texts;
        for (const QAction *action : menu->actions())
            if (!action->isSeparator())
                texts << action->text();
        // Separators are left out above, since they have no text. The order matters as well: the
        // first action is triggered below as the one that copies.
        QCOMPARE(texts, QStringList({"Копировать", "Выделить всё", "Копировать расчёт"}));
        // With the selection removed, the menu's first action must still copy the whole figure.
        figure->setSelection(0, 0);
        QApplication::clipboard()->clear();
        menu->actions().first()->trigger();
        QCOMPARE(QApplication::clipboard()->text(), figure->text());
    }
}

// Opens the context menu at several places in the results area, away from the figures, and expects
// a single entry there: the action that copies the estimate.
void WindowTest::resultsAreaOffersTheEstimate()
{
    window->Button1->click();
    QAction *copy = window->findChild<QAction *>("copyEstimate");
    // A caption, a unit, the heading and the caption of the total: samples of the different kinds
    // of text in that area.
    const QList<QWidget *> places = {window->Label42, window->Label38, window->Label44,
                                     window->Label31};
    for (QWidget *where : places) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, where->rect().center(),
                                where->mapToGlobal(where->rect().center()));
        QApplication::sendEvent(where, &event);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY2(menu, qPrintable(where->objectName()));
        // Compares the action objects themselves, so the menu must hold the window's own action,
        // with its state, and not another with the same text.
        QCOMPARE(menu->actions(), QList<QAction *>{copy});
        menu->close();
        // The next round asks for the active popup again and must not find this one.
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
    // Outside it, among the fields, no such menu.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 185),
                            window->mapToGlobal(QPoint(10, 185)));
    // sendEvent() delivers at once, so the check that no popup is open can follow without waiting.
    QApplication::sendEvent(window.get(), &event);
    QVERIFY(!QApplication::activePopupWidget());
}

// What the choice of a model must bring: its list of thicknesses, five fields and the two part
// names. The thickness stays at 20 mm, so the speed and the cut length are those of the model at
// 20 mm.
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
    // The number of visible rows is a value of its own and need not equal the number of entries:
    // from 10 to 100 in steps of 5 there are 19 thicknesses, and the list shows up to 20 rows.
    QTest::newRow("ЗОЛК-50: the mode of 20 mm")
        << 4 << steps(10, 100) << 20 << QStringList{"60", "32,2", "48,3", "249570", "6490"}
        << "НЗ-35"
        << "ТР-35";
}

// Types into two fields the model does not govern, chooses the model and checks both what was
// written and what was left alone.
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
    // The window starts with this model and its data. Without going to another one first, the
    // checks would pass even if the choice wrote nothing.
    if (model == 2)
        QVERIFY(chooseItem(window->V, 0)); // away from the start model first
    QVERIFY(chooseItem(window->V, model));

    QCOMPARE(window->V->currentIndex(), model);
    QCOMPARE(items(window->D), thicknesses);
    QCOMPARE(window->D->maxVisibleItems(), rows);
    // The list has been filled anew, yet 20 is still selected, although it sits at index 2 for
    // "ЗОЛК-50" and at index 3 for the others.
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
    // Refilling the list and selecting in it is done from code and must not look like a choice of
    // thickness by the user.
    QCOMPARE(thicknessChosen.count(), 0);
}

// Takes the thinnest and the thickest entries along with some between them, where a lookup that is
// off by one row would show.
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

// A choice of thickness writes the speed and the cut length and nothing else: the power, the two
// prices and the part names are compared before and after.
void WindowTest::thicknessChoice()
{
    QFETCH(int, model);
    QFETCH(QString, thickness);
    QFETCH(QString, speed);
    QFETCH(QString, length);

    if (model != 2)
        QVERIFY(chooseItem(window->V, model));
    // Taken after the model has been chosen, since that choice does change these five texts.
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

// The window's handlers hang on activated(), which Qt emits for choices by the user and not for
// setCurrentIndex(). The fields and the list of thicknesses therefore stay those of "ЗОЛК-30"
// although another model is now selected.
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
    // The chosen row reads "10", as the list is still the one of "ЗОЛК-30". The handler goes by
    // position, and position 1 of "ЗОЛК-50" is 15 mm, whose mode is written here.
    QCOMPARE(window->Edit4->text(), QString("48,5"));
    QCOMPARE(window->Edit5->text(), QString("72,5"));
}

// Calls the handlers directly, because a list without a selection offers nothing to choose. First
// no model is selected, then a model but no thickness, and in both cases the fields and the list
// must stay as they are.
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

// The plain case: one press with the start-up texts fills all seven results and shows the unit of
// the total. Before that, a press that is not completed on the button must do nothing.
void WindowTest::calculateWithStartUpTexts()
{
    // A press dragged off «Рассчитать» and released beside it calculates nothing.
    const QPoint off(-20, window->Button1->height() / 2);
    QTest::mousePress(window->Button1, Qt::LeftButton);
    QTest::mouseMove(window->Button1, off);
    QTest::mouseRelease(window->Button1, Qt::LeftButton, {}, off);
    QCOMPARE(results(), QStringList(7, "?"));
    QVERIFY(window->Label28->isHidden());

    // No box is expected. If one did appear, it would be answered and reported by the next check,
    // and the test would not hang on it.
    const driver::ErrorBox box =
        answerErrorBox([this] { QTest::mouseClick(window->Button1, Qt::LeftButton); });
    QVERIFY(!box.shown);
    QCOMPARE(results(), startUpFigures);
    QVERIFY(window->Label28->isVisible());
    QVERIFY(window->Label32->width() > 0);
}

// Each row spoils one field and gives the exact message and the number of results already written
// when the error strikes. An unreadable text is quoted in the message, an arithmetic error is not.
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
    // The message quotes the text whole, past a NUL pasted into it.
    const QString nul(QChar(0));
    QTest::newRow("NUL in the text")
        << "Edit4"
        << "1" + nul + ",5"
        << "'1" + nul + ",5' is not a valid floating point value." << 0;
    QTest::newRow("utilisation 0") << "Edit7"
                                   << "0"
                                   << "Floating point division by zero." << 0;
    QTest::newRow("apparatus cost too large") << "Edit6"
                                              << "1E400"
                                              << "Floating point overflow." << 0;
    // "1E24" is accepted as a cost and does not overflow. The failure comes later, when the total
    // is rounded, and has a message of its own.
    QTest::newRow("total too large to round") << "Edit6"
                                              << "1E24"
                                              << "Invalid floating point operation." << 0;
    // The hours make the calculation fail only at the output for a day, the last result, so the
    // six before it are already on screen.
    QTest::newRow("hours too large at the end") << "Edit3"
                                                << "1E400"
                                                << "Floating point overflow." << 6;
}

// Checks the whole message box, then that the window is still usable: with the field put right,
// the next press gives the start-up figures.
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
    // The unit of the total appears even when the run fails before the total is written, so it is
    // no sign of success.
    QVERIFY(window->Label28->isVisible());
    const QStringList shown = results();
    // Results are written in order, so the first ones have figures and the rest keep their "?".
    // With written at 6, only the seventh is still a question mark.
    for (int i = 0; i < shown.size(); ++i)
        QCOMPARE(shown[i] == "?", i >= written);

    // The window carries on: with the field mended the next press computes everything.
    this->field(field)->setText(field == "Edit4"   ? "12,5"
                                : field == "Edit6" ? "145730"
                                : field == "Edit1" ? "150"
                                : field == "Edit3" ? "8"
                                                   : "30");
    // The last choice above, "30", is for Edit7, the one remaining field that the table spoils.
    QVERIFY(!answerErrorBox([this] { window->Button1->click(); }).shown);
    QCOMPARE(results(), startUpFigures);
}

// A full stop is added when the last character has a code above that of the stop itself, as
// letters, digits and the slash have. An apostrophe or a minus lies below it, so "'x'" and "a-"
// stay as they are.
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
    // There is no last character to look at, and nothing is added.
    QTest::newRow("empty") << ""
                           << "";
}

void WindowTest::errorBoxText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    // The leading "::" picks the function under test. Without it the name would mean this test
    // slot.
    QCOMPARE(::errorBoxText(message), shown);
}

// Changing the model, the thickness and a price by hand must leave the old figures on screen. They
// give way only when the button is pressed again.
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
    // Only the fact of a change is checked here, not the new figures.
    QVERIFY(results() != startUpFigures);
}

// The stop is dropped and not turned into a comma, so "12.5" typed key by key leaves "125".
void WindowTest::keyFilterDropsTheFullStop()
{
    window->Edit3->clear();
    window->Edit3->setFocus();
    QTest::keyClicks(window->Edit3, "12.5");
    QCOMPARE(window->Edit3->text(), QString("125"));
}

// Each row is a single key event on the text "12,5". The verdict of the rule has a column of its
// own because a key can be let through and still change nothing, as Delete at the end of the text
// does.
void WindowTest::keyFilter_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result"); // of "12,5" with the cursor at its end
    QTest::addColumn<bool>("passes");    // the rule's verdict, where the field shows none

    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    QTest::newRow("digit") << int(Qt::Key_7) << none << "7"
                           << "12,57" << true;
    QTest::newRow("keypad digit") << int(Qt::Key_7) << int(Qt::KeypadModifier) << "7"
                                  << "12,57" << true;
    // The filter judges the key alone and not the text it makes: a second comma goes in, and it is
    // the calculation that refuses "12,5,".
    QTest::newRow("comma") << int(Qt::Key_Comma) << none << ","
                           << "12,5," << true;
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << none << "\b"
                               << "12," << true;
    QTest::newRow("full stop") << int(Qt::Key_Period) << none << "."
                               << "12,5" << false;
    QTest::newRow("minus") << int(Qt::Key_Minus) << none << "-"
                           << "12,5" << false;
    QTest::newRow("plus") << int(Qt::Key_Plus) << shift << "+"
                          << "12,5" << false;
    QTest::newRow("blank") << int(Qt::Key_Space) << none << " "
                           << "12,5" << false;
    QTest::newRow("letter") << int(Qt::Key_E) << none << "e"
                            << "12,5" << false;
    QTest::newRow("Cyrillic letter") << int(0x0411) << shift << "Б"
                                     << "12,5" << false;
    QTest::newRow("Enter") << int(Qt::Key_Return) << none << "\r"
                           << "12,5" << false;
    QTest::newRow("Enter without text") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << ""
                                        << "12,5" << false;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << none << "\x1b"
                            << "12,5" << false;
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << ctrl << "\x16"
                            << "12,5" << false;
    QTest::newRow("Ctrl+V, text as a letter") << int(Qt::Key_V) << ctrl << "v"
                                              << "12,5" << false;
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << "\x1a"
                            << "12,5" << false;
    // Where the platform gives these no text, Ctrl still makes them control characters.
    QTest::newRow("Ctrl+V without text") << int(Qt::Key_V) << ctrl << ""
                                         << "12,5" << false;
    QTest::newRow("Ctrl+X without text") << int(Qt::Key_X) << ctrl << ""
                                         << "12,5" << false;
    QTest::newRow("Ctrl+Z without text") << int(Qt::Key_Z) << ctrl << ""
                                         << "12,5" << false;
    QTest::newRow("Ctrl+A without text") << int(Qt::Key_A) << ctrl << ""
                                         << "12,5" << false;
    // An event carrying more than one character is refused as a whole. The next row shows that
    // this holds even when all of them are digits.
    QTest::newRow("several characters in one event") << int(Qt::Key_unknown) << none << "1.5"
                                                     << "12,5" << false;
    QTest::newRow("two digits in one event") << int(Qt::Key_unknown) << none << "12"
                                             << "12,5" << false;
    QTest::newRow("Delete at the end") << int(Qt::Key_Delete) << none << "\x7f"
                                       << "12,5" << true;
    // Produces no character and so passes, and the field then pastes the "99" that the test put on
    // the clipboard. Ctrl+V, which stands for a control character, is refused above.
    QTest::newRow("Shift+Insert pastes") << int(Qt::Key_Insert) << shift << ""
                                         << "12,599" << true;
    QTest::newRow("Shift+Delete cuts nothing unselected") << int(Qt::Key_Delete) << shift << ""
                                                          << "12,5" << true;
}

// Sends the key to a real field and then asks the rule directly about the same event, so that a
// field which ignores a key is not mistaken for a filter that stops it.
void WindowTest::keyFilter()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, result);
    QFETCH(bool, passes);

    QApplication::clipboard()->setText("99");
    QLineEdit *edit = window->Edit4;
    edit->setFocus();
    // Puts the cursor after the last character with nothing selected, as the expected texts
    // assume.
    edit->end(false);
    typeKey(edit, key, Qt::KeyboardModifiers(modifiers), text);
    QCOMPARE(edit->text(), result);
    QCOMPARE(keyPassesNumberFilter(
                 QKeyEvent(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text)),
             passes);
}

// One field is carried through a series of edits, each starting from the text and cursor the one
// before it left, so the order of the steps matters.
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
    // From the start of the text Delete removes the "1" of "12,53".
    typeKey(edit, Qt::Key_Delete, Qt::NoModifier, "\x7f");
    QCOMPARE(edit->text(), QString("2,53"));
    typeKey(edit, Qt::Key_Right, Qt::NoModifier, "");
    // The cursor has moved past the "2", so extending the selection to the end takes in ",53".
    typeKey(edit, Qt::Key_End, Qt::ShiftModifier, "");
    QCOMPARE(edit->selectedText(), QString(",53"));
    typeKey(edit, Qt::Key_Insert, Qt::ControlModifier, "");
    QCOMPARE(QApplication::clipboard()->text(), QString(",53"));
    // Cuts the selection that was copied just before and leaves "2" with the cursor behind it,
    // where the paste below goes in.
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

// Walks the whole circle with Tab, one key at a time, and then one step back. The list of
// thicknesses comes after the speed and the cut length, although it stands above them.
void WindowTest::tabOrder()
{
    // "V" stands at both ends: the last Tab, from "Button2", has to lead back to the start.
    const QStringList order = {"V",     "Edit13", "Edit6",   "Edit8",   "Edit10", "Edit11",
                               "Edit9", "Edit4",  "Edit5",   "D",       "Edit1",  "Edit3",
                               "Edit7", "Edit12", "Button1", "Button2", "V"};
    QApplication::setActiveWindow(window.get());
    window->V->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), window->V);
    for (int i = 1; i < order.size(); ++i) {
        // The key goes to whatever has the focus now, so a wrong step is caught by the next line
        // at the place where it happens.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("Button2"));
}

void WindowTest::buttonsByKeyboard()
{
    // Counts the presses of the button, by whatever key, so that a key which must do nothing can
    // be told from one that works.
    QSignalSpy pressed(window->Button1, &QPushButton::clicked);

    // Enter and Escape typed in a field press nothing and close nothing.
    window->Edit4->setFocus();
    QTest::keyClick(window->Edit4, Qt::Key_Return);
    QTest::keyClick(window->Edit4, Qt::Key_Escape);
    // Sent to the window itself as well, past the field and its key filter, to show that Escape
    // does not close it.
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

// Runs the real event loop and closes the window from inside it, by the button or by close(). Exit
// code 0 means that closing ended the program, 1 that the guard had to.
void WindowTest::closing()
{
    QFETCH(bool, byButton);
    // Closing the window ends the event loop, and so the program.
    QTimer::singleShot(0, window.get(), [this, byButton] {
        // The timer of 0 ms fires once exec() is running, so the window is closed inside a live
        // event loop and not before it.
        if (byButton)
            QTest::mouseClick(window->Button2, Qt::LeftButton);
        else
            window->close(); // what the window manager's close box asks for
    });
    // Without it a window that fails to close would leave exec() running for good. After 5 seconds
    // it ends the loop with a code that the check below refuses.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    guard.start(5000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!window->isVisible());
}

// What a screen reader is told. A field's name is its caption and its unit, with the two lines of
// a long caption joined and a part name such as "ТР-25" included. The lists are tied to their
// captions by a relation instead.
void WindowTest::captionsNameTheirControls()
{
    const QList<std::pair<const char *, const char *>> names = {
        {"Edit13", "Потребляемая мощность аппрата, кВт"},
        {"Edit6", "Стоимость аппарата, руб"},
        {"Edit8", "Стоимость плазмотрона ТР-25, руб"},
        {"Edit10", "Стоимость катода ЭЛ-07, руб"},
        {"Edit11", "Стоимость сопла НЗ-25, руб"},
        {"Edit9", "Ресурс плазмотрона, час"},
        {"Edit4", "Скорость резки, мм/сек"},
        {"Edit5", "Длина реза 1 катодом, м"},
        {"Edit1", "Стоимость электроэнергии, коп./кВт*ч"},
        {"Edit3", "Количество рабочих часов в день, час"},
        {"Edit7", "Коэфф. использования рабочего времени резчиком, %"},
        {"Edit12", "Коэфф. использования электроэнергии, %"}};
    for (const auto &[field, name] : names) {
        // Qt keeps the interface in a cache of its own, so it is not deleted here.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(this->field(field));
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QCOMPARE(iface->text(QAccessible::Name), QString::fromUtf8(name));
    }
    for (QComboBox *list : {window->V, window->D}) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(list);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::ComboBox);
        bool labelled = false;
        // It is enough that one of the widgets related as a label is the caption that belongs to
        // the list, whatever others there may be.
        for (const auto &[other, relation] : iface->relations(QAccessible::Label))
            labelled =
                labelled || other->object()->objectName() == driver::captionOf(list->objectName());
        QVERIFY2(labelled, qPrintable(list->objectName()));
    }
}

// The names for the C library and for Qt are given separately, as they are two settings. The
// decimal point is listed so that the test can confirm which locale is really in force.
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

// The program reads and writes a decimal comma by its own rules, so the start-up figures must come
// out the same whether the system's decimal sign is a comma or a point.
void WindowTest::sameFiguresInEveryLocale()
{
    QFETCH(QByteArray, locale);
    QFETCH(QByteArray, decimalPoint);
    QFETCH(QString, qtLocale);
    // setlocale() returns null and changes nothing when the system lacks the locale. The test
    // would then run in the old one and prove nothing, so this counts as a failure.
    QVERIFY2(std::setlocale(LC_ALL, locale.constData()), "the locale is not installed");
    QCOMPARE(QByteArray(std::localeconv()->decimal_point), decimalPoint);
    // Qt does not take its default from a later setlocale(), so it has to be set as well.
    QLocale::setDefault(QLocale(qtLocale));

    window->Edit7->setText("30");
    QVERIFY(!answerErrorBox([this] { window->Button1->click(); }).shown);
    QCOMPARE(results(), startUpFigures);
    // The error from rounding must not depend on the locale either: the same cost gives the same
    // message as in failureShowsTheErrorBox().
    window->Edit6->setText("1E24");
    QCOMPARE(answerErrorBox([this] { window->Button1->click(); }).text,
             QString("Invalid floating point operation."));

    // Both settings hold for the whole process, so they are set again before the next row opens
    // its window.
    std::setlocale(LC_ALL, "C.UTF-8");
    QLocale::setDefault(QLocale::c());
}

// Supplies main() with a QApplication and runs the private slots. The class is declared in a
// source file and not in a header, so its moc output has to be included after it.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
