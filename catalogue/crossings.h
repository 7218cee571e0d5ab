// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// Where the cheapest model changes: along the thickness, the runs of the comparison's cheapest
// model; at one thickness, the electricity prices and the working hours a day at which another
// model becomes the cheapest.

#include "calc/cost.h"
#include "catalogue/catalogue.h"
#include "catalogue/comparison.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace catalogue {

// Models marked as catalogue::cheapest marks them, in the order of models.
using Marks = std::array<bool, models.size()>;

// Thicknesses one after another whose cheapest models, by the figure shown, are the same.
struct Run
{
    int first; // mm
    int last;
    Marks models;
};

// From the thinnest; a thickness where no model has a figure belongs to no run.
std::vector<Run> cheapestRuns(const Comparison &comparison);

// The window's way of listing names: «a», «a и b», «a, b и c».
using Listing = std::function<std::string(const std::vector<std::string> &)>;

// «5 мм: ЗОЛК-10; 10–15 мм: ЗОЛК-50; 20 мм: ЗОЛК-40 и ЗОЛК-50; …», in the window's unit of
// thickness.
std::string runsText(const std::vector<Run> &runs, std::string_view mm, const Listing &listed);

// The inputs the cost of one metre is affine in, or in the reciprocal of: the electricity price
// (from 0 up) and the working hours a day (1 to 24).
inline constexpr std::array crossingInputs = {calc::Input::price, calc::Input::hours};

// A model's cost of one metre, roubles, as a line: a + b × price, or a + b / hours.
struct Line
{
    calc::Extended a;
    calc::Extended b;
};

// Where the lowest of the lines passes from some models to others.
struct Crossing
{
    calc::Extended at; // the price or the hours, unrounded
    std::string shown; // to 1 kopeck or 0,01 hour, by the display rule: "433", "1,99"
    bool above;        // past it from the field's value upwards; else downwards
    Marks models;      // the cheapest past it
};

struct Crossings
{
    calc::Input input;
    std::array<std::optional<Line>, models.size()> lines; // of the models that cut the thickness
    Marks now{};                                          // the lowest at the field's value
    std::vector<Crossing> crossings; // from the lowest value; one each way where it is the field's
    // A model's calculation that failed, at the field's value or at one the line is drawn
    // through: then there are no lines and no crossings.
    std::optional<std::pair<int, Failure>> failure;
};

// Nothing for an input that is not one of crossingInputs or a thickness no model cuts. Throws
// no FloatFailure.
std::optional<Crossings> crossingsAt(const LocalConditions &conditions, int thickness,
                                     calc::Input input);

// «При цене электроэнергии выше 433 коп./кВт*ч дешевле станет ЗОЛК-40», «При работе менее 1,99
// час в день дешевле станет ЗОЛК-40», one for each crossing; «Ни при какой цене …» where there is
// none. Nothing where a calculation failed. The unit is the window's.
std::vector<std::string> crossingLines(const Crossings &crossings, std::string_view unit,
                                       const Listing &listed);

} // namespace catalogue
