// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// The seven figures as the window shows them, with what each was computed from: when a figure
// no longer matches the fields, and when the estimate may be copied (calc/estimate.h makes its
// cells). Plain data and rules, so that they are tested without a window.

#include "calc/cost.h"
#include "calc/shares.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace calc {

// Every figure shows this until a calculation writes it.
inline constexpr std::string_view unknownFigure = "?";

// The texts of the inputs, by Input: as a calculation read them, or as the window holds them.
using InputTexts = std::array<std::string, allInputs.size()>;

// Why the estimate cannot be copied now.
enum class NoEstimate
{
    NotAllCalculated,       // a figure still shows "?"
    ChangedSinceCalculation // a figure is not recalculated
};

// The breakdown of the total, when it has one.
using Shares = std::optional<std::array<ShareFigure, 5>>;

class Figures
{
public:
    // A calculation wrote `result` as `shown`, having read `read` so far.
    void write(Result result, std::string shown, const InputTexts &read);
    // A calculation wrote the total, made of these shares: they explain it, or nothing does.
    void setShares(const MetreShares &shares, double total);

    const std::string &shown(Result result) const;
    const Shares &shares() const { return shares_; }

    // A figure is not recalculated once an input it was computed from reads otherwise than
    // the text read for it did (another number, or no number at all). "?" is never stale.
    bool isStale(Result result, const InputTexts &now) const;

    // Nothing while every figure is calculated and current.
    std::optional<NoEstimate> whyNoEstimate(const InputTexts &now) const;

private:
    struct Figure
    {
        std::string shown{unknownFigure};
        std::optional<InputTexts> computedFrom; // none before a calculation writes it
    };
    std::array<Figure, allResults.size()> figures;
    Shares shares_;
};

} // namespace calc
