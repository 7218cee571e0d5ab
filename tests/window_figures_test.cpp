// SPDX-License-Identifier: MIT
// The figures after a calculation: drawn as not recalculated once an input they come from
// changes, the total explained by its shares, each figure selectable and copied, and the whole
// estimate copied while every figure is current.
#include "window_driver.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>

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
};
// clang-format on

struct EstimateCase
{
    const char *name;
    std::initializer_list<Step> steps; // from the start
    const char *why;                   // none while the estimate is offered
};

const char *const notAll = "Не все результаты рассчитаны: нажмите «Рассчитать»";
const char *const changed = "Данные изменились после расчёта: нажмите «Рассчитать»";

// clang-format off
const EstimateCase estimateCases[] = {
    {"at start", {}, notAll},
    {"a first run refused", {type("Edit7", "0"), calculate}, notAll},
    {"calculated", {calculate}, nullptr},
    {"a price changed since", {calculate, type("Edit1", "200")}, changed},
    {"the price typed back", {calculate, type("Edit1", "200"), type("Edit1", "150")}, nullptr},
    {"a later run refused", {calculate, type("Edit7", "0"), calculate}, changed},
    {"a run failed after six figures", {calculate, type("Edit3", "1E400"), calculate}, changed},
};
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
    }
    void cleanup()
    {
        reported.reset();
        window.reset();
    }

    void staleFigures_data();
    void staleFigures();
    void staleColourStandsOut_data();
    void staleColourStandsOut();
    void totalExplainsItsShares();
    void copyEstimate_data();
    void copyEstimate();
    void estimateOnlyWhenCurrent_data();
    void estimateOnlyWhenCurrent();
    void figuresCanBeSelectedAndCopied();
    void resultsAreaOffersTheEstimate();
};

void WindowFiguresTest::staleFigures_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(staleCases)); ++i)
        QTest::newRow(staleCases[i].name) << i;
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
        const char *name = calc::nameOf(result).data();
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
        QCOMPARE(figure->font().bold(), result == calc::Result::Label32);
    }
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
    QVERIFY(driver::resultsOf(*window).isStale(calc::Result::Label50));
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
                           "на копейку.";
    QCOMPARE(window->Label32->toolTip(), QString());
    window->Button1->click();
    QCOMPARE(window->Label32->toolTip(), "5,52\n" + shares);
    window->Edit10->setText("70");
    QCOMPARE(window->Label32->toolTip(), "5,52\nНе пересчитано\n" + shares);
    QVERIFY(window->Label32->accessibleDescription().startsWith(
        "Себестоимость 1 метра реза, руб., не пересчитано: катод 2,32 руб (42,0 %), "));
    // A failure before the total leaves the total and its shares as they were.
    window->Edit4->setText("");
    QCOMPARE(reported->during([this] { window->Button1->click(); }).size(), 1);
    QCOMPARE(window->Label32->toolTip(), "5,52\nНе пересчитано\n" + shares);
}

void WindowFiguresTest::copyEstimate_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QStringList>("cells");
    const QList<QStringList> lines = {
        {"Аппарат", "ЗОЛК-30"},
        {"Потребляемая мощность аппрата", "30", "кВт"},
        {"Стоимость аппарата", "145730", "руб"},
        {"Стоимость плазмотрона", "2950", "руб"},
        {"Стоимость катода ЭЛ-07", "69,62", "руб"},
        {"Стоимость сопла", "79,65", "руб"},
        {"Ресурс плазмотрона", "360", "час"},
        {"Скорость резки", "12,5", "мм/сек"},
        {"Длина реза 1 катодом", "30", "м"},
        {"Толщина разр. металла", "20", "мм"},
        {"Стоимость электроэнергии", "150", "коп./кВт*ч"},
        {"Количество рабочих часов в день", "8", "час"},
        {"Коэфф. использования рабочего времени резчиком", "30", "%"},
        {"Коэфф. использования электроэнергии", "35", "%"},
        {"Себестоимость 1 метра реза", "5,52", "руб."},
        {"Масса листа", "4,68", "тонн"},
        {"Затраты на разделку листа", "361,5", "руб"},
        {"Затраты на 1 тонну", "77,24", "руб"},
        {"Время разделки листа листа", "4,85", "час"},
        {"Производительность разделки в час", "0,96", "тонн/час"},
        {"Производительность разделки в день", "7,72", "тонн/день"},
        {"Доля: катод", "2,32", "руб", "42,0 %"},
        {"Доля: электроэнергия", "1,17", "руб", "21,1 %"},
        {"Доля: сопло", "0,88", "руб", "16,0 %"},
        {"Доля: плазмотрон", "0,61", "руб", "11,0 %"},
        {"Доля: аппарат", "0,54", "руб", "9,8 %"},
    };
    for (int i = 0; i < lines.size(); ++i)
        QTest::addRow("%d %s", i + 1, qPrintable(lines[i].first())) << i << lines[i];
    QTest::newRow("nothing after the shares") << int(lines.size()) << QStringList();
}

