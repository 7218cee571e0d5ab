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
        "Label28",       "Edit4",        "Edit7",        "Edit6",  "Edit3",        "Edit8",
        "Edit9",         "Edit13",       "Edit1",        "Edit12", "Edit10",       "Edit5",
        "Edit11",        "Edit5",        "Label32=5,52", "D",      "Label43=4,68", "Label46=361,5",
        "Label48=77,24", "Label50=4,85", "Label52=0,96", "Edit3",  "Label54=7,72",
    };
    EXPECT_EQ(sheet.log, expected);
}

TEST(Calculate, SheetFiguresComeFromUnroundedValues)
{
    // 65,5 × 5,52 would be 361,56; the sheet cost uses the unrounded 5,5190…
    FakeSheet sheet;
    calc::calculate(sheet);
    EXPECT_EQ(sheet.results[Result::Label46], "361,5");
}

TEST(Calculate, AgainReplacesEveryResult)
{
    FakeSheet sheet;
    calc::calculate(sheet);
    sheet.inputs[Input::D] = "40";
    sheet.inputs[Input::Edit4] = "2,5";
    sheet.inputs[Input::Edit5] = "6";
    calc::calculate(sheet);
    EXPECT_EQ(sheet.results[Result::Label43], "9,36");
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
        Failing{"EmptySpeed", {{Input::Edit4, ""}}, "'' is not a valid floating point value", 0},
        Failing{"FirstBadFieldReadIsNamed",
                {{Input::Edit11, "z"}, {Input::Edit7, "x"}, {Input::Edit6, "y"}},
                "'x' is not a valid floating point value",
                0},
        Failing{"CathodeCostReadBeforeCutLength",
                {{Input::Edit5, "1,,2"}, {Input::Edit10, "5.5"}},
                "'5.5' is not a valid floating point value",
                0},
        Failing{"BadThickness", {{Input::D, ""}}, "'' is not a valid floating point value", 1},
        Failing{"UtilisationZero", {{Input::Edit7, "0"}}, "Floating point division by zero", 0},
        Failing{"HoursZero", {{Input::Edit3, "0"}}, "Floating point division by zero", 0},
        Failing{"TorchLifeZero", {{Input::Edit9, "0"}}, "Floating point division by zero", 0},
        Failing{"CutLengthZero", {{Input::Edit5, "0"}}, "Floating point division by zero", 0},
        Failing{"ZeroOverZero",
                {{Input::Edit4, "0"}, {Input::Edit6, "0"}},
                "Invalid floating point operation",
                0},
        Failing{
            "ApparatusShareBeyondDouble", {{Input::Edit6, "1E400"}}, "Floating point overflow", 0},
        // T itself is kept as a double: too large for one, it overflows rather than failing
        // in the rounding
        Failing{"TotalBeyondDouble",
                {{Input::Edit10, "1E400"}, {Input::Edit11, "1E4932"}},
                "Floating point overflow",
                0},
        Failing{"CutLengthTimesThreeBeyondExtended",
                {{Input::Edit5, "1E4932"}},
                "Floating point overflow",
                0},
        Failing{"ProductBeyondExtended",
                {{Input::Edit4, "1E3000"}, {Input::Edit7, "1E3000"}},
                "Floating point overflow",
                0},
        Failing{"SheetMassBeyondDouble", {{Input::D, "1E400"}}, "Floating point overflow", 1},
        Failing{"TotalTooLargeToRound",
                {{Input::Edit6, "1E24"}},
                "Invalid floating point operation",
                0},
        Failing{"CostPerTonneTooLargeToRound",
                {{Input::D, "1E-300"}},
                "Invalid floating point operation",
                3},
        Failing{"ThicknessZero", {{Input::D, "0"}}, "Floating point division by zero", 3},
        Failing{"SheetMassTooLargeToRound",
                {{Input::D, "1E300"}},
                "Invalid floating point operation",
                1},
        // hours are read a second time for the last figure only
        Failing{"DailyThroughputBeyondDouble",
                {{Input::Edit3, "1E400"}},
                "Floating point overflow",
                6}),
    [](const testing::TestParamInfo<Failing> &info) { return std::string(info.param.name); });

} // namespace
