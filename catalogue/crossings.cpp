// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "catalogue/crossings.h"

#include "calc/float_failure.h"
#include "calc/number_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace catalogue {

namespace {

// What an input's lines are drawn along, and how a sentence speaks of a value of it.
struct Axis
{
    calc::Input input;
    bool reciprocal; // the cost is affine in the reciprocal of the value
    calc::Extended lowest;
    calc::Extended highest;                  // infinite where there is no upper end
    std::array<std::string_view, 2> through; // the values each model's line is calculated at
    int digit;                               // a crossing is given to 10^digit
    std::string_view at;                     // before the value
    std::string_view below;
    std::string_view above;
    std::string_view after; // after the unit
    std::string_view never; // the sentence where there is no crossing
};

constexpr calc::Extended noEnd = std::numeric_limits<calc::Extended>::infinity();

// Each model's line is drawn through two values of its input that are read exactly, as are
// their reciprocals: a price of 0 and of 1000 kopecks, a working day of 1 and of 2 hours.
// clang-format off
constexpr Axis axes[] = {
    {calc::Input::price, false, 0, noEnd, {"0", "1000"}, 0,
     "При цене электроэнергии", "ниже", "выше", "",
     "Ни при какой цене электроэнергии другой аппарат не станет дешевле"},
    {calc::Input::hours, true, 1, 24, {"1", "2"}, -2,
     "При работе", "менее", "более", " в день",
     "Ни при каком числе часов работы в день другой аппарат не станет дешевле"},
};
// clang-format on
static_assert(std::ranges::equal(axes, crossingInputs, {}, &Axis::input),
              "every crossing input has its axis, in the same order");

const Axis *axisOf(calc::Input input)
{
    const auto *found = std::ranges::find(axes, input, &Axis::input);
    return found == std::end(axes) ? nullptr : found;
}

// The value as the line's variable: the price itself, or the reciprocal of the hours.
calc::Extended along(const Axis &axis, calc::Extended value)
{
    return axis.reciprocal ? 1 / value : value;
}

using Lines = std::array<std::optional<Line>, models.size()>;

// The models whose lines are lowest at a value.
Marks lowestAt(const Lines &lines, const Axis &axis, calc::Extended value)
{
    const calc::Extended x = along(axis, value);
    std::optional<calc::Extended> lowest;
    for (const auto &line : lines)
        if (line && (!lowest || line->a + line->b * x < *lowest))
            lowest = line->a + line->b * x;
    Marks marks{};
    for (std::size_t m = 0; m < lines.size(); ++m)
        marks[m] = lines[m] && lines[m]->a + lines[m]->b * x == *lowest;
    return marks;
}

// Where two lines meet within the axis's range, from the lowest.
std::vector<calc::Extended> meetings(const Lines &lines, const Axis &axis)
{
    std::vector<calc::Extended> values;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            if (!lines[i] || !lines[j] || lines[i]->b == lines[j]->b)
                continue;
            const calc::Extended x = (lines[i]->a - lines[j]->a) / (lines[j]->b - lines[i]->b);
            // A reciprocal of nought or below is no number of hours.
            if (axis.reciprocal && !(x > 0))
                continue;
            const calc::Extended value = along(axis, x);
            if (std::isfinite(value) && value > axis.lowest && value < axis.highest)
                values.push_back(value);
        }
    }
    std::ranges::sort(values);
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// A value between two meetings, or past the last: there the same lines are lowest throughout.
calc::Extended between(const Axis &axis, const std::vector<calc::Extended> &meetings, std::size_t k)
{
    const calc::Extended from = k == 0 ? axis.lowest : meetings[k - 1];
    const calc::Extended to = k == meetings.size() ? axis.highest : meetings[k];
    if (std::isinf(to))
        return from + std::max<calc::Extended>(1, std::fabs(from));
    return (from + to) / 2;
}

std::string shownTo(calc::Extended value, int digit)
{
    try {
        return calc::FloatToStr(calc::RoundTo(value, digit));
    } catch (const calc::FloatFailure &) {
        // Past the 64-bit range of the rounding no kopeck is seen: all its digits, then.
        return calc::FloatToStr(value);
    }
}