void WindowFiguresTest::copyEstimate()
{
    QFETCH(int, line);
    QFETCH(QStringList, cells);

    QApplication::clipboard()->clear();
    QApplication::setActiveWindow(window.get());
    QTest::mouseClick(window->Button1, Qt::LeftButton);
    // The shortcut works with a field focused, and types nothing into it.
    window->Edit4->setFocus();
    QTRY_VERIFY(window->Edit4->hasFocus());
    QTest::keyClick(window->Edit4, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(window->Edit4->text(), QString("12,5"));

    const QString copied = QApplication::clipboard()->text();
    QVERIFY(copied.endsWith(u'\n'));
    const QStringList lines = copied.chopped(1).split(u'\n');
    if (cells.isEmpty()) {
        QCOMPARE(lines.size(), line);
        return;
    }
    QVERIFY(line < lines.size());
    QCOMPARE(lines[line].split(u'\t'), cells);
}

void WindowFiguresTest::estimateOnlyWhenCurrent_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(estimateCases)); ++i)
        QTest::newRow(estimateCases[i].name) << i;
}

void WindowFiguresTest::estimateOnlyWhenCurrent()
{
    QFETCH(int, index);
    const EstimateCase &c = estimateCases[index];
    const bool offered = !c.why;

    apply(c.steps);
    QAction *copy = window->findChild<QAction *>("copyEstimate");
    QVERIFY(copy);
    QCOMPARE(copy->isEnabled(), offered);
    if (!offered)
        QCOMPARE(copy->toolTip(), QString::fromUtf8(c.why));

    // Disabled, the shortcut copies nothing.
    QApplication::clipboard()->setText("before");
    QApplication::setActiveWindow(window.get());
    window->Edit4->setFocus();
    QTest::keyClick(window->Edit4, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::clipboard()->text() != "before", offered);
}

void WindowFiguresTest::figuresCanBeSelectedAndCopied()
{
    window->Button1->click();
    QApplication::setActiveWindow(window.get());
    for (calc::Result result : calc::allResults) {
        auto *figure =
            qobject_cast<FigureLabel *>(window->findChild<QLabel *>(calc::nameOf(result).data()));
        QVERIFY(figure);
        QVERIFY(figure->textInteractionFlags() & Qt::TextSelectableByMouse);
        QVERIFY(!(figure->focusPolicy() & Qt::TabFocus));

        // Dragged over with the mouse, then Ctrl+C.
        QTest::mousePress(figure, Qt::LeftButton, {}, QPoint(0, figure->height() / 2));
        QTest::mouseMove(figure, QPoint(figure->width() - 1, figure->height() / 2));
        QTest::mouseRelease(figure, Qt::LeftButton, {},
                            QPoint(figure->width() - 1, figure->height() / 2));
        QCOMPARE(figure->selectedText(), figure->text());
        QApplication::clipboard()->clear();
        QTest::keyClick(figure, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), figure->text());

        // Its context menu, in Russian, copies it too, and offers the whole estimate.
        std::unique_ptr<QMenu> menu(figure->createContextMenu());
        QStringList texts;
        for (const QAction *action : menu->actions())
            if (!action->isSeparator())
                texts << action->text();
        QCOMPARE(texts, QStringList({"Копировать", "Выделить всё", "Копировать расчёт"}));
        figure->setSelection(0, 0);
        QApplication::clipboard()->clear();
        menu->actions().first()->trigger();
        QCOMPARE(QApplication::clipboard()->text(), figure->text());
    }
}

void WindowFiguresTest::resultsAreaOffersTheEstimate()
{
    window->Button1->click();
    QAction *copy = window->findChild<QAction *>("copyEstimate");
    const QList<QWidget *> places = {window->Label42, window->Label38, window->Label44,
                                     window->Label31};
    for (QWidget *where : places) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, where->rect().center(),
                                where->mapToGlobal(where->rect().center()));
        QApplication::sendEvent(where, &event);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY2(menu, qPrintable(where->objectName()));
        QCOMPARE(menu->actions(), QList<QAction *>{copy});
        menu->close();
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
    // Outside it, among the fields, no such menu.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 185),
                            window->mapToGlobal(QPoint(10, 185)));
    QApplication::sendEvent(window.get(), &event);
    QVERIFY(!QApplication::activePopupWidget());
}

QTEST_MAIN(WindowFiguresTest)
#include "window_figures_test.moc"
