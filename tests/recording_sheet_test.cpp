// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// The record a sheet keeps of one calculation: the inputs in the order read, how many results
// were written, and each figure with the texts read before it.
#include "calc/recording_sheet.h"

#include "calc/figures.h"
#include "calc/float_failure.h"
#include "tests/fake_sheet.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

using calc::Input;
using calc::Result;

namespace {

// A recording sheet over the texts of a fake window, keeping the figures it shows.
class Recording : public calc::RecordingSheet
{
public:
    Recording(calc::Figures &figures, const FakeSheet &window)
        : RecordingSheet(figures), window(window)
    {
    }
    // Keeping no figures, as a comparison's cell does.
    explicit Recording(const FakeSheet &window) : window(window) {}

    void showTotalUnit() override {}

    std::vector<std::pair<Result, std::string>> shown;

protected:
    std::string textOf(Input input) const override { return window.inputText(input); }
    void showResult(Result result, const std::string &text) override
    {
        shown.emplace_back(result, text);
    }

private:
    const FakeSheet &window;
};

struct RecordCase
{
    const char *name;
    std::map<Input, std::string> changes;
    std::map<Input, std::string> onSecondRead; // texts an input holds from its second read on
    std::vector<Input> reads;                  // the failing read included
    int written;
    // Not recalculated, by the texts the window holds once the calculation has read them all.
    std::vector<std::string> stale;
};

void PrintTo(const RecordCase &c, std::ostream *os)
{
    *os << c.name;
}

class RecordOfACalculation : public testing::TestWithParam<RecordCase>
{
};

TEST_P(RecordOfACalculation, IsWhatItReadAndWrote)
{
    const RecordCase &c = GetParam();
    ChangingSheet window;
    for (const auto &[input, text] : c.changes)
        window.inputs[input] = text;
    window.onSecondRead = c.onSecondRead;
    // One calculation of the same texts three times, each of its own copy of the window: on
    // the window alone (what it writes there), through a recording sheet that keeps the
    // figures and through one that only counts.
    ChangingSheet reference = window, copy = window;
    calc::Figures figures;
    Recording sheet(figures, window);
    Recording counting(copy);
    for (calc::CostSheet *each :
         std::initializer_list<calc::CostSheet *>{&reference, &sheet, &counting}) {
        try {
            calc::calculate(*each);
        } catch (const calc::FloatFailure &) {
        }
    }
    std::vector<std::pair<Result, std::string>> written;
    for (Result result : calc::allResults) {
        EXPECT_EQ(figures.shown(result), reference.results.at(result)) << calc::nameOf(result);
        if (reference.results.at(result) != "?")
            written.emplace_back(result, reference.results.at(result));
    }
    for (const Recording *recording : {&sheet, &counting}) {
        EXPECT_EQ(recording->inputsRead(), c.reads);
        EXPECT_EQ(recording->written(), c.written);
        EXPECT_EQ(recording->shown, written);
    }

    calc::InputTexts now;
    for (Input input : calc::allInputs) {
        const auto later = c.onSecondRead.find(input);
        now[static_cast<std::size_t>(input)] =
            later != c.onSecondRead.end() ? later->second : window.inputs.at(input);
    }
    std::vector<std::string> stale;
    for (Result result : calc::allResults)
        if (figures.isStale(result, now))
            stale.emplace_back(calc::nameOf(result));
    EXPECT_EQ(stale, c.stale);
}

using enum Input;
const std::vector<Input> everyRead = {speed,     util,    devcost, hours,     torchcost,
                                      torchlife, power,   price,   eutil,     cathcost,
                                      cathlen,   nozcost, cathlen, thickness, hours};
std::vector<Input> readsTo(std::size_t count)
{
    return {everyRead.begin(), everyRead.begin() + static_cast<std::ptrdiff_t>(count)};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordOfACalculation,
    testing::Values(
        RecordCase{"StartUpTexts", {}, {}, everyRead, 7, {}},
        // the apparatus share divides by zero once the hours are read
        RecordCase{"UtilisationZero", {{util, "0"}}, {}, readsTo(4), 0, {}},
        RecordCase{"CathodeCostRefused", {{cathcost, "69.62"}}, {}, readsTo(10), 0, {}},
        RecordCase{"ThicknessRefusedAfterTheTotal", {{thickness, ""}}, {}, readsTo(14), 1, {}},
        RecordCase{"DailyThroughputOverflows", {{hours, "1E400"}}, {}, everyRead, 6, {}},
        // the nozzle's share reads the cut length again
        RecordCase{"CutLengthRefusedOnItsSecondRead", {}, {{cathlen, "3O"}}, readsTo(13), 0, {}},
        // the total was computed from the first text of the hours, the daily throughput from
        // the second
        RecordCase{"HoursChangedBeforeTheirSecondRead",
                   {},
                   {{hours, "10"}},
                   everyRead,
                   7,
                   {"metreCost", "sheetCost", "tonneCost"}}),
    [](const testing::TestParamInfo<RecordCase> &info) { return std::string(info.param.name); });

} // namespace
