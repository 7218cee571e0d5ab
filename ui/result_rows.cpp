// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "ui/result_rows.h"

#include "ui/clipboard_table.h"
#include "ui/figure_label.h"
#include "ui/notice_band.h"
#include "ui/platform/accessibility.h"
#include "ui/platform/contrast.h"
#include "ui/qt_text.h"
#include "ui/signs/band_line.h"
#include "ui/window_controls.h"
#include "ui/window_inputs.h"
#include "ui/window_layout.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>

#include <algorithm>

namespace {

// Why «Копировать расчёт» is not offered now; nothing while it is.
std::optional<QString> reasonFor(std::optional<calc::NoEstimate> why)
{
    if (!why)
        return std::nullopt;
    // The switch has no default, so a compiler that checks enums can point at a new reason left
    // without a text. A value that matches no case falls through to nothing, and refresh
    // dereferences the text of ChangedSinceCalculation, so that case has to keep one.
    switch (*why) {
    case calc::NoEstimate::NotAllCalculated:
        return QStringLiteral("Не все результаты рассчитаны: нажмите «Рассчитать»");
    case calc::NoEstimate::ChangedSinceCalculation:
        return QStringLiteral("Данные изменились после расчёта: нажмите «Рассчитать»");
    }
    return std::nullopt;
}

std::string utf8(const QString &text)
{
    return text.toStdString();
}

} // namespace

QKeySequence estimateKeys()
{
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
}

// The window is the QObject parent and deletes this object with its other children. The controls
// are held by reference, so they have to outlive it.
ResultRows::ResultRows(QWidget &window, const WindowControls &controls)
    : QObject(&window), window(window), form(controls)
{
    setObjectName(QStringLiteral("results"));

    // A result is read by its figure, and labelled by its caption; an accessible name on a
    // label would hide the figure.
    for (const layout::ResultRow &row : layout::resultRows) {
        QLabel *caption = row.caption.of(form);
        caption->setBuddy(figureOf(row.result));
        figureOf(row.result)->describeAs(caption->text(), unitOf(row.result)->text());
    }

    // Ctrl+Shift+C types no character and is no shortcut of a field, so it reaches the window
    // wherever the focus is, a field's included; it is live in every state and decides then.
    auto *keys = new QShortcut(estimateKeys(), &window);
    keys->setObjectName(QStringLiteral("copyEstimateKeys"));
    connect(keys, &QShortcut::activated, this, &ResultRows::copyEstimate);
    // Nothing is stale before a calculation: the figures stay as they were made.
}

FigureLabel *ResultRows::figureOf(calc::Result result) const
{
    // The cast is unchecked: the control the layout names as a row's figure has to have been made
    // as a FigureLabel.
    return static_cast<FigureLabel *>(layout::rowOf(result).figure.of(form));
}

QLabel *ResultRows::unitOf(calc::Result result) const
{
    return layout::rowOf(result).unit.of(form);
}

void ResultRows::showShares()
{
    // Without shares the list is still handed on, empty, so the lines of an earlier calculation
    // are not the last ones the total was given.
    QStringList lines;
    if (const calc::Shares &described = figures_.shares())
        for (const calc::ShareFigure &share : *described)
            lines << qText(calc::shareLine(share));
    figureOf(calc::Result::metreCost)
        ->setBreakdown(lines, QStringLiteral("Доли округлены по отдельности, их сумма может "
                                             "отличаться от итога на одну-две копейки."));
}

