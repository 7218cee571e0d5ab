// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// The figures after a calculation: drawn as not recalculated once an input they come from
// changes, the total explained by its shares, each figure selectable and copied, and the whole
// estimate copied while every figure is current.
#include "copied_table.h"
#include "window_driver.h"

#include "ui/clipboard_table.h"
#include "ui/notice_band.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>

#include <cmath>

using driver::figuresOf;

namespace {

// What the user does before the figures are looked at.
struct Step
{
    enum Kind
    {
        Type,      // a text into a field
        Calculate, // «Рассчитать»
        Model,     // a model chosen in its list
        Thickness, // a thickness set from code, so the speed and cut length stay
    } kind;
    const char *what = nullptr; // the field, the model's index or the thickness
    const char *text = nullptr;
};
constexpr Step type(const char *field, const char *text)
{
    return {Step::Type, field, text};
}
constexpr Step calculate{Step::Calculate};
constexpr Step model(const char *index)
{
    return {Step::Model, index};
}
constexpr Step thickness(const char *mm)
{
    return {Step::Thickness, mm};
}

struct StaleCase
{
    const char *name;
    std::initializer_list<Step> steps; // after a calculation with the start-up texts
    std::initializer_list<const char *> stale;
};

// clang-format off
const StaleCase staleCases[] = {
    {"electricity price", {type("Edit1", "1500")}, {"Label32", "Label46", "Label48"}},
    {"typed back", {type("Edit1", "1500"), type("Edit1", "150")}, {}},
    {"working hours", {type("Edit3", "10")}, {"Label32", "Label46", "Label48", "Label54"}},
    {"cutting speed", {type("Edit4", "20")},
     {"Label32", "Label46", "Label48", "Label50", "Label52", "Label54"}},
    {"thickness", {thickness("30")}, {"Label43", "Label48", "Label52", "Label54"}},
    {"another model, the same thickness", {model("4")},
     {"Label32", "Label46", "Label48", "Label50", "Label52", "Label54"}},
    {"utilisation 0, refused: the sheet mass stays current", {type("Edit7", "0"), calculate},
     {"Label32", "Label46", "Label48", "Label50", "Label52", "Label54"}},
    {"hours too large: all but the last written anew", {type("Edit3", "1E400"), calculate},
     {"Label54"}},
    {"a text that is no number: nothing written", {type("Edit10", "x"), calculate},
     {"Label32", "Label46", "Label48"}},
    {"calculated again", {type("Edit1", "1500"), calculate}, {}},
    {"the same values written otherwise", {type("Edit1", "150,0"), type("Edit3", "08")}, {}},
};
// clang-format on

struct EstimateCase
{
    const char *name;
    std::initializer_list<Step> steps; // from the start
    const char *why;                   // none while the estimate is offered
    // What the band says to a refused copy, where not why: a failed press's note stands over it.
    const char *band = nullptr;
};

const char *const notAll = "Не все результаты рассчитаны: нажмите «Рассчитать»";
const char *const changed = "Данные изменились после расчёта: нажмите «Рассчитать»";
const char *const firstRunFailed = "Расчёт не выполнен: исправьте поле, названное в сообщении";
const char *const laterRunFailed =
    "Расчёт не выполнен: значения, отмеченные как устаревшие, — от прежнего расчёта";

// clang-format off
const EstimateCase estimateCases[] = {
    {"at start", {}, notAll},
    {"a first run refused", {type("Edit7", "0"), calculate}, notAll, firstRunFailed},
    {"calculated", {calculate}, nullptr},
    {"a price changed since", {calculate, type("Edit1", "200")}, changed},
    {"the price typed back", {calculate, type("Edit1", "200"), type("Edit1", "150")}, nullptr},
    {"a later run refused", {calculate, type("Edit7", "0"), calculate}, changed, laterRunFailed},
    {"a run failed after six figures", {calculate, type("Edit3", "1E400"), calculate}, changed,
     laterRunFailed},
};
// clang-format on

// An estimate copied, each cell written as its kind and text: "T:" a text, "N:" a number and
// "P:" a percentage, with the value a spreadsheet is to take after "|".
struct CopiedEstimate
{
    const char *name;
    std::initializer_list<std::pair<const char *, const char *>> typed; // before «Рассчитать»
    std::initializer_list<const char *> rows;                           // cells split by tabs
};

// clang-format off
#define ZOLK_ESTIMATE_INPUTS(price, hours, cathode)                                                \
    "T:Аппарат\tT:ЗОЛК-30",                                                                        \
    "T:Потребляемая мощность аппрата\tN:30|30\tT:кВт",                                             \
    "T:Стоимость аппарата\tN:145730|145730\tT:руб",                                                \
    "T:Стоимость плазмотрона ТР-25\tN:2950|2950\tT:руб",                                           \
    "T:Стоимость катода ЭЛ-07\t" cathode "\tT:руб",                                                \
    "T:Стоимость сопла НЗ-25\tN:79,65|79.65\tT:руб",                                               \
    "T:Ресурс плазмотрона\tN:360|360\tT:час",                                                      \
    "T:Скорость резки\tN:12,5|12.5\tT:мм/сек",                                                     \
    "T:Длина реза 1 катодом\tN:30|30\tT:м",                                                        \
    "T:Толщина разр. металла\tN:20|20\tT:мм",                                                      \
    "T:Стоимость электроэнергии\t" price "\tT:коп./кВт*ч",                                         \
    "T:Количество рабочих часов в день\t" hours "\tT:час",                                         \
    "T:Коэфф. использования рабочего времени резчиком\tN:30|30\tT:%",                              \
    "T:Коэфф. использования электроэнергии\tN:35|35\tT:%"
#define ZOLK_ESTIMATE_END                                                                          \
    "T:Доля: катод\tN:2,32|2.32\tT:руб\tP:42,0 %|0.420",                                          \
    "T:Доля: электроэнергия\tN:1,17|1.17\tT:руб\tP:21,1 %|0.211",                                 \
    "T:Доля: сопло\tN:0,88|0.88\tT:руб\tP:16,0 %|0.160",                                          \
    "T:Доля: плазмотрон\tN:0,61|0.61\tT:руб\tP:11,0 %|0.110",                                     \
    "T:Доля: аппарат\tN:0,54|0.54\tT:руб\tP:9,8 %|0.098",                                         \
    "T:Все расчеты производятся для листа из углеродистой стали размером 12х2.5м, плотность "      \
    "стали принята равной 7.8 тонн/м3. ",                                                          \
    "T:Общая длина реза: 4х12+7х2.5=65.5м. Лист разделывается на куски размером 500х500х1500мм."

const CopiedEstimate copiedEstimates[] = {
    {"the start-up texts", {}, {
        "T:Расчет себестоимости 1 метра реза аппаратами марки ЗОЛК\tT:24.12.2026",
        ZOLK_ESTIMATE_INPUTS("N:150|150", "N:8|8", "N:69,62|69.62"),
        "T:Себестоимость 1 метра реза\tN:5,52|5.52\tT:руб.",
        "T:Масса листа\tN:4,68|4.68\tT:тонн",
        "T:Затраты на разделку листа\tN:361,5|361.5\tT:руб",
        "T:Затраты на 1 тонну\tN:77,24|77.24\tT:руб",
        "T:Время разделки листа листа\tN:4,85|4.85\tT:час",
        "T:Производительность разделки в час\tN:0,96|0.96\tT:тонн/час",
        "T:Производительность разделки в день\tN:7,72|7.72\tT:тонн/день",
        ZOLK_ESTIMATE_END}},
    // The inputs as the calculation read them: a trailing comma and leading zeros dropped,
    // every decimal kept.
    {"«150,», «008» and «69,625» typed",
     {{"Edit1", "150,"}, {"Edit3", "008"}, {"Edit10", "69,625"}}, {
        "T:Расчет себестоимости 1 метра реза аппаратами марки ЗОЛК\tT:24.12.2026",
        ZOLK_ESTIMATE_INPUTS("N:150|150", "N:8|8", "N:69,625|69.625"),
        "T:Себестоимость 1 метра реза\tN:5,52|5.52\tT:руб.",
        "T:Масса листа\tN:4,68|4.68\tT:тонн",
        "T:Затраты на разделку листа\tN:361,51|361.51\tT:руб",
        "T:Затраты на 1 тонну\tN:77,25|77.25\tT:руб",
        "T:Время разделки листа листа\tN:4,85|4.85\tT:час",
        "T:Производительность разделки в час\tN:0,96|0.96\tT:тонн/час",
        "T:Производительность разделки в день\tN:7,72|7.72\tT:тонн/день",
        ZOLK_ESTIMATE_END}},
};
#undef ZOLK_ESTIMATE_INPUTS
#undef ZOLK_ESTIMATE_END
// clang-format on

} // namespace

class WindowFiguresTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm1> window;
    std::unique_ptr<driver::ReportedFailures> reported;

    // The figures the last calculation that apply() made left on screen.
    QStringList shownByLastRun;

    void apply(std::initializer_list<Step> steps)
    {
        for (const Step &step : steps) {
            switch (step.kind) {
            case Step::Calculate:
                window->Button1->click();
                shownByLastRun = figuresOf(*window);
                break;
            case Step::Model:
                QVERIFY(driver::chooseItem(window->V, QByteArray(step.what).toInt()));
                break;
            case Step::Thickness:
                window->D->setCurrentIndex(window->D->findText(step.what));
                break;
            case Step::Type:
                window->findChild<QLineEdit *>(step.what)->setText(QString::fromUtf8(step.text));
                break;
            }
        }
    }

private slots:
    void initTestCase() { setUpApplication(); }
    void init()
    {
        window = driver::openWindow();
        reported = std::make_unique<driver::ReportedFailures>();
        driver::resultsOf(*window).today = [] { return QDate(2026, 12, 24); };
    }
    void cleanup()
    {
        reported.reset();
        window.reset();
    }

    void staleFigures_data();
    void staleFigures();
    void staleNoteExplainsTheColour();
    void staleColourStandsOut_data();
    void staleColourStandsOut();
    void totalExplainsItsShares();
    void copyEstimate_data();
    void copyEstimate();
    void copiedTextKeepsEveryCharacter_data();
    void copiedTextKeepsEveryCharacter();
    void estimateOnlyWhenCurrent_data();
    void estimateOnlyWhenCurrent();
    void copyRefusedSaysWhy_data();
    void copyRefusedSaysWhy();
    void noticeBandKeepsClear();
    void menusSayWhyTheEstimateIsNotOffered_data();
    void menusSayWhyTheEstimateIsNotOffered();
    void figuresCanBeSelectedAndCopied();
    void doubleClickSelectsTheWholeFigure_data();
    void doubleClickSelectsTheWholeFigure();
    void selectionShowsOnAFigureCutShort();
    void figureCutShortKeepsItsStartAndItsColour();
    void resultsAreaOffersTheEstimate();
};

