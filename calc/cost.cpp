// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "calc/cost.h"

#include "calc/number_text.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace calc {

namespace {

// A step of the calculation that can fail: the inputs its divisor is computed from, and every
// input it is computed from.
struct Step
{
    InputSet divisor;
    InputSet inputs;
};

constexpr InputSet rate = rateInputs; // P

// A step that writes a figure is computed from the inputs of that figure.
// clang-format off
constexpr Step stepP{0,                         rate};
constexpr Step stepA{rate | bit(Input::hours),     rate | bit(Input::devcost) | bit(Input::hours)};
constexpr Step stepB{rate | bit(Input::torchlife), rate | bit(Input::torchcost) | bit(Input::torchlife)};
constexpr Step stepC{rate,                         rate | bit(Input::power) | bit(Input::price) |
                                                   bit(Input::eutil)};
constexpr Step stepX{bit(Input::cathlen),          bit(Input::cathcost) | bit(Input::cathlen)};
constexpr Step stepY{bit(Input::cathlen),          bit(Input::nozcost) | bit(Input::cathlen)};
constexpr Step stepT{0,                            inputsOf(Result::metreCost)};
constexpr Step stepW{0,                            inputsOf(Result::sheetMass)};
constexpr Step stepS{0,                            inputsOf(Result::sheetCost)};
constexpr Step stepK{bit(Input::thickness),        inputsOf(Result::tonneCost)};
constexpr Step stepH{rate,                         inputsOf(Result::sheetTime)};
constexpr Step stepR{rate,                         inputsOf(Result::perHour)};
constexpr Step stepQ{0,                            inputsOf(Result::perDay)};
// clang-format on

// In the order of stepLetters.
constexpr const Step *steps[] = {&stepP, &stepA, &stepB, &stepC, &stepX, &stepY, &stepT,
                                 &stepW, &stepS, &stepK, &stepH, &stepR, &stepQ};
static_assert(std::size(steps) == stepLetters.size(), "every step has its letter");

int placeOf(const Step *step)
{
    return static_cast<int>(std::find(std::begin(steps), std::end(steps), step) -
                            std::begin(steps));
}

using Values = std::array<std::optional<Extended>, allInputs.size()>;

// The inputs of `among` whose values read so far pass `test`.
InputSet inputsWhere(InputSet among, const Values &values, bool (*test)(Extended))
{
    InputSet found = 0;
    for (Input input : allInputs) {
        const std::optional<Extended> &value = values[static_cast<std::size_t>(input)];
        if ((among & bit(input)) && value && test(*value))
            found |= bit(input);
    }
    return found;
}

// The inputs a failing step is to be checked for. `dividing` tells a zero by zero from a
// figure too large to round, both an invalid operation.
InputSet inputsToCheck(const Step &step, const FloatFailure &failure, bool dividing,
                       const Values &values)
{
    InputSet found = 0;
    if (dynamic_cast<const ZeroDivide *>(&failure) ||
        (dynamic_cast<const InvalidOperation *>(&failure) && dividing)) {
        found = inputsWhere(step.divisor, values, [](Extended v) { return v == 0; });
        if (!found)
            found = inputsWhere(step.divisor, values,
                                [](Extended v) { return v > -1e-100L && v < 1e-100L; });
    } else {
        found = inputsWhere(step.inputs, values,
                            [](Extended v) { return v >= 1e100L || v <= -1e100L; });
    }
    return found ? found : step.inputs;
}

} // namespace