void ResultRows::show(calc::Result result, const QString &text)
{
    const layout::ResultRow &row = layout::rowOf(result);
    FigureLabel *figure = figureOf(result);
    QLabel *unit = unitOf(result);
    figure->setFigure(text);

    // The next control on the unit's row, or the window's edge, bounds how far it may move.
    const QRect home(QPoint(row.unit.place.x(), unit->y()), unit->size());
    // The search starts from the window's width and takes the leftmost control that begins at or
    // beyond the unit's last pixel column and shares a pixel row with it. For a unit at x 200, 30
    // wide, home.right() is 229, so a control at 229 counts and one at 228 does not. Hidden
    // children bound it too.
    int limit = layout::clientSize.width();
    for (QObject *child : window.children()) {
        auto *other = qobject_cast<QWidget *>(child);
        if (!other || other == figure || other == unit || other->isWindow())
            continue;
        const QRect place = other->geometry();
        if (place.x() >= home.right() && place.top() <= home.bottom() &&
            place.bottom() >= home.top())
            limit = std::min(limit, place.x());
    }
    constexpr int gapToUnit = 4, gapToNext = 2;
    // The unit goes to its layout place or just past the figure, whichever is further right. Since
    // home takes x from the layout and not from the unit's last position, a short figure brings
    // the unit back after a long one. With home at 200, the figure at 100 and 110 wide, the unit
    // goes to 214. If the limit is 240 and the unit 30 wide, it may go no further than 208, and
    // the figure is cut to 208 - 4 - 100 = 104 pixels.
    int unitX = std::max(home.x(), figure->x() + figure->width() + gapToUnit);
    const int furthest = limit - gapToNext - unit->width();
    if (unitX > furthest) {
        unitX = furthest;
        figure->resize(unitX - gapToUnit - figure->x(), figure->height());
    }
    unit->move(unitX, unit->y());
}

bool ResultRows::isStale(calc::Result result) const
{
    return figures_.isStale(result, inputTexts(form));
}

void ResultRows::refresh()
{
    // The texts are read once, so that all the figures are judged against the same inputs.
    const calc::InputTexts now = inputTexts(form);
    bool stale = false;
    for (calc::Result result : calc::allResults) {
        figureOf(result)->setStale(figures_.isStale(result, now));
        stale = stale || figureOf(result)->isStale();
    }
    // What the brown means, said where it is seen, and told once as it comes to show there.
    if (stale || notices) {
        // With nothing stale the text is empty and replaces the earlier note. A band is not made
        // just for that, hence the condition above.
        const QString note =
            stale ? *reasonFor(calc::NoEstimate::ChangedSinceCalculation) : QString();
        band()->setNote(calc::BandNote::stale, note, staleColour(window.palette()));
        // While the band shows another note in place of this one, staleSaid stays false, so a
        // later refresh can still announce it once it shows.
        if (stale && !staleSaid && band()->shownNote() == calc::BandNote::stale) {
            announce(&window, note);
            staleSaid = true;
        }
    }
    // Figures that turn stale again after being current are announced anew.
    if (!stale)
        staleSaid = false;
}

void ResultRows::inputChanged()
{
    if (notices)
        notices->setNote(calc::BandNote::failedRun, QString());
    // Drops a failure not yet announced, so a later sayFailure stays silent about a press the new
    // input has overtaken.
    failureToSay = false;
    refresh();
}

void ResultRows::pressStarted()
{
    // Has to run before the calculation writes its first figure, or the earlier ones could no
    // longer be told. The slot is the result's enum value, while pressFailed counts by position,
    // so the enum's values have to follow the order of allResults from 0.
    for (calc::Result result : calc::allResults)
        knownBefore[std::size_t(result)] = figures_.shown(result) != calc::unknownFigure;
}

void ResultRows::pressFailed(int written)
{
    // A calculation writes the figures in their order: those after the last it wrote are an
    // earlier one's, if any.
    bool earlier = false;
    // With 3 figures written the search covers positions 3 to 6 of the seven; with a negative
    // count it covers them all. If none of these was known before the press, no old value is left
    // in view and the note asks for the field to be corrected.
    for (std::size_t i = std::size_t(std::max(written, 0)); i < calc::allResults.size(); ++i)
        earlier = earlier || knownBefore[i];
    band()->setNote(calc::BandNote::failedRun,
                    earlier ? QStringLiteral("Расчёт не выполнен: значения, отмеченные как "
                                             "устаревшие, — от прежнего расчёта")
                            : QStringLiteral("Расчёт не выполнен: исправьте поле, названное в "
                                             "сообщении"));
    failureToSay = true;
}

void ResultRows::pressWorked()
{
    if (notices)
        notices->setNote(calc::BandNote::failedRun, QString());
    failureToSay = false;
}

void ResultRows::sayFailure()
{
    // The flag is cleared whether or not anything was said, so one failed press is announced at
    // most once.
    if (failureToSay && notices)
        announce(&window, notices->textOf(calc::BandNote::failedRun));
    failureToSay = false;
}

