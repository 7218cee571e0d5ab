// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "calc/cost.h"

#include "calc/failure_causes.h"
#include "calc/float_failure.h"
#include "tests/fake_sheet.h"

#include <gtest/gtest.h>

#include <bit>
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

// What the trying rule answers: the inputs found by trying, or the magnitude rule's.
struct Tried
{
    bool found;
    calc::InputSet inputs; // none after the fallback: the failure's own inputs
};
constexpr Tried found(calc::InputSet inputs)
{
    return {true, inputs};
}
constexpr Tried fallback{false, 0};

// A failing step and the inputs it names for the user to check: by the magnitude rule, which
// the failure carries, and by trying each input of the step with its reference text.
struct FailingStep
{
    const char *name;
    std::map<Input, std::string> changes;
    std::string message;
    char step; // its letter in calc::stepLetters
    calc::InputSet inputs;
    Tried tried;
};

void PrintTo(const FailingStep &c, std::ostream *os)
{
    *os << c.name;
}

class FailingStepNames : public testing::TestWithParam<FailingStep>
{
};

// The texts of a sheet, by Input.
calc::InputTexts textsOf(const FakeSheet &sheet)
{
    calc::InputTexts texts;
    for (const auto &[input, text] : sheet.inputs)
        texts[static_cast<std::size_t>(input)] = text;
    return texts;
}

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
        ASSERT_GE(e.step(), 0);
        EXPECT_EQ(calc::stepLetters.at(std::size_t(e.step())), c.step);
        EXPECT_EQ(e.inputs(), c.inputs);

        // The start-up texts are the reference texts of the start model at 20 mm.
        const std::vector<std::string> logged = sheet.log;
        const calc::Causes causes = calc::causesOf(e, textsOf(sheet), textsOf(FakeSheet()));
        EXPECT_EQ(causes.tried, c.tried.found);
        EXPECT_EQ(causes.inputs, c.tried.found ? c.tried.inputs : c.inputs);
        // One calculation at most for each input of the step but the thickness, and none of
        // them reads or writes the real sheet.
        const calc::InputSet candidates = e.stepInputs() & ~calc::bit(Input::thickness);
        EXPECT_LE(causes.calculations, std::popcount(candidates));
        EXPECT_EQ(sheet.log, logged);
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
                    'P',
                    in({Input::speed, Input::util}),
                    fallback},
        // Either one put back, the hourly throughput fails in its rounding, far later.
        FailingStep{"RateBeyondDouble",
                    {{Input::speed, "1E200"}, {Input::util, "1E200"}},
                    overflow,
                    'P',
                    in({Input::speed, Input::util}),
                    found(in({Input::speed, Input::util}))},
        // A: the apparatus cost over P × 10 × 250 × hours
        FailingStep{"HoursZero",
                    {{Input::hours, "0"}},
                    zero,
                    'A',
                    in({Input::hours}),
                    found(in({Input::hours}))},
        FailingStep{"UtilisationZero",
                    {{Input::util, "0"}},
                    zero,
                    'A',
                    in({Input::util}),
                    found(in({Input::util}))},
        FailingStep{"SpeedZero",
                    {{Input::speed, "0"}},
                    zero,
                    'A',
                    in({Input::speed}),
                    found(in({Input::speed}))},
        // The apparatus cost put back is divided by zero: it fails in the same step.
        FailingStep{"ZeroOverZero",
                    {{Input::devcost, "0"}, {Input::util, "0"}},
                    invalid,
                    'A',
                    in({Input::util}),
                    found(in({Input::util}))},
        // Each is 0 whatever the other is: no one of them alone gets past.
        FailingStep{"SpeedAndUtilisationZero",
                    {{Input::speed, "0"}, {Input::util, "0"}},
                    zero,
                    'A',
                    in({Input::speed, Input::util}),
                    fallback},
        FailingStep{"RateAndHoursZero",
                    {{Input::speed, "0"}, {Input::util, "0"}, {Input::hours, "0"}},
                    zero,
                    'A',
                    in({Input::speed, Input::util, Input::hours}),
                    fallback},
        // The rate underflows to 0 as a double: no input is 0, two are below 1E-100.
        FailingStep{"RateUnderflows",
                    {{Input::speed, "1E-200"}, {Input::util, "1E-200"}},
                    zero,
                    'A',
                    in({Input::speed, Input::util}),
                    found(in({Input::speed, Input::util}))},
        // Nothing is 0 but the rate as a double: the magnitude rule names the inputs below
        // 1E-100, one just below it, and not the hours at 1E-100 itself; the utilisation put
        // back gets past.
        FailingStep{"RateUnderflowsBesideTheThreshold",
                    {{Input::speed, "9,9E-101"}, {Input::util, "1E-230"}, {Input::hours, "1E-100"}},
                    zero,
                    'A',
                    in({Input::speed, Input::util}),
                    found(in({Input::util}))},
        // The hours put back get past, to a text that is no number: that is later.
        FailingStep{"HoursZeroBeforeARefusedText",
                    {{Input::hours, "0"}, {Input::nozcost, "x"}},
                    zero,
                    'A',
                    in({Input::hours}),
                    found(in({Input::hours}))},
        // The speed put back gets past, to fail at rounding the total; the utilisation put back
        // leaves a rate of 1E-309, which the apparatus share overflows over.
        FailingStep{"RateUnderflowsFromTheSpeed",
                    {{Input::speed, "1E-310"}, {Input::util, "1E-20"}},
                    zero,
                    'A',
                    in({Input::speed}),
                    found(in({Input::speed}))},
        FailingStep{"ApparatusShareBeyondDouble",
                    {{Input::devcost, "1E400"}},
                    overflow,
                    'A',
                    in({Input::devcost}),
                    found(in({Input::devcost}))},
        FailingStep{"ApparatusShareBelowDouble",
                    {{Input::devcost, "-1E400"}},
                    overflow,
                    'A',
                    in({Input::devcost}),
                    found(in({Input::devcost}))},
        // Either one put back, the other still takes the share beyond a double.
        FailingStep{"ApparatusShareFromTwoExtremes",
                    {{Input::devcost, "-1E400"}, {Input::hours, "1E-400"}},
                    overflow,
                    'A',
                    in({Input::devcost}),
                    fallback},
        // Too large, though no input is 1E100 or more: every input of the step.
        FailingStep{"ApparatusShareFromModestInputs",
                    {{Input::devcost, "1E99"},
                     {Input::hours, "1E-99"},
                     {Input::speed, "1E-99"},
                     {Input::util, "1E-99"},
                     {Input::torchcost, "0"},
                     {Input::power, "0"}},
                    overflow,
                    'A',
                    in({Input::devcost, Input::hours, Input::speed, Input::util}),
                    found(in({Input::devcost, Input::hours, Input::speed, Input::util}))},
        // B: the torch cost over torch life × P
        FailingStep{"TorchLifeZero",
                    {{Input::torchlife, "0"}},
                    zero,
                    'B',
                    in({Input::torchlife}),
                    found(in({Input::torchlife}))},
        // C: power × price × utilisation over 10000 × P
        FailingStep{"ElectricityShareBeyondDouble",
                    {{Input::power, "1E200"}, {Input::price, "1E200"}},
                    overflow,
                    'C',
                    in({Input::power, Input::price}),
                    found(in({Input::power, Input::price}))},
        // X and Y: over the cut length
        FailingStep{"CutLengthZero",
                    {{Input::cathlen, "0"}},
                    zero,
                    'X',
                    in({Input::cathlen}),
                    found(in({Input::cathlen}))},
        FailingStep{"CutLengthTimesThreeBeyondExtended",
                    {{Input::cathlen, "1E4932"}},
                    overflow,
                    'Y',
                    in({Input::cathlen}),
                    found(in({Input::cathlen}))},
        // Either one put back, the total overflows a double, a step later.
        FailingStep{"NozzleShareBeyondExtended",
                    {{Input::nozcost, "1E4000"}, {Input::cathlen, "1E-1000"}},
                    overflow,
                    'Y',
                    in({Input::nozcost}),
                    found(in({Input::nozcost, Input::cathlen}))},
        // T: their sum
        FailingStep{"TotalBeyondDouble",
                    {{Input::cathcost, "1E400"}, {Input::nozcost, "1E4932"}},
                    overflow,
                    'T',
                    in({Input::cathcost, Input::nozcost}),
                    fallback},
        FailingStep{"NozzleCostBeyondDouble",
                    {{Input::nozcost, "1E400"}},
                    overflow,
                    'T',
                    in({Input::nozcost}),
                    found(in({Input::nozcost}))},
        FailingStep{"TotalTooLargeToRound",
                    {{Input::devcost, "1E24"}},
                    invalid,
                    'T',
                    ofTheTotal,
                    found(in({Input::devcost}))},
        // The apparatus cost put back still leaves a share too large to round; the hours put
        // back do not.
        FailingStep{"TotalTooLargeToRoundFromTheHours",
                    {{Input::devcost, "1E10"}, {Input::hours, "1E-300"}},
                    invalid,
                    'T',
                    ofTheTotal,
                    found(in({Input::hours}))},
        // W: the thickness × 234 over 1000; the thickness is never tried.
        FailingStep{"SheetMassBeyondDouble",
                    {{Input::thickness, "1E400"}},
                    overflow,
                    'W',
                    in({Input::thickness}),
                    fallback},
        FailingStep{"SheetMassTooLargeToRound",
                    {{Input::thickness, "1E300"}},
                    invalid,
                    'W',
                    in({Input::thickness}),
                    fallback},
        // S: 65,5 × T; a total of 1E16 rounds, the sheet's cost does not.
        FailingStep{"SheetCostTooLargeToRound",
                    {{Input::cathcost, "300000000000000000"}},
                    invalid,
                    'S',
                    ofTheTotal,
                    found(in({Input::cathcost}))},
        // K: S over W
        FailingStep{"ThicknessZero",
                    {{Input::thickness, "0"}},
                    zero,
                    'K',
                    in({Input::thickness}),
                    fallback},
        FailingStep{"ThicknessUnderflows",
                    {{Input::thickness, "1E-330"}},
                    zero,
                    'K',
                    in({Input::thickness}),
                    fallback},
        // Any cost put back leaves a sheet's cost over a mass of 0.
        FailingStep{"NothingPerNothing",
                    {{Input::thickness, "0"},
                     {Input::devcost, "0"},
                     {Input::torchcost, "0"},
                     {Input::power, "0"},
                     {Input::cathcost, "0"},
                     {Input::nozcost, "0"}},
                    invalid,
                    'K',
                    in({Input::thickness}),
                    fallback},
        FailingStep{"CostPerTonneTooLargeToRound",
                    {{Input::thickness, "1E-300"}},
                    invalid,
                    'K',
                    ofTheTotal | in({Input::thickness}),
                    fallback},
        // H: 65,5 over P, a rate so small that only the shares of 0 let it come this far; either
        // one put back leaves a time too large to round, in the same step.
        FailingStep{"SheetTimeBeyondDouble",
                    {{Input::speed, "1E-160"},
                     {Input::util, "1E-161"},
                     {Input::devcost, "0"},
                     {Input::torchcost, "0"},
                     {Input::power, "0"}},
                    overflow,
                    'H',
                    in({Input::speed, Input::util}),
                    fallback},
        // R: W over H; either one put back leaves a throughput too large to round.
        FailingStep{"HourlyThroughputBeyondDouble",
                    {{Input::speed, "1E150"}, {Input::util, "1E150"}, {Input::thickness, "1E17"}},
                    overflow,
                    'R',
                    in({Input::speed, Input::util}),
                    fallback},
        // Q: the hours × R
        FailingStep{"DailyThroughputBeyondDouble",
                    {{Input::hours, "1E400"}},
                    overflow,
                    'Q',
                    in({Input::hours}),
                    found(in({Input::hours}))}),
    [](const testing::TestParamInfo<FailingStep> &info) { return std::string(info.param.name); });

