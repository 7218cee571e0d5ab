// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// What the comparison says of its figures: a cell as shown, as a screen reader says it and as
// its tooltip explains it, why a cell failed, what the figures are based on and what keeps
// them from being computed. The window's own words (its captions and units, the designations
// and the model chosen) are handed in as it shows them, and so is its way of naming the
// fields to check.

#include "calc/cost.h"
#include "catalogue/comparison.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

// Before the figure of a row's cheapest cell; a cell of a thickness its model does not cut.
inline constexpr std::string_view cheapestMark = "▼ ";
inline constexpr std::string_view cannotCut = "—";

// A field as the window shows it round its text.
struct FieldWords
{
    std::string caption; // both its lines, and the designation beside it
    std::string unit;
};

// The window's words, as it shows them, that the comparison's texts are made of.
struct ComparisonWords
{
    std::map<calc::Input, FieldWords> local; // each of localInputs
    std::string sheetTimeUnit;               // beside the time to cut up the sheet
    std::string perDayUnit;                  // beside the throughput per day
    std::string nozzle;                      // the designations beside the nozzle's price
    std::string torch;                       // and the torch's life
    std::string model;                       // the model chosen in the window
    // localInputs in the order the Tab key visits their fields, the order the window names
    // fields in.
    std::vector<calc::Input> keyboardOrder;
    // The window's line that names the fields of a set to check, «Проверьте: «…», «…»»;
    // empty for none.
    std::function<std::string(calc::InputSet)> fieldsToCheck;
};

struct CellTexts
{
    std::string shown;  // in the table
    std::string spoken; // to a screen reader
};

// A cell's texts; `cheapest` where it holds its row's lowest figure.
CellTexts cellTexts(const Cell &cell, bool cheapest);

// A cell's tooltip, also what a screen reader gives as its description: the model and
// thickness, then why it has no figure, or its figures and why any are missing.
std::string cellTip(const ComparisonWords &words, std::size_t model, const Row &row,
                    const Cell &cell);

// What a failure is called: «деление на ноль».
std::string_view failureWord(Failure::Kind kind);

// The fields a failed cell is to be checked for: of the step's inputs, those the comparison
// reads from the window (the others are the catalogue's, and the thickness the row's); the
// refused one for a text that is not a number.
calc::InputSet fieldsOfFailure(const Failure &failure);

// «деление на ноль. Проверьте: «…»»
std::string failureText(const ComparisonWords &words, const Failure &failure);

// A field's text as the basis line quotes it: a long paste is cut short. Its length is counted
// as the window counts it, in UTF-16 units.
std::string quoted(std::string_view text);

// A local condition as the basis line writes it: the value read, as the estimate shows it
// («150,» as 150, «008» as 8); a text that is not a number quoted.
std::string conditionText(std::string_view text);

// What the figures are based on: which values are the catalogue's and which the window's,
// with the values of the local conditions, and the reference fields whose values in the window
// (`differing`, in the order of referenceInputs) the comparison does not take.
std::string basisText(const ComparisonWords &words, const LocalConditions &conditions,
                      const std::vector<calc::Input> &differing);

// What keeps figures from being computed, a line for each reason: a local condition that is
// not a number, or else the failed cells counted by what they name; empty where all are.
std::string problemText(const ComparisonWords &words, const LocalConditions &conditions,
                        const Comparison &comparison);

// Why the models have no ranking at a thickness, for the model list's tooltip: the local
// conditions that are not a number («Сравнение недоступно: «…» — не число», «…: «…», «…» — не
// числа»), else what failed in the row's cells; empty where some model has a figure there.
std::string noRankingText(const ComparisonWords &words, const LocalConditions &conditions,
                          const Comparison &comparison, int thickness);

// «a», «a и b», «a, b и c».
std::string listed(const std::vector<std::string> &items);

} // namespace catalogue
