// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// The rules of the window's figures without a window: when a figure is not recalculated, when
// the estimate may be copied, and the estimate's cells.
#include "calc/figures.h"

#include "calc/estimate.h"
#include "calc/float_failure.h"
#include "calc/recording_sheet.h"
#include "tests/fake_sheet.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace calc {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of Cell
// and not in the unnamed one below. A failed comparison then shows both halves of a cell, such as
// "42,0 %" = percent "0.420".
void PrintTo(const Cell &cell, std::ostream *os)
{
    *os << '"' << cell.text << "\" = " << (cell.percent ? "percent " : "") << '"' << cell.value
        << '"';
}
} // namespace calc

using calc::Input;
using calc::NoEstimate;
using calc::Result;

namespace {

// The window reduced to its texts and its figures.
struct FakeWindow
{
    std::map<Input, std::string> inputs = startUpTexts();
    calc::Figures figures;

    // The snapshot that the figures are compared with. InputTexts is indexed by the value of the
    // Input, and at() throws if the map lacks one of allInputs, so a missing text cannot pass as
    // an empty one.
    calc::InputTexts now() const
    {
        calc::InputTexts texts;
        for (Input input : calc::allInputs)
            texts[static_cast<std::size_t>(input)] = inputs.at(input);
        return texts;
    }

    // Names come out in the order of allResults. The tests compare whole vectors, so an expected
    // list has to keep that order too.
    std::vector<std::string> stale() const
    {
        std::vector<std::string> names;
        for (Result result : calc::allResults)
            if (figures.isStale(result, now()))
                names.emplace_back(calc::nameOf(result));
        return names;
    }
};

// The window as one calculation sees it, keeping its figures as the window does: each with the
// texts read before it was written.
class FiguresSheet : public calc::RecordingSheet
{
public:
    // The base class gets the window's own figures, so what a run writes remains there after this
    // sheet is gone. In the initialisers the name in the parentheses is the parameter, which hides
    // the member of the same name.
    explicit FiguresSheet(FakeWindow &window) : RecordingSheet(window.figures), window(window) {}

