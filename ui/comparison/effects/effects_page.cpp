// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/comparison/effects/effects_page.h"

#include "calc/number_text.h"
#include "catalogue/comparison_words.h"
#include "ui/clipboard_table.h"
#include "ui/comparison/wrapped_line.h"
#include "ui/countdown.h"
#include "ui/platform/accessibility.h"
#include "ui/platform/contrast.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace {

// The lines of words, one stop of the Tab key, which draws the focus ring round them as the
// charts do round themselves.
class EffectWords final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!hasFocus())
            return;
        QPainter painter(this);
        drawFocusRing(painter, *this);
    }
    void focusInEvent(QFocusEvent *event) override
    {
        update();
        QWidget::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        update();
        QWidget::focusOutEvent(event);
    }
};

const QString pageTitle = QStringLiteral("Что влияет на стоимость");

QString qt(const std::string &text)
{
    return QString::fromStdString(text);
}

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// The changed cost of a failed change, in the words and the copy: why it failed.
calc::Cell figureCell(const catalogue::Effect &effect, const catalogue::FailureText &failureText)
{
    if (effect.failure)
        return calc::Cell::ofText(failureText(*effect.failure));
    // The sign is the words'; a spreadsheet is given the number.
    return calc::Cell::ofNumber(effect.shown.starts_with('+') ? effect.shown.substr(1)
                                                              : effect.shown);
}

calc::Cell percentCell(const catalogue::Effect &effect)
{
    if (effect.failure || effect.percent.empty())
        return calc::Cell::ofText(effect.failure ? "" : std::string(catalogue::cannotCut));
    return calc::Cell::ofPercent(effect.percent.starts_with('+') ? effect.percent.substr(1)
                                                                 : effect.percent);
}

// A line of the words. Its least width is its widest run between blanks, measured once for each
// run (the runs of the lines come back with every key: the captions, the arrows, the units), and
// that is all it asks for, one line high: the column shares the page's width with the bars
// whatever the lines would like, and laying each new line out for the shapes QLabel tries as
// its preferred size cost more than the rest of a key.
class EffectLine final : public WrappedLine
{
public:
    EffectLine(QHash<QString, int> &runs, QWidget *parent) : WrappedLine(parent), runs(runs) {}

    QSize minimumSizeHint() const override
    {
        if (text() != measured) {
            measured = text();
            widest = 0;
            const QFontMetrics metrics(font());
            for (const QString &run : measured.split(u' ', Qt::SkipEmptyParts)) {
                auto known = runs.find(run);
                if (known == runs.end())
                    known = runs.insert(run, metrics.horizontalAdvance(run) + 1);
                widest = std::max(widest, *known);
            }
        }
        return {widest, fontMetrics().height()};
    }
    QSize sizeHint() const override { return minimumSizeHint(); }

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::FontChange) {
            runs.clear();
            measured.clear();
        }
        WrappedLine::changeEvent(event);
    }

private:
    QHash<QString, int> &runs;
    mutable QString measured;
    mutable int widest = 0;
};

} // namespace

EffectsShown effectsShown(const std::optional<catalogue::Effects> &effects,
                          const EffectsWords &words)
{
    EffectsShown shown;
    for (std::size_t k = 0; k < catalogue::changes.size(); ++k)
        shown.changes[k] = qt(std::string(catalogue::changes[k].name));
    const QString where = QStringLiteral("%1, %2 мм").arg(words.model).arg(words.thickness);
    shown.table = {{calc::Cell::ofText(utf8(pageTitle)), calc::Cell::ofText(utf8(words.day))},
                   {calc::Cell::ofText(utf8(where))}};
    if (!effects) {
        shown.heading = where;
        shown.failure = QStringLiteral("Не рассчитано: аппарат не режет эту толщину");
    } else if (effects->failure) {
        shown.heading = where;
        shown.failure = "Не рассчитано: " + qt(words.failureText(*effects->failure));
    }
    if (!shown.failure.isEmpty()) {
        shown.table.push_back({calc::Cell::ofText(utf8(shown.failure))});
        shown.table.push_back({calc::Cell::ofText(utf8(words.basis))});
        return shown;
    }
    shown.heading = QStringLiteral("%1: %2 %3. Каждая величина изменена на 10 % в обе стороны, "
                                   "остальные — как в сравнении")
                        .arg(where, qt(effects->shown), words.rouble);
    shown.table.push_back({calc::Cell::ofText("Себестоимость 1 м реза, " + utf8(words.rouble)),
                           calc::Cell::ofNumber(effects->shown)});
    std::vector<calc::Cell> header{calc::Cell::ofText("Величина")};
    for (const catalogue::Change &change : catalogue::changes) {
        header.push_back(
            calc::Cell::ofText(std::string(change.name) + ": изменение, " + utf8(words.rouble)));
        header.push_back(calc::Cell::ofText(std::string(change.name) + ": изменение, %"));
    }
    shown.table.push_back(std::move(header));

    QStringList moving, still;
    for (const catalogue::InputEffect &input : effects->inputs) {
        const QString caption = words.caption(input.input);
        shown.lines.push_back(qt(catalogue::effectLine(
            input, utf8(caption), utf8(words.rouble),
            [&words](const catalogue::Failure &f) { return words.failureText(f); })));
        EffectBar bar{caption, {}, {}, {}};
        if (input.movesNothing())
            bar.note = QStringLiteral("не влияет");
        std::vector<calc::Cell> row{calc::Cell::ofText(utf8(caption))};
        for (std::size_t k = 0; k < input.effects.size(); ++k) {
            const catalogue::Effect &effect = input.effects[k];
            if (effect.failure) {
                bar.figure[k] = QStringLiteral("не рассчитано");
            } else {
                // As shown: its rounding succeeded when the figure was written.
                bar.change[k] = calc::RoundTo(effect.change, -2);
                bar.figure[k] = qt(effect.shown);
            }
            row.push_back(figureCell(effect, words.failureText));
            row.push_back(percentCell(effect));
        }
        shown.bars.push_back(std::move(bar));
        shown.table.push_back(std::move(row));
        (input.movesNothing() ? still : moving) << "«" + caption + "»";
    }
    shown.ranking =
        QStringLiteral("От сильнее всего влияющей: ") + moving.join(QStringLiteral(", "));
    if (!still.isEmpty())
        shown.ranking += QStringLiteral("; не влияет: ") + still.join(QStringLiteral(", "));
    shown.table.push_back({calc::Cell::ofText(utf8(words.basis))});
    return shown;
}

