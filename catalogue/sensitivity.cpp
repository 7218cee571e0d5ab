// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "catalogue/sensitivity.h"

#include "calc/float_failure.h"
#include "calc/number_text.h"
#include "calc/shares.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace catalogue {

namespace {

// "+" before a figure above zero; a zero, "0" or "0,0", has no sign.
std::string withSign(std::string shown)
{
    if (!shown.starts_with('-') && shown.find_first_not_of("0,") != std::string::npos)
        shown.insert(0, "+");
    return shown;
}

// A failure before or after the calculation, of the changed input alone.
Failure failureOfInput(Failure::Kind kind, const calc::FloatFailure &failure, calc::Input input)
{
    return Failure{kind, failure.message(), input, 0, 0, calc::bit(input)};
}

Effect effectOf(const LocalConditions &conditions, int modelIndex, int thickness, calc::Input input,
                const std::string &text, const Change &change, double unchanged)
{
    Effect effect;
    try {
        effect.text = calc::FloatToStr(calc::mul(calc::StrToFloat(text), change.factor));
    } catch (const calc::FloatFailure &failure) {
        // The unchanged calculation read the text, so only the product can fail: beyond range.
        effect.failure = failureOfInput(Failure::Kind::Overflow, failure, input);
        return effect;
    }
    Trial trial = tryCell(conditions, modelIndex, thickness, Replacement{input, effect.text});
    if (!trial.unrounded) {
        effect.failure = std::move(trial.cell.failure);
        return effect;
    }
    effect.total = *trial.unrounded;
    // In extended precision, exact for two totals of like size.
    effect.change = static_cast<calc::Extended>(effect.total) - unchanged;
    try {
        effect.shown = withSign(calc::FloatToStr(calc::RoundTo(effect.change, -2)));
    } catch (const calc::FloatFailure &failure) {
        // Both totals were rounded, but a total and its opposite make twice as much.
        effect.failure = failureOfInput(Failure::Kind::InvalidOperation, failure, input);
        return effect;
    }
    effect.percent = withSign(calc::percentOf(effect.change, unchanged).value_or(""));
    return effect;
}

// The larger magnitude of the two effects.
calc::Extended magnitude(const InputEffect &input)
{
    calc::Extended largest = 0;
    for (const Effect &effect : input.effects)
        largest = std::max(largest, std::fabs(effect.change));
    return largest;
}

bool showAlike(const InputEffect &a, const InputEffect &b)
{
    return std::ranges::equal(a.effects, b.effects, {}, &Effect::shown, &Effect::shown);
}

// The ranking of the inputs, given in their order. Inputs whose effects show alike stand
// together, where the largest of them would, in the order given: within a kopeck their
// magnitudes tell the user nothing.
void rank(std::vector<InputEffect> &inputs)
{
    struct Key
    {
        int group; // moves the total, a change failed, moves nothing
        calc::Extended magnitude;
        std::size_t first; // where the first that shows alike was given
        std::size_t place;
    };
    std::vector<Key> keys(inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const InputEffect &input = inputs[i];
        keys[i] = {input.failed() ? 1 : input.movesNothing() ? 2 : 0, 0, i, i};
        if (keys[i].group != 0)
            continue;
        for (std::size_t j = 0; j < inputs.size(); ++j) {
            if (inputs[j].failed() || inputs[j].movesNothing() || !showAlike(input, inputs[j]))
                continue;
            keys[i].magnitude = std::max(keys[i].magnitude, magnitude(inputs[j]));
            keys[i].first = std::min(keys[i].first, j);
        }
    }
    std::ranges::sort(keys, [](const Key &a, const Key &b) {
        if (a.group != b.group)
            return a.group < b.group;
        if (a.magnitude != b.magnitude)
            return a.magnitude > b.magnitude;
        return std::pair(a.first, a.place) < std::pair(b.first, b.place);
    });
    std::vector<InputEffect> ranked;
    for (const Key &key : keys)
        ranked.push_back(std::move(inputs[key.place]));
    inputs = std::move(ranked);
}

} // namespace

bool InputEffect::failed() const
{
    return std::ranges::any_of(effects, [](const Effect &e) { return e.failure.has_value(); });
}

bool InputEffect::movesNothing() const
{
    return !failed() && std::ranges::all_of(effects, [](const Effect &e) { return e.change == 0; });
}

std::optional<Effects> effects(const LocalConditions &conditions, int modelIndex, int thickness,
                               std::span<const calc::Input> order)
{
    Trial unchanged = tryCell(conditions, modelIndex, thickness);
    if (!unchanged.cell.cuts)
        return std::nullopt;
    Effects result;
    if (!unchanged.unrounded) {
        result.failure = std::move(unchanged.cell.failure);
        return result;
    }
    result.total = *unchanged.unrounded;
    result.shown = unchanged.cell.figure->total;

    for (calc::Input input : order) {
        if (!(calc::inputsOf(calc::Result::metreCost) & calc::bit(input)))
            continue;
        const std::string text = *cellText(conditions, modelIndex, thickness, input);
        InputEffect tried{input, {}};
        for (std::size_t k = 0; k < changes.size(); ++k)
            tried.effects[k] =
                effectOf(conditions, modelIndex, thickness, input, text, changes[k], result.total);
        result.inputs.push_back(std::move(tried));
    }
    rank(result.inputs);
    return result;
}

std::string effectLine(const InputEffect &effect, std::string_view caption, std::string_view rouble,
                       const FailureText &failureText)
{
    std::string line = std::string(caption) + ": ";
    if (effect.movesNothing())
        return line + "не влияет";
    for (std::size_t k = 0; k < changes.size(); ++k) {
        const Effect &e = effect.effects[k];
        if (k > 0)
            line += ", ";
        line += std::string(changes[k].name) + " → ";
        if (e.failure) {
            line += failureText(*e.failure);
            continue;
        }
        line += e.shown + " " + std::string(rouble) + " (" +
                (e.percent.empty() ? "—" : e.percent + " %") + ")";
    }
    return line;
}

} // namespace catalogue
