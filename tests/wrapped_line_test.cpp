// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// The comparison's basis line against a QLabel of the same settings and text: the same size
// hints and heights for every width, the same pixels at its sizes, and with text selected; a
// text shaped once however often its sizes are asked for; and a new text painted again only
// where it reads otherwise, leaving the pixels a fresh drawing has.
#include "tests/repainted.h"
#include "ui/comparison/wrapped_line.h"
#include "ui/platform/application.h"

#include <QImage>
#include <QLabel>
#include <QTest>

#include <memory>

namespace {

// The basis line at start-up, as the window writes it.
const char *const basisAtStart =
    "Из каталога — мощность, стоимость аппарата и плазмотрона каждого аппарата и режим резки "
    "каждой толщины (скорость, длина реза 1 катодом); из окна — стоимость электроэнергии 150 "
    "коп./кВт*ч, количество рабочих часов в день 8 час, коэфф. использования рабочего времени "
    "резчиком 30 %, коэфф. использования электроэнергии 35 %, стоимость катода ЭЛ-07 69,62 руб, "
    "стоимость сопла НЗ-25 79,65 руб, ресурс плазмотрона 360 час. Цены катода и сопла НЗ-25 и "
    "ресурс плазмотрона ТР-25 от ЗОЛК-30 взяты для всех аппаратов.";

// The line as the comparison had it, a QLabel.
std::unique_ptr<QLabel> qtLabel(const QString &text, const QFont &font)
{
    auto label = std::make_unique<QLabel>();
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setFont(font);
    label->setText(text);
    return label;
}

std::unique_ptr<WrappedLine> wrappedLine(const QString &text, const QFont &font)
{
    auto line = std::make_unique<WrappedLine>();
    line->setFont(font);
    line->setText(text);
    return line;
}

QImage grabbed(QWidget &widget, QSize size)
{
    widget.resize(size);
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The application's font at the point size and weight of the row.
QFont rowFont()
{
    QFETCH(int, pointSize);
    QFETCH(bool, bold);
    QFont font = QApplication::font();
    if (pointSize > 0)
        font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace

class WrappedLineTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpApplication(); }
    void sizesAsQLabel_data();
    void sizesAsQLabel();
    void pixelsAsQLabel_data();
    void pixelsAsQLabel();
    void selectionAsQLabel();
    void shapedOnceForEachText();
    void repaintedAsDrawnAfresh_data();
    void repaintedAsDrawnAfresh();
};

void WrappedLineTest::sizesAsQLabel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pointSize"); // 0 for the application's font
    QTest::addColumn<bool>("bold");
    const auto row = [](const char *name, const QString &text, int size = 0, bool bold = false) {
        QTest::newRow(name) << text << size << bold;
    };
    const QString basis = QString::fromUtf8(basisAtStart);
    row("the basis line at start-up", basis);
    row("the same in bold", basis, 0, true);
    row("the same larger", basis, 14);
    row("a long paste quoted cut short",
        QString::fromUtf8("стоимость электроэнергии 12345678901234567890123… коп./кВт*ч, "
                          "количество рабочих часов в день абвгдежзийклмнопрстуфхцчш час"));
    row("pictographs, from a fallback font",
        QString::fromUtf8("стоимость катода ЭЛ-07 😀😀😀😀😀😀😀😀😀😀😀😀1 руб, и ещё немного слов"));
    row("right to left first", QString::fromUtf8("مرحبا שלום 12,5 и слова после них, ещё и ещё"));
    row("one word, unbreakable", QStringLiteral("1234567890123456789012345678901234567890"));
    row("a single letter", QStringLiteral("x"));
    row("spaces at the end and inside", QStringLiteral("two  words   and spaces at the end   "));
    row("a line separator kept in its block",
        QString::fromUtf8("первая часть\u2028вторая часть, подлиннее первой"));
    row("a text QLabel splits into blocks", QStringLiteral("первая\nвторая строка"));
}

void WrappedLineTest::sizesAsQLabel()
{
    QFETCH(QString, text);
    const QFont font = rowFont();
    const auto qt = qtLabel(text, font);
    // Sized first for the basis line, as the window's line is for each text before the next.
    const auto line = wrappedLine(QString::fromUtf8(basisAtStart), font);
    line->sizeHint();
    line->setText(text);
    QCOMPARE(line->sizeHint(), qt->sizeHint());
    QCOMPARE(line->minimumSizeHint(), qt->minimumSizeHint());
    for (int width = -1; width <= 700; ++width)
        QVERIFY2(line->heightForWidth(width) == qt->heightForWidth(width),
                 qPrintable(QStringLiteral("at %1: %2, not %3")
                                .arg(width)
                                .arg(line->heightForWidth(width))
                                .arg(qt->heightForWidth(width))));
    QCOMPARE(line->heightForWidth(QWIDGETSIZE_MAX), qt->heightForWidth(QWIDGETSIZE_MAX));
}

