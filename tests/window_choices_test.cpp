// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// A model or a thickness chosen in its list, as a user picks it: what the choice writes into
// the window, checked against the catalogue's own rows; a selection set from code runs no
// handler, no selection changes nothing, and the wheel changes only a focused list.
#include "window_driver.h"

#include "catalogue/choice.h"
#include "ui/qt_text.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QWheelEvent>

namespace {

const catalogue::Model &modelAt(int index)
{
    return catalogue::models[std::size_t(index)];
}

QStringList thicknessesOf(int model)
{
    QStringList texts;
    for (const std::string &item : catalogue::thicknessItems(modelAt(model)))
        texts << QString::fromStdString(item);
    return texts;
}

// The thicknesses chosen in each model's list: its first and last, and some between.
struct ThicknessCase
{
    int model;
    const char *thickness;
};

// clang-format off
const ThicknessCase thicknessCases[] = {
    {2, "50"}, {2, "5"}, {0, "5"}, {0, "40"}, {3, "25"}, {3, "80"},
    {4, "10"}, {4, "65"}, {4, "100"},
};
// clang-format on

} // namespace

class WindowChoicesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> window;

private slots:
    void initTestCase() { setUpApplication(); }
    void init() { window = driver::openWindow(); }
    void cleanup() { window.reset(); }

    void modelChoice_data();
    void modelChoice();
    void thicknessChoice_data();
    void thicknessChoice();
    void selectionFromCodeRunsNoHandler();
    void noSelectionChangesNothing();
    void wheelChangesOnlyAFocusedList_data();
    void wheelChangesOnlyAFocusedList();
};

void WindowChoicesTest::modelChoice_data()
{
    QTest::addColumn<int>("model");
    for (int m = 0; m < int(catalogue::models.size()); ++m)
        QTest::newRow(modelAt(m).name.data()) << m;
}

void WindowChoicesTest::modelChoice()
{
    QFETCH(int, model);
    const catalogue::Model &row = modelAt(model);
    // The speed and cut length are those of the thickness selected, 20 mm for every model.
    const catalogue::CuttingMode &mode = row.modes[std::size_t(row.thicknessSelected)];

    // What the user typed into the fields the catalogue does not write stays.
    window->Edit10->setText("70");
    window->Edit11->setText("80,5");
    QSignalSpy thicknessChosen(window->D, &QComboBox::activated);
    if (model == catalogue::startModel)
        QVERIFY(driver::chooseItem(window->V, 0)); // away from the start model first
    QVERIFY(driver::chooseItem(window->V, model));

    QCOMPARE(window->V->currentIndex(), model);
    QCOMPARE(driver::itemsOf(window->D), thicknessesOf(model));
    QCOMPARE(window->D->maxVisibleItems(), row.rowsShown);
    QCOMPARE(window->D->currentText(), QString("20"));
    const QStringList written = {window->Edit13->text(), window->Edit4->text(),
                                 window->Edit5->text(), window->Edit6->text(),
                                 window->Edit8->text()};
    const QStringList catalogued = {qText(row.power), qText(mode.speed), qText(mode.length),
                                    qText(row.devcost), qText(row.torchcost)};
    QCOMPARE(written, catalogued);
    QCOMPARE(window->Label59->text(), qText(row.nozzle));
    QCOMPARE(window->Label60->text(), qText(row.torch));
    QCOMPARE(window->Edit10->text(), QString("70"));
    QCOMPARE(window->Edit11->text(), QString("80,5"));
    QCOMPARE(window->Edit9->text(), QString("360"));
    QCOMPARE(window->Edit1->text(), QString("150"));
    QCOMPARE(thicknessChosen.count(), 0);
}

void WindowChoicesTest::thicknessChoice_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("thickness");
    for (const ThicknessCase &c : thicknessCases)
        QTest::addRow("%s, %s", modelAt(c.model).name.data(), c.thickness)
            << c.model << QString(c.thickness);
}

