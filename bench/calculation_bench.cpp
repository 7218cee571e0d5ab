// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// One press of "Рассчитать" on the real window with the texts it starts with: reading the
// fields, the calculation and writing the seven results; and one that fails on the longest
// text a field holds, of several kinds, and shows it in the error box, with the first click on
// that box.

#include "ui/Unit1.h"
#include "ui/platform/application.h"

#include <QApplication>
#include <QElapsedTimer>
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
        // `unit` repeated after `start` up to the longest text, cut where a character ends.
        const auto filled = [longest](const QString &start, const QString &unit) {
            QString text = start + unit.repeated((longest - start.size()) / unit.size() + 1);
            text.truncate(longest);
            if (text.back().isHighSurrogate())
                text.back() = u'1';
            return text;
        };
        QTest::newRow("without blanks") << filled(QString(), QStringLiteral("1234567890"));
        QTest::newRow("a column of figures") << filled(QString(), QStringLiteral("1234,56\n"));
        // One grapheme, a single digit wide on screen.
        QTest::newRow("combining marks") << filled(QStringLiteral("1"), QStringLiteral("\u0301"));
        QTest::newRow("joiners") << filled(QStringLiteral("1"), QStringLiteral("\u200d"));
        // Pictographs joined into one grapheme, as wide as all of them.
        QTest::newRow("joined emoji")
            << filled(QStringLiteral("1"), QString::fromUtf8("\U0001F469\u200d"));
        QTest::newRow("emoji") << filled(QStringLiteral("1"), QString::fromUtf8("\U0001F600"));
        QTest::newRow("right-to-left")
            << filled(QStringLiteral("1"), QString::fromUtf8("مرحبا שלום 12,5 "));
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

    // The first click on the box once it is painted, on its OK button: from the click until
    // the box is gone, the click waiting behind whatever the box still had to do once painted.
    // Each round is a box of its own, since only its first click is measured.
    void firstClickOnErrorBox_data() { pressCalculateWithLongestText_data(); }
    void firstClickOnErrorBox()
    {
        QFETCH(QString, text);
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.Edit1->setText(text);

        qint64 answered = -1;
        QTimer click;
        click.setInterval(0);
        connect(&click, &QTimer::timeout, this, [&click, &answered] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            click.stop();
            box->repaint();
            QElapsedTimer clock;
            clock.start();
            QCoreApplication::processEvents();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            if (box->isVisible())
                box->done(QMessageBox::Ok); // the click was not answered
            else
                answered = clock.nsecsElapsed();
        });
        click.start();
        window.Button1->click();
        QVERIFY(answered >= 0);
        QTest::setBenchmarkResult(answered / 1e6, QTest::WalltimeMilliseconds);
    }
};

QTEST_MAIN(CalculationBench)
#include "calculation_bench.moc"
