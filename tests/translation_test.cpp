// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// Qt's Russian texts are looked for beside the program before Qt's own translations folder:
// the Windows build ships them there, with a Qt that has no such folder. This test has the
// file beside it, as well as in Qt's folder (tests/CMakeLists.txt).

#include "ui/platform/application.h"

#include <QApplication>
#include <QFileInfo>
#include <QTest>

class TranslationTest : public QObject
{
    Q_OBJECT

private slots:
    void foundBesideTheProgram()
    {
        const QString folder = installQtTranslation();
        QCOMPARE(QFileInfo(folder).canonicalFilePath(),
                 QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath());
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Copy"), QString("&Копировать"));
    }
};

QTEST_MAIN(TranslationTest)
#include "translation_test.moc"