void WindowChoicesTest::thicknessChoice()
{
    QFETCH(int, model);
    QFETCH(QString, thickness);
    const catalogue::Model &row = modelAt(model);
    const int index = int(thicknessesOf(model).indexOf(thickness));
    QVERIFY(index >= 0);
    const catalogue::CuttingMode &mode = row.modes[std::size_t(index)];

    if (model != catalogue::startModel)
        QVERIFY(driver::chooseItem(window->V, model));
    const QStringList before = {window->Edit13->text(), window->Edit6->text(),
                                window->Edit8->text(), window->Label59->text(),
                                window->Label60->text()};
    QVERIFY(driver::chooseItem(window->D, window->D->findText(thickness)));
    QCOMPARE(window->D->currentText(), thickness);
    QCOMPARE(window->Edit4->text(), qText(mode.speed));
    QCOMPARE(window->Edit5->text(), qText(mode.length));
    const QStringList after = {window->Edit13->text(), window->Edit6->text(), window->Edit8->text(),
                               window->Label59->text(), window->Label60->text()};
    QCOMPARE(after, before);
}

void WindowChoicesTest::wheelChangesOnlyAFocusedList_data()
{
    QTest::addColumn<bool>("focused");
    QTest::newRow("without the focus") << false;
    QTest::newRow("with the focus") << true;
}
void WindowChoicesTest::wheelChangesOnlyAFocusedList()
{
    QFETCH(bool, focused);
    // The wheel does not put the focus on a list: only Tab and a click do.
    for (QComboBox *list : {window->V, window->D})
        QCOMPARE(list->focusPolicy(), Qt::StrongFocus);
    QApplication::setActiveWindow(window.get());
    (focused ? static_cast<QWidget *>(window->D) : window->Edit1)->setFocus();
    QTRY_VERIFY(window->Edit1->hasFocus() != focused);
    QSignalSpy chosen(window->D, &QComboBox::activated);

    const QPointF centre = QRectF(window->D->rect()).center();
    QWheelEvent wheel(centre, window->D->mapToGlobal(centre), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window->D, &wheel);

    QCOMPARE(window->D->currentText(), QString(focused ? "25" : "20"));
    QCOMPARE(chosen.count(), focused ? 1 : 0);
    // With the focus the wheel is a choice: the handler writes the mode of 25 mm.
    QCOMPARE(window->Edit4->text(), QString(focused ? "8,5" : "12,5"));
    QCOMPARE(window->Edit5->text(), QString(focused ? "20,4" : "30"));
    QVERIFY(window->Edit1->hasFocus() != focused);
}
void WindowChoicesTest::selectionFromCodeRunsNoHandler()
{
    QSignalSpy modelChosen(window->V, &QComboBox::activated);
    QSignalSpy thicknessChosen(window->D, &QComboBox::activated);
    window->V->setCurrentIndex(4);
    window->D->setCurrentIndex(0);
    QCOMPARE(modelChosen.count(), 0);
    QCOMPARE(thicknessChosen.count(), 0);
    QCOMPARE(window->Edit13->text(), QString("30"));
    QCOMPARE(window->Edit4->text(), QString("12,5"));
    QCOMPARE(driver::itemsOf(window->D), thicknessesOf(2));

    // The user's choice does run them, reading both lists' positions as they now stand:
    // the second thickness of "ЗОЛК-50".
    QVERIFY(driver::chooseItem(window->D, 1));
    QCOMPARE(thicknessChosen.count(), 1);
    QCOMPARE(window->Edit4->text(), qText(modelAt(4).modes[1].speed));
    QCOMPARE(window->Edit5->text(), qText(modelAt(4).modes[1].length));
}
void WindowChoicesTest::noSelectionChangesNothing()
{
    window->V->setCurrentIndex(-1);
    window->VChange();
    window->DChange();
    QCOMPARE(driver::itemsOf(window->D), thicknessesOf(2));
    QCOMPARE(window->Edit13->text(), QString("30"));
    QCOMPARE(window->Edit4->text(), QString("12,5"));

    window->V->setCurrentIndex(2);
    window->D->setCurrentIndex(-1);
    window->DChange();
    QCOMPARE(window->Edit4->text(), QString("12,5"));
    QCOMPARE(window->Edit5->text(), QString("30"));
}

QTEST_MAIN(WindowChoicesTest)
#include "window_choices_test.moc"
