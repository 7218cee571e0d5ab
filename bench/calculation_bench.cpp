// SPDX-License-Identifier: MIT
// One press of "Рассчитать" on the real window with the texts it starts with: reading the
// fields, the calculation and writing the seven results; and one that fails on the longest
// text a field holds and shows it in the error box.

#include "ui/Unit1.h"
#include "ui/application.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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

    // A press that fails on the longest text a field holds: from the press until the error
    // box with the whole message is on screen and painted, and dismissed.
    void pressCalculateWithLongestText_data()
    {
        QTest::addColumn<QString>("text");
        const int longest = QLineEdit().maxLength();
        QTest::newRow("without blanks")
            << QStringLiteral("1234567890").repeated(longest / 10 + 1).left(longest);
        QTest::newRow("a column of figures")
            << QStringLiteral("1234,56\n").repeated(longest / 8 + 1).left(longest);
    }
    void pressCalculateWithLongestText()
    {
        QFETCH(QString, text);
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.Edit1->setText(text);
        QCOMPARE(window.Edit1->text(), text);

        int shown = 0;
        QTimer dismiss;
        dismiss.setInterval(0);
        connect(&dismiss, &QTimer::timeout, this, [&shown] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            box->repaint();
            ++shown;
            box->done(QMessageBox::Ok);
        });
        QBENCHMARK
        {
            dismiss.start();
            window.Button1->click();
            dismiss.stop();
        }
        QVERIFY(shown > 0);
    }
};

QTEST_MAIN(CalculationBench)
#include "calculation_bench.moc"