    // No test here looks at the total's unit, but the calculation calls this, so it needs a body.
    void showTotalUnit() override {}

protected:
    // Reads the window's text at the moment of the call, so a sheet made after a Type step sees
    // the newly typed text.
    std::string textOf(Input input) const override { return window.inputs.at(input); }

private:
    // Const, because a run may read the inputs but must not alter them; the figures are written
    // through the base class. The window has to outlive the sheet.
    const FakeWindow &window;
};

// What the user does: types a text into an input, or presses «Рассчитать» (which may fail).
struct Step
{
    enum Kind
    {
        Type,
        Calculate
    } kind;
    // Has a meaning for a Type step alone, as does the text; apply() ignores both for Calculate.
    Input input = Input::speed;
    std::string text;
};
Step type(Input input, std::string text)
{
    return {Step::Type, input, std::move(text)};
}
// This constant shares its name with the calculation's function, which is why apply() has to call
// that one as calc::calculate. The speed in it is a filler.
const Step calculate{Step::Calculate, Input::speed, {}};

// Works on the window it is given and resets nothing, so a second call carries on from the texts
// and figures the first one left.
void apply(FakeWindow &window, const std::vector<Step> &steps)
{
    for (const Step &step : steps) {
        if (step.kind == Step::Type) {
            window.inputs[step.input] = step.text;
            continue;
        }
        // Each run gets a new sheet over the same figures. A FloatFailure ends the run, not the
        // steps: after hours of "1E400" six figures are new and perDay is still the previous one,
        // and the next step goes on from there. An exception of another type leaves apply() and
        // fails the test.
        try {
            FiguresSheet sheet(window);
            calc::calculate(sheet);
        } catch (const calc::FloatFailure &) {
            // The window shows the failure and carries on with what was written.
        }
    }
}

struct StaleCase
{
    // Becomes part of the test's name, so it must be unique within its suite and made of letters,
    // digits and underscores.
    const char *name;
    std::vector<Step> steps; // after a first calculation with the start-up texts
    std::vector<std::string> stale;
};

// Without this GoogleTest would print the bytes of the struct as the parameter of a failed test.
void PrintTo(const StaleCase &c, std::ostream *os)
{
    *os << c.name;
}

class StaleFigures : public testing::TestWithParam<StaleCase>
{
};

// The first calculation makes all figures current with the start-up texts, so whatever is stale at
// the end comes from the case's own steps.
TEST_P(StaleFigures, AreThoseComputedFromAChangedInput)
{
    const StaleCase &c = GetParam();
    FakeWindow window;
    apply(window, {calculate});
    apply(window, c.steps);
    EXPECT_EQ(window.stale(), c.stale);
}

// The figures that a change of a price alone makes stale. The sheet's mass and the times do not
// depend on it.
const std::vector<std::string> cost = {"metreCost", "sheetCost", "tonneCost"};
// All figures but sheetMass, which depends on neither the cutting speed nor the utilisation.
const std::vector<std::string> rate = {"metreCost", "sheetCost", "tonneCost",
                                       "sheetTime", "perHour",   "perDay"};

// Staleness is judged by comparing inputs, not by noting that something was typed: a price of 150
// changed to 1500 and back leaves nothing stale. It is also judged figure by figure. After the run
// with hours of "1E400" the six rewritten figures belong to the new text, while perDay still
// belongs to "8" and is the one listed. In "150." the full stop makes the text no number, since
// the decimal sign is a comma.
INSTANTIATE_TEST_SUITE_P(
    Cases, StaleFigures,
    testing::Values(
        StaleCase{"ElectricityPrice", {type(Input::price, "1500")}, cost},
        StaleCase{"TypedBack", {type(Input::price, "1500"), type(Input::price, "150")}, {}},
        StaleCase{"WorkingHours",
                  {type(Input::hours, "10")},
                  {"metreCost", "sheetCost", "tonneCost", "perDay"}},
        StaleCase{"CuttingSpeed", {type(Input::speed, "20")}, rate},
        StaleCase{"Thickness",
                  {type(Input::thickness, "30")},
                  {"sheetMass", "tonneCost", "perHour", "perDay"}},
        StaleCase{"UtilisationZeroRefusedTheSheetMassStaysCurrent",
                  {type(Input::util, "0"), calculate},
                  rate},
        StaleCase{"HoursTooLargeAllButTheLastWrittenAnew",
                  {type(Input::hours, "1E400"), calculate},
                  {"perDay"}},
        StaleCase{
            "ATextThatIsNoNumberNothingWritten", {type(Input::cathcost, "x"), calculate}, cost},
        StaleCase{"CalculatedAgain", {type(Input::price, "1500"), calculate}, {}},
        // The same value in another text changes nothing; a text that is no number does.
        StaleCase{"TheSameValueWrittenOtherwise",
                  {type(Input::price, "150,0"), type(Input::hours, "08"),
                   type(Input::cathcost, "69,620"), type(Input::util, " 30 ")},
                  {}},
        StaleCase{"AnotherValueInTheLastDigit", {type(Input::cathcost, "69,621")}, cost},
        StaleCase{"NoNumberAtAll", {type(Input::price, "150.")}, cost},
        StaleCase{"EmptiedField", {type(Input::price, "")}, cost}),
    [](const testing::TestParamInfo<StaleCase> &info) { return std::string(info.param.name); });

// A plain TEST may use this name beside the fixture: the parameterised suite is registered as
// Cases/StaleFigures, so the two do not clash.
TEST(StaleFigures, AnUnknownFigureIsNeverStale)
{
    FakeWindow window;
    apply(window, {type(Input::price, "1500")});
    EXPECT_EQ(window.stale(), std::vector<std::string>());
    // A first run that stops after the total: the figures it did not reach stay "?".
    apply(window, {type(Input::thickness, ""), calculate, type(Input::thickness, "30")});
    // Shows that the run really stopped before the mass; otherwise the empty list below would say
    // nothing about unknown figures.
    EXPECT_EQ(window.figures.shown(Result::sheetMass), "?");
    // The total was written with the price of 1500 that still stands, and it does not depend on
    // the thickness, so changing that to 30 leaves it current.
    EXPECT_EQ(window.stale(), std::vector<std::string>());
}

struct EstimateCase
{
    const char *name;
    std::vector<Step> steps; // from the start
    // Empty when the estimate may be copied.
    std::optional<NoEstimate> why;
};

void PrintTo(const EstimateCase &c, std::ostream *os)
{
    *os << c.name;
}

class EstimateOffered : public testing::TestWithParam<EstimateCase>
{
};

// Unlike the stale cases, these start from a window without any calculation, so a case that needs
// one lists it among its steps.
TEST_P(EstimateOffered, OnlyWhileEveryFigureIsCalculatedAndCurrent)
{
    const EstimateCase &c = GetParam();
    FakeWindow window;
    apply(window, c.steps);
    EXPECT_EQ(window.figures.whyNoEstimate(window.now()), c.why);
}

// A failed run gives a different reason depending on what went before. With utilisation 0 on the
// first run there are no figures yet, hence NotAllCalculated. After a good run the old figures
// remain, but they belong to a utilisation of 30, hence ChangedSinceCalculation. One outdated
// figure is enough: in the last case just perDay is.
INSTANTIATE_TEST_SUITE_P(
    Cases, EstimateOffered,
    testing::Values(
        EstimateCase{"AtStart", {}, NoEstimate::NotAllCalculated},
        EstimateCase{
            "AFirstRunRefused", {type(Input::util, "0"), calculate}, NoEstimate::NotAllCalculated},
        // The total is written, the sheet's figures are not.
        EstimateCase{"AFirstRunFailedAfterTheTotal",
                     {type(Input::thickness, ""), calculate, type(Input::thickness, "20")},
                     NoEstimate::NotAllCalculated},
        EstimateCase{"Calculated", {calculate}, std::nullopt},
        EstimateCase{"APriceChangedSince",
                     {calculate, type(Input::price, "200")},
                     NoEstimate::ChangedSinceCalculation},
        EstimateCase{"ThePriceTypedBack",
                     {calculate, type(Input::price, "200"), type(Input::price, "150")},
                     std::nullopt},
        EstimateCase{"ALaterRunRefused",
                     {calculate, type(Input::util, "0"), calculate},
                     NoEstimate::ChangedSinceCalculation},
        EstimateCase{"ARunFailedAfterSixFigures",
                     {calculate, type(Input::hours, "1E400"), calculate},
                     NoEstimate::ChangedSinceCalculation}),
    [](const testing::TestParamInfo<EstimateCase> &info) { return std::string(info.param.name); });

// The first run must leave a breakdown, or its absence after the second would prove nothing. In
// the second, a cathode cost of -3E21 gives a share of -1E20, a thirtieth as with 1,5 and 0,05,
// and the apparatus cost gives about 1E20, so the total stays small.
TEST(Shares, ATotalWithoutABreakdownKeepsNoneOfThePreviousOne)
{
    FakeWindow window;
    apply(window, {calculate});
    ASSERT_TRUE(window.figures.shares());
    // An apparatus share too large to round, cancelled by the cathode's: no breakdown.
    apply(window, {type(Input::devcost, "2,7E25"), type(Input::cathcost, "-3E21"), calculate});
    // The start-up texts give 5,52, so 1,77 shows that the second run did write a total and the
    // shares are not missing because it stopped early.
    EXPECT_EQ(window.figures.shown(Result::metreCost), "1,77");
    EXPECT_FALSE(window.figures.shares());
}

// The estimate's own words and the window's captions and units, as the window hands them over.
calc::EstimateWords words()
{
    // Five of the thirteen inputs are given, and the estimate has rows for just these. As checks
    // is empty, no expected row contains checkWord.
    calc::EstimateWords w{
        .title = "Заголовок",
        .day = "24.12.2026",
        .modelCaption = "Аппарат",
        .model = "ЗОЛК-30",
        .inputs = {{Input::power, {"Мощность", "кВт"}},
                   {Input::thickness, {"Толщина", "мм"}},
                   {Input::price, {"Цена", "коп."}},
                   {Input::hours, {"Часы", "час"}},
                   {Input::cathcost, {"Катод", "руб"}}},
        .results = {},
        .sharePrefix = "Доля: ",
        .shareUnit = "руб",
        .notes = {"Первая строка. ", "Вторая строка."},
        .checkWord = "Проверьте",
        .checks = {},
    };
    // The results are indexed by the value of the Result. Using its name as the caption lets a
    // failed comparison tell which figure a row belongs to.
    for (Result result : calc::allResults)
        w.results[static_cast<std::size_t>(result)] = {std::string(calc::nameOf(result)), "ед"};
    return w;
}

using calc::Cell;
using Rows = std::vector<calc::EstimateRow>;

// A cell with no number behind it, such as a caption, a unit or a note: its value is empty.
Cell text(const char *shown)
{
    return {shown, "", false};
}
// The same number twice: as the window shows it, with a comma, and as a value with a full stop.
Cell number(const char *shown, const char *value)
{
    return {shown, value, false};
}
// The value is the fraction and not the percentage: "42,0 %" goes with "0.420".
Cell percent(const char *shown, const char *value)
{
    return {shown, value, true};
}

// The rows are two of heading, five inputs, seven figures, five shares from the largest down, and
// two notes, 21 in all. The percentages do not come from the rounded roubles: 1,17 of 5,52 would
// be 21,2 %, whereas the row has 21,1 %.
TEST(EstimateCells, TheTitleTheModelTheInputsTheFiguresTheSharesAndTheExplanation)
{
    FakeWindow window;
    apply(window, {calculate});
    const Rows expected = {
        {text("Заголовок"), text("24.12.2026")},
        {text("Аппарат"), text("ЗОЛК-30")},
        {text("Мощность"), number("30", "30"), text("кВт")},
        {text("Толщина"), number("20", "20"), text("мм")},
        {text("Цена"), number("150", "150"), text("коп.")},
        {text("Часы"), number("8", "8"), text("час")},
        {text("Катод"), number("69,62", "69.62"), text("руб")},
        {text("metreCost"), number("5,52", "5.52"), text("ед")},
        {text("sheetMass"), number("4,68", "4.68"), text("ед")},
        {text("sheetCost"), number("361,5", "361.5"), text("ед")},
        {text("tonneCost"), number("77,24", "77.24"), text("ед")},
        {text("sheetTime"), number("4,85", "4.85"), text("ед")},
        {text("perHour"), number("0,96", "0.96"), text("ед")},
        {text("perDay"), number("7,72", "7.72"), text("ед")},
        {text("Доля: катод"), number("2,32", "2.32"), text("руб"), percent("42,0 %", "0.420")},
        {text("Доля: электроэнергия"), number("1,17", "1.17"), text("руб"),
         percent("21,1 %", "0.211")},
        {text("Доля: сопло"), number("0,88", "0.88"), text("руб"), percent("16,0 %", "0.160")},
        {text("Доля: плазмотрон"), number("0,61", "0.61"), text("руб"), percent("11,0 %", "0.110")},
        {text("Доля: аппарат"), number("0,54", "0.54"), text("руб"), percent("9,8 %", "0.098")},
        {text("Первая строка. ")},
        {text("Вторая строка.")},
    };
    EXPECT_EQ(calc::estimateCells(words(), window.figures, window.now()), expected);
}

TEST(EstimateCells, InputsAsTheCalculationReadsThem)
{
    // Written as a figure is shown, but not rounded: a trailing comma and leading zeros go,
    // every digit after the comma stays.
    FakeWindow window;
    // The power is set so high to bring the total into the E form: electricity costs 1,17 at a
    // power of 30, so at 1E17 it comes to about 3,9E15.
    apply(window, {type(Input::price, "150,"), type(Input::hours, "008"),
                   type(Input::cathcost, "69,625"), type(Input::power, "1E17"), calculate});
    const Rows cells = calc::estimateCells(words(), window.figures, window.now());
    // Rows 0 and 1 are the title and the model, rows 2 to 6 the five inputs of words(), and row 7
    // is the first figure, metreCost.
    const Rows inputs(cells.begin() + 2, cells.begin() + 7);
    const Rows expected = {
        {text("Мощность"), number("1E17", "1E17"), text("кВт")},
        {text("Толщина"), number("20", "20"), text("мм")},
        {text("Цена"), number("150", "150"), text("коп.")},
        {text("Часы"), number("8", "8"), text("час")},
        {text("Катод"), number("69,625", "69.625"), text("руб")},
    };
    EXPECT_EQ(inputs, expected);
    // A figure in the E form keeps it, with a full stop for its comma.
    EXPECT_EQ(cells[7][1], number("3,88888888888889E15", "3.88888888888889E15"));
}

TEST(EstimateCells, AShareWithoutAPercentageHasNoPercentageCell)
{
    // Shares that cancel out: a total of 0, of which no percentage can be taken.
    FakeWindow window;
    // With three costs at zero, the cathode's 1,5 gives 0,05 and the nozzle's -4,5 gives -0,05,
    // which add up to 0.
    apply(window, {type(Input::devcost, "0"), type(Input::torchcost, "0"), type(Input::power, "0"),
                   type(Input::cathcost, "1,5"), type(Input::nozcost, "-4,5"), calculate});
    const Rows cells = calc::estimateCells(words(), window.figures, window.now());
    // Counted from the end, where the two notes follow the five shares.
    const Rows shares(cells.end() - 7, cells.end() - 2);
    // Each row has three cells instead of four. The order is still from the largest share to the
    // smallest, with the negative one last, and the three zeros have a fixed order among
    // themselves.
    const Rows expected = {
        {text("Доля: катод"), number("0,05", "0.05"), text("руб")},
        {text("Доля: аппарат"), number("0", "0"), text("руб")},
        {text("Доля: плазмотрон"), number("0", "0"), text("руб")},
        {text("Доля: электроэнергия"), number("0", "0"), text("руб")},
        {text("Доля: сопло"), number("-0,05", "-0.05"), text("руб")},
    };
    EXPECT_EQ(shares, expected);
}

TEST(EstimateCells, NoSharesWithoutABreakdown)
{
    FakeWindow window;
    apply(window, {type(Input::devcost, "2,7E25"), type(Input::cathcost, "-3E21"), calculate});
    // The 21 rows of a full estimate less the five shares; the inputs, figures and notes remain.
    EXPECT_EQ(calc::estimateCells(words(), window.figures, window.now()).size(), 16u);
}

struct PercentCase
{
    // A percentage with one decimal and a comma, without its sign.
    const char *tenths;
    const char *value;
};

class PercentCell : public testing::TestWithParam<PercentCase>
{
};

TEST_P(PercentCell, ItsValueIsTheFractionOfTheWhole)
{
    // The decimal sign moves two places to the left, with zeros filled in where digits run out:
    // "9,8" becomes "0.098", and in "-18,2" the minus stays in front of the added zero.
    const calc::Cell cell = calc::Cell::ofPercent(GetParam().tenths);
    EXPECT_EQ(cell.text, std::string(GetParam().tenths) + " %");
    EXPECT_EQ(cell.value, GetParam().value);
    EXPECT_TRUE(cell.percent);
}

// Shares can have opposite signs, as a negative cost shows above, so a percentage may be below
// zero or far above a hundred; "1234,5" has to become "12.345".
INSTANTIATE_TEST_SUITE_P(Percentages, PercentCell,
                         testing::Values(PercentCase{"42,0", "0.420"}, PercentCase{"9,8", "0.098"},
                                         PercentCase{"0,0", "0.000"},
                                         PercentCase{"-18,2", "-0.182"},
                                         PercentCase{"100,0", "1.000"},
                                         PercentCase{"1234,5", "12.345"}));

} // namespace
