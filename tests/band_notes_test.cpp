// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// What the band below the total shows when several of its notes apply.
#include "calc/band_notes.h"

#include <gtest/gtest.h>

#include <string>

using calc::BandNote;

namespace {

// One row of the table below: the notes set at the same time and the one that must win, where
// nullopt stands for a band with no note. The name becomes part of the test's name.
struct BandCase
{
    const char *name;
    calc::BandNotes applying;
    std::optional<BandNote> shown;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name in a
// failure, not its raw bytes.
void PrintTo(const BandCase &c, std::ostream *os)
{
    *os << c.name;
}

class BandOrder : public testing::TestWithParam<BandCase>
{
};

TEST_P(BandOrder, ShowsTheFirstThatApplies)
{
    EXPECT_EQ(GetParam().applying.shown(), GetParam().shown);
}

// Where several notes apply, the expected one stands last in the braces, so a band that merely
// took the first of the list would fail. The lambda turns the names into test names, so they must
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Notes, BandOrder,
    testing::Values(
        BandCase{"Nothing", {}, std::nullopt},
        BandCase{"SignsAlone", {BandNote::signs}, BandNote::signs},
        BandCase{"StaleOverSigns", {BandNote::signs, BandNote::stale}, BandNote::stale},
        BandCase{"RefusedCopyOverStale",
                 {BandNote::stale, BandNote::copyRefused},
                 BandNote::copyRefused},
        BandCase{"RefusedCopyOverSigns",
                 {BandNote::signs, BandNote::copyRefused},
                 BandNote::copyRefused},
        // Pressing «Рассчитать» again, as the refusal and the stale note say, would only repeat
        // the failure.
        BandCase{"FailedRunOverARefusedCopy",
                 {BandNote::copyRefused, BandNote::failedRun},
                 BandNote::failedRun},
        BandCase{"FailedRunOverStale", {BandNote::stale, BandNote::failedRun}, BandNote::failedRun},
        BandCase{"FailedRunOverSigns", {BandNote::signs, BandNote::failedRun}, BandNote::failedRun},
        BandCase{"CopiedOverSigns", {BandNote::signs, BandNote::copied}, BandNote::copied},
        BandCase{"CopiedOverEverything",
                 {BandNote::signs, BandNote::stale, BandNote::copyRefused, BandNote::failedRun,
                  BandNote::copied},
                 BandNote::copied}),
    [](const testing::TestParamInfo<BandCase> &info) { return std::string(info.param.name); });

TEST(BandNotes, EndsOneAtATime)
{
    // A hidden note stays set: clearing failedRun uncovers stale, and clearing that uncovers
    // signs, without setting either again. Clearing the last one leaves nothing to show.
    calc::BandNotes notes{BandNote::failedRun, BandNote::stale, BandNote::signs};
    notes.set(BandNote::failedRun, false);
    EXPECT_EQ(notes.shown(), BandNote::stale);
    notes.set(BandNote::stale, false);
    EXPECT_EQ(notes.shown(), BandNote::signs);
    notes.set(BandNote::signs, false);
    EXPECT_EQ(notes.shown(), std::nullopt);
}

} // namespace
