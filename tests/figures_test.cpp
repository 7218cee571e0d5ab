// SPDX-License-Identifier: MIT
// The rules of the window's figures without a window: when a figure is not recalculated, when
// the estimate may be copied, and the estimate's cells.
#include "calc/figures.h"

#include "calc/float_failure.h"
#include "tests/fake_sheet.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using calc::Input;
using calc::NoEstimate;
using calc::Result;

namespace {

// The window reduced to its texts, keeping its figures as the window does: each with the texts
// read before it was written.
class FiguresSheet : public FakeSheet
{
public:
    calc::Figures figures;

    std::string inputText(Input input) const override
    {
        std::string text = FakeSheet::inputText(input);
        read[static_cast<std::size_t>(input)] = text;
        return text;
    }
    void setResultText(Result result, const std::string &text) override
    {
        FakeSheet::setResultText(result, text);
        figures.write(result, text, read);
    }
    void showShares(const calc::MetreShares &shares, double total) override
    {
        figures.setShares(shares, total);
    }

    calc::InputTexts now() const
    {
        calc::InputTexts texts;
        for (Input input : calc::allInputs)
            texts[static_cast<std::size_t>(input)] = inputs.at(input);
        return texts;
    }

    std::vector<std::string> stale() const
    {
        std::vector<std::string> names;
        for (Result result : calc::allResults)
            if (figures.isStale(result, now()))
                names.emplace_back(calc::nameOf(result));
        return names;
    }

private:
    mutable calc::InputTexts read;
};

// What the user does: types a text into an input, or presses «Рассчитать» (which may fail).
struct Step
{
    enum Kind
    {
        Type,
        Calculate
    } kind;
    Input input = Input::Edit4;
    std::string text;
};
Step type(Input input, std::string text)
{
    return {Step::Type, input, std::move(text)};
}
const Step calculate{Step::Calculate, Input::Edit4, {}};

void apply(FiguresSheet &sheet, const std::vector<Step> &steps)
{
    for (const Step &step : steps) {
        if (step.kind == Step::Type) {
            sheet.inputs[step.input] = step.text;
            continue;
        }
        try {
            calc::calculate(sheet);
        } catch (const calc::FloatFailure &) {
            // The window shows the failure and carries on with what was written.
        }
    }
}

struct StaleCase
{
    const char *name;
    std::vector<Step> steps; // after a first calculation with the start-up texts
    std::vector<std::string> stale;
};

void PrintTo(const StaleCase &c, std::ostream *os)
{
    *os << c.name;
}

class StaleFigures : public testing::TestWithParam<StaleCase>
{
};

TEST_P(StaleFigures, AreThoseComputedFromAChangedInput)
{
    const StaleCase &c = GetParam();
    FiguresSheet sheet;
    apply(sheet, {calculate});
    apply(sheet, c.steps);
    EXPECT_EQ(sheet.stale(), c.stale);
}

const std::vector<std::string> cost = {"Label32", "Label46", "Label48"};
const std::vector<std::string> rate = {"Label32", "Label46", "Label48",
                                       "Label50", "Label52", "Label54"};

INSTANTIATE_TEST_SUITE_P(
    Cases, StaleFigures,
    testing::Values(
        StaleCase{"ElectricityPrice", {type(Input::Edit1, "1500")}, cost},
        StaleCase{"TypedBack", {type(Input::Edit1, "1500"), type(Input::Edit1, "150")}, {}},
        StaleCase{"WorkingHours",
                  {type(Input::Edit3, "10")},
                  {"Label32", "Label46", "Label48", "Label54"}},
        StaleCase{"CuttingSpeed", {type(Input::Edit4, "20")}, rate},
        StaleCase{
            "Thickness", {type(Input::D, "30")}, {"Label43", "Label48", "Label52", "Label54"}},
        StaleCase{"UtilisationZeroRefusedTheSheetMassStaysCurrent",
                  {type(Input::Edit7, "0"), calculate},
                  rate},
        StaleCase{"HoursTooLargeAllButTheLastWrittenAnew",
                  {type(Input::Edit3, "1E400"), calculate},
                  {"Label54"}},
        StaleCase{"ATextThatIsNoNumberNothingWritten", {type(Input::Edit10, "x"), calculate}, cost},
        StaleCase{"CalculatedAgain", {type(Input::Edit1, "1500"), calculate}, {}}),
    [](const testing::TestParamInfo<StaleCase> &info) { return std::string(info.param.name); });

TEST(StaleFigures, AnUnknownFigureIsNeverStale)
{
    FiguresSheet sheet;
    apply(sheet, {type(Input::Edit1, "1500")});
    EXPECT_EQ(sheet.stale(), std::vector<std::string>());
    // A first run that stops after the total: the figures it did not reach stay "?".
    apply(sheet, {type(Input::D, ""), calculate, type(Input::D, "30")});
    EXPECT_EQ(sheet.figures.shown(Result::Label43), "?");
    EXPECT_EQ(sheet.stale(), std::vector<std::string>());
}

struct EstimateCase
{
    const char *name;
    std::vector<Step> steps; // from the start
    std::optional<NoEstimate> why;
};

void PrintTo(const EstimateCase &c, std::ostream *os)
{
    *os << c.name;
}

class EstimateOffered : public testing::TestWithParam<EstimateCase>
{
};

TEST_P(EstimateOffered, OnlyWhileEveryFigureIsCalculatedAndCurrent)
{
    const EstimateCase &c = GetParam();
    FiguresSheet sheet;
    apply(sheet, c.steps);
    EXPECT_EQ(sheet.figures.whyNoEstimate(sheet.now()), c.why);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EstimateOffered,
    testing::Values(EstimateCase{"AtStart", {}, NoEstimate::NotAllCalculated},
                    EstimateCase{"AFirstRunRefused",
                                 {type(Input::Edit7, "0"), calculate},
                                 NoEstimate::NotAllCalculated},
                    // The total is written, the sheet's figures are not.
                    EstimateCase{"AFirstRunFailedAfterTheTotal",
                                 {type(Input::D, ""), calculate, type(Input::D, "20")},
                                 NoEstimate::NotAllCalculated},
                    EstimateCase{"Calculated", {calculate}, std::nullopt},
                    EstimateCase{"APriceChangedSince",
                                 {calculate, type(Input::Edit1, "200")},
                                 NoEstimate::ChangedSinceCalculation},
                    EstimateCase{"ThePriceTypedBack",
                                 {calculate, type(Input::Edit1, "200"), type(Input::Edit1, "150")},
                                 std::nullopt},
                    EstimateCase{"ALaterRunRefused",
                                 {calculate, type(Input::Edit7, "0"), calculate},
                                 NoEstimate::ChangedSinceCalculation},
                    EstimateCase{"ARunFailedAfterSixFigures",
                                 {calculate, type(Input::Edit3, "1E400"), calculate},
                                 NoEstimate::ChangedSinceCalculation}),
    [](const testing::TestParamInfo<EstimateCase> &info) { return std::string(info.param.name); });

TEST(Shares, ATotalWithoutABreakdownKeepsNoneOfThePreviousOne)
{
    FiguresSheet sheet;
    apply(sheet, {calculate});
    ASSERT_TRUE(sheet.figures.shares());
    // An apparatus share too large to round, cancelled by the cathode's: no breakdown.
    apply(sheet, {type(Input::Edit6, "2,7E25"), type(Input::Edit10, "-3E21"), calculate});
    EXPECT_EQ(sheet.figures.shown(Result::Label32), "1,77");
    EXPECT_FALSE(sheet.figures.shares());
}

// The estimate's own words and the window's captions and units, as the window hands them over.
calc::EstimateWords words()
{
    calc::EstimateWords w{
        .modelCaption = "Аппарат",
        .model = "ЗОЛК-30",
        .inputs = {{Input::Edit13, {"Мощность", "кВт"}}, {Input::D, {"Толщина", "мм"}}},
        .results = {},
        .sharePrefix = "Доля: ",
        .shareUnit = "руб",
    };
    for (Result result : calc::allResults)
        w.results[static_cast<std::size_t>(result)] = {std::string(calc::nameOf(result)), "ед"};
    return w;
}

using Rows = std::vector<calc::EstimateRow>;

TEST(EstimateCells, TheModelTheInputsTheFiguresAndTheShares)
{
    FiguresSheet sheet;
    apply(sheet, {calculate, type(Input::Edit13, "30,0")});
    const Rows expected = {
        {"Аппарат", "ЗОЛК-30"},
        {"Мощность", "30,0", "кВт"},
        {"Толщина", "20", "мм"},
        {"Label32", "5,52", "ед"},
        {"Label43", "4,68", "ед"},
        {"Label46", "361,5", "ед"},
        {"Label48", "77,24", "ед"},
        {"Label50", "4,85", "ед"},
        {"Label52", "0,96", "ед"},
        {"Label54", "7,72", "ед"},
        {"Доля: катод", "2,32", "руб", "42,0 %"},
        {"Доля: электроэнергия", "1,17", "руб", "21,1 %"},
        {"Доля: сопло", "0,88", "руб", "16,0 %"},
        {"Доля: плазмотрон", "0,61", "руб", "11,0 %"},
        {"Доля: аппарат", "0,54", "руб", "9,8 %"},
    };
    EXPECT_EQ(calc::estimateCells(words(), sheet.figures, sheet.now()), expected);
}

TEST(EstimateCells, AShareWithoutAPercentageHasAnEmptyCell)
{
    // Shares that cancel out: a total of 0, of which no percentage can be taken.
    FiguresSheet sheet;
    apply(sheet, {type(Input::Edit6, "0"), type(Input::Edit8, "0"), type(Input::Edit13, "0"),
                  type(Input::Edit10, "1,5"), type(Input::Edit11, "-4,5"), calculate});
    const Rows cells = calc::estimateCells(words(), sheet.figures, sheet.now());
    const Rows shares(cells.end() - 5, cells.end());
    const Rows expected = {
        {"Доля: катод", "0,05", "руб", ""},   {"Доля: аппарат", "0", "руб", ""},
        {"Доля: плазмотрон", "0", "руб", ""}, {"Доля: электроэнергия", "0", "руб", ""},
        {"Доля: сопло", "-0,05", "руб", ""},
    };
    EXPECT_EQ(shares, expected);
}

TEST(EstimateCells, NoSharesWithoutABreakdown)
{
    FiguresSheet sheet;
    apply(sheet, {type(Input::Edit6, "2,7E25"), type(Input::Edit10, "-3E21"), calculate});
    EXPECT_EQ(calc::estimateCells(words(), sheet.figures, sheet.now()).size(), 10u);
}

} // namespace