std::vector<std::string> namesOf(const Marks &marks)
{
    std::vector<std::string> names;
    for (std::size_t m = 0; m < marks.size(); ++m)
        if (marks[m])
            names.emplace_back(models[m].name);
    return names;
}

} // namespace

std::vector<Run> cheapestRuns(const Comparison &comparison)
{
    std::vector<Run> runs;
    for (const Row &row : comparison.rows) {
        const Marks marks = cheapest(row);
        if (std::ranges::none_of(marks, std::identity()))
            continue;
        if (!runs.empty() && runs.back().models == marks &&
            runs.back().last + thicknessStep == row.thickness)
            runs.back().last = row.thickness;
        else
            runs.push_back({row.thickness, row.thickness, marks});
    }
    return runs;
}

std::string runsText(const std::vector<Run> &runs, std::string_view mm, const Listing &listed)
{
    std::string text;
    for (const Run &run : runs) {
        if (!text.empty())
            text += "; ";
        text += std::to_string(run.first);
        if (run.last != run.first)
            text += "–" + std::to_string(run.last);
        text += " " + std::string(mm) + ": " + listed(namesOf(run.models));
    }
    return text;
}

std::optional<Crossings> crossingsAt(const LocalConditions &conditions, int thickness,
                                     calc::Input input)
{
    const Axis *axis = axisOf(input);
    if (!axis)
        return std::nullopt;
    Crossings result{input, {}, {}, {}, {}};
    bool anyCuts = false;
    for (std::size_t m = 0; m < models.size(); ++m) {
        const int model = static_cast<int>(m);
        // At the field's value first: a failure there is the user's to mend.
        Trial atValue = tryCell(conditions, model, thickness);
        if (!atValue.cell.cuts)
            continue;
        anyCuts = true;
        std::array<Trial, 2> through;
        for (std::size_t k = 0; k < through.size(); ++k)
            through[k] = tryCell(conditions, model, thickness,
                                 Replacement{input, std::string(axis->through[k])});
        for (Trial *trial : {&atValue, &through[0], &through[1]}) {
            if (!trial->unrounded) {
                result.lines = {};
                result.failure = {model, std::move(*trial->cell.failure)};
                return result;
            }
        }
        const calc::Extended x0 = along(*axis, calc::StrToFloat(axis->through[0]));
        const calc::Extended x1 = along(*axis, calc::StrToFloat(axis->through[1]));
        const calc::Extended t0 = *through[0].unrounded;
        const calc::Extended b = (*through[1].unrounded - t0) / (x1 - x0);
        result.lines[m] = Line{t0 - b * x0, b};
    }
    if (!anyCuts)
        return std::nullopt;

    // Read, as the calculation at the field's value has read it.
    const calc::Extended value = calc::StrToFloat(conditions[input]);
    result.now = lowestAt(result.lines, *axis, value);
    const std::vector<calc::Extended> meets = meetings(result.lines, *axis);
    Marks before = lowestAt(result.lines, *axis, between(*axis, meets, 0));
    for (std::size_t k = 0; k < meets.size(); ++k) {
        const Marks after = lowestAt(result.lines, *axis, between(*axis, meets, k + 1));
        const calc::Extended at = meets[k];
        if (after != before) {
            const std::string shown = shownTo(at, axis->digit);
            if (at <= value)
                result.crossings.push_back({at, shown, false, before});
            if (at >= value)
                result.crossings.push_back({at, shown, true, after});
        }
        before = after;
    }
    return result;
}

std::vector<std::string> crossingLines(const Crossings &crossings, std::string_view unit,
                                       const Listing &listed)
{
    const Axis *axis = axisOf(crossings.input);
    if (!axis || crossings.failure)
        return {};
    if (crossings.crossings.empty())
        return {std::string(axis->never)};
    std::vector<std::string> lines;
    for (const Crossing &crossing : crossings.crossings) {
        const std::vector<std::string> names = namesOf(crossing.models);
        lines.push_back(std::string(axis->at) + " " +
                        std::string(crossing.above ? axis->above : axis->below) + " " +
                        crossing.shown + " " + std::string(unit) + std::string(axis->after) +
                        " дешевле " + (names.size() > 1 ? "станут " : "станет ") + listed(names));
    }
    return lines;
}

} // namespace catalogue
