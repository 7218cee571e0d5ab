// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "calc/cost.h"

#include "calc/float_failure.h"
#include "tests/fake_sheet.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

using calc::Input;
using calc::Result;

namespace {

const std::vector<std::string> startUpFigures = {"5,52", "4,68", "361,5", "77,24",
                                                 "4,85", "0,96", "7,72"};

TEST(Calculate, StartUpTextsInTheirOrder)
{
    FakeSheet sheet;
    calc::calculate(sheet);
    EXPECT_TRUE(sheet.totalUnitShown);
    EXPECT_EQ(sheet.shown(), startUpFigures);
    // Every field is read when its step needs it, every result written as soon as it is known.
    const std::vector<std::string> expected = {
        "totalUnit",       "speed",          "util",
        "devcost",         "hours",          "torchcost",
        "torchlife",       "power",          "price",
        "eutil",           "cathcost",       "cathlen",
        "nozcost",         "cathlen",        "metreCost=5,52",
        "thickness",       "sheetMass=4,68", "sheetCost=361,5",
        "tonneCost=77,24", "sheetTime=4,85", "perHour=0,96",
        "hours",           "perDay=7,72",
    };
    EXPECT_EQ(sheet.log, expected);
}

TEST(Calculate, SheetFiguresComeFromUnroundedValues)
{
    // 65,5 × 5,52 would be 361,56; the sheet cost uses the unrounded 5,5190…
    FakeSheet sheet;
    calc::calculate(sheet);
    EXPECT_EQ(sheet.results[Result::sheetCost], "361,5");
}

TEST(Calculate, AgainReplacesEveryResult)
{
    FakeSheet sheet;
    calc::calculate(sheet);
    sheet.inputs[Input::thickness] = "40";
    sheet.inputs[Input::speed] = "2,5";
    sheet.inputs[Input::cathlen] = "6";
    calc::calculate(sheet);
    EXPECT_EQ(sheet.results[Result::sheetMass], "9,36");
    for (std::size_t i = 0; i < startUpFigures.size(); ++i)
        EXPECT_NE(sheet.shown()[i], startUpFigures[i]) << calc::nameOf(calc::allResults[i]);
}

TEST(Calculate, EachFigureFollowsTheInputsItIsComputedFrom)
{
    // What the window marks as not recalculated rests on this: a figure changes with the
    // inputs it is computed from, and with no other.
    FakeSheet start;
    calc::calculate(start);
    for (Input input : calc::allInputs) {
        FakeSheet sheet;
        sheet.inputs[input] = "1000";
        calc::calculate(sheet);
        for (Result result : calc::allResults)
            EXPECT_EQ(sheet.results[result] != start.results[result],
                      (calc::inputsOf(result) & calc::bit(input)) != 0)
                << calc::nameOf(result) << " with " << calc::nameOf(input) << " = 1000";
    }
}

struct Failing
{
    const char *name;
    std::map<Input, std::string> changes;
    std::string message;
    std::size_t written; // how many results, in their order, were written before the failure
};

void PrintTo(const Failing &c, std::ostream *os)
{
    *os << c.name;
}

class CalculateFails : public testing::TestWithParam<Failing>
{
};

TEST_P(CalculateFails, StopsWithTheMessageAfterTheEarlierResults)
{
    const Failing &c = GetParam();
    FakeSheet sheet;
    for (Result r : calc::allResults)
        sheet.results[r] = "old";
    for (const auto &[input, text] : c.changes)
        sheet.inputs[input] = text;

    try {
        calc::calculate(sheet);
        FAIL() << "no failure";
    } catch (const calc::FloatFailure &e) {
        EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_TRUE(sheet.totalUnitShown);
    const std::vector<std::string> shown = sheet.shown();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (i < c.written)
            EXPECT_NE(shown[i], "old") << calc::nameOf(calc::allResults[i]);
        else
            EXPECT_EQ(shown[i], "old") << calc::nameOf(calc::allResults[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalculateFails,
    testing::Values(
        Failing{"EmptySpeed", {{Input::speed, ""}}, "'' is not a valid floating point value", 0},
        Failing{"FirstBadFieldReadIsNamed",
                {{Input::nozcost, "z"}, {Input::util, "x"}, {Input::devcost, "y"}},
                "'x' is not a valid floating point value",
                0},
        Failing{"CathodeCostReadBeforeCutLength",
                {{Input::cathlen, "1,,2"}, {Input::cathcost, "5.5"}},
                "'5.5' is not a valid floating point value",
                0},
        Failing{
            "BadThickness", {{Input::thickness, ""}}, "'' is not a valid floating point value", 1},
        Failing{"UtilisationZero", {{Input::util, "0"}}, "Floating point division by zero", 0},
        Failing{"HoursZero", {{Input::hours, "0"}}, "Floating point division by zero", 0},
        Failing{"TorchLifeZero", {{Input::torchlife, "0"}}, "Floating point division by zero", 0},
        // P and A are kept as doubles: too large for one, they stop the calculation there,
        // before a later field is read.
        Failing{"RateBeyondDoubleBeforeTheNextRead",
                {{Input::speed, "1E400"}, {Input::devcost, "x"}},
                "Floating point overflow",
                0},
        Failing{"ApparatusShareBeyondDoubleBeforeTheNextRead",
                {{Input::devcost, "1E400"}, {Input::torchcost, "x"}},
                "Floating point overflow",
                0},
        Failing{"CutLengthZero", {{Input::cathlen, "0"}}, "Floating point division by zero", 0},
        Failing{"ZeroOverZero",
                {{Input::speed, "0"}, {Input::devcost, "0"}},
                "Invalid floating point operation",
                0},
        Failing{"ApparatusShareBeyondDouble",
                {{Input::devcost, "1E400"}},
                "Floating point overflow",
                0},
        // T itself is kept as a double: too large for one, it overflows rather than failing
        // in the rounding
        Failing{"TotalBeyondDouble",
                {{Input::cathcost, "1E400"}, {Input::nozcost, "1E4932"}},
                "Floating point overflow",
                0},
        Failing{"CutLengthTimesThreeBeyondExtended",
                {{Input::cathlen, "1E4932"}},
                "Floating point overflow",
                0},
        Failing{"ProductBeyondExtended",
                {{Input::speed, "1E3000"}, {Input::util, "1E3000"}},
                "Floating point overflow",
                0},
        Failing{
            "SheetMassBeyondDouble", {{Input::thickness, "1E400"}}, "Floating point overflow", 1},
        Failing{"TotalTooLargeToRound",
                {{Input::devcost, "1E24"}},
                "Invalid floating point operation",
                0},
        Failing{"CostPerTonneTooLargeToRound",
                {{Input::thickness, "1E-300"}},
                "Invalid floating point operation",
                3},
        Failing{"ThicknessZero", {{Input::thickness, "0"}}, "Floating point division by zero", 3},
        Failing{"SheetMassTooLargeToRound",
                {{Input::thickness, "1E300"}},
                "Invalid floating point operation",
                1},
        // hours are read a second time for the last figure only
        Failing{"DailyThroughputBeyondDouble",
                {{Input::hours, "1E400"}},
                "Floating point overflow",
                6}),
    [](const testing::TestParamInfo<Failing> &info) { return std::string(info.param.name); });

// A failing step and the inputs it names for the user to check.
struct FailingStep
{
    const char *name;
    std::map<Input, std::string> changes;
    std::string message;
    calc::InputSet inputs;
};

void PrintTo(const FailingStep &c, std::ostream *os)
{
    *os << c.name;
}

class FailingStepNames : public testing::TestWithParam<FailingStep>
{
};

TEST_P(FailingStepNames, TheInputsToCheck)
{
    const FailingStep &c = GetParam();
    FakeSheet sheet;
    for (const auto &[input, text] : c.changes)
        sheet.inputs[input] = text;
    try {
        calc::calculate(sheet);
        FAIL() << "no failure";
    } catch (const calc::FloatFailure &e) {
        EXPECT_EQ(e.message(), c.message);
        EXPECT_EQ(e.inputs(), c.inputs);
    }
}

constexpr calc::InputSet in(std::initializer_list<Input> inputs)
{
    calc::InputSet set = 0;
    for (Input input : inputs)
        set |= calc::bit(input);
    return set;
}

const std::string zero = "Floating point division by zero";
const std::string invalid = "Invalid floating point operation";
const std::string overflow = "Floating point overflow";
// Every input but the thickness: the total is computed from them.
const calc::InputSet ofTheTotal = calc::inputsOf(Result::metreCost);

INSTANTIATE_TEST_SUITE_P(
    Steps, FailingStepNames,
    testing::Values(
        // P: speed × util × 3600 over 100 000
        FailingStep{"RateBeyondExtended",
                    {{Input::speed, "1E3000"}, {Input::util, "1E3000"}},
                    overflow,
                    in({Input::speed, Input::util})},
        FailingStep{"RateBeyondDouble",
                    {{Input::speed, "1E200"}, {Input::util, "1E200"}},
                    overflow,
                    in({Input::speed, Input::util})},
        // A: the apparatus cost over P × 10 × 250 × hours
        FailingStep{"HoursZero", {{Input::hours, "0"}}, zero, in({Input::hours})},
        FailingStep{"UtilisationZero", {{Input::util, "0"}}, zero, in({Input::util})},
        FailingStep{"SpeedZero", {{Input::speed, "0"}}, zero, in({Input::speed})},
        FailingStep{"ZeroOverZero",
                    {{Input::devcost, "0"}, {Input::util, "0"}},
                    invalid,
                    in({Input::util})},
        // The rate underflows to 0 as a double: no input is 0, two are below 1E-100.
        FailingStep{"RateUnderflows",
                    {{Input::speed, "1E-200"}, {Input::util, "1E-200"}},
                    zero,
                    in({Input::speed, Input::util})},
        FailingStep{"ApparatusShareBeyondDouble",
                    {{Input::devcost, "1E400"}},
                    overflow,
                    in({Input::devcost})},
        // Too large, though no input is 1E100 or more: every input of the step.
        FailingStep{"ApparatusShareFromModestInputs",
                    {{Input::devcost, "1E99"},
                     {Input::hours, "1E-99"},
                     {Input::speed, "1E-99"},
                     {Input::util, "1E-99"},
                     {Input::torchcost, "0"},
                     {Input::power, "0"}},
                    overflow,
                    in({Input::devcost, Input::hours, Input::speed, Input::util})},
        // B: the torch cost over torch life × P
        FailingStep{"TorchLifeZero", {{Input::torchlife, "0"}}, zero, in({Input::torchlife})},
        // C: power × price × utilisation over 10000 × P
        FailingStep{"ElectricityShareBeyondDouble",
                    {{Input::power, "1E200"}, {Input::price, "1E200"}},
                    overflow,
                    in({Input::power, Input::price})},
        // X and Y: over the cut length
        FailingStep{"CutLengthZero", {{Input::cathlen, "0"}}, zero, in({Input::cathlen})},
        FailingStep{"CutLengthTimesThreeBeyondExtended",
                    {{Input::cathlen, "1E4932"}},
                    overflow,
                    in({Input::cathlen})},
        // T: their sum
        FailingStep{"TotalBeyondDouble",
                    {{Input::cathcost, "1E400"}, {Input::nozcost, "1E4932"}},
                    overflow,
                    in({Input::cathcost, Input::nozcost})},
        FailingStep{"TotalTooLargeToRound", {{Input::devcost, "1E24"}}, invalid, ofTheTotal},
        // W: the thickness × 234 over 1000
        FailingStep{"SheetMassBeyondDouble",
                    {{Input::thickness, "1E400"}},
                    overflow,
                    in({Input::thickness})},
        FailingStep{"SheetMassTooLargeToRound",
                    {{Input::thickness, "1E300"}},
                    invalid,
                    in({Input::thickness})},
        // K: S over W
        FailingStep{"ThicknessZero", {{Input::thickness, "0"}}, zero, in({Input::thickness})},
        FailingStep{
            "ThicknessUnderflows", {{Input::thickness, "1E-330"}}, zero, in({Input::thickness})},
        FailingStep{"NothingPerNothing",
                    {{Input::thickness, "0"},
                     {Input::devcost, "0"},
                     {Input::torchcost, "0"},
                     {Input::power, "0"},
                     {Input::cathcost, "0"},
                     {Input::nozcost, "0"}},
                    invalid,
                    in({Input::thickness})},
        FailingStep{"CostPerTonneTooLargeToRound",
                    {{Input::thickness, "1E-300"}},
                    invalid,
                    ofTheTotal | in({Input::thickness})},
        // H: 65,5 over P, a rate so small that only the shares of 0 let it come this far
        FailingStep{"SheetTimeBeyondDouble",
                    {{Input::speed, "1E-160"},
                     {Input::util, "1E-161"},
                     {Input::devcost, "0"},
                     {Input::torchcost, "0"},
                     {Input::power, "0"}},
                    overflow,
                    in({Input::speed, Input::util})},
        // R: W over H
        FailingStep{"HourlyThroughputBeyondDouble",
                    {{Input::speed, "1E150"}, {Input::util, "1E150"}, {Input::thickness, "1E17"}},
                    overflow,
                    in({Input::speed, Input::util})},
        // Q: the hours × R
        FailingStep{"DailyThroughputBeyondDouble",
                    {{Input::hours, "1E400"}},
                    overflow,
                    in({Input::hours})}),
    [](const testing::TestParamInfo<FailingStep> &info) { return std::string(info.param.name); });

TEST(FailingStepNames, NothingForATextThatIsNoNumber)
{
    FakeSheet sheet;
    sheet.inputs[Input::util] = "x";
    try {
        calc::calculate(sheet);
        FAIL() << "no failure";
    } catch (const calc::FloatFailure &e) {
        EXPECT_EQ(e.inputs(), 0u);
    }
}

} // namespace
