// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// The seven figures as the window shows them, with what each was computed from: when a figure
// no longer matches the fields, when the estimate may be copied, and the estimate's cells.
// Plain data and rules, so that they are tested without a window.

#include "calc/cost.h"
#include "calc/shares.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// A caption and a unit, as the window shows them.
struct Labelled
{
    std::string caption;
    std::string unit;
};

// A cell of a table copied for a spreadsheet: its text as the window shows it and, for a
// number, its value written so that any spreadsheet in any language reads it alike.
struct Cell
{
    std::string text;
    std::string value; // "69.625", "-1.5E15", a percentage as its fraction "0.420"; empty for text
    bool percent = false;

    static Cell ofText(std::string text);
    // A number text as the window shows it ("69,625", "1,5E15").
    static Cell ofNumber(std::string shown);
    // A percentage to one decimal as the shares show it ("42,0"), shown with its sign.
    static Cell ofPercent(const std::string &tenths);

    friend bool operator==(const Cell &, const Cell &) = default;
};

// What the estimate's rows are called: the window's title, captions and units and lines of
// explanation, and the estimate's own words.
struct EstimateWords
{
    std::string title;                               // of the window
    std::string day;                                 // of the copy, "24.12.2026"
    std::string modelCaption;                        // the model's row
    std::string model;                               // the model chosen
    std::vector<std::pair<Input, Labelled>> inputs;  // in the order the estimate lists them
    std::array<Labelled, allResults.size()> results; // by Result
    std::string sharePrefix;                         // before a share's name
    std::string shareUnit;
    std::vector<std::string> notes; // the window's explanation, a row each, last
};

using EstimateRow = std::vector<Cell>;

// The whole estimate, a row of cells a line: the title and the day, the model, the inputs as
// the calculation reads them, the figures in the order a calculation writes them, the shares
// of the total, and the explanation.
std::vector<EstimateRow> estimateCells(const EstimateWords &words, const Figures &figures,
                                       const InputTexts &now);

} // namespace calc
