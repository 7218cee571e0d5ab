// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// The window as it starts: every control in its place with its text and face, no text running
// into its neighbour, figures kept clear of their units, the Tab order, resizing and closing.
#include "window_driver.h"

#include <QFile>
#include <QFontInfo>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>

namespace {

using layout::Face;

// Every control of the window as it must stand, written out here on its own rather than taken
// from the window's rows.
struct Expected
{
    const char *name;
    QPoint place;     // in the window's client area
    QSize size;       // none for a label: it sizes itself to its text
    const char *text; // at start; none for a panel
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

class WindowLayoutTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> window;

private slots:
    void initTestCase() { setUpApplication(); }
    void init() { window = driver::openWindow(); }
    void cleanup() { window.reset(); }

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
    void qtSpeaksRussian();
    void windowDoesNotShrinkOverItsControls();
    void tabOrder();
    void closing_data();
    void closing();
};

void WindowLayoutTest::startUpState()
{
    // The texts, places and faces of every control are the tables below; this is the rest of
    // the state the window starts in.
    QCOMPARE(window->objectName(), QString("Form1"));
    QCOMPARE(window->windowTitle(),
             QString("Расчет себестоимости 1 метра реза аппаратами марки ЗОЛК"));
    QCOMPARE(QApplication::applicationName(), QString("QUNTAR"));
    // The base name of the installed desktop entry, by which a task bar finds the window's
    // menu entry and icon.
    QCOMPARE(QGuiApplication::desktopFileName(), QString("ru.quntar.ZolkCost"));
    QVERIFY(QFile::exists(
        QStringLiteral(ZOLK_PACKAGING_DIR "/%1.desktop").arg(QGuiApplication::desktopFileName())));
    QCOMPARE(window->size(), layout::clientSize);
    // The icon comes once the first frame is out.
    QTRY_VERIFY(!window->windowIcon().isNull());
    QCOMPARE(window->windowIcon().pixmap(32, 32).size(), QSize(32, 32));
    // A screen scaled twice over gets the icon drawn at 64x64, not the 32x32 one enlarged.
    QVERIFY(window->windowIcon().availableSizes().contains(QSize(64, 64)));
    // A title bar or task bar at the normal scale draws the 16x16 one, not the 32x32 shrunk.
    QVERIFY(window->windowIcon().availableSizes().contains(QSize(16, 16)));

    QCOMPARE(window->V->currentIndex(), 2);
    QCOMPARE(driver::itemsOf(window->V),
             QStringList({"ЗОЛК-10", "ЗОЛК-20", "ЗОЛК-30", "ЗОЛК-40", "ЗОЛК-50"}));
    QCOMPARE(window->D->currentIndex(), 3);
    QCOMPARE(driver::itemsOf(window->D),
             QStringList({"5", "10", "15", "20", "25", "30", "35", "40", "45", "50"}));
    QCOMPARE(window->D->maxVisibleItems(), 10);
    QVERIFY(!window->V->isEditable());
    QVERIFY(!window->D->isEditable());
    QVERIFY(window->Label28->isHidden());
    QCOMPARE(window->Label55->font().pixelSize(), 11);
    for (QFrame *panel : {window->Panel1, window->Panel2})
        QCOMPARE(panel->frameShadow(), QFrame::Sunken);
    QVERIFY(!window->Button1->isDefault() && !window->Button2->isDefault());
}

void WindowLayoutTest::placesAndSizes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place"); // in the window's client area

    for (const Expected &control : expectedControls)
        QTest::newRow(control.name) << control.name << QRect(control.place, control.size);
}

void WindowLayoutTest::placesAndSizes()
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

void WindowLayoutTest::everyControlIsPlaced()
{
    QStringList named;
    for (const QWidget *widget : window->findChildren<QWidget *>())
        if (!widget->objectName().isEmpty() && widget->window() == window.get())
            named << widget->objectName();
    QStringList expected;
    for (const Expected &control : expectedControls)
        expected << control.name;
    named.sort();
    expected.sort();
    QCOMPARE(named, expected);
}

void WindowLayoutTest::textsAndFaces_data()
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

void WindowLayoutTest::textsAndFaces()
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

void WindowLayoutTest::captionsClearTheirNeighbours()
{
    QCOMPARE(QFontInfo(window->Label55->font()).family(), QString("Liberation Sans Narrow"));
    QCOMPARE(driver::crowdedTexts(*window), QStringList());
    window->Button1->click();
    QCOMPARE(driver::crowdedTexts(*window), QStringList());
}

void WindowLayoutTest::fontFittingMeasuresTheWidestCaption()
{
    // The stand-in face is condensed by the widest caption: it must be the widest of the
    // window's captions, and its advance the one it has in the narrow face.
    QCOMPARE(QFontInfo(window->Label55->font()).family(), QString("Liberation Sans Narrow"));
    const QFontMetrics metrics(window->Label55->font());
    QStringList captions;
    for (const layout::ListRow &row : layout::listRows)
        captions << QString::fromUtf8(row.caption.text);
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
    QCOMPARE(width, layout::widestCaptionWidth);
#endif
    QCOMPARE(window->Label55->font().stretch(), 0); // not condensed: the face's own width
    for (const QString &caption : captions)
        QVERIFY2(metrics.horizontalAdvance(caption) <= width, qPrintable(caption));
}

void WindowLayoutTest::figuresKeepClearOfTheirUnits_data()
{
    QTest::addColumn<int>("room");
    QTest::addColumn<QString>("figure");
    for (int r = 0; r < int(std::size(driver::unitRooms)); ++r)
        for (const QString &figure : driver::figuresShortToLong)
            QTest::addRow("%s %s", driver::unitRooms[r].result, qPrintable(figure)) << r << figure;
}

void WindowLayoutTest::figuresKeepClearOfTheirUnits()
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

void WindowLayoutTest::qtSpeaksRussian()
{
    // A field's context menu, as the user opens it with the right mouse button.
    std::unique_ptr<QMenu> menu(window->Edit4->createStandardContextMenu());
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << action->text().remove(u'&').section(u'\t', 0, 0);
    QVERIFY2(texts.contains("Вставить"), qPrintable(texts.join(", ")));
}

void WindowLayoutTest::windowDoesNotShrinkOverItsControls()
{
    QCOMPARE(window->minimumSize(), layout::clientSize);
    window->resize(300, 200);
    QCOMPARE(window->size(), layout::clientSize);
    window->resize(900, 500);
    QCOMPARE(window->size(), QSize(900, 500));
    QCOMPARE(window->Button2->geometry(), QRect(560, 312, 75, 25));
}

void WindowLayoutTest::tabOrder()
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

void WindowLayoutTest::closing_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::newRow("Закрыть") << true;
    QTest::newRow("the close box") << false;
}

void WindowLayoutTest::closing()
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

QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
