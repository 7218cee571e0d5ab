// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// The main window as a cell of the comparison is to match it: the texts the choices of a model and
// a thickness write in the other fields, with the calculation's total before rounding.

#include "calc/cost.h"
#include "catalogue/choice.h"
#include "catalogue/comparison.h"
#include "tests/fake_sheet.h"
#include "tests/local_conditions.h"

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

// The window reduced to its texts, keeping the unrounded total it is shown.
class TotalSheet : public FakeSheet
{
public:
    std::optional<double> total;
    void showShares(const calc::MetreShares &, double given) override { total = given; }
};

// The window after choosing a model and a thickness in its lists, with these local conditions.
inline TotalSheet windowAfterChoosing(int model, int thickness,
                                      const catalogue::LocalConditions &conditions)
{
    const auto choice = catalogue::chooseModel(model);
    if (!choice)
        throw std::out_of_range("no model " + std::to_string(model));
    const auto item = std::ranges::find(choice->thicknesses, std::to_string(thickness));
    if (item == choice->thicknesses.end())
        throw std::out_of_range("no thickness " + std::to_string(thickness) + " mm");
    const auto mode =
        catalogue::chooseThickness(model, static_cast<int>(item - choice->thicknesses.begin()));
    TotalSheet window;
    window.inputs[calc::Input::power] = choice->power;
    window.inputs[calc::Input::devcost] = choice->devcost;
    window.inputs[calc::Input::torchcost] = choice->torchcost;
    window.inputs[calc::Input::speed] = mode.value().speed;
    window.inputs[calc::Input::cathlen] = mode.value().length;
    window.inputs[calc::Input::thickness] = *item;
    for (calc::Input input : catalogue::localInputs)
        window.inputs[input] = conditions[input];
    return window;
}

// The unrounded total of a press of "Рассчитать" in that window; none where it stops before.
inline std::optional<double> windowTotal(int model, int thickness,
                                         const catalogue::LocalConditions &conditions)
{
    TotalSheet window = windowAfterChoosing(model, thickness, conditions);
    try {
        calc::calculate(window);
    } catch (const calc::FloatFailure &) {
    }
    return window.total;
}
