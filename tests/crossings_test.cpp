// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "catalogue/crossings.h"

#include "calc/number_text.h"
#include "catalogue/comparison.h"
#include "tests/cell_window.h"
#include "tests/exact_cost.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using calc::Input;
using catalogue::Failure;
using catalogue::Marks;

namespace {

// «a», «a и b», «a, b и c», as the window lists names.
std::string listed(const std::vector<std::string> &names)
{
    std::string text;
    for (std::size_t k = 0; k < names.size(); ++k)
        text += (k == 0 ? "" : k + 1 == names.size() ? " и " : ", ") + names[k];
    return text;
}

Marks marksOf(const std::vector<int> &models)
{
    Marks marks{};
    for (int m : models)
        marks.at(static_cast<std::size_t>(m)) = true;
    return marks;
}

bool cuts(int model, int thickness)
{
    const catalogue::Model &m = catalogue::models.at(static_cast<std::size_t>(model));
    return catalogue::placeInList(thickness, m.firstThickness, m.lastThickness).has_value();
}

exact::Values exactBasis(int model, int thickness, const catalogue::LocalConditions &conditions)
{
    const TotalSheet window = windowAfterChoosing(model, thickness, conditions);
    exact::Values values;
    for (Input input : calc::allInputs)
        if (calc::inputsOf(calc::Result::metreCost) & calc::bit(input))
            values[input] = exact::ofText(window.inputs.at(input));
    return values;
}

constexpr int modelCount = static_cast<int>(catalogue::models.size());

struct RunsCase
{
    const char *name;
    std::map<Input, std::string> changes; // to the start-up local conditions
    const char *text;
};

void PrintTo(const RunsCase &c, std::ostream *os)
{
    *os << c.name;
}

class CheapestRuns : public testing::TestWithParam<RunsCase>
{
};

// The runs are checked against the table's text, and each thickness against the cheapest
// figures worked out with exact fractions: 2^63 hundredths are the most a figure rounds to.
TEST_P(CheapestRuns, FollowTheCheapestFigureShown)
{
    const RunsCase &c = GetParam();
    const catalogue::LocalConditions conditions = startUpConditionsWith(c.changes);
    const std::vector<catalogue::Run> runs =
        catalogue::cheapestRuns(catalogue::compare(conditions));
    EXPECT_EQ(catalogue::runsText(runs, "мм", listed), c.text);

    for (int thickness = catalogue::firstThickness; thickness <= catalogue::lastThickness;
         thickness += catalogue::thicknessStep) {
        std::optional<exact::Int> lowest;
        std::map<int, exact::Int> shown;
        for (int m = 0; m < modelCount; ++m) {
            if (!cuts(m, thickness))
                continue;
            exact::Int hundredths;
            try {
                hundredths =
                    exact::nearest(exact::metreCost(exactBasis(m, thickness, conditions)) * 100);
            } catch (const std::domain_error &) {
                continue; // a share over nought has no figure
            }
            if (hundredths >= -(exact::Int(1) << 63) && hundredths < (exact::Int(1) << 63))
                shown[m] = hundredths;
        }
        Marks expected{};
        for (const auto &[m, hundredths] : shown)
            if (!lowest || hundredths < *lowest)
                lowest = hundredths;
        for (const auto &[m, hundredths] : shown)
            expected[static_cast<std::size_t>(m)] = hundredths == *lowest;
        const auto in = std::ranges::find_if(runs, [thickness](const catalogue::Run &run) {
            return run.first <= thickness && thickness <= run.last;
        });
        if (shown.empty()) {
            EXPECT_EQ(in, runs.end()) << thickness << " mm";
            continue;
        }
        ASSERT_NE(in, runs.end()) << thickness << " mm";
        EXPECT_EQ(in->models, expected) << thickness << " mm";
    }
    for (std::size_t k = 1; k < runs.size(); ++k)
        EXPECT_FALSE(runs[k - 1].models == runs[k].models &&
                     runs[k - 1].last + catalogue::thicknessStep == runs[k].first)
            << "one run cut in two at " << runs[k].first << " mm";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheapestRuns,
    testing::Values(
        // ЗОЛК-50 twice, on either side of ЗОЛК-40's run.
        RunsCase{"StartUp",
                 {},
                 "5 мм: ЗОЛК-10; 10–20 мм: ЗОЛК-50; 25–55 мм: ЗОЛК-40; 60–100 мм: ЗОЛК-50"},
        // At 433 kopecks ЗОЛК-40 and ЗОЛК-50 both show 5,48 at 20 mm: named together, in a
        // run of its own.
        RunsCase{"Tie",
                 {{Input::price, "433"}},
                 "5 мм: ЗОЛК-10; 10–15 мм: ЗОЛК-50; 20 мм: ЗОЛК-40 и ЗОЛК-50; 25–55 мм: ЗОЛК-40; "
                 "60–100 мм: ЗОЛК-50"},
        // A cathode of 1E18 roubles: from 45 mm every model's total is too large to round.
        RunsCase{
            "RowsWithoutFigures", {{Input::cathcost, "1E18"}}, "5 мм: ЗОЛК-10; 10–40 мм: ЗОЛК-50"},
        RunsCase{"NoFigureAnywhere", {{Input::torchlife, "0"}}, ""}),
    [](const testing::TestParamInfo<RunsCase> &info) { return std::string(info.param.name); });

TEST(CheapestRuns, ARowWithoutFiguresEndsARun)
{
    // No model's calculation at 15 mm: ЗОЛК-50's run on either side is two.
    catalogue::Comparison comparison = catalogue::compare(startUpConditionsWith({}));
    catalogue::Row &row = comparison.rows[2];
    ASSERT_EQ(row.thickness, 15);
    for (catalogue::Cell &cell : row.cells)
        cell.figure.reset();
    EXPECT_EQ(catalogue::runsText(catalogue::cheapestRuns(comparison), "мм", listed),
              "5 мм: ЗОЛК-10; 10 мм: ЗОЛК-50; 20 мм: ЗОЛК-50; 25–55 мм: ЗОЛК-40; 60–100 мм: "
              "ЗОЛК-50");
}

// A crossing as the table expects it: shown, which way from the field's value, and the models
// cheapest just below it and just above it.
struct CrossingRow
{
    const char *shown;
    bool above;
    std::vector<int> lower;
    std::vector<int> upper;
};

struct CrossingsCase
{
    const char *name;
    std::map<Input, std::string> changes; // to the start-up local conditions
    int thickness;
    Input input;
    std::vector<int> now;
    std::vector<CrossingRow> crossings; // from the lowest value
    std::vector<std::string> lines;
};

void PrintTo(const CrossingsCase &c, std::ostream *os)
{
    *os << c.name;
}

class CrossingsAt : public testing::TestWithParam<CrossingsCase>
{
};

bool byPrice(Input input)
{
    return input == Input::price;
}

// The cost of one metre on a model's exact line at a price or at a number of hours.
exact::Fraction costAt(const exact::Line &line, Input input, const exact::Fraction &value)
{
    return line.a + line.b * (byPrice(input) ? value : 1 / value);
}

// Whether each of `models` is lowest of `lines` at a value, or past every value where `value`
// is none: then by the slope, and by the fixed part among equal slopes.
bool lowestOf(const std::map<int, exact::Line> &lines, const std::vector<int> &models, Input input,
              const std::optional<exact::Fraction> &value)
{
    for (int m : models) {
        for (const auto &[other, line] : lines) {
            const exact::Line &own = lines.at(m);
            const bool lower = value ? costAt(own, input, *value) <= costAt(line, input, *value)
                                     : own.b < line.b || (own.b == line.b && own.a <= line.a);
            if (!lower)
                return false;
        }
    }
    return true;
}

// The models a press of "Рассчитать" finds cheapest with a price or a number of hours.
Marks cheapestByTheWindow(const catalogue::LocalConditions &conditions, int thickness, Input input,
                          const std::string &text)
{
    catalogue::LocalConditions changed = conditions;
    changed[input] = text;
    std::map<int, double> totals;
    for (int m = 0; m < modelCount; ++m)
        if (cuts(m, thickness))
            totals[m] = windowTotal(m, thickness, changed).value();
    Marks marks{};
    for (const auto &[m, total] : totals)
        marks[static_cast<std::size_t>(m)] =
            std::ranges::all_of(totals, [total](const auto &t) { return total <= t.second; });
    return marks;
}

// Each crossing is checked three ways: as the table shows it; against the meeting of the two
// models' lines worked out with exact fractions, with the cheapest models lowest throughout
// each stretch between the crossings; and by the program's own calculation one kopeck or one
// hundredth of an hour either side of the value shown.
TEST_P(CrossingsAt, WhereAnotherModelBecomesTheCheapest)
{
    const CrossingsCase &c = GetParam();
    const catalogue::LocalConditions conditions = startUpConditionsWith(c.changes);
    const auto crossings = catalogue::crossingsAt(conditions, c.thickness, c.input);
    ASSERT_TRUE(crossings);
    ASSERT_FALSE(crossings->failure);
    EXPECT_EQ(crossings->now, marksOf(c.now));
    ASSERT_EQ(crossings->crossings.size(), c.crossings.size());
    const char *unit = byPrice(c.input) ? "коп./кВт*ч" : "час";
    EXPECT_EQ(catalogue::crossingLines(*crossings, unit, listed), c.lines);

    std::map<int, exact::Line> lines;
    for (int m = 0; m < modelCount; ++m) {
        const auto &line = crossings->lines[static_cast<std::size_t>(m)];
        ASSERT_EQ(line.has_value(), cuts(m, c.thickness)) << m;
        if (!line)
            continue;
        const exact::Values basis = exactBasis(m, c.thickness, conditions);
        lines[m] = byPrice(c.input) ? exact::priceLine(basis) : exact::hoursLine(basis);
        EXPECT_NEAR(static_cast<double>(line->a), static_cast<double>(lines[m].a.approx()), 1e-12);
        EXPECT_NEAR(static_cast<double>(line->b), static_cast<double>(lines[m].b.approx()), 1e-12);
    }

    // The stretches between the crossings, from the lowest price or the least hours.
    exact::Fraction from = byPrice(c.input) ? 0 : 1;
    std::vector<int> cheapest = c.crossings.empty() ? c.now : c.crossings.front().lower;
    const exact::Fraction value = exact::ofText(conditions[c.input]);
    const int digits = byPrice(c.input) ? 0 : 2;
    const exact::Fraction step(1, exact::powerOfTen(digits)); // a kopeck, or 0,01 hour
    for (std::size_t k = 0; k < c.crossings.size(); ++k) {
        const CrossingRow &row = c.crossings[k];
        const catalogue::Crossing &got = crossings->crossings[k];
        EXPECT_EQ(got.shown, row.shown) << k;
        EXPECT_EQ(got.above, row.above) << k;
        EXPECT_EQ(got.models, marksOf(row.above ? row.upper : row.lower)) << k;
        EXPECT_EQ(row.lower, cheapest) << k;

        const exact::Line &lower = lines.at(row.lower.front());
        const exact::Line &upper = lines.at(row.upper.front());
        const exact::Fraction meet = (lower.a - upper.a) / (upper.b - lower.b);
        const exact::Fraction at = byPrice(c.input) ? meet : 1 / meet;
        EXPECT_EQ(exact::decimal(exact::nearest(at * exact::powerOfTen(digits)), digits), row.shown)
            << k;
        EXPECT_NEAR(static_cast<double>(got.at), static_cast<double>(at.approx()), 1e-9) << k;
        EXPECT_EQ(row.above, value < at) << k;
        EXPECT_TRUE(lowestOf(lines, row.lower, c.input, from)) << k;
        EXPECT_TRUE(lowestOf(lines, row.lower, c.input, at)) << k;
        if (from < value && value < at) {
            EXPECT_EQ(marksOf(c.now), marksOf(row.lower));
        }

        const exact::Fraction shown = exact::ofText(row.shown);
        const auto text = [&](const exact::Fraction &f) {
            return exact::decimal(exact::nearest(f * exact::powerOfTen(digits)), digits);
        };
        EXPECT_EQ(cheapestByTheWindow(conditions, c.thickness, c.input, text(shown - step)),
                  marksOf(row.lower))
            << k;
        EXPECT_EQ(cheapestByTheWindow(conditions, c.thickness, c.input, text(shown + step)),
                  marksOf(row.upper))
            << k;
        from = at;
        cheapest = row.upper;
    }
    // The last stretch, to 24 hours or past any price.
    const std::optional<exact::Fraction> end =
        byPrice(c.input) ? std::nullopt : std::optional(exact::Fraction(24));
    EXPECT_TRUE(lowestOf(lines, cheapest, c.input, from));
    EXPECT_TRUE(lowestOf(lines, cheapest, c.input, end));
    if (from < value && (!end || value < *end)) {
        EXPECT_EQ(marksOf(c.now), marksOf(cheapest));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CrossingsAt,
    testing::Values(
        // ЗОЛК-50 draws less power a metre than ЗОЛК-40 but costs more to buy.
        CrossingsCase{"PriceAt20mm",
                      {},
                      20,
                      Input::price,
                      {4},
                      {{"433", true, {4}, {3}}},
                      {"При цене электроэнергии выше 433 коп./кВт*ч дешевле станет ЗОЛК-40"}},
        CrossingsCase{"HoursAt20mm",
                      {},
                      20,
                      Input::hours,
                      {4},
                      {{"1,99", false, {3}, {4}}},
                      {"При работе менее 1,99 час в день дешевле станет ЗОЛК-40"}},
        // ЗОЛК-10 has both the lowest fixed part and the lowest slope.
        CrossingsCase{"NoPriceAt5mm",
                      {},
                      5,
                      Input::price,
                      {0},
                      {},
                      {"Ни при какой цене электроэнергии другой аппарат не станет дешевле"}},
        CrossingsCase{"NoHoursAt5mm",
                      {},
                      5,
                      Input::hours,
                      {0},
                      {},
                      {"Ни при каком числе часов работы в день другой аппарат не станет дешевле"}},
        CrossingsCase{"PriceBelowAt25mm",
                      {},
                      25,
                      Input::price,
                      {3},
                      {{"75", false, {4}, {3}}},
                      {"При цене электроэнергии ниже 75 коп./кВт*ч дешевле станет ЗОЛК-50"}},
        // Only two models cut 60 mm; the crossing lies a hundredth of an hour from the end.
        CrossingsCase{"HoursAt60mm",
                      {},
                      60,
                      Input::hours,
                      {4},
                      {{"1,01", false, {3}, {4}}},
                      {"При работе менее 1,01 час в день дешевле станет ЗОЛК-40"}},
        // A torch of 100 hours: three models are cheapest in turn, ЗОЛК-50 between the two.
        CrossingsCase{"BothWays",
                      {{Input::torchlife, "100"}},
                      10,
                      Input::price,
                      {4},
                      {{"109", false, {3}, {4}}, {"2747", true, {4}, {0}}},
                      {"При цене электроэнергии ниже 109 коп./кВт*ч дешевле станет ЗОЛК-40",
                       "При цене электроэнергии выше 2747 коп./кВт*ч дешевле станет ЗОЛК-10"}},
        // At 433 kopecks both models show 5,48; by the unrounded lines ЗОЛК-50 is still the
        // cheaper, and ЗОЛК-40 becomes so six hundredths of a kopeck higher.
        CrossingsCase{"AtATieShown",
                      {{Input::price, "433"}},
                      20,
                      Input::price,
                      {4},
                      {{"433", true, {4}, {3}}},
                      {"При цене электроэнергии выше 433 коп./кВт*ч дешевле станет ЗОЛК-40"}}),
    [](const testing::TestParamInfo<CrossingsCase> &info) { return std::string(info.param.name); });

struct CrossingFailureCase
{
    const char *name;
    std::map<Input, std::string> changes;
    Input input;
    int model; // the first that cuts 20 mm
    Failure::Kind kind;
    Input lastRead;
};

void PrintTo(const CrossingFailureCase &c, std::ostream *os)
{
    *os << c.name;
}

class CrossingsFailure : public testing::TestWithParam<CrossingFailureCase>
{
};

TEST_P(CrossingsFailure, IsReportedInPlaceOfCrossings)
{
    const CrossingFailureCase &c = GetParam();
    std::optional<catalogue::Crossings> crossings;
    ASSERT_NO_THROW(crossings =
                        catalogue::crossingsAt(startUpConditionsWith(c.changes), 20, c.input));
    ASSERT_TRUE(crossings);
    ASSERT_TRUE(crossings->failure);
    EXPECT_EQ(crossings->failure->first, c.model);
    EXPECT_EQ(crossings->failure->second.kind, c.kind);
    EXPECT_EQ(crossings->failure->second.lastRead, c.lastRead);
    EXPECT_TRUE(
        std::ranges::none_of(crossings->lines, [](const auto &l) { return l.has_value(); }));
    EXPECT_TRUE(crossings->crossings.empty());
    EXPECT_TRUE(catalogue::crossingLines(*crossings, "час", listed).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, CrossingsFailure,
                         testing::Values(CrossingFailureCase{"TorchNeverLasts",
                                                             {{Input::torchlife, "0"}},
                                                             Input::price,
                                                             0,
                                                             Failure::Kind::ZeroDivide,
                                                             Input::torchlife},
                                         // The lines are drawn at 1 and 2 hours whatever the field
                                         // holds; its own text is not a number.
                                         CrossingFailureCase{"HoursNotANumber",
                                                             {{Input::hours, "восемь"}},
                                                             Input::hours,
                                                             0,
                                                             Failure::Kind::NotANumber,
                                                             Input::hours},
                                         CrossingFailureCase{"PriceNotANumber",
                                                             {{Input::price, "150 коп"}},
                                                             Input::price,
                                                             0,
                                                             Failure::Kind::NotANumber,
                                                             Input::price}),
                         [](const testing::TestParamInfo<CrossingFailureCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(CrossingLines, NameEveryModelThatBecomesTheCheapest)
{
    // Two models of one line, as no catalogue row has them: named together.
    catalogue::Crossings crossings{Input::hours, {}, marksOf({0}), {}, {}};
    crossings.crossings = {{3.5L, "3,5", false, marksOf({1, 2})}, {12, "12", true, marksOf({4})}};
    EXPECT_EQ(
        catalogue::crossingLines(crossings, "ч", listed),
        (std::vector<std::string>{"При работе менее 3,5 ч в день дешевле станут ЗОЛК-20 и ЗОЛК-30",
                                  "При работе более 12 ч в день дешевле станет ЗОЛК-50"}));
    crossings.input = Input::price;
    EXPECT_EQ(catalogue::crossingLines(crossings, "коп.", listed),
              (std::vector<std::string>{
                  "При цене электроэнергии ниже 3,5 коп. дешевле станут ЗОЛК-20 и ЗОЛК-30",
                  "При цене электроэнергии выше 12 коп. дешевле станет ЗОЛК-50"}));
    crossings.input = Input::util;
    EXPECT_TRUE(catalogue::crossingLines(crossings, "%", listed).empty());
}

TEST(CrossingsAt, NoneForAnotherInputOrAThicknessNoModelCuts)
{
    const catalogue::LocalConditions conditions = startUpConditionsWith({});
    EXPECT_FALSE(catalogue::crossingsAt(conditions, 20, Input::util));
    EXPECT_FALSE(catalogue::crossingsAt(conditions, 20, Input::thickness));
    EXPECT_FALSE(catalogue::crossingsAt(conditions, 7, Input::price));
    EXPECT_FALSE(catalogue::crossingsAt(conditions, 105, Input::hours));
}

} // namespace