void calculate(CostSheet &sheet)
{
    // What a failure needs to name the inputs to check: the step it happened in, whether it
    // was dividing or rounding, and the values read so far.
    const Step *step = &stepP;
    bool dividing = false;
    Values values;

    const auto read = [&sheet, &values](Input input) {
        try {
            const Extended value = StrToFloat(sheet.inputText(input));
            values[static_cast<std::size_t>(input)] = value;
            return value;
        } catch (ConvertError &refused) {
            // The window takes the user to the field of the refused text.
            refused.setInput(input);
            throw;
        }
    };
    const auto show = [&sheet](Result result, double value) {
        sheet.setResultText(result, FloatToStr(RoundTo(value, -2)));
    };
    const auto divide = [&dividing](Extended a, Extended b) {
        dividing = true;
        const Extended quotient = div(a, b);
        dividing = false;
        return quotient;
    };

    sheet.showTotalUnit();

    try {
        // P, metres of cut per hour of the cutter's working time: mm/s × % × 3600 s/h, over
        // 1000 mm/m × 100 %.
        const Extended speed = read(Input::speed); // mm/s
        const Extended util = read(Input::util);   // %
        const double P = store(div(mul(mul(mul(speed, util), 60), 60), 100000));

        // A, the apparatus share of one metre, roubles: its cost written off over 10 years of
        // 250 working days of `hours` hours.
        const Extended devcost = read(Input::devcost); // roubles
        const Extended hours = read(Input::hours);     // hours a day
        step = &stepA;
        const double A = store(divide(devcost, mul(mul(mul(P, 10), 250), hours)));

        // B, the torch share of one metre, roubles: its cost over the metres it cuts in its
        // life.
        const Extended torchcost = read(Input::torchcost); // roubles
        const Extended torchlife = read(Input::torchlife); // hours
        step = &stepB;
        const double B = store(divide(torchcost, mul(torchlife, P)));

        // C, the electricity share of one metre, roubles: kW × kopecks/kWh × %, over
        // 100 kopecks/rouble × 100 % × m/h.
        const Extended power = read(Input::power); // kW
        const Extended price = read(Input::price); // kopecks per kWh
        const Extended eutil = read(Input::eutil); // %
        step = &stepC;
        const double C = store(divide(mul(mul(power, price), eutil), mul(10000, P)));

        // X, the cathode share of one metre, roubles; kept in extended precision only.
        const Extended cathcost = read(Input::cathcost); // roubles
        const Extended cathlen = read(Input::cathlen);   // m of cut per cathode
        step = &stepX;
        const Extended X = divide(cathcost, cathlen);

        // Y, the nozzle share of one metre, roubles: one nozzle lasts as long as three
        // cathodes.
        const Extended nozcost = read(Input::nozcost); // roubles
        const Extended cathlenAgain = read(Input::cathlen);
        step = &stepY;
        const Extended Y = divide(nozcost, mul(cathlenAgain, 3));

        // T, the cost price of one metre of cut, roubles.
        step = &stepT;
        const double T = store(add(add(add(add(Y, X), A), B), C));
        show(Result::metreCost, T);
        try {
            sheet.showShares({A, B, C, X, Y}, T);
        } catch (...) {
            // The shares only explain the total; the sheet figures follow whatever happened
            // there.
        }

        // W, the mass of a 12 m × 2,5 m steel sheet at 7,8 t/m³, tonnes: mm × 234 over
        // 1000 mm/m.
        const Extended thick = read(Input::thickness); // mm
        step = &stepW;
        const double W = store(div(mul(thick, 234), 1000));
        show(Result::sheetMass, W);

        // S, the cost of cutting up the sheet with its 65,5 m of cut, roubles.
        step = &stepS;
        const double S = store(mul(65.5L, T));
        show(Result::sheetCost, S);

        // K, the cost per tonne, roubles.
        step = &stepK;
        const double K = store(divide(S, W));
        show(Result::tonneCost, K);

        // H, the time to cut up the sheet, hours.
        step = &stepH;
        const double H = store(divide(65.5L, P));
        show(Result::sheetTime, H);

        // R, the throughput per hour, tonnes.
        step = &stepR;
        const double R = store(divide(W, H));
        show(Result::perHour, R);

        // Q, the throughput per working day, tonnes.
        const Extended hoursAgain = read(Input::hours);
        step = &stepQ;
        const double Q = store(mul(hoursAgain, R));
        show(Result::perDay, Q);
    } catch (ConvertError &) {
        throw;
    } catch (FloatFailure &failure) {
        failure.setInputs(inputsToCheck(*step, failure, dividing, values));
        failure.setStep(placeOf(step), step->inputs);
        throw;
    }
}

} // namespace calc
