// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// The window where fontconfig has the narrow face's regular file alone and makes its bold faces
// from it (ZOLK_FONTS_CONF): the labels' sizes measured when the program was built hold for
// the regular face, whose file is the same, and not for the bold ones, whose files are not.

#include "window_driver.h"

#include "ui/label_fit.h"
#include "ui/label_sizes.h"

#include <QFontInfo>

class LabelSizesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpApplication(); }

    void boldFacesAreMeasured()
    {
        if (label_sizes::built.lines.empty())
            QSKIP("built for another system: no sizes were measured with the program");
        auto window = driver::openWindow();
        QCOMPARE(QFontInfo(window->Label31->font()).styleName(), QString("Regular"));
        QStringList built;
        QStringList measured;
        for (const layout::Label *row : driver::labelRows()) {
            const QLabel *label = window.get()->*row->control.member;
            const bool isBuilt = builtLabelSize(*label, label->text()).has_value();
            const QString name = QLatin1String(row->control.name);
            if (row->face == layout::Face::Normal && !isBuilt)
                measured << name;
            if (row->face != layout::Face::Normal && isBuilt)
                built << name;
        }
        QCOMPARE(built, QStringList());
        QCOMPARE(measured, QStringList());
        QCOMPARE(driver::unfittedLabelsOfEveryModel(*window), QStringList());
    }
};

int main(int argc, char *argv[])
{
    // Before the application object exists, so that fontconfig reads no other configuration.
    qputenv("FONTCONFIG_FILE", ZOLK_FONTS_CONF);
    QApplication app(argc, argv);
    LabelSizesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "label_sizes_test.moc"
