// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// What the window loads to come up: it is opened for one estimate, so nothing beyond what its
// first frame needs.
#include "window_driver.h"

#include "ui/Unit1.h"
#include "ui/label_fit.h"
#include "ui/label_sizes.h"
#include "ui/platform/application.h"
#include "ui/platform/window_font.h"
#include "ui/platform/window_icon.h"
#include "ui/window_layout.h"

#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QRegularExpression>
#include <QResource>
#include <QScopeGuard>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <vector>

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
        QTRY_COMPARE(window.windowIcon().pixmap(32, 32).size(), QSize(32, 32));
        QCOMPARE(mapped(QStringLiteral("/imageformats/")), QStringList());
        QCOMPARE(mapped(QStringLiteral("/iconengines/")), QStringList());
    }

    // The icon's pictures are decoded once the window's first frame is out, and then they are
    // the window's, for the window manager as for Qt.
    void iconComesAfterTheFirstFrame()
    {
        TForm1 window;
        FirstPaint first(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(first.seen);
        QVERIFY(!first.hadIcon);
        const QIcon icon = makeWindowIcon();
        QTRY_COMPARE(window.windowIcon().availableSizes(), icon.availableSizes());
        QCOMPARE(window.windowHandle()->icon().availableSizes(), icon.availableSizes());
        for (const QSize size : icon.availableSizes())
            QCOMPARE(window.windowHandle()->icon().pixmap(size).toImage(),
                     icon.pixmap(size).toImage());
    }

    // The window decodes its own pictures, and leaves any other XPM to Qt's reader: either way
    // a picture holds the pixels, in the format, of a pixmap made by that reader.
    void picturesDecodeAsQtDecodesThem_data()
    {
        QTest::addColumn<QByteArrayList>("lines");
        Q_INIT_RESOURCE(resources);
        for (const char *size : {"", "-16", "-48", "-64"}) {
            const QString path = QStringLiteral(":/icons/zolk-cost%1.xpm").arg(size);
            QByteArrayList lines;
            const QByteArray text = QResource(path).uncompressedData();
            static const QRegularExpression string(QStringLiteral("\"([^\"]*)\""));
            for (const QRegularExpressionMatch &match :
                 string.globalMatch(QString::fromLatin1(text)))
                lines << match.captured(1).toLatin1();
            QTest::newRow(qPrintable(path)) << lines;
        }
        QTest::newRow("no transparent colour")
            << QByteArrayList{"2 1 2 1", "a c #FF0000", "b c #00ff00", "ab"};
        // Read a character a pixel, its first pixel would be taken for the second.
        QTest::newRow("two characters a pixel")
            << QByteArrayList{"2 1 2 2", "a  c #FF0000", "   c #00FF00", "  a "};
        QTest::newRow("a named colour") << QByteArrayList{"2 1 2 1", "a c red", "b c None", "ab"};
        QTest::newRow("a colour of three digits")
            << QByteArrayList{"2 1 2 1", "a c #F00", "b c None", "ab"};
        QTest::newRow("a pixel of no colour")
            << QByteArrayList{"2 1 2 1", "a c #FF0000", "b c None", "ax"};
    }

    void picturesDecodeAsQtDecodesThem()
    {
        QFETCH(QByteArrayList, lines);
        std::vector<const char *> xpm;
        QByteArray text = "static const char *const picture[] = {\n";
        for (const QByteArray &line : std::as_const(lines)) {
            xpm.push_back(line.constData());
            text += '"' + line + "\",\n";
        }
        text += "};\n";
        const QImage byQt = QPixmap::fromImage(QImage(xpm.data())).toImage();
        QVERIFY(!byQt.isNull());
        QCOMPARE(decodeXpm(text), byQt);
        if (QByteArray(QTest::currentDataTag()).startsWith(":/icons/"))
            QCOMPARE(makeWindowIcon().pixmap(byQt.size()).toImage(), byQt);
    }

    // setLabelText measures a plain line itself and leaves any other text to QLabel, and either
    // way a label gets the size QLabel::sizeHint gives its text. Each text is fitted in the
    // window's face, then in the case's, so that a size measured in one face is never taken
    // for another.
    void labelsFitTheirTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<int>("setUp");

        const QString caption = QStringLiteral("Стоимость аппарата");
        QTest::newRow("a caption") << caption << false << false << int(SetUp::None);
        QTest::newRow("in bold") << caption << true << false << int(SetUp::None);
        QTest::newRow("in bold italic") << caption << true << true << int(SetUp::None);
        QTest::newRow("a last letter reaching past its advance")
            << QStringLiteral("Стоимость сопла") << false << false << int(SetUp::None);
        QTest::newRow("ending in a blank")
            << QStringLiteral("Масса листа = ") << false << false << int(SetUp::None);
        QTest::newRow("Latin, ending in a ligature")
            << QStringLiteral("Office fi") << false << true << int(SetUp::None);

        QTest::newRow("selectable")
            << QStringLiteral("5,52") << false << false << int(SetUp::Selectable);
        QTest::newRow("framed") << caption << false << false << int(SetUp::Framed);
        QTest::newRow("indented") << caption << false << false << int(SetUp::Indented);
        QTest::newRow("with a margin") << caption << false << false << int(SetUp::Margin);
        QTest::newRow("wrapped") << QString::fromUtf8(layout::fixedTexts[0].text) << false << false
                                 << int(SetUp::Wrapped);
        QTest::newRow("rich text")
            << QStringLiteral("<b>5</b>,52") << false << false << int(SetUp::Rich);
        QTest::newRow("a tab") << QStringLiteral("5\t52") << false << false << int(SetUp::None);
        QTest::newRow("two lines") << QStringLiteral("Коэфф. использования\nэлектроэнергии")
                                   << false << false << int(SetUp::None);
    }

    void labelsFitTheirTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(int, setUp);
        QWidget parent;
        QLabel inWindowFace(&parent);
        QLabel inFace(&parent);
        QFont face = inFace.font();
        face.setBold(bold);
        face.setItalic(italic);
        inFace.setFont(face);
        for (QLabel *label : {&inWindowFace, &inFace}) {
            label->setTextFormat(SetUp(setUp) == SetUp::Rich ? Qt::RichText : Qt::PlainText);
            switch (SetUp(setUp)) {
            case SetUp::Selectable:
                label->setTextInteractionFlags(Qt::TextSelectableByMouse);
                break;
            case SetUp::Framed:
                label->setFrameStyle(QFrame::Box);
                break;
            case SetUp::Indented:
                label->setIndent(5);
                break;
            case SetUp::Margin:
                label->setMargin(3);
                break;
            case SetUp::Wrapped:
                label->setWordWrap(true);
                break;
            case SetUp::None:
            case SetUp::Rich:
                break;
            }
            setLabelText(label, text);
            const QSize hint = label->sizeHint();
            QCOMPARE(label->size(),
                     QSize(hint.width(), std::max(hint.height(), layout::labelHeight)));
        }
    }

    // The window's own texts, at start and for every model.
    void windowLabelsFitTheirTexts()
    {
        auto window = driver::openWindow();
        QCOMPARE(driver::unfittedLabelsOfEveryModel(*window), QStringList());
    }

    // Each size measured when the program was built is the one QLabel::sizeHint gives the
    // text in its face, in the font the tests run with, which is the build machine's.
    void sizesMeasuredAtBuildAreQLabelsSizes()
    {
        if (label_sizes::built.lines.empty())
            QSKIP("built for another system: no sizes were measured with the program");
        for (const label_sizes::Line &line : label_sizes::built.lines) {
            QLabel label;
            label.setTextFormat(Qt::PlainText);
            label.setFont(inFace(QApplication::font(), line.face));
            label.setText(QString::fromStdU16String(std::u16string(line.text)));
            QCOMPARE(QSize(line.width, line.height), label.sizeHint());
        }
    }

    // Where the sizes measured when the program was built hold, as they do in the font the
    // tests run with, the window's labels take them at start and for every model: none of its
    // texts is shaped to measure it before it is drawn.
    void windowLabelsTakeTheSizesMeasuredAtBuild()
    {
        if (label_sizes::built.lines.empty())
            QSKIP("built for another system: no sizes were measured with the program");
        auto window = driver::openWindow();
        const auto measured = [](const TForm1 &window) {
            QStringList names;
            for (const layout::Label *row : driver::labelRows()) {
                const QLabel *label = window.*row->control.member;
                if (builtLabelSize(*label, label->text()) != label->size())
                    names << QStringLiteral("%1 \"%2\"").arg(row->control.name, label->text());
            }
            return names;
        };
        QCOMPARE(driver::foundWithEveryModel(*window, measured), QStringList());
    }

    // The sizes measured when the program was built hold only for the font chosen as it was
    // chosen there, by the same advance of the widest caption, and for labels in its faces:
    // otherwise every label is measured, and fits its text. (Last: it chooses the font again.)
    void sizesMeasuredAtBuildHoldOnlyThere_data()
    {
        QTest::addColumn<qreal>("advanceBy");
        QTest::addColumn<int>("stretch");
        QTest::addColumn<bool>("fullHinting");
        QTest::newRow("the widest caption of another advance") << 1.0 / 64 << 0 << false;
        QTest::newRow("another font chosen") << 0.0 << 90 << false;
        QTest::newRow("the application's font hinted otherwise") << 0.0 << 0 << true;
    }

    void sizesMeasuredAtBuildHoldOnlyThere()
    {
        if (label_sizes::built.lines.empty())
            QSKIP("built for another system: no sizes were measured with the program");
        QFETCH(qreal, advanceBy);
        QFETCH(int, stretch);
        QFETCH(bool, fullHinting);
        const WindowFont asChosen = chooseWindowFont();
        const auto restore = qScopeGuard([&asChosen] {
            QApplication::setFont(asChosen.font);
            useBuiltLabelSizes(asChosen);
        });
        WindowFont chosen = asChosen;
        chosen.widestCaptionAdvance += advanceBy;
        if (stretch)
            chosen.font.setStretch(stretch);
        QFont application = chosen.font;
        if (fullHinting)
            application.setHintingPreference(QFont::PreferFullHinting);
        QApplication::setFont(application);
        useBuiltLabelSizes(chosen);

        QStringList built;
        QStringList unfitted;
        for (const label_sizes::Line &line : label_sizes::built.lines) {
            const QString text = QString::fromStdU16String(std::u16string(line.text));
            QLabel label;
            label.setTextFormat(Qt::PlainText);
            label.setFont(inFace(application, line.face));
            if (builtLabelSize(label, text))
                built << text;
            setLabelText(&label, text);
            const QSize hint = label.sizeHint();
            if (label.size() != QSize(hint.width(), std::max(hint.height(), layout::labelHeight)))
                unfitted << text;
        }
        QCOMPARE(built, QStringList());
        QCOMPARE(unfitted, QStringList());
    }

private:
    // Whether a window has had its first paint, and whether it had its icon then.
    class FirstPaint : public QObject
    {
    public:
        explicit FirstPaint(QWidget &window) : window(window) { window.installEventFilter(this); }

        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (watched == &window && event->type() == QEvent::Paint && !seen) {
                seen = true;
                hadIcon = !window.windowIcon().isNull();
            }
            return false;
        }

        QWidget &window;
        bool seen = false;
        bool hadIcon = false;
    };

    // What else a label has, besides its text.
    enum class SetUp
    {
        None,
        Selectable,
        Framed,
        Indented,
        Margin,
        Wrapped,
        Rich,
    };
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
