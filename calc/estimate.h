// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// The estimate «Копировать расчёт» copies, as a table of cells for a spreadsheet: the window's
// words, the inputs, the figures and the shares. Plain data and rules, so that they are tested
// without a window.

#include "calc/cost.h"
#include "calc/figures.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace calc {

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
    // The fields to check that the window names after the calculation, each its caption and
    // the reason, in a row after the word; before the explanation.
    std::string checkWord;
    std::vector<std::pair<std::string, std::string>> checks;
};

using EstimateRow = std::vector<Cell>;

// The whole estimate, a row of cells a line: the title and the day, the model, the inputs as
// the calculation reads them, the figures in the order a calculation writes them, the shares
// of the total, the fields to check, and the explanation.
std::vector<EstimateRow> estimateCells(const EstimateWords &words, const Figures &figures,
                                       const InputTexts &now);

} // namespace calc