EffectsPage::EffectsPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("effects"));

    heading = new WrappedLine(this);
    heading->setObjectName(QStringLiteral("effectsHeading"));

    failure = new QLabel(this);
    failure->setObjectName(QStringLiteral("effectsFailure"));
    failure->setWordWrap(true);
    failure->setTextFormat(Qt::PlainText);
    QFont bold = failure->font();
    bold.setBold(true);
    failure->setFont(bold);
    failure->hide();

    // The words and the bars scroll together where the window is too short for twelve rows.
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("effectsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The words and the bars are the stops; the area scrolls to the one with the focus.
    scroll->setFocusPolicy(Qt::NoFocus);
    // The heading and the failure scroll with them: a text of another height there would have
    // the whole window laid out again for each key.
    auto *inside = new QWidget(scroll);
    auto *down = new QVBoxLayout(inside);
    down->setContentsMargins(0, 0, 0, 0);
    heading->setParent(inside);
    failure->setParent(inside);
    down->addWidget(heading);
    down->addWidget(failure);
    auto *across = new QHBoxLayout;
    down->addLayout(across, 1);

    words = new EffectWords(inside);
    words->setObjectName(QStringLiteral("effectLines"));
    words->setFocusPolicy(Qt::TabFocus);
    words->setAccessibleName(QStringLiteral("Что влияет на стоимость, словами"));
    auto *column = new QVBoxLayout(words);
    // Room for the focus ring round the lines.
    column->setContentsMargins(4, 4, 4, 4);
    column->addStretch(1);
    across->addWidget(words, 1);

    bars = new EffectBars(inside);
    bars->setObjectName(QStringLiteral("effectBars"));
    bars->setFocusPolicy(Qt::TabFocus);
    bars->setAccessibleName(QStringLiteral("Диаграмма: изменение себестоимости 1 м реза"));
    across->addWidget(bars, 1, Qt::AlignTop);
    scroll->setWidget(inside);

    copyButton = new QPushButton(QStringLiteral("Копировать"), this);
    copyButton->setObjectName(QStringLiteral("copyEffects"));
    copyButton->setAccessibleDescription(
        QStringLiteral("Таблица влияния величин в буфер обмена, для электронной таблицы"));
    connect(copyButton, &QPushButton::clicked, this, &EffectsPage::copy);
    copied = new QLabel(QStringLiteral("Таблица скопирована в буфер обмена"), this);
    copied->setObjectName(QStringLiteral("effectsCopied"));
    copied->setTextFormat(Qt::PlainText);
    copied->hide();
    copiedTime = new Countdown(std::chrono::seconds(5), this);
    connect(copiedTime, &Countdown::ended, copied, &QWidget::hide);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(copyButton);
    buttons->addWidget(copied);
    buttons->addStretch(1);

    auto *page = new QVBoxLayout(this);
    page->addWidget(scroll, 1);
    page->addLayout(buttons);
    setTabOrder(words, bars);
    setTabOrder(bars, copyButton);
}

void EffectsPage::setShown(EffectsShown shown)
{
    if (shown == now)
        return;
    if (shown.heading != now.heading)
        heading->setText(shown.heading);
    if (shown.failure != now.failure) {
        failure->setText(shown.failure);
        failure->setVisible(!shown.failure.isEmpty());
    }
    // A line for each input; a line is set only where it reads otherwise.
    auto *column = static_cast<QVBoxLayout *>(words->layout());
    while (lines.size() < shown.lines.size()) {
        auto *line = new EffectLine(runWidths, words);
        line->setObjectName(QStringLiteral("effectLine%1").arg(lines.size()));
        column->insertWidget(int(lines.size()), line);
        lines.push_back(line);
    }
    // A figure is not parted from its unit where a line wraps: «-2,1 %», not «-2,1» and «%».
    static const QRegularExpression figureAndUnit(QStringLiteral("(\\d) (%|руб)"));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool used = i < shown.lines.size();
        QString text = used ? shown.lines[i] : QString();
        text.replace(figureAndUnit, QStringLiteral("\\1\u00a0\\2"));
        if (used && lines[i]->text() != text)
            lines[i]->setText(text);
        lines[i]->setVisible(used);
    }
    QString said;
    for (const QString &line : shown.lines)
        said += (said.isEmpty() ? QString() : QStringLiteral("; ")) + line;
    words->setAccessibleDescription(shown.failure.isEmpty() ? said : shown.failure);
    bars->setAccessibleDescription(shown.failure.isEmpty() ? shown.ranking : shown.failure);
    bars->setData(shown.changes, shown.bars);
    now = std::move(shown);
}

void EffectsPage::copy()
{
    QApplication::clipboard()->setMimeData(tableMimeData(now.table));
    copied->show();
    copiedTime->start();
    announce(window(), copied->text());
}