void ResultRows::showSigns(FieldSigns *source, std::vector<FieldSign> shown)
{
    // The same source is not connected twice, as each further connection would run
    // showStandingSigns once more for every change.
    if (source && source != signSource) {
        signSource = source;
        connect(source, &FieldSigns::marksChanged, this, &ResultRows::showStandingSigns);
    }
    signs = std::move(shown);
    if (!signs.empty() || notices)
        showStandingSigns();
}

void ResultRows::showStandingSigns()
{
    // A sign whose mark has gone is dropped for good, and so leaves the copied estimate's checks
    // too. The same slip made again gets a new mark number, and its sign comes back only with the
    // next calculation.
    if (signSource)
        std::erase_if(signs, [this](const FieldSign &sign) { return !signSource->stands(sign); });
    if (signs.empty() && !notices)
        return;
    NoticeBand *shown = band();
    // The line is fitted to the band's present font and inner width. When the last sign has gone
    // it is empty, which replaces the text shown before.
    const BandLine line = bandLine(signs, shown->fontMetrics(), shown->contentsRect().width());
    shown->setNote(calc::BandNote::signs, line.shown, warningColour(window.palette()), line.whole);
}

QString ResultRows::signsLine() const
{
    return notices ? notices->textOf(calc::BandNote::signs) : QString();
}

QString ResultRows::announcement() const
{
    return figureOf(calc::Result::metreCost)->called(FigureLabel::Naming::Statement);
}

std::optional<QString> ResultRows::whyNoEstimate() const
{
    return reasonFor(figures_.whyNoEstimate(inputTexts(form)));
}

std::vector<calc::EstimateRow> ResultRows::estimate() const
{
    calc::EstimateWords words{
        .title = utf8(window.windowTitle()),
        .day = utf8(today().toString(QStringLiteral("dd.MM.yyyy"))),
        .modelCaption = layout::listRows[0].name,
        .model = utf8(form.V->currentText()),
        .inputs = {},
        .results = {},
        .sharePrefix = "Доля: ",
        .shareUnit = "руб",
        .notes = {},
        .checkWord = "Проверьте",
        .checks = {},
    };
    // The inputs in the order the Tab key visits them.
    for (calc::Input input : inKeyboardOrder(calc::everyInput))
        words.inputs.push_back(
            {input, {utf8(inputCaption(form, input)), utf8(inputUnit(form, input))}});
    // Filled by enum value and not by position in allResults, so each caption and unit lands in
    // its own result's slot.
    for (calc::Result result : calc::allResults)
        words.results[static_cast<std::size_t>(result)] = {
            utf8(figureOf(result)->called(FigureLabel::Naming::Caption)),
            utf8(unitOf(result)->text())};
    for (const FieldSign &sign : signs)
        words.checks.emplace_back(utf8(sign.caption), utf8(signReasons(sign)));
    // Relies on the explanation's lines being the first entries of layout::fixedTexts, in reading
    // order.
    for (std::size_t line = 0; line < layout::explanationLines; ++line)
        words.notes.push_back(utf8(layout::fixedTexts[line].of(form)->text()));
    return calc::estimateCells(words, figures_, inputTexts(form));
}

void ResultRows::copyEstimate()
{
    if (const std::optional<QString> why = whyNoEstimate()) {
        band()->showMessage(*why);
        return;
    }
    // The clipboard takes ownership of the data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(tableMimeData(estimate()));
    band()->confirmCopy();
}

NoticeBand *ResultRows::band()
{
    // Made on the first call, as the window's child, and kept. Code that only clears or reads a
    // note tests notices first, so that it does not bring an empty band into being.
    if (!notices)
        notices = new NoticeBand(&window);
    return notices;
}

QRect ResultRows::area() const
{
    // Starts from the heading and grows to enclose each label. It uses present geometry, so a unit
    // moved by show is included where it now stands.
    QRect area = form.Label44->geometry();
    for (const layout::ResultRow &row : layout::resultRows)
        for (const layout::Label *label : {&row.caption, &row.figure, &row.unit})
            area |= label->of(form)->geometry();
    return area;
}
