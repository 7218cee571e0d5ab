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

// The seven results of a fresh FakeSheet, in the order of calc::allResults.
// AgainReplacesEveryResult pairs the two by index, so an entry added or moved here has to follow
// that order.
const std::vector<std::string> startUpFigures = {"5,52", "4,68", "361,5", "77,24",
                                                 "4,85", "0,96", "7,72"};

// Runs the calculation once on untouched inputs and checks both the final texts and the log the
// sheet kept of each access. The log fixes the order of reads, which decides which bad field a
// user hears about first.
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
    // The whole sequence is compared, so an extra, missing or swapped access fails. Edit5 and
    // Edit3 each appear twice because two steps read them separately, and D is read only after
    // Label32 is written.
    EXPECT_EQ(sheet.log, expected);
}

// Guards against feeding a displayed, rounded figure into the next step: only the full-precision
// total leads to 361,5.
TEST(Calculate, SheetFiguresComeFromUnroundedValues)
{
    // 65,5 × 5,52 would be 361,56; the sheet cost uses the unrounded 5,5190…
    FakeSheet sheet;
    calc::calculate(sheet);
    EXPECT_EQ(sheet.results[Result::Label46], "361,5");
}

// Calculates twice on the same sheet, so that a result left over from the first run would still
// equal its start-up text and be caught.
TEST(Calculate, AgainReplacesEveryResult)
{
    FakeSheet sheet;
    calc::calculate(sheet);
    // The changes together have to reach every figure: the sheet mass depends on D alone, and the
    // sheet time on the rate and not on D, so neither D nor Edit4 would be enough without the
    // other.
    sheet.inputs[Input::D] = "40";
    sheet.inputs[Input::Edit4] = "2,5";
    sheet.inputs[Input::Edit5] = "6";
    calc::calculate(sheet);
    // 40 × 234 / 1000 = 9,36, twice the start-up 4,68.
    EXPECT_EQ(sheet.results[Result::Label43], "9,36");
    for (std::size_t i = 0; i < startUpFigures.size(); ++i)
        EXPECT_NE(sheet.shown()[i], startUpFigures[i]) << calc::nameOf(calc::allResults[i]);
}

TEST(Calculate, EachFigureFollowsTheInputsItIsComputedFrom)
{
    // What the window marks as not recalculated rests on this: a figure changes with the
    // inputs it is computed from, and with no other.
    FakeSheet start;
    // The reference run, with no input changed; each later sheet is compared with its results.
    calc::calculate(start);
    // Each input is changed alone on a new sheet, so a difference from the reference can come only
    // from that input. The value 1000 has to be harmless to the calculation yet move every
    // dependent figure far enough to show after rounding. The comparison works both ways: a
    // dependency missing from inputsOf fails, and so does one listed there without effect.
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

// One failing calculation: the texts that replace start-up inputs, the message expected, and how
// far the results got. Inputs not listed in changes keep their start-up texts, so each case
// isolates its own cause.
struct Failing
{
    // Becomes the last part of the test's name, so it must be unique within the suite and consist
    // of letters and digits.
    const char *name;
    std::map<Input, std::string> changes;
    std::string message;
    std::size_t written; // how many results, in their order, were written before the failure
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Failing.
// Without it a failing case would be printed as raw bytes.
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
    // A marker no calculation produces, so a result that was never written can be told from one
    // that was.
    for (Result r : calc::allResults)
        sheet.results[r] = "old";
    // The keys are unique, and the order of the map does not matter: the calculation chooses when
    // each field is read.
    for (const auto &[input, text] : c.changes)
        sheet.inputs[input] = text;

    try {
        calc::calculate(sheet);
        // FAIL records the failure and returns from the test, so the checks below run only after a
        // FloatFailure was caught.
        FAIL() << "no failure";
    } catch (const calc::FloatFailure &e) {
        EXPECT_EQ(std::string(e.what()), c.message);
    }
    // Holds even when the very first field read is bad, as in EmptySpeed, where no result is
    // written.
    EXPECT_TRUE(sheet.totalUnitShown);
    const std::vector<std::string> shown = sheet.shown();
    // Results are written in order, so the failure splits them at c.written. With BadThickness it
    // is 1: the total is replaced before D is read, and the other six still say old.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (i < c.written)
            EXPECT_NE(shown[i], "old") << calc::nameOf(calc::allResults[i]);
        else
            EXPECT_EQ(shown[i], "old") << calc::nameOf(calc::allResults[i]);
    }
}