void WindowFiguresTest::staleFigures_data()
{
    driver::rowPerCase("index", staleCases);
}

void WindowFiguresTest::staleFigures()
{
    QFETCH(int, index);
    const StaleCase &c = staleCases[index];

    apply({calculate});
    QCOMPARE(reported->messages, QStringList());
    apply(c.steps);

    const QColor normalColour = window->palette().color(QPalette::WindowText);
    for (calc::Result result : calc::allResults) {
        const char *name = layout::controlName(result);
        QLabel *figure = window->findChild<QLabel *>(name);
        const bool expected = std::ranges::any_of(
            c.stale, [name](const char *stale) { return std::string_view(stale) == name; });
        QCOMPARE(driver::resultsOf(*window).isStale(result), expected);
        // The text stays as it was written; only its colour and description tell.
        QCOMPARE(figure->text(), shownByLastRun[int(result)]);
        QCOMPARE(figure->palette().color(QPalette::WindowText) != normalColour, expected);
        QCOMPARE(figure->accessibleDescription().contains(", не пересчитано"), expected);
        // What a screen reader speaks of it.
        QCOMPARE(figure->accessibleName().endsWith(", не пересчитано"), expected);
        QCOMPARE(figure->font().bold(), result == calc::Result::metreCost);
    }
}

void WindowFiguresTest::staleNoteExplainsTheColour()
{
    driver::Announcements shown;

    const QString note = "Данные изменились после расчёта: нажмите «Рассчитать»";
    const auto band = [this] { return window->findChild<NoticeBand *>("NoticeBand"); };
    window->Button1->click();
    QVERIFY(!band() || band()->isHidden());
    shown.texts.clear();

    // The first figure to turn stale brings the note, in the figures' stale colour, said once.
    window->Edit1->setText("1500");
    QVERIFY(band() && band()->isVisible());
    QCOMPARE(band()->text(), note);
    QCOMPARE(band()->palette().color(QPalette::WindowText),
             window->Label32->palette().color(QPalette::WindowText));
    QCOMPARE(band()->focusPolicy(), Qt::NoFocus);
    window->Edit1->setText("1501");
    window->Edit4->setText("20");
    QCOMPARE(shown.texts, QStringList(note));

    // Back to values that read as those computed from, written otherwise: no note.
    window->Edit1->setText("150,0");
    window->Edit4->setText("12,50");
    QVERIFY(band()->isHidden());
    // Stale again, and said again; calculated, gone.
    window->Edit3->setText("9");
    QCOMPARE(shown.texts, QStringList(2, note));
    window->Button1->click();
    QVERIFY(band()->isHidden());
}