void WrappedLineTest::pixelsAsQLabel_data()
{
    sizesAsQLabel_data();
}

void WrappedLineTest::pixelsAsQLabel()
{
    QFETCH(QString, text);
    const QFont font = rowFont();
    const auto qt = qtLabel(text, font);
    const auto line = wrappedLine(text, font);
    // Narrow and wide, as high as its text, and higher, where the text is centred down.
    for (int width : {40, 150, 233, 372, 500}) {
        const int height = qt->heightForWidth(width);
        for (QSize size : {QSize(width, height), QSize(width, height + 15)})
            QVERIFY2(grabbed(*line, size) == grabbed(*qt, size),
                     qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    }
}

void WrappedLineTest::selectionAsQLabel()
{
    const QString text = QString::fromUtf8(basisAtStart);
    const auto qt = qtLabel(text, QApplication::font());
    const auto line = wrappedLine(text, QApplication::font());
    const QSize size(372, qt->heightForWidth(372));
    qt->setSelection(20, 80);
    line->setSelection(20, 80);
    QCOMPARE(line->selectedText(), qt->selectedText());
    QVERIFY(grabbed(*line, size) == grabbed(*qt, size));
    // And as it was once the selection is gone.
    line->setSelection(0, 0);
    qt->setSelection(0, 0);
    QVERIFY(grabbed(*line, size) == grabbed(*qt, size));
}

void WrappedLineTest::shapedOnceForEachText()
{
    const QString text = QString::fromUtf8(basisAtStart);
    const auto line = wrappedLine(text, QApplication::font());
    for (int width = 0; width < 500; width += 7)
        line->heightForWidth(width);
    line->sizeHint();
    line->minimumSizeHint();
    grabbed(*line, QSize(300, 120));
    grabbed(*line, QSize(320, 120));
    QCOMPARE(line->shapings(), 1);
    line->setText(text + u'.');
    line->heightForWidth(300);
    grabbed(*line, QSize(300, 120));
    QCOMPARE(line->shapings(), 2);
}

void WrappedLineTest::repaintedAsDrawnAfresh_data()
{
    const QString start = QString::fromUtf8(basisAtStart);
    const auto with = [&](const char *from, const char *to) {
        QString text = start;
        return text.replace(QString::fromUtf8(from), QString::fromUtf8(to));
    };
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("top");    // aligned to the top, not centred as QLabel's default
    QTest::addColumn<bool>("inPart"); // whether the first line is left as it was
    const QString lineMore = with("взяты для всех аппаратов.",
                                  "взяты для всех аппаратов. Мощность в окне не такая, как в "
                                  "каталоге: сравнение берёт каталожную.");
    const QString lineLess = with("стоимость сопла НЗ-25 79,65 руб, ", "");
    QTest::newRow("a figure of as many digits") << with("150 коп.", "151 коп.") << false << true;
    QTest::newRow("a digit more, the lines after it moved")
        << with("150 коп.", "1501 коп.") << false << true;
    QTest::newRow("the first word another")
        << with("Из каталога", "Из справочника") << false << false;
    QTest::newRow("a line more, centred: every line moves") << lineMore << false << false;
    QTest::newRow("a line less, centred") << lineLess << false << false;
    QTest::newRow("a line more, at the top") << lineMore << true << true;
    QTest::newRow("a line less, at the top") << lineLess << true << true;
}

void WrappedLineTest::repaintedAsDrawnAfresh()
{
    QFETCH(QString, after);
    QFETCH(bool, top);
    QFETCH(bool, inPart);
    auto line = wrappedLine(QString::fromUtf8(basisAtStart), QApplication::font());
    if (top)
        line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Shown as a window of its own it would take the focus, and draw its ring, which QLabel
    // has not.
    line->setFocusPolicy(Qt::NoFocus);
    line->resize(330, line->heightForWidth(330));
    line->show();
    QVERIFY(QTest::qWaitForWindowExposed(line.get()));
    QCoreApplication::processEvents();

    QRegion painted;
    {
        repainted::Parts parts(*line);
        // Its sizes asked for at other widths since it was painted, as a window's layout does.
        line->heightForWidth(120);
        line->minimumSizeHint();
        line->setText(after);
        QTRY_VERIFY(!parts.region.isEmpty());
        QCoreApplication::processEvents();
        painted = parts.region;
    }
    QCOMPARE(!painted.contains(QPoint(line->width() / 2, 4)), inPart);

    const QImage fresh = repainted::fresh(*line);
    QVERIFY(repainted::shown(*line) == fresh);
    // And both as QLabel draws that text.
    auto qt = qtLabel(after, QApplication::font());
    qt->setAlignment(line->alignment());
    QVERIFY(grabbed(*qt, line->size()) == fresh);
}

QTEST_MAIN(WrappedLineTest)
#include "wrapped_line_test.moc"
