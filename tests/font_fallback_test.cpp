// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// The window on a system without the narrow face it is laid out with: fontconfig sees only a
// wider face (ZOLK_STAND_IN, from the configuration ZOLK_FONTS_CONF), which must be condensed
// to fit. On Windows the offscreen platform's font folder holds DejaVu Sans alone and no font
// files are beside this test (tests/CMakeLists.txt).

#include "window_driver.h"

#include <QFontInfo>

class FontFallbackTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpApplication(); }

    void widerFaceIsCondensedToFit()
    {
        auto window = driver::openWindow();
        const QFontInfo used(window->Label55->font());
        QCOMPARE(used.family(), QString(ZOLK_STAND_IN));
        QCOMPARE(used.pixelSize(), 11);
        QVERIFY(window->Label55->font().stretch() < 100);
        QCOMPARE(driver::crowdedTexts(*window), QStringList());
        window->Button1->click();
        QCOMPARE(window->Label32->text(), QString("5,52"));
        QCOMPARE(driver::crowdedTexts(*window), QStringList());
    }

    // The condensed face is measured as QLabel measures it, for every model's texts.
    void labelsFitTheirTexts()
    {
        auto window = driver::openWindow();
        QCOMPARE(driver::unfittedLabelsOfEveryModel(*window), QStringList());
    }

    void figuresKeepClearOfTheirUnits()
    {
        auto window = driver::openWindow();
        QStringList problems;
        for (const driver::UnitRoom &room : driver::unitRooms)
            for (const QString &figure : driver::figuresShortToLong + QStringList{"5,52"})
                problems << driver::figureProblems(*window, room, figure);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    }
};

int main(int argc, char *argv[])
{
    // Before the application object exists, so that fontconfig reads no other configuration.
    qputenv("FONTCONFIG_FILE", ZOLK_FONTS_CONF);
    QApplication app(argc, argv);
    FontFallbackTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "font_fallback_test.moc"