void WindowFiguresTest::staleColourStandsOut_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light palette") << false;
    QTest::newRow("dark palette") << true;
}

void WindowFiguresTest::staleColourStandsOut()
{
    QFETCH(bool, dark);
    const auto luminance = [](const QColor &c) {
        const auto linear = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const auto contrast = [&luminance](const QColor &a, const QColor &b) {
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };

    window->Button1->click();
    window->Edit4->setText("20");
    QVERIFY(driver::resultsOf(*window).isStale(calc::Result::sheetTime));
    // The desktop turns dark while the figure is shown.
    const QPalette original = QApplication::palette();
    if (dark) {
        QPalette palette = original;
        palette.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
        palette.setColor(QPalette::WindowText, Qt::white);
        QApplication::setPalette(palette);
        QCoreApplication::processEvents();
    }
    const QColor background = window->palette().color(QPalette::Window);
    const QColor staleText = window->Label50->palette().color(QPalette::WindowText);
    const QColor currentText = window->Label43->palette().color(QPalette::WindowText);
    QApplication::setPalette(original);
    QCOMPARE(background, dark ? QColor(0x35, 0x35, 0x35) : original.color(QPalette::Window));
    QVERIFY2(contrast(staleText, background) >= 4.5,
             qPrintable(QStringLiteral("%1 on %2").arg(staleText.name(), background.name())));
    QVERIFY(staleText != currentText);
}

void WindowFiguresTest::totalExplainsItsShares()
{
    const QString shares = "катод 2,32 руб (42,0 %)\n"
                           "электроэнергия 1,17 руб (21,1 %)\n"
                           "сопло 0,88 руб (16,0 %)\n"
                           "плазмотрон 0,61 руб (11,0 %)\n"
                           "аппарат 0,54 руб (9,8 %)\n"
                           "Доли округлены по отдельности, их сумма может отличаться от итога "
                           "на одну-две копейки.";
    QCOMPARE(window->Label32->toolTip(), QString());
    window->Button1->click();
    const QString total = "Себестоимость 1 метра реза = 5,52 руб.\n";
    QCOMPARE(window->Label32->toolTip(), total + shares);
    window->Edit10->setText("70");
    QCOMPARE(window->Label32->toolTip(), total + "Не пересчитано\n" + shares);
    QVERIFY(window->Label32->accessibleDescription().startsWith(
        "Себестоимость 1 метра реза, руб., не пересчитано: катод 2,32 руб (42,0 %), "));
    // The description lists the shares as the tooltip does, its note on their rounding last.
    QVERIFY(window->Label32->accessibleDescription().endsWith(
        "аппарат 0,54 руб (9,8 %). Доли округлены по отдельности, их сумма может отличаться от "
        "итога на одну-две копейки."));
    // A failure before the total leaves the total and its shares as they were.
    window->Edit4->setText("");
    QCOMPARE(reported->during([this] { window->Button1->click(); }).size(), 1);
    QCOMPARE(window->Label32->toolTip(), total + "Не пересчитано\n" + shares);

    // A total without a breakdown (a share too large to round, cancelled by another) keeps
    // none of the last one's.
    window->Edit4->setText("12,5");
    window->Edit10->setText("-3E21");
    window->Edit6->setText("2,7E25");
    QCOMPARE(reported->during([this] { window->Button1->click(); }), QStringList());
    QCOMPARE(window->Label32->toolTip(), QString("Себестоимость 1 метра реза = 1,77 руб."));
    QCOMPARE(window->Label32->accessibleDescription(), QString("Себестоимость 1 метра реза, руб."));
}

void WindowFiguresTest::copyEstimate_data()
{
    driver::rowPerCase("index", copiedEstimates);
}

void WindowFiguresTest::copyEstimate()
{
    QFETCH(int, index);
    const CopiedEstimate &c = copiedEstimates[index];

    for (const auto &[field, text] : c.typed)
        window->findChild<QLineEdit *>(field)->setText(QString::fromUtf8(text));
    QApplication::clipboard()->clear();
    QApplication::setActiveWindow(window.get());
    QTest::mouseClick(window->Button1, Qt::LeftButton);
    QCOMPARE(reported->messages, QStringList());
    // The shortcut works with a field focused, and types nothing into it.
    window->Edit4->setFocus();
    QTRY_VERIFY(window->Edit4->hasFocus());
    QTest::keyClick(window->Edit4, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(window->Edit4->text(), QString("12,5"));

    const QMimeData *copied = QApplication::clipboard()->mimeData();
    QVERIFY(copied);
    QStringList expected;
    for (const char *row : c.rows)
        expected << QString::fromUtf8(row);
    // The plain text: a line a row, cells as the window shows them.
    QStringList asText;
    for (const QString &row : expected) {
        QStringList texts;
        for (const QString &cell : row.split(u'\t'))
            texts << cell.section(u'|', 0, 0).mid(2);
        asText << texts.join(u'\t');
    }
    QCOMPARE(copied->text(), asText.join(u'\n') + u'\n');
    // The table for a spreadsheet: every cell's kind and value as well.
    QCOMPARE(copiedHtmlRows(*copied), expected);
#ifndef Q_OS_WIN
    // No text/html: LibreOffice would ask how to import it, Gnumeric read it by the locale.
    QVERIFY(!copied->hasHtml());
    // Gnumeric's range: the same cells, a number with the format of its shown decimals.
    QCOMPARE(gnumericRows(copied->data(gnumericType)), asGnumericRows(expected));
    // The embedded sheet Calc takes first: the same cells, and the descriptor that has Calc
    // paste them as cells, its size given.
    QCOMPARE(embeddedSheetRows(copied->data(officeSheetType)), expected);
    static const QRegularExpression descriptor(
        "^" + QRegularExpression::escape(officeDescriptorStart) +
        R"(;viewaspect="1";width="[1-9]\d*";height="[1-9]\d*";posx="0";posy="0"$)");
    QCOMPARE(copied->formats().filter(descriptor).size(), 1);
#endif
}

void WindowFiguresTest::copiedTextKeepsEveryCharacter_data()
{
    QTest::addColumn<QByteArray>("cell");
    QTest::addColumn<QString>("text");
    // A cell's text loses one byte order mark at its start; the copied text keeps the next.
    QTest::newRow("two byte order marks before the title")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                      "Расчёт")
        << QChar(QChar::ByteOrderMark) + QString::fromUtf8("Расчёт\n");
    // A control character is copied as its picture, in the text as in the other forms.
    QTest::newRow("a NUL inside, as its picture")
        << QByteArray("a\0b", 3) << QString::fromUtf16(u"a\u2400b\n");
    QTest::newRow("a character beyond 16 bits")
        << QByteArray("\xF0\x9F\x98\x80") << QString::fromUtf8("\xF0\x9F\x98\x80\n");
}

void WindowFiguresTest::copiedTextKeepsEveryCharacter()
{
    QFETCH(QByteArray, cell);
    QFETCH(QString, text);
    const std::unique_ptr<QMimeData> copied(
        tableMimeData({{calc::Cell::ofText(cell.toStdString())}}));
    QCOMPARE(copied->text(), text);
}

void WindowFiguresTest::estimateOnlyWhenCurrent_data()
{
    driver::rowPerCase("index", estimateCases);
}

void WindowFiguresTest::estimateOnlyWhenCurrent()
{
    QFETCH(int, index);
    const EstimateCase &c = estimateCases[index];
    const bool offered = !c.why;

    apply(c.steps);
    QCOMPARE(driver::resultsOf(*window).whyNoEstimate().value_or(QString()),
             QString::fromUtf8(c.why));
    QApplication::clipboard()->setText("before");
    QApplication::setActiveWindow(window.get());
    window->Edit4->setFocus();
    QTest::keyClick(window->Edit4, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::clipboard()->text() != "before", offered);
}

void WindowFiguresTest::copyRefusedSaysWhy_data()
{
    driver::rowPerCase("index", estimateCases,
                       [](const EstimateCase &c) { return c.why != nullptr; });
}

void WindowFiguresTest::copyRefusedSaysWhy()
{
    QFETCH(int, index);
    const EstimateCase &c = estimateCases[index];
    const QString why = QString::fromUtf8(c.band ? c.band : c.why);
    apply(c.steps);

    // In a field, as at the button: the clipboard keeps what it held, the field its text, and
    // the band below the total says why, in words a screen reader is given too.
    for (QWidget *focus : QList<QWidget *>{window->Edit4, window->Button1}) {
        const QString before = window->Edit4->text();
        QApplication::clipboard()->setText("sentinel");
        QApplication::setActiveWindow(window.get());
        focus->setFocus();
        QTRY_VERIFY(focus->hasFocus());
        QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("sentinel"));
        QCOMPARE(window->Edit4->text(), before);
        auto *band = window->findChild<QLabel *>("NoticeBand");
        QVERIFY(band);
        QVERIFY(band->isVisible());
        QCOMPARE(band->text(), why);
        // The reason and a failed press's note have no colour of their own: not the stale
        // note's, which it stands over.
        QCOMPARE(band->palette().color(QPalette::WindowText),
                 window->palette().color(QPalette::WindowText));
        QCOMPARE(window->findChild<QWidget *>("Announcement")->accessibleName(), why);
        QVERIFY(!band->focusPolicy());

        // The next key ends it, and so does the next click.
        if (focus == window->Edit4)
            QTest::keyClick(focus, Qt::Key_Left);
        else
            QTest::mouseClick(window->Label44, Qt::LeftButton);
        QVERIFY(!static_cast<NoticeBand *>(band)->showsMessage());
    }
}

