// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "calc/estimate.h"

#include "calc/float_failure.h"
#include "calc/number_text.h"

#include <algorithm>

namespace calc {

Cell Cell::ofText(std::string text)
{
    return {std::move(text), {}, false};
}

// The text shown keeps its decimal comma while the value gets a point: "12,50" is shown as it
// stands and carries "12.50". unknownFigure has no value to carry, so it becomes a text cell.
Cell Cell::ofNumber(std::string shown)
{
    if (shown == unknownFigure)
        return ofText(std::move(shown));
    std::string value = shown;
    std::ranges::replace(value, ',', '.');
    return {std::move(shown), std::move(value), false};
}

// Works on the digits alone, with no floating point, so the fraction is exactly the percentage
// shown. The true at the end sets these cells apart from plain numbers.
Cell Cell::ofPercent(const std::string &tenths)
{
    // "42,0" is 420 thousandths of the whole: the digits as they stand, the point moved.
    const bool negative = tenths.starts_with('-');
    std::string digits;
    for (char c : tenths)
        if (c >= '0' && c <= '9')
            digits += c;
    // At least four digits leave one before the point once three go after it: "0,5" gives "05",
    // then "0005", then "0.005".
    if (digits.size() < 4)
        digits = std::string(4 - digits.size(), '0') + digits;
    digits = digits.substr(0, digits.size() - 3) + '.' + digits.substr(digits.size() - 3);
    // Drops spare leading zeros but stops at five characters, so "0.420" keeps the zero before its
    // point.
    while (digits.size() > 5 && digits.front() == '0')
        digits.erase(0, 1);
    return {tenths + " %", (negative ? "-" : "") + digits, true};
}

namespace {

// An input as the calculation reads it, shown as a figure is, though not rounded; a text that
// does not read stays as it is.
Cell inputCell(const std::string &text)
{
    const std::optional<std::string> shown = shownAsRead(text);
    return shown ? Cell::ofNumber(*shown) : Cell::ofText(text);
}

} // namespace

// Rows differ in length, from one cell for a note to four for a share with a percentage, so a
// reader must not count on a fixed width.
std::vector<EstimateRow> estimateCells(const EstimateWords &words, const Figures &figures,
                                       const InputTexts &now)
{
    std::vector<EstimateRow> rows;
    rows.push_back({Cell::ofText(words.title), Cell::ofText(words.day)});
    rows.push_back({Cell::ofText(words.modelCaption), Cell::ofText(words.model)});
    for (const auto &[input, labelled] : words.inputs)
        rows.push_back({Cell::ofText(labelled.caption), inputCell(now[indexOf(input)]),
                        Cell::ofText(labelled.unit)});
    // words.results is looked up by Result, so its entries must stand in the order of that enum.
    for (Result result : allResults) {
        const Labelled &labelled = words.results[indexOf(result)];
        rows.push_back({Cell::ofText(labelled.caption), Cell::ofNumber(figures.shown(result)),
                        Cell::ofText(labelled.unit)});
    }
    if (const Shares &shares = figures.shares()) {
        for (const ShareFigure &share : *shares) {
            EstimateRow row = {Cell::ofText(words.sharePrefix + share.name),
                               Cell::ofNumber(share.figure), Cell::ofText(words.shareUnit)};
            // A share without a percentage ends at its unit, with no empty fourth cell.
            if (!share.percent.empty())
                row.push_back(Cell::ofPercent(share.percent));
            rows.push_back(std::move(row));
        }
    }
    for (const auto &[caption, reason] : words.checks)
        rows.push_back(
            {Cell::ofText(words.checkWord), Cell::ofText(caption), Cell::ofText(reason)});
    for (const std::string &note : words.notes)
        rows.push_back({Cell::ofText(note)});
    return rows;
}

} // namespace calc