// The count in each case follows from where the step lies. With D at 1E-300 the mass, 2,34E-301,
// still rounds and is written, as are the total and the sheet cost, but the cost per tonne, about
// 1,5E303, cannot be rounded: three results. Hours of 1E400 only shrink the apparatus share, since
// they divide there; they overflow when they multiply the hourly throughput, after six results. In
// FirstBadFieldReadIsNamed three fields are bad, and Edit7 is reported because it is read before
// Edit6 and Edit11.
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
        // P and A are kept as doubles: too large for one, they stop the calculation there,
        // before a later field is read.
        Failing{"RateBeyondDoubleBeforeTheNextRead",
                {{Input::Edit4, "1E400"}, {Input::Edit6, "x"}},
                "Floating point overflow",
                0},
        Failing{"ApparatusShareBeyondDoubleBeforeTheNextRead",
                {{Input::Edit6, "1E400"}, {Input::Edit8, "x"}},
                "Floating point overflow",
                0},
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

// A failing step and the inputs it names for the user to check.
struct FailingStep
{
    const char *name;
    std::map<Input, std::string> changes;
    std::string message;
    // A set of bits, one per input as calc::bit gives it; 0 means no input is named.
    calc::InputSet inputs;
};

void PrintTo(const FailingStep &c, std::ostream *os)
{
    *os << c.name;
}

class FailingStepNames : public testing::TestWithParam<FailingStep>
{
};

// Checks the message and the exact set of inputs, so naming an innocent input fails just as
// leaving out a guilty one does.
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

// Joins the bits of the listed inputs into one set; order and repeats make no difference, and an
// empty list gives 0.
constexpr calc::InputSet in(std::initializer_list<Input> inputs)
{
    calc::InputSet set = 0;
    for (Input input : inputs)
        set |= calc::bit(input);
    return set;
}

// Expected when a value other than 0 is divided by 0, including a divisor that became 0 by
// underflow.
const std::string zero = "Floating point division by zero";
// Expected for 0 over 0, and for a figure that fits a double but is too large to round.
const std::string invalid = "Invalid floating point operation";
// Expected when a step's value exceeds the type that holds it: 1E400 is too large for a double
// though not for an extended, which ends near 1E4932.
const std::string overflow = "Floating point overflow";
// Every input but the thickness: the total is computed from them.
const calc::InputSet ofTheTotal = calc::inputsOf(Result::Label32);