void WindowFiguresTest::noticeBandKeepsClear()
{
    // The longest figures in every row, and a reason in the band: it overlaps no control.
    for (calc::Result result : calc::allResults)
        driver::resultsOf(*window).show(result, driver::figuresShortToLong.last());
    QApplication::setActiveWindow(window.get());
    window->Button1->setFocus();
    QTest::keyClick(window->Button1, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    auto *band = window->findChild<QLabel *>("NoticeBand");
    QVERIFY(band && band->isVisible());
    QVERIFY(band->rect().contains(band->contentsRect()));
    const QRect text = band->fontMetrics().boundingRect(
        band->contentsRect(), int(band->alignment()) | Qt::TextWordWrap, band->text());
    QVERIFY2(band->contentsRect().contains(text), "the reason is cut off");
    for (QWidget *other : window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (other == band || other->isHidden() || other->isWindow())
            continue;
        QVERIFY2(!other->geometry().intersects(band->geometry()), qPrintable(other->objectName()));
    }
}

void WindowFiguresTest::menusSayWhyTheEstimateIsNotOffered_data()
{
    driver::rowPerCase("index", estimateCases);
}

void WindowFiguresTest::menusSayWhyTheEstimateIsNotOffered()
{
    QFETCH(int, index);
    const EstimateCase &c = estimateCases[index];
    apply(c.steps);

    // The results area's menu and a figure's, opened one after the other: each has an item of
    // its own, disabled with its reason beneath while the estimate is not offered, and a screen
    // reader finds both in every menu, however many were opened before.
    for (int round = 0; round < 3; ++round) {
        for (QWidget *where : QList<QWidget *>{window->Label42, window->Label46}) {
            QMenu *menu = driver::openContextMenu(where, where->rect().center());
            QVERIFY2(menu, qPrintable(where->objectName()));
            auto *copy = driver::itemOf(menu, "copyEstimate");
            QVERIFY(copy);
            QCOMPARE(copy->text(), QString("Копировать расчёт"));
            QCOMPARE(copy->isEnabled(), !c.why);
            QCOMPARE(copy->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
            // The mouse, resting on the item, is told what it does or why it cannot.
            QVERIFY(menu->toolTipsVisible());
            QCOMPARE(
                copy->toolTip(),
                QString::fromUtf8(
                    c.why ? c.why : "Таблица расчёта в буфер обмена, для электронной таблицы"));
            auto *reason = driver::itemOf(menu, "copyEstimateReason");
            QCOMPARE(reason ? reason->text() : QString(), QString::fromUtf8(c.why));
            QVERIFY(!reason || !reason->isEnabled());

            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(menu);
            QVERIFY(iface);
            QStringList items;
            for (int i = 0; i < iface->childCount(); ++i) {
                QAccessibleInterface *item = iface->child(i);
                // Qt keeps one interface an item, made for the menu it was first shown in.
                QVERIFY2(item && item->isValid() && item->parent() &&
                             item->parent()->object() == menu,
                         qPrintable(QStringLiteral("item %1 of menu %2").arg(i).arg(round)));
                if (item->role() == QAccessible::Separator)
                    continue;
                items << item->text(QAccessible::Name) +
                             (item->state().disabled ? QStringLiteral(" (disabled)") : QString());
            }
            QStringList expected;
            if (where != window->Label42)
                expected << "Копировать"
                         << "Выделить всё";
            expected << (c.why ? "Копировать расчёт (disabled)" : "Копировать расчёт");
            if (c.why)
                expected << QString::fromUtf8(c.why) + " (disabled)";
            expected << "Сравнить аппараты…";
            QCOMPARE(items, expected);

            // The arrow keys reach the disabled item and its reason.
            if (c.why) {
                QList<QAction *> reached;
                for (int step = 0; step < 6; ++step) {
                    QTest::keyClick(menu, Qt::Key_Down);
                    if (!reached.contains(menu->activeAction()))
                        reached << menu->activeAction();
                }
                QVERIFY(reached.contains(copy));
                QVERIFY(reached.contains(reason));
            }
            menu->close();
            QTRY_VERIFY(!QApplication::activePopupWidget());
        }
    }
}

void WindowFiguresTest::figuresCanBeSelectedAndCopied()
{
    window->Button1->click();
    QApplication::setActiveWindow(window.get());
    for (calc::Result result : calc::allResults) {
        auto *figure =
            qobject_cast<FigureLabel *>(window->findChild<QLabel *>(layout::controlName(result)));
        QVERIFY(figure);
        QVERIFY(figure->textInteractionFlags() & Qt::TextSelectableByMouse);
        QVERIFY(!(figure->focusPolicy() & Qt::TabFocus));
        // Its tooltip names it.
        QCOMPARE(figure->toolTip().section(u'\n', 0, 0),
                 figure->called(FigureLabel::Naming::Caption) + " = " + figure->text() + u' ' +
                     layout::rowOf(result).unit.of(*window)->text());

        // Dragged over with the mouse, then Ctrl+C.
        QTest::mousePress(figure, Qt::LeftButton, {}, QPoint(0, figure->height() / 2));
        QTest::mouseMove(figure, QPoint(figure->width() - 1, figure->height() / 2));
        QTest::mouseRelease(figure, Qt::LeftButton, {},
                            QPoint(figure->width() - 1, figure->height() / 2));
        QCOMPARE(figure->selectedText(), figure->text());
        QApplication::clipboard()->clear();
        QTest::keyClick(figure, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), figure->text());

        // Its context menu, in Russian, copies it too, and offers the whole estimate and the
        // comparison.
        std::unique_ptr<QMenu> menu(figure->createContextMenu());
        QCOMPARE(
            driver::itemTexts(menu.get()),
            QStringList({"Копировать", "Выделить всё", "Копировать расчёт", "Сравнить аппараты…"}));
        figure->setSelection(0, 0);
        QApplication::clipboard()->clear();
        menu->actions().first()->trigger();
        QCOMPARE(QApplication::clipboard()->text(), figure->text());

        // A part selected is what «Копировать» and Ctrl+C copy; «Выделить всё» takes it all.
        figure->setSelection(1, 2);
        menu->actions().first()->trigger();
        QCOMPARE(QApplication::clipboard()->text(), figure->text().mid(1, 2));
        QApplication::clipboard()->clear();
        QTest::keyClick(figure, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), figure->text().mid(1, 2));
        menu->actions().at(1)->trigger();
        QCOMPARE(figure->selectedText(), figure->text());
    }
}

