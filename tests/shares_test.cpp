// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "calc/shares.h"

#include "calc/cost.h"
#include "calc/float_failure.h"
#include "tests/fake_sheet.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

using calc::Input;
using calc::Result;

namespace {

// The window reduced to its texts, keeping the shares it is given and logging when.
class SharesSheet : public FakeSheet
{
public:
    std::optional<calc::MetreShares> shares;
    double total = 0;

    void showShares(const calc::MetreShares &given, double givenTotal) override
    {
        log.push_back("shares");
        shares = given;
        total = givenTotal;
    }
};

std::optional<std::vector<std::string>> lines(const calc::MetreShares &shares, double total)
{
    const auto figures = calc::describeShares(shares, total);
    if (!figures)
        return std::nullopt;
    std::vector<std::string> texts;
    for (const calc::ShareFigure &f : *figures)
        texts.push_back(calc::shareLine(f));
    return texts;
}

struct Breakdown
{
    const char *name;
    std::map<Input, std::string> changes;
    std::string total; // as the window shows it
    std::optional<std::vector<std::string>> lines;
};

void PrintTo(const Breakdown &c, std::ostream *os)
{
    *os << c.name;
}

class SharesOfTheTotal : public testing::TestWithParam<Breakdown>
{
};

// What the window shows of the total, from the shares a calculation hands over.
TEST_P(SharesOfTheTotal, ExplainTheTotalShown)
{
    const Breakdown &c = GetParam();
    SharesSheet sheet;
    for (const auto &[input, text] : c.changes)
        sheet.inputs[input] = text;
    calc::calculate(sheet);
    EXPECT_EQ(sheet.results.size(), calc::allResults.size());
    EXPECT_EQ(sheet.results[Result::metreCost], c.total);
    ASSERT_TRUE(sheet.shares);
    EXPECT_EQ(lines(*sheet.shares, sheet.total), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SharesOfTheTotal,
    testing::Values(
        // Y = 79,65 ÷ 90 lies just below 0,885 and shows as 0,88; every percentage is of the
        // unrounded figures (0,61 of 5,52 would be 11,1 %).
        Breakdown{"StartUp",
                  {},
                  "5,52",
                  {{"катод 2,32 руб (42,0 %)", "электроэнергия 1,17 руб (21,1 %)",
                    "сопло 0,88 руб (16,0 %)", "плазмотрон 0,61 руб (11,0 %)",
                    "аппарат 0,54 руб (9,8 %)"}}},
        // 0,54 + 0,61 + 1,17 + 2,32 + 0,88 = 5,52, while the total is 5,51407…
        Breakdown{"RoundedSharesDoNotAddUp",
                  {{Input::nozcost, "79,2"}},
                  "5,51",
                  {{"катод 2,32 руб (42,1 %)", "электроэнергия 1,17 руб (21,2 %)",
                    "сопло 0,88 руб (16,0 %)", "плазмотрон 0,61 руб (11,0 %)",
                    "аппарат 0,54 руб (9,8 %)"}}},
        // 1,05 ÷ 30 and 2,25 ÷ 90 lie just below half a kopeck in extended precision; kept as
        // doubles they would show as 0,04 and 0,03.
        Breakdown{"CathodeShareFromAllItsDigits",
                  {{Input::cathcost, "1,05"}},
                  "3,23",
                  {{"электроэнергия 1,17 руб (36,1 %)", "сопло 0,88 руб (27,4 %)",
                    "плазмотрон 0,61 руб (18,8 %)", "аппарат 0,54 руб (16,7 %)",
                    "катод 0,03 руб (1,1 %)"}}},
        Breakdown{"NozzleShareFromAllItsDigits",
                  {{Input::nozcost, "2,25"}},
                  "4,66",
                  {{"катод 2,32 руб (49,8 %)", "электроэнергия 1,17 руб (25,0 %)",
                    "плазмотрон 0,61 руб (13,0 %)", "аппарат 0,54 руб (11,6 %)",
                    "сопло 0,02 руб (0,5 %)"}}},
        // Shares that cancel out: figures without any percentage, equal shares in the
        // order the window names them.
        Breakdown{"ZeroTotal",
                  {{Input::devcost, "0"},
                   {Input::torchcost, "0"},
                   {Input::power, "0"},
                   {Input::cathcost, "1,5"},
                   {Input::nozcost, "-4,5"}},
                  "0",
                  {{"катод 0,05 руб", "аппарат 0 руб", "плазмотрон 0 руб", "электроэнергия 0 руб",
                    "сопло -0,05 руб"}}},
        // A total of 0,015 is shown as 0,01; the cathode's percentage is of 0,015, not of 0,01.
        Breakdown{"PercentagesOfTheUnroundedTotal",
                  {{Input::devcost, "0"},
                   {Input::torchcost, "0"},
                   {Input::power, "0"},
                   {Input::cathcost, "0,45"},
                   {Input::nozcost, "0"}},
                  "0,01",
                  {{"катод 0,01 руб (100,0 %)", "аппарат 0 руб (0,0 %)", "плазмотрон 0 руб (0,0 %)",
                    "электроэнергия 0 руб (0,0 %)", "сопло 0 руб (0,0 %)"}}},
        // An apparatus share of 1E20 cancelled by a cathode share of -1E20: too large to
        // round, so no breakdown, and the calculation goes on as before.
        Breakdown{"ShareTooLargeToRound",
                  {{Input::devcost, "2,7E25"}, {Input::cathcost, "-3E21"}},
                  "1,77",
                  std::nullopt}),
    [](const testing::TestParamInfo<Breakdown> &info) { return std::string(info.param.name); });

TEST(DescribeShares, PercentagesAtAnExactTieGoToEven)
{
    // 1 and 3 of 80 are exactly 12,5 and 37,5 tenths of a per cent: to 1,2 and 3,8, as the
    // figures round their ties.
    EXPECT_EQ(lines({1, 3, 76, 0, 0}, 80),
              (std::vector<std::string>{"электроэнергия 76 руб (95,0 %)",
                                        "плазмотрон 3 руб (3,8 %)", "аппарат 1 руб (1,2 %)",
                                        "катод 0 руб (0,0 %)", "сопло 0 руб (0,0 %)"}));
}

TEST(DescribeShares, PercentagesForAllSharesOrNone)
{
    // 1E16 of a total of 0,001 is 10^21 %, past any rounding: no share has a percentage.
    EXPECT_EQ(lines({1e16, 0.001, 0, -1e16L, 0}, 0.001),
              (std::vector<std::string>{"аппарат 1E16 руб", "плазмотрон 0 руб",
                                        "электроэнергия 0 руб", "сопло 0 руб", "катод -1E16 руб"}));
    // A negative total: shares of the same sign have positive percentages.
    EXPECT_EQ(lines({-1, -2, 0.5, -0.25L, 0}, -2.75),
              (std::vector<std::string>{"электроэнергия 0,5 руб (-18,2 %)", "сопло 0 руб (0,0 %)",
                                        "катод -0,25 руб (9,1 %)", "аппарат -1 руб (36,4 %)",
                                        "плазмотрон -2 руб (72,7 %)"}));
    EXPECT_EQ(lines({std::numeric_limits<double>::infinity(), 0, 0, 0, 0}, 1), std::nullopt);
}

struct PercentCase
{
    const char *name;
    calc::Extended part;
    double total;
    std::optional<std::string> percent;
};

void PrintTo(const PercentCase &c, std::ostream *os)
{
    *os << c.name;
}

class PercentOf : public testing::TestWithParam<PercentCase>
{
};

// The rule the shares' percentages follow, also used for a change of the total.
TEST_P(PercentOf, TenthsOfTheUnroundedPart)
{
    const PercentCase &c = GetParam();
    EXPECT_EQ(calc::percentOf(c.part, c.total), c.percent);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PercentOf,
    testing::Values(
        // 1 and 3 of 80 are exactly 12,5 and 37,5 tenths: ties go to even
        PercentCase{"TieDown", 1, 80, "1,2"}, PercentCase{"TieUp", 3, 80, "3,8"},
        PercentCase{"Negative", -0.21L, 5.5, "-3,8"}, PercentCase{"Zero", -0.0001L, 5.5, "0,0"},
        PercentCase{"WholeAndMore", 11, 5.5, "200,0"},
        PercentCase{"ZeroTotal", 0.03L, 0, std::nullopt},
        // 10^21 %, past the 64-bit range of the tenths
        PercentCase{"BeyondRounding", 1e16L, 0.001, std::nullopt}),
    [](const testing::TestParamInfo<PercentCase> &info) { return std::string(info.param.name); });

TEST(CalculateShares, HandedOverOnceTheTotalIsWritten)
{
    SharesSheet sheet;
    calc::calculate(sheet);
    const std::vector<std::string> expected = {
        "totalUnit",      "speed",        "util",           "devcost",         "hours",
        "torchcost",      "torchlife",    "power",          "price",           "eutil",
        "cathcost",       "cathlen",      "nozcost",        "cathlen",         "metreCost=5,52",
        "shares",         "thickness",    "sheetMass=4,68", "sheetCost=361,5", "tonneCost=77,24",
        "sheetTime=4,85", "perHour=0,96", "hours",          "perDay=7,72",
    };
    EXPECT_EQ(sheet.log, expected);

    // A run that fails before the total has no shares to give.
    SharesSheet failing;
    failing.inputs[Input::cathlen] = "0";
    EXPECT_THROW(calc::calculate(failing), calc::ZeroDivide);
    EXPECT_FALSE(failing.shares);
}

// A window whose breakdown fails, even with what looks like a calculation failure.
class ThrowingSheet : public SharesSheet
{
public:
    void showShares(const calc::MetreShares &, double) override { throw calc::Overflow(); }
};

TEST(CalculateShares, WhatTheWindowThrowsChangesNothing)
{
    ThrowingSheet sheet;
    EXPECT_NO_THROW(calc::calculate(sheet));
    EXPECT_EQ(sheet.shown(),
              (std::vector<std::string>{"5,52", "4,68", "361,5", "77,24", "4,85", "0,96", "7,72"}));
}

} // namespace