// The cases show how inputs are singled out. A zero divisor names the input that is 0, or those
// below 1E-100 if none is; in ZeroOverZero the numerator Edit6 is left out. An overflow names the
// extreme inputs: in HourlyThroughputBeyondDouble the rate is 3,6E298, so the sheet time is about
// 1,8E-297, and a mass of 2,34E16 over it passes the double range; Edit4 and Edit7 are named, but
// not D at 1E17. A figure too large to round names everything it is computed from.
INSTANTIATE_TEST_SUITE_P(
    Steps, FailingStepNames,
    testing::Values(
        // P: speed × util × 3600 over 100 000
        FailingStep{"RateBeyondExtended",
                    {{Input::Edit4, "1E3000"}, {Input::Edit7, "1E3000"}},
                    overflow,
                    in({Input::Edit4, Input::Edit7})},
        FailingStep{"RateBeyondDouble",
                    {{Input::Edit4, "1E200"}, {Input::Edit7, "1E200"}},
                    overflow,
                    in({Input::Edit4, Input::Edit7})},
        // A: the apparatus cost over P × 10 × 250 × hours
        FailingStep{"HoursZero", {{Input::Edit3, "0"}}, zero, in({Input::Edit3})},
        FailingStep{"UtilisationZero", {{Input::Edit7, "0"}}, zero, in({Input::Edit7})},
        FailingStep{"SpeedZero", {{Input::Edit4, "0"}}, zero, in({Input::Edit4})},
        FailingStep{"ZeroOverZero",
                    {{Input::Edit6, "0"}, {Input::Edit7, "0"}},
                    invalid,
                    in({Input::Edit7})},
        // The rate underflows to 0 as a double: no input is 0, two are below 1E-100.
        FailingStep{"RateUnderflows",
                    {{Input::Edit4, "1E-200"}, {Input::Edit7, "1E-200"}},
                    zero,
                    in({Input::Edit4, Input::Edit7})},
        FailingStep{
            "ApparatusShareBeyondDouble", {{Input::Edit6, "1E400"}}, overflow, in({Input::Edit6})},
        // Too large, though no input is 1E100 or more: every input of the step.
        FailingStep{"ApparatusShareFromModestInputs",
                    {{Input::Edit6, "1E99"},
                     {Input::Edit3, "1E-99"},
                     {Input::Edit4, "1E-99"},
                     {Input::Edit7, "1E-99"},
                     {Input::Edit8, "0"},
                     {Input::Edit13, "0"}},
                    overflow,
                    in({Input::Edit6, Input::Edit3, Input::Edit4, Input::Edit7})},
        // B: the torch cost over torch life × P
        FailingStep{"TorchLifeZero", {{Input::Edit9, "0"}}, zero, in({Input::Edit9})},
        // C: power × price × utilisation over 10000 × P
        FailingStep{"ElectricityShareBeyondDouble",
                    {{Input::Edit13, "1E200"}, {Input::Edit1, "1E200"}},
                    overflow,
                    in({Input::Edit13, Input::Edit1})},
        // X and Y: over the cut length
        FailingStep{"CutLengthZero", {{Input::Edit5, "0"}}, zero, in({Input::Edit5})},
        FailingStep{"CutLengthTimesThreeBeyondExtended",
                    {{Input::Edit5, "1E4932"}},
                    overflow,
                    in({Input::Edit5})},
        // T: their sum
        FailingStep{"TotalBeyondDouble",
                    {{Input::Edit10, "1E400"}, {Input::Edit11, "1E4932"}},
                    overflow,
                    in({Input::Edit10, Input::Edit11})},
        FailingStep{"TotalTooLargeToRound", {{Input::Edit6, "1E24"}}, invalid, ofTheTotal},
        // W: the thickness × 234 over 1000
        FailingStep{"SheetMassBeyondDouble", {{Input::D, "1E400"}}, overflow, in({Input::D})},
        FailingStep{"SheetMassTooLargeToRound", {{Input::D, "1E300"}}, invalid, in({Input::D})},
        // K: S over W
        FailingStep{"ThicknessZero", {{Input::D, "0"}}, zero, in({Input::D})},
        FailingStep{"ThicknessUnderflows", {{Input::D, "1E-330"}}, zero, in({Input::D})},
        FailingStep{"NothingPerNothing",
                    {{Input::D, "0"},
                     {Input::Edit6, "0"},
                     {Input::Edit8, "0"},
                     {Input::Edit13, "0"},
                     {Input::Edit10, "0"},
                     {Input::Edit11, "0"}},
                    invalid,
                    in({Input::D})},
        FailingStep{"CostPerTonneTooLargeToRound",
                    {{Input::D, "1E-300"}},
                    invalid,
                    ofTheTotal | in({Input::D})},
        // H: 65,5 over P, a rate so small that only the shares of 0 let it come this far
        FailingStep{"SheetTimeBeyondDouble",
                    {{Input::Edit4, "1E-160"},
                     {Input::Edit7, "1E-161"},
                     {Input::Edit6, "0"},
                     {Input::Edit8, "0"},
                     {Input::Edit13, "0"}},
                    overflow,
                    in({Input::Edit4, Input::Edit7})},
        // R: W over H
        FailingStep{"HourlyThroughputBeyondDouble",
                    {{Input::Edit4, "1E150"}, {Input::Edit7, "1E150"}, {Input::D, "1E17"}},
                    overflow,
                    in({Input::Edit4, Input::Edit7})},
        // Q: the hours × R
        FailingStep{"DailyThroughputBeyondDouble",
                    {{Input::Edit3, "1E400"}},
                    overflow,
                    in({Input::Edit3})}),
    [](const testing::TestParamInfo<FailingStep> &info) { return std::string(info.param.name); });

// A plain TEST may share the fixture's name because the parameterised suite is registered as
// Steps/FailingStepNames.
TEST(FailingStepNames, NothingForATextThatIsNoNumber)
{
    FakeSheet sheet;
    sheet.inputs[Input::Edit7] = "x";
    try {
        calc::calculate(sheet);
        FAIL() << "no failure";
    } catch (const calc::FloatFailure &e) {
        // The message already quotes the unreadable text, and the set stays empty: inputs are
        // named for steps that fail in arithmetic.
        EXPECT_EQ(e.inputs(), 0u);
    }
}

} // namespace