void WindowFiguresTest::doubleClickSelectsTheWholeFigure_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("figure");
    const QStringList figures = {"252,35", "705782,44", "-3,5", "1,5E15", "-9,22337203685478E16"};
    for (calc::Result result : calc::allResults)
        for (const QString &figure : figures)
            QTest::addRow("%s %s", layout::controlName(result), qPrintable(figure))
                << int(result) << figure;
}

void WindowFiguresTest::doubleClickSelectsTheWholeFigure()
{
    QFETCH(int, result);
    QFETCH(QString, figure);
    window->Button1->click();
    driver::resultsOf(*window).show(calc::Result(result), figure);
    auto *label =
        static_cast<FigureLabel *>(layout::rowOf(calc::Result(result)).figure.of(*window));
    QApplication::setActiveWindow(window.get());

    // On its first digit, and just after its comma: either way the whole figure.
    const int comma = label->fontMetrics().horizontalAdvance(figure.left(figure.indexOf(u',') + 1));
    for (int x : {1, std::min(comma + 2, label->width() - 2)}) {
        label->setSelection(0, 0);
        QTest::mouseDClick(label, Qt::LeftButton, {}, QPoint(x, label->height() / 2));
        QCOMPARE(label->selectedText(), figure);
        QApplication::clipboard()->clear();
        QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), figure);
        QCOMPARE(QApplication::clipboard()->mimeData()->hasHtml(), false);
    }
    // A third click keeps it selected.
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(1, label->height() / 2));
    QCOMPARE(label->selectedText(), figure);
}

