// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// What moves the cost of one metre: each input of the model and thickness chosen, changed alone
// by a tenth of its value either way on the comparison's basis (the catalogue's texts in the
// fields a model writes, the user's in the others), the cost calculated again by the program's
// own calculation, and the inputs ranked by how far they move it.

#include "calc/cost.h"
#include "catalogue/comparison.h"

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

// A change tried: the factor an input's value is multiplied by, and how a line names it.
struct Change
{
    calc::Extended factor;
    std::string_view name;
};
inline constexpr std::array<Change, 2> changes = {{{0.9L, "-10 %"}, {1.1L, "+10 %"}}};

// What one change of an input gives.
struct Effect
{
    // The changed text: the value times the factor, as the display rule writes it ("27" for
    // "30"); empty where that product is beyond the extended range.
    std::string text;
    // Why there is no effect: the calculation's failure; or, naming the input alone with no
    // reads or results, the change's own overflow or an effect too large to round.
    std::optional<Failure> failure;
    double total = 0;          // the cost of one metre with the change, unrounded
    calc::Extended change = 0; // that total less the unchanged one, unrounded
    std::string shown; // roubles, rounded as every figure is, with its sign: "+0,26", "-0,21", "0"
    std::string percent; // of the unchanged total as the shares' are, with its sign: "+4,7";
                         // empty where that total is 0 or the percentage too large to round
};

struct InputEffect
{
    calc::Input input;
    std::array<Effect, changes.size()> effects; // in the order of changes

    bool failed() const;
    // Neither change moves the unrounded total.
    bool movesNothing() const;
};

struct Effects
{
    double total = 0;               // the cost of one metre unchanged, unrounded
    std::string shown;              // as the window shows it
    std::optional<Failure> failure; // of the unchanged calculation: then no input is tried
    // The inputs by the larger magnitude of their two unrounded effects, largest first. Inputs
    // whose effects show alike keep the order they were given in, as do those with a failed
    // change, which come after them, and those that move nothing, which come last.
    std::vector<InputEffect> inputs;
};

// The effects of the inputs of `order` (the window's Tab order) for a model and a thickness;
// the thickness, which the cost of one metre is not computed from, is passed over. Nothing
// where the model does not cut that thickness. Throws no FloatFailure.
std::optional<Effects> effects(const LocalConditions &conditions, int modelIndex, int thickness,
                               std::span<const calc::Input> order);

// What the window says of a failure.
using FailureText = std::function<std::string(const Failure &)>;

// «Скорость резки: -10 % → +0,26 руб (+4,7 %), +10 % → -0,21 руб (-3,8 %)», «(—)» for no
// percentage, the failure's text for a failed change; «Мощность: не влияет». The caption and
// the unit are the window's.
std::string effectLine(const InputEffect &effect, std::string_view caption, std::string_view rouble,
                       const FailureText &failureText);

} // namespace catalogue
