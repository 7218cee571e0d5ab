// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "catalogue/sensitivity.h"

#include "calc/number_text.h"
#include "catalogue/comparison.h"
#include "tests/cell_window.h"
#include "tests/exact_cost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

using calc::Input;
using catalogue::Failure;

namespace {

// The window's Tab order of its fields (keyboardOrder in ui/window_layout.h), as the window
// hands it over; the thickness list stands among them.
constexpr Input tabOrder[] = {
    Input::power,     Input::devcost, Input::torchcost, Input::cathcost,  Input::nozcost,
    Input::torchlife, Input::speed,   Input::cathlen,   Input::thickness, Input::price,
    Input::hours,     Input::util,    Input::eutil,
};

// The values of the texts a cell's calculation reads, as the model and thickness choices in the
// window write them, with the user's conditions in the other fields.
exact::Values exactBasis(int model, int thickness, const catalogue::LocalConditions &conditions)
{
    const TotalSheet window = windowAfterChoosing(model, thickness, conditions);
    exact::Values values;
    for (Input input : calc::allInputs)
        if (calc::inputsOf(calc::Result::metreCost) & calc::bit(input))
            values[input] = exact::ofText(window.inputs.at(input));
    return values;
}

// The sign the window shows before an effect: none on a zero.
std::string withSign(std::string shown)
{
    return shown.starts_with('-') || shown.find_first_not_of("0,") == std::string::npos
               ? shown
               : "+" + shown;
}

// What the table expects of an input's two changes, -10 % and +10 %.
struct InputRow
{
    Input input;
    std::array<const char *, 2> texts;
    std::array<const char *, 2> shown;
    std::array<const char *, 2> percent;
};

struct EffectsCase
{
    const char *name;
    int model;
    int thickness;
    std::map<Input, std::string> changes; // to the start-up local conditions
    const char *total;
    std::vector<InputRow> ranked;
};

void PrintTo(const EffectsCase &c, std::ostream *os)
{
    *os << c.name;
}

class Effects : public testing::TestWithParam<EffectsCase>
{
};

// Each figure is checked twice: against the table, and against the change worked out with
// exact fractions, so that the table's figures are the cost model's and not the program's.
TEST_P(Effects, EachInputChangedByATenthEitherWay)
{
    const EffectsCase &c = GetParam();
    const catalogue::LocalConditions conditions = startUpConditionsWith(c.changes);
    const auto effects = catalogue::effects(conditions, c.model, c.thickness, tabOrder);
    ASSERT_TRUE(effects);
    ASSERT_FALSE(effects->failure);
    EXPECT_EQ(effects->shown, c.total);

    std::vector<Input> ranked;
    for (const catalogue::InputEffect &e : effects->inputs)
        ranked.push_back(e.input);
    std::vector<Input> expected;
    for (const InputRow &row : c.ranked)
        expected.push_back(row.input);
    ASSERT_EQ(ranked, expected);

    const exact::Values basis = exactBasis(c.model, c.thickness, conditions);
    const exact::Fraction total = exact::metreCost(basis);
    EXPECT_EQ(exact::hundredths(total), c.total);
    EXPECT_NEAR(effects->total, static_cast<double>(total.approx()), 1e-13);
    const std::array<exact::Fraction, 2> factors = {exact::Fraction(9, 10),
                                                    exact::Fraction(11, 10)};
    std::optional<exact::Fraction> previous; // the largest effect of the inputs ranked so far
    for (std::size_t i = 0; i < c.ranked.size(); ++i) {
        const InputRow &row = c.ranked[i];
        const catalogue::InputEffect &got = effects->inputs[i];
        exact::Fraction largest = 0;
        for (std::size_t k = 0; k < 2; ++k) {
            const catalogue::Effect &effect = got.effects[k];
            const std::string where = std::string(calc::nameOf(row.input)) + " " +
                                      std::string(catalogue::changes[k].name);
            ASSERT_FALSE(effect.failure) << where;
            EXPECT_EQ(effect.text, row.texts[k]) << where;
            EXPECT_EQ(effect.shown, row.shown[k]) << where;
            EXPECT_EQ(effect.percent, row.percent[k]) << where;

            exact::Values changed = basis;
            changed[row.input] = basis.at(row.input) * factors[k];
            EXPECT_EQ(exact::ofText(row.texts[k]), changed[row.input]) << where;
            const exact::Fraction change = exact::metreCost(changed) - total;
            EXPECT_EQ(withSign(exact::hundredths(change)), row.shown[k]) << where;
            EXPECT_EQ(withSign(exact::tenthsOfPercent(change, total)), row.percent[k]) << where;
            EXPECT_NEAR(static_cast<double>(effect.change), static_cast<double>(change.approx()),
                        1e-13)
                << where;
            largest = std::max(largest, exact::abs(change));
        }
        // Down the ranking the effects grow no larger, but among inputs that show alike.
        const bool alike =
            i > 0 && std::ranges::equal(c.ranked[i - 1].shown, row.shown,
                                        [](auto a, auto b) { return std::string_view(a) == b; });
        if (previous && !alike) {
            EXPECT_LE(largest, *previous) << calc::nameOf(row.input);
        }
        previous = previous && alike ? std::max(*previous, largest) : largest;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Effects,
    testing::Values(
        // The window's start-up values: ЗОЛК-30 at 20 mm. Speed and utilisation make P alike,
        // as do power, price and electricity utilisation C.
        EffectsCase{
            "StartUp",
            2,
            20,
            {},
            "5,52",
            {
                {Input::cathlen, {"27", "33"}, {"+0,36", "-0,29"}, {"+6,5", "-5,3"}},
                {Input::speed, {"11,25", "13,75"}, {"+0,26", "-0,21"}, {"+4,7", "-3,8"}},
                {Input::util, {"27", "33"}, {"+0,26", "-0,21"}, {"+4,7", "-3,8"}},
                {Input::cathcost, {"62,658", "76,582"}, {"-0,23", "+0,23"}, {"-4,2", "+4,2"}},
                {Input::power, {"27", "33"}, {"-0,12", "+0,12"}, {"-2,1", "+2,1"}},
                {Input::price, {"135", "165"}, {"-0,12", "+0,12"}, {"-2,1", "+2,1"}},
                {Input::eutil, {"31,5", "38,5"}, {"-0,12", "+0,12"}, {"-2,1", "+2,1"}},
                {Input::nozcost, {"71,685", "87,615"}, {"-0,09", "+0,09"}, {"-1,6", "+1,6"}},
                {Input::torchlife, {"324", "396"}, {"+0,07", "-0,06"}, {"+1,2", "-1,0"}},
                {Input::torchcost, {"2655", "3245"}, {"-0,06", "+0,06"}, {"-1,1", "+1,1"}},
                {Input::hours, {"7,2", "8,8"}, {"+0,06", "-0,05"}, {"+1,1", "-0,9"}},
                {Input::devcost, {"131157", "160303"}, {"-0,05", "+0,05"}, {"-1,0", "+1,0"}},
            }},
        // Free electricity: a tenth of 0 is 0, and with no electricity share neither the power
        // nor its utilisation moves the total. They come last, in Tab order.
        EffectsCase{
            "PriceZero",
            2,
            20,
            {{Input::price, "0"}},
            "4,35",
            {
                {Input::cathlen, {"27", "33"}, {"+0,36", "-0,29"}, {"+8,2", "-6,7"}},
                {Input::cathcost, {"62,658", "76,582"}, {"-0,23", "+0,23"}, {"-5,3", "+5,3"}},
                {Input::speed, {"11,25", "13,75"}, {"+0,13", "-0,1"}, {"+2,9", "-2,4"}},
                {Input::util, {"27", "33"}, {"+0,13", "-0,1"}, {"+2,9", "-2,4"}},
                {Input::nozcost, {"71,685", "87,615"}, {"-0,09", "+0,09"}, {"-2,0", "+2,0"}},
                {Input::torchlife, {"324", "396"}, {"+0,07", "-0,06"}, {"+1,5", "-1,3"}},
                {Input::torchcost, {"2655", "3245"}, {"-0,06", "+0,06"}, {"-1,4", "+1,4"}},
                {Input::hours, {"7,2", "8,8"}, {"+0,06", "-0,05"}, {"+1,4", "-1,1"}},
                {Input::devcost, {"131157", "160303"}, {"-0,05", "+0,05"}, {"-1,2", "+1,2"}},
                {Input::power, {"27", "33"}, {"0", "0"}, {"0,0", "0,0"}},
                {Input::price, {"0", "0"}, {"0", "0"}, {"0,0", "0,0"}},
                {Input::eutil, {"31,5", "38,5"}, {"0", "0"}, {"0,0", "0,0"}},
            }},
        // A torch life typed with a minus makes the torch's share negative: a tenth less of
        // the life moves the total down by more than a tenth more moves it up, and ranks it by
        // that larger magnitude, above the torch's cost.
        EffectsCase{
            "NegativeShare",
            2,
            20,
            {{Input::torchlife, "-360"}},
            "4,31",
            {
                {Input::cathlen, {"27", "33"}, {"+0,36", "-0,29"}, {"+8,3", "-6,8"}},
                {Input::cathcost, {"62,658", "76,582"}, {"-0,23", "+0,23"}, {"-5,4", "+5,4"}},
                {Input::speed, {"11,25", "13,75"}, {"+0,12", "-0,1"}, {"+2,8", "-2,3"}},
                {Input::util, {"27", "33"}, {"+0,12", "-0,1"}, {"+2,8", "-2,3"}},
                {Input::power, {"27", "33"}, {"-0,12", "+0,12"}, {"-2,7", "+2,7"}},
                {Input::price, {"135", "165"}, {"-0,12", "+0,12"}, {"-2,7", "+2,7"}},
                {Input::eutil, {"31,5", "38,5"}, {"-0,12", "+0,12"}, {"-2,7", "+2,7"}},
                {Input::nozcost, {"71,685", "87,615"}, {"-0,09", "+0,09"}, {"-2,1", "+2,1"}},
                {Input::torchlife, {"-324", "-396"}, {"-0,07", "+0,06"}, {"-1,6", "+1,3"}},
                {Input::torchcost, {"2655", "3245"}, {"+0,06", "-0,06"}, {"+1,4", "-1,4"}},
                {Input::hours, {"7,2", "8,8"}, {"+0,06", "-0,05"}, {"+1,4", "-1,1"}},
                {Input::devcost, {"131157", "160303"}, {"-0,05", "+0,05"}, {"-1,3", "+1,3"}},
            }},
        // A nozzle of 209,1 roubles moves the total by 0,232333…, the cathode by 0,232067:
        // alike as shown, so the cathode stands first, as the Tab key reaches it first.
        EffectsCase{
            "ShownAlikeInTabOrder",
            2,
            20,
            {{Input::nozcost, "209,1"}},
            "6,96",
            {
                {Input::cathlen, {"27", "33"}, {"+0,52", "-0,42"}, {"+7,4", "-6,1"}},
                {Input::speed, {"11,25", "13,75"}, {"+0,26", "-0,21"}, {"+3,7", "-3,0"}},
                {Input::util, {"27", "33"}, {"+0,26", "-0,21"}, {"+3,7", "-3,0"}},
                {Input::cathcost, {"62,658", "76,582"}, {"-0,23", "+0,23"}, {"-3,3", "+3,3"}},
                {Input::nozcost, {"188,19", "230,01"}, {"-0,23", "+0,23"}, {"-3,3", "+3,3"}},
                {Input::power, {"27", "33"}, {"-0,12", "+0,12"}, {"-1,7", "+1,7"}},
                {Input::price, {"135", "165"}, {"-0,12", "+0,12"}, {"-1,7", "+1,7"}},
                {Input::eutil, {"31,5", "38,5"}, {"-0,12", "+0,12"}, {"-1,7", "+1,7"}},
                {Input::torchlife, {"324", "396"}, {"+0,07", "-0,06"}, {"+1,0", "-0,8"}},
                {Input::torchcost, {"2655", "3245"}, {"-0,06", "+0,06"}, {"-0,9", "+0,9"}},
                {Input::hours, {"7,2", "8,8"}, {"+0,06", "-0,05"}, {"+0,9", "-0,7"}},
                {Input::devcost, {"131157", "160303"}, {"-0,05", "+0,05"}, {"-0,8", "+0,8"}},
            }}),
    [](const testing::TestParamInfo<EffectsCase> &info) { return std::string(info.param.name); });

std::vector<Input> rankedInputs(const std::optional<catalogue::Effects> &effects)
{
    std::vector<Input> ranked;
    if (effects)
        for (const catalogue::InputEffect &e : effects->inputs)
            ranked.push_back(e.input);
    return ranked;
}

TEST(Effects, InputsThatShowAlikeKeepTheOrderGiven)
{
    std::vector<Input> reversed(std::rbegin(tabOrder), std::rend(tabOrder));
    EXPECT_EQ(
        rankedInputs(catalogue::effects(startUpConditionsWith({}), 2, 20, reversed)),
        (std::vector<Input>{Input::cathlen, Input::util, Input::speed, Input::cathcost,
                            Input::eutil, Input::price, Input::power, Input::nozcost,
                            Input::torchlife, Input::torchcost, Input::hours, Input::devcost}));
    // only the inputs given are tried
    EXPECT_EQ(rankedInputs(catalogue::effects(startUpConditionsWith({}), 2, 20,
                                              std::vector{Input::hours, Input::speed})),
              (std::vector<Input>{Input::speed, Input::hours}));
}

// The total is nought: no share of the apparatus or the torch that a double holds, none of
// electricity, and a nozzle share that cancels the cathode's. Worked out by hand, as the shares
// of 10^-3995 roubles are beyond any fraction over 128 bits: 1 rouble of the cathode's 10 over
// its 30 m is 1/30 rouble a metre, and so is 3 roubles of the nozzle's -30 over 90 m.
TEST(Effects, OfANoughtTotalHaveNoPercentage)
{
    const auto effects = catalogue::effects(startUpConditionsWith({{Input::price, "0"},
                                                                   {Input::hours, "1E4000"},
                                                                   {Input::torchlife, "1E4000"},
                                                                   {Input::cathcost, "10"},
                                                                   {Input::nozcost, "-30"}}),
                                            2, 20, tabOrder);
    ASSERT_TRUE(effects);
    ASSERT_FALSE(effects->failure);
    EXPECT_EQ(effects->total, 0);
    EXPECT_EQ(effects->shown, "0");
    // Equal magnitudes, shown otherwise: in Tab order. The cut per cathode moves both shares
    // alike, and nothing else moves the total.
    EXPECT_EQ(rankedInputs(effects),
              (std::vector<Input>{Input::cathcost, Input::nozcost, Input::power, Input::devcost,
                                  Input::torchcost, Input::torchlife, Input::speed, Input::cathlen,
                                  Input::price, Input::hours, Input::util, Input::eutil}));
    const catalogue::InputEffect &cathode = effects->inputs[0];
    const catalogue::InputEffect &nozzle = effects->inputs[1];
    EXPECT_EQ(cathode.effects[0].shown, "-0,03");
    EXPECT_EQ(cathode.effects[1].shown, "+0,03");
    EXPECT_EQ(nozzle.effects[0].text, "-27");
    EXPECT_EQ(nozzle.effects[0].shown, "+0,03");
    EXPECT_EQ(nozzle.effects[1].shown, "-0,03");
    EXPECT_NEAR(static_cast<double>(cathode.effects[0].change), -1.0 / 30, 1e-15);
    for (const catalogue::InputEffect &e : {cathode, nozzle})
        for (const catalogue::Effect &effect : e.effects)
            EXPECT_EQ(effect.percent, "");
    for (std::size_t i = 2; i < effects->inputs.size(); ++i)
        EXPECT_TRUE(effects->inputs[i].movesNothing()) << calc::nameOf(effects->inputs[i].input);
}

struct FailureCase
{
    const char *name;
    std::map<Input, std::string> changes;   // to the start-up local conditions
    std::optional<Failure::Kind> unchanged; // a failure of the unchanged calculation
    Input input;                            // the input it names, or whose change failed
    std::array<std::optional<Failure::Kind>, 2> failed; // of each change
    std::array<const char *, 2> shown;                  // of a change that did not fail
    // Of a failed change, the reads of the calculation that failed: none where the change itself
    // or the rounding of its effect failed.
    std::array<int, 2> reads;
    std::size_t place; // of the input in the ranking: after those that move the total
};

void PrintTo(const FailureCase &c, std::ostream *os)
{
    *os << c.name;
}

class EffectsFailure : public testing::TestWithParam<FailureCase>
{
};

TEST_P(EffectsFailure, IsReportedInPlaceOfFigures)
{
    const FailureCase &c = GetParam();
    std::optional<catalogue::Effects> effects;
    ASSERT_NO_THROW(effects =
                        catalogue::effects(startUpConditionsWith(c.changes), 2, 20, tabOrder));
    ASSERT_TRUE(effects);
    if (c.unchanged) {
        ASSERT_TRUE(effects->failure);
        EXPECT_EQ(effects->failure->kind, *c.unchanged);
        EXPECT_EQ(effects->failure->lastRead, c.input);
        EXPECT_TRUE(effects->inputs.empty());
        return;
    }
    ASSERT_FALSE(effects->failure);
    ASSERT_EQ(effects->inputs.size(), 12u);
    const catalogue::InputEffect &tried = effects->inputs.at(c.place);
    ASSERT_EQ(tried.input, c.input);
    EXPECT_TRUE(tried.failed());
    for (std::size_t k = 0; k < 2; ++k) {
        const catalogue::Effect &effect = tried.effects[k];
        EXPECT_EQ(effect.failure ? std::optional(effect.failure->kind) : std::nullopt, c.failed[k])
            << k;
        if (effect.failure) {
            EXPECT_EQ(effect.failure->inputs & calc::bit(c.input), calc::bit(c.input)) << k;
            EXPECT_EQ(effect.failure->reads, c.reads[k]) << k;
        } else {
            EXPECT_EQ(effect.shown, c.shown[k]) << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EffectsFailure,
    testing::Values(FailureCase{"NotANumber",
                                {{Input::util, "3O"}},
                                Failure::Kind::NotANumber,
                                Input::util,
                                {},
                                {},
                                {},
                                0},
                    FailureCase{"UnchangedDividesByZero",
                                {{Input::torchlife, "0"}},
                                Failure::Kind::ZeroDivide,
                                Input::torchlife,
                                {},
                                {},
                                {},
                                0},
                    // A torch life of 1,1E4932 h at 1 % of the cutter's time: a tenth more is
                    // beyond the extended range, a tenth less moves the total by nothing a double
                    // holds. It stands after the ten inputs that move the total and before the
                    // torch's cost, which no longer does.
                    FailureCase{"ChangeBeyondRange",
                                {{Input::util, "1"}, {Input::torchlife, "1,1E4932"}},
                                std::nullopt,
                                Input::torchlife,
                                {std::nullopt, Failure::Kind::Overflow},
                                {"0", nullptr},
                                {0, 0},
                                10},
                    // A cathode of 2,7E18 roubles: 9E16 a metre, near the largest total that
                    // rounds; a tenth more is too large to round, as is a tenth less of the cut per
                    // cathode. No other input moves a double of 9E16.
                    FailureCase{"ChangedTotalTooLargeToRound",
                                {{Input::cathcost, "2,7E18"}},
                                std::nullopt,
                                Input::cathcost,
                                {std::nullopt, Failure::Kind::InvalidOperation},
                                {"-9E15", nullptr},
                                {0, 13},
                                0},
                    // A cathode share of 1,8E18 a metre less a nozzle share of 1,71E18: a total of
                    // 9E16, and of -9E16 with the cathode a tenth cheaper, each of which rounds;
                    // but not their difference.
                    FailureCase{"EffectTooLargeToRound",
                                {{Input::cathcost, "5,4E19"}, {Input::nozcost, "-1,539E20"}},
                                std::nullopt,
                                Input::cathcost,
                                {Failure::Kind::InvalidOperation, Failure::Kind::InvalidOperation},
                                {nullptr, nullptr},
                                {0, 13},
                                0}),
    [](const testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.name); });

TEST(Effects, NoneWhereTheModelDoesNotCut)
{
    EXPECT_FALSE(catalogue::effects(startUpConditionsWith({}), 4, 5, tabOrder));
    EXPECT_FALSE(catalogue::effects(startUpConditionsWith({}), 0, 45, tabOrder));
    EXPECT_FALSE(catalogue::effects(startUpConditionsWith({}), 5, 20, tabOrder));
}

struct LineCase
{
    const char *name;
    std::map<Input, std::string> changes;
    Input input;
    const char *caption;
    const char *line;
};

void PrintTo(const LineCase &c, std::ostream *os)
{
    *os << c.name;
}

class EffectLine : public testing::TestWithParam<LineCase>
{
};

TEST_P(EffectLine, SaysBothChanges)
{
    const LineCase &c = GetParam();
    const auto effects = catalogue::effects(startUpConditionsWith(c.changes), 2, 20, tabOrder);
    ASSERT_TRUE(effects);
    const auto found = std::ranges::find(effects->inputs, c.input, &catalogue::InputEffect::input);
    ASSERT_NE(found, effects->inputs.end());
    const auto failureText = [](const Failure &failure) {
        return std::string(calc::nameOf(failure.lastRead)) + ": " + failure.message;
    };
    EXPECT_EQ(catalogue::effectLine(*found, c.caption, "руб", failureText), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EffectLine,
    testing::Values(
        LineCase{"StartUp",
                 {},
                 Input::speed,
                 "Скорость резки",
                 "Скорость резки: -10 % → +0,26 руб (+4,7 %), +10 % → -0,21 руб (-3,8 %)"},
        LineCase{"MovesNothing",
                 {{Input::price, "0"}},
                 Input::eutil,
                 "Коэфф. использования",
                 "Коэфф. использования: не влияет"},
        LineCase{"NoughtTotal",
                 {{Input::price, "0"},
                  {Input::hours, "1E4000"},
                  {Input::torchlife, "1E4000"},
                  {Input::cathcost, "10"},
                  {Input::nozcost, "-30"}},
                 Input::cathcost,
                 "Стоимость катода",
                 "Стоимость катода: -10 % → -0,03 руб (—), +10 % → +0,03 руб (—)"},
        LineCase{"ChangeFailed",
                 {{Input::util, "1"}, {Input::torchlife, "1,1E4932"}},
                 Input::torchlife,
                 "Ресурс плазмотрона",
                 "Ресурс плазмотрона: -10 % → 0 руб (0,0 %), +10 % → torchlife: Floating point "
                 "overflow"}),
    [](const testing::TestParamInfo<LineCase> &info) { return std::string(info.param.name); });

} // namespace