void WindowFiguresTest::selectionShowsOnAFigureCutShort()
{
    window->Button1->click();
    const QString longest = driver::figuresShortToLong.last();
    driver::resultsOf(*window).show(calc::Result::perDay, longest);
    auto *label = static_cast<FigureLabel *>(window->Label54);
    QVERIFY(label->isElided());
    const QColor highlight = label->palette().color(QPalette::Highlight);
    const auto highlighted = [&] {
        const QImage image = label->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += QColor(image.pixel(x, y)) == highlight;
        return count;
    };
    QCOMPARE(highlighted(), 0);
    // Up to the cut, and on past it: only the second takes the «…» too.
    label->setSelection(0, int(label->drawnText().size()) - 1);
    const int beforeTheCut = highlighted();
    label->setSelection(0, int(longest.size()));
    // The whole of what is drawn is highlighted, «…» included: most of the label's width.
    QVERIFY2(highlighted() > label->width() * label->fontMetrics().height() / 2,
             qPrintable(QString::number(highlighted())));
    const QFontMetrics metrics = label->fontMetrics();
    QVERIFY2(highlighted() - beforeTheCut >= metrics.horizontalAdvance(u'…') * metrics.height() / 2,
             qPrintable(QString("%1 then %2").arg(beforeTheCut).arg(highlighted())));
    // A part of it, only that part.
    label->setSelection(0, 2);
    const int part = highlighted();
    QVERIFY(part > 0 && part < label->width() * label->fontMetrics().height() / 4);
}

