// SPDX-License-Identifier: MIT
// One press of "Рассчитать" on the real window with the texts it starts with: reading the
// fields, the calculation and writing the seven results.

#include "ui/Unit1.h"
#include "ui/application.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

class CalculationBench : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpApplication(); }

    void pressCalculate()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QBENCHMARK
        {
            window.Button1->click();
        }
        // An error box would have stopped the press at the first round: the figures are there.
        QVERIFY(window.Label28->isVisibleTo(&window));
        QCOMPARE_NE(window.Label32->text(), QStringLiteral("?"));
    }
};

QTEST_MAIN(CalculationBench)
#include "calculation_bench.moc"