// A text refused, and where: the input whose text it is, on its first read or a later one.
struct Refused
{
    const char *name;
    std::map<Input, std::string> changes;
    std::map<Input, std::string> onSecondRead; // texts an input holds from its second read on
    Input input;                               // the input named
    std::string text;                          // the text quoted
};

void PrintTo(const Refused &c, std::ostream *os)
{
    *os << c.name;
}

class RefusedInput : public testing::TestWithParam<Refused>
{
};

TEST_P(RefusedInput, NamesTheInputItWasReadFor)
{
    const Refused &c = GetParam();
    ChangingSheet sheet;
    for (const auto &[input, text] : c.changes)
        sheet.inputs[input] = text;
    sheet.onSecondRead = c.onSecondRead;
    try {
        calc::calculate(sheet);
        FAIL() << "no failure";
    } catch (const calc::ConvertError &e) {
        EXPECT_EQ(e.input(), c.input);
        EXPECT_EQ(e.message(), "'" + c.text + "' is not a valid floating point value");
        EXPECT_EQ(e.inputs(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedInput,
    testing::Values(
        Refused{"Speed", {{Input::speed, "12.5"}}, {}, Input::speed, "12.5"},
        Refused{"Utilisation", {{Input::util, "30 %"}}, {}, Input::util, "30 %"},
        Refused{"ApparatusCost", {{Input::devcost, ""}}, {}, Input::devcost, ""},
        Refused{"Hours", {{Input::hours, "восемь"}}, {}, Input::hours, "восемь"},
        Refused{"TorchCost", {{Input::torchcost, "2950 руб"}}, {}, Input::torchcost, "2950 руб"},
        Refused{"TorchLife", {{Input::torchlife, "-"}}, {}, Input::torchlife, "-"},
        Refused{"Power", {{Input::power, "3O"}}, {}, Input::power, "3O"},
        Refused{"Price", {{Input::price, "1,5,0"}}, {}, Input::price, "1,5,0"},
        Refused{"ElectricityUtilisation", {{Input::eutil, "35%"}}, {}, Input::eutil, "35%"},
        Refused{"CathodeCost", {{Input::cathcost, "69.62"}}, {}, Input::cathcost, "69.62"},
        Refused{"CutLength", {{Input::cathlen, "1,,2"}}, {}, Input::cathlen, "1,,2"},
        Refused{"NozzleCost", {{Input::nozcost, "E5"}}, {}, Input::nozcost, "E5"},
        Refused{"Thickness", {{Input::thickness, "20 мм"}}, {}, Input::thickness, "20 мм"},
        // the first refused in the calculation's order, not in the window's
        Refused{"FirstOfSeveral",
                {{Input::nozcost, "z"}, {Input::util, "x"}, {Input::devcost, "y"}},
                {},
                Input::util,
                "x"},
        // the cut length is read again for the nozzle, the hours for the daily throughput
        Refused{"CutLengthOnItsSecondRead", {}, {{Input::cathlen, "3O"}}, Input::cathlen, "3O"},
        Refused{"HoursOnTheirSecondRead", {}, {{Input::hours, "8 ч"}}, Input::hours, "8 ч"}),
    [](const testing::TestParamInfo<Refused> &info) { return std::string(info.param.name); });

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

TEST(FailingStepNames, NoCausesForATextThatIsNoNumber)
{
    FakeSheet sheet;
    sheet.inputs[Input::util] = "x";
    try {
        calc::calculate(sheet);
        FAIL() << "no failure";
    } catch (const calc::FloatFailure &e) {
        EXPECT_EQ(e.step(), -1);
        const calc::Causes causes = calc::causesOf(e, textsOf(sheet), textsOf(FakeSheet()));
        EXPECT_EQ(causes.inputs, 0u);
        EXPECT_FALSE(causes.tried);
        EXPECT_EQ(causes.calculations, 0);
    }
}

TEST(FailingStepNames, AReferenceOfNoNumberIsNotTried)
{
    // As for a model list with nothing selected: the speed has no reference to be put back to.
    FakeSheet sheet;
    sheet.inputs[Input::speed] = "0";
    calc::InputTexts reference = textsOf(FakeSheet());
    reference[static_cast<std::size_t>(Input::speed)] = "";
    try {
        calc::calculate(sheet);
        FAIL() << "no failure";
    } catch (const calc::FloatFailure &e) {
        const calc::Causes causes = calc::causesOf(e, textsOf(sheet), reference);
        EXPECT_FALSE(causes.tried);
        EXPECT_EQ(causes.inputs, calc::bit(Input::speed));
        EXPECT_EQ(causes.calculations, 0);
    }
}

} // namespace