void WindowFiguresTest::figureCutShortKeepsItsStartAndItsColour()
{
    window->Button1->click();
    const QString longest = driver::figuresShortToLong.last();
    driver::resultsOf(*window).show(calc::Result::perDay, longest);
    auto *label = static_cast<FigureLabel *>(window->Label54);
    QVERIFY(label->isElided());
    // Cut at its end: its sign and first digits stay.
    const QString drawn = label->drawnText();
    QVERIFY2(drawn.endsWith(u'…') && longest.startsWith(drawn.chopped(1)) && drawn.size() > 5,
             qPrintable(drawn));

    // Not recalculated, it is drawn in the stale brown, cut short as it is: its pixels lean to
    // red, where a current figure's are grey.
    const auto brownPixels = [label] {
        const QImage image = label->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c(image.pixel(x, y));
                count += c.red() - c.blue() > 60;
            }
        return count;
    };
    QCOMPARE(brownPixels(), 0);
    window->Edit3->setText("10");
    QVERIFY(label->isStale());
    QVERIFY2(brownPixels() > 20, qPrintable(QString::number(brownPixels())));
}

void WindowFiguresTest::resultsAreaOffersTheEstimate()
{
    window->Button1->click();
    const QList<QWidget *> places = {window->Label42, window->Label38, window->Label44,
                                     window->Label31};
    for (QWidget *where : places) {
        QMenu *menu = driver::openContextMenu(where, where->rect().center());
        QVERIFY2(menu, qPrintable(where->objectName()));
        QCOMPARE(driver::itemTexts(menu), QStringList({"Копировать расчёт", "Сравнить аппараты…"}));
        // Chosen there, it copies the estimate.
        QApplication::clipboard()->setText("sentinel");
        driver::itemOf(menu, "copyEstimate")->trigger();
        QVERIFY(QApplication::clipboard()->text().startsWith(window->windowTitle()));
        menu->close();
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
    // Outside it, among the fields, no such menu.
    driver::openContextMenu(window.get(), QPoint(10, 185));
    QVERIFY(!QApplication::activePopupWidget());
}

QTEST_MAIN(WindowFiguresTest)
#include "window_figures_test.moc"
