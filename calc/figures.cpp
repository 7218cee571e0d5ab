// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "calc/figures.h"

#include "calc/number_text.h"

#include <algorithm>

namespace calc {

// Keeps each figure's text beside the input texts it was computed from. Staleness is worked out by
// comparing those with the present texts when asked, so no flag needs resetting when a field
// changes.
void Figures::write(Result result, std::string shown, const InputTexts &read)
{
    Figure &figure = figures[indexOf(result)];
    figure.shown = std::move(shown);
    figure.computedFrom = read;
}

void Figures::setShares(const MetreShares &shares, double total)
{
    shares_ = describeShares(shares, total);
}

const std::string &Figures::shown(Result result) const
{
    return figures[indexOf(result)].shown;
}

bool Figures::isStale(Result result, const InputTexts &now) const
{
    const Figure &figure = figures[indexOf(result)];
    if (!figure.computedFrom || figure.shown == unknownFigure)
        return false;
    return std::ranges::any_of(allInputs, [&](Input input) {
        // Only inputs this result depends on count, compared as numbers: 150 retyped as 150,0
        // leaves the figure current.
        return (inputsOf(result) & bit(input)) &&
               !readsAlike(now[indexOf(input)], (*figure.computedFrom)[indexOf(input)]);
    });
}

std::optional<NoEstimate> Figures::whyNoEstimate(const InputTexts &now) const
{
    // Checked first because isStale answers false for an unknown figure, which would otherwise
    // pass as current.
    if (std::ranges::any_of(figures, [](const Figure &f) { return f.shown == unknownFigure; }))
        return NoEstimate::NotAllCalculated;
    if (std::ranges::any_of(allResults, [&](Result r) { return isStale(r, now); }))
        return NoEstimate::ChangedSinceCalculation;
    return std::nullopt;
}

} // namespace calc
