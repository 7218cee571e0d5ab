// SPDX-License-Identifier: MIT
#include "calc/cost.h"

#include "calc/number_text.h"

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
constexpr Step stepP{0,                                  rate};
constexpr Step stepA{rate | bit(Input::Edit3),           rate | bit(Input::Edit6) | bit(Input::Edit3)};
constexpr Step stepB{rate | bit(Input::Edit9),           rate | bit(Input::Edit8) | bit(Input::Edit9)};
constexpr Step stepC{rate,                               rate | bit(Input::Edit13) | bit(Input::Edit1) |
                                                         bit(Input::Edit12)};
constexpr Step stepX{bit(Input::Edit5),                  bit(Input::Edit10) | bit(Input::Edit5)};
constexpr Step stepY{bit(Input::Edit5),                  bit(Input::Edit11) | bit(Input::Edit5)};
constexpr Step stepT{0,                                  inputsOf(Result::Label32)};
constexpr Step stepW{0,                                  inputsOf(Result::Label43)};
constexpr Step stepS{0,                                  inputsOf(Result::Label46)};
constexpr Step stepK{bit(Input::D),                      inputsOf(Result::Label48)};
constexpr Step stepH{rate,                               inputsOf(Result::Label50)};
constexpr Step stepR{rate,                               inputsOf(Result::Label52)};
constexpr Step stepQ{0,                                  inputsOf(Result::Label54)};
// clang-format on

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
        const Extended value = StrToFloat(sheet.inputText(input));
        values[static_cast<std::size_t>(input)] = value;
        return value;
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
        const Extended speed = read(Input::Edit4); // mm/s
        const Extended util = read(Input::Edit7);  // %
        const double P = store(div(mul(mul(mul(speed, util), 60), 60), 100000));

        // A, the apparatus share of one metre, roubles: its cost written off over 10 years of
        // 250 working days of `hours` hours.
        const Extended devcost = read(Input::Edit6); // roubles
        const Extended hours = read(Input::Edit3);   // hours a day
        step = &stepA;
        const double A = store(divide(devcost, mul(mul(mul(P, 10), 250), hours)));

        // B, the torch share of one metre, roubles: its cost over the metres it cuts in its
        // life.
        const Extended torchcost = read(Input::Edit8); // roubles
        const Extended torchlife = read(Input::Edit9); // hours
        step = &stepB;
        const double B = store(divide(torchcost, mul(torchlife, P)));

        // C, the electricity share of one metre, roubles: kW × kopecks/kWh × %, over
        // 100 kopecks/rouble × 100 % × m/h.
        const Extended power = read(Input::Edit13); // kW
        const Extended price = read(Input::Edit1);  // kopecks per kWh
        const Extended eutil = read(Input::Edit12); // %
        step = &stepC;
        const double C = store(divide(mul(mul(power, price), eutil), mul(10000, P)));

        // X, the cathode share of one metre, roubles; kept in extended precision only.
        const Extended cathcost = read(Input::Edit10); // roubles
        const Extended cathlen = read(Input::Edit5);   // m of cut per cathode
        step = &stepX;
        const Extended X = divide(cathcost, cathlen);

        // Y, the nozzle share of one metre, roubles: one nozzle lasts as long as three
        // cathodes.
        const Extended nozcost = read(Input::Edit11); // roubles
        const Extended cathlenAgain = read(Input::Edit5);
        step = &stepY;
        const Extended Y = divide(nozcost, mul(cathlenAgain, 3));

        // T, the cost price of one metre of cut, roubles.
        step = &stepT;
        const double T = store(add(add(add(add(Y, X), A), B), C));
        show(Result::Label32, T);
        try {
            sheet.showShares({A, B, C, X, Y}, T);
        } catch (...) {
            // The shares only explain the total; the sheet figures follow whatever happened
            // there.
        }

        // W, the mass of a 12 m × 2,5 m steel sheet at 7,8 t/m³, tonnes: mm × 234 over
        // 1000 mm/m.
        const Extended thick = read(Input::D); // mm
        step = &stepW;
        const double W = store(div(mul(thick, 234), 1000));
        show(Result::Label43, W);

        // S, the cost of cutting up the sheet with its 65,5 m of cut, roubles.
        step = &stepS;
        const double S = store(mul(65.5L, T));
        show(Result::Label46, S);

        // K, the cost per tonne, roubles.
        step = &stepK;
        const double K = store(divide(S, W));
        show(Result::Label48, K);

        // H, the time to cut up the sheet, hours.
        step = &stepH;
        const double H = store(divide(65.5L, P));
        show(Result::Label50, H);

        // R, the throughput per hour, tonnes.
        step = &stepR;
        const double R = store(divide(W, H));
        show(Result::Label52, R);

        // Q, the throughput per working day, tonnes.
        const Extended hoursAgain = read(Input::Edit3);
        step = &stepQ;
        const double Q = store(mul(hoursAgain, R));
        show(Result::Label54, Q);
    } catch (ConvertError &) {
        throw;
    } catch (FloatFailure &failure) {
        failure.setInputs(inputsToCheck(*step, failure, dividing, values));
        throw;
    }
}

} // namespace calc
