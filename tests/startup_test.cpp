// SPDX-License-Identifier: MIT
// What the window loads to come up: it is opened for one estimate, so nothing beyond what its
// first frame needs.
#include "ui/Unit1.h"
#include "ui/application.h"

#include <QFile>
#include <QIcon>
#include <QPixmap>
#include <QTest>

class StartupTest : public QObject
{
    Q_OBJECT

    // The shared objects mapped into this process whose path contains `part`.
    static QStringList mapped(const QString &part)
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        if (!maps.open(QIODevice::ReadOnly))
            return {QStringLiteral("(cannot read /proc/self/maps)")};
        QStringList found;
        for (const QByteArray &line : maps.readAll().split('\n')) {
            const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
            if (line.contains('/') && path.contains(part) && !found.contains(path))
                found << path;
        }
        return found;
    }

private slots:
    void initTestCase() { setUpApplication(); }

    // Reading the icon through QImageReader would load every image-format plugin installed
    // before it falls back to the XPM reader built into Qt.
    void iconLoadsNoImageFormatPlugin()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows: Qt is linked statically, with no plugin files to load, and there is no "
              "/proc/self/maps to list them");
#endif
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowIcon().pixmap(32, 32).size(), QSize(32, 32));
        QCOMPARE(mapped(QStringLiteral("/imageformats/")), QStringList());
        QCOMPARE(mapped(QStringLiteral("/iconengines/")), QStringList());
    }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
