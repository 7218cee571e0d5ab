// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// The cost price of one metre of plasma cut and the figures for one standard sheet,
// computed from the texts of the window's fields.

#include "calc/extended.h"

#include <array>
#include <string>
#include <string_view>

namespace calc {

// The inputs, in the order a calculation first reads them. This one list makes the enum, its
// names and allInputs.
#define ZOLK_COST_INPUTS(X)                                                                        \
    X(speed)     /* cutting speed, mm/s */                                                         \
    X(util)      /* cutter's working-time utilisation, % */                                        \
    X(devcost)   /* apparatus cost, roubles */                                                     \
    X(hours)     /* working hours per day */                                                       \
    X(torchcost) /* torch cost, roubles */                                                         \
    X(torchlife) /* torch service life, hours */                                                   \
    X(power)     /* power drawn, kW */                                                             \
    X(price)     /* electricity price, kopecks per kWh */                                          \
    X(eutil)     /* electricity utilisation, % */                                                  \
    X(cathcost)  /* cathode cost, roubles */                                                       \
    X(cathlen)   /* length of cut per cathode, m */                                                \
    X(nozcost)   /* nozzle cost, roubles */                                                        \
    X(thickness) /* metal thickness, mm */

// The results, in the order a calculation writes them.
#define ZOLK_COST_RESULTS(X)                                                                       \
    X(metreCost) /* cost price of one metre of cut, roubles */                                     \
    X(sheetMass) /* sheet mass, tonnes */                                                          \
    X(sheetCost) /* cost of cutting up the sheet, roubles */                                       \
    X(tonneCost) /* cost per tonne, roubles */                                                     \
    X(sheetTime) /* time to cut up the sheet, hours */                                             \
    X(perHour)   /* throughput per hour, tonnes */                                                 \
    X(perDay)    /* throughput per day, tonnes */

#define ZOLK_ENUMERATOR(name) name,
enum class Input
{
    ZOLK_COST_INPUTS(ZOLK_ENUMERATOR)
};
enum class Result
{
    ZOLK_COST_RESULTS(ZOLK_ENUMERATOR)
};
#undef ZOLK_ENUMERATOR

#define ZOLK_INPUT(name) Input::name,
inline constexpr std::array allInputs = {ZOLK_COST_INPUTS(ZOLK_INPUT)};
#undef ZOLK_INPUT
#define ZOLK_RESULT(name) Result::name,
inline constexpr std::array allResults = {ZOLK_COST_RESULTS(ZOLK_RESULT)};
#undef ZOLK_RESULT

// An input's or result's place in arrays kept by Input or by Result.
constexpr std::size_t indexOf(Input input)
{
    return static_cast<std::size_t>(input);
}
constexpr std::size_t indexOf(Result result)
{
    return static_cast<std::size_t>(result);
}

// The input's or result's name, as the cost model's table writes it.
#define ZOLK_NAME(name) #name,
constexpr std::string_view nameOf(Input input)
{
    constexpr std::array<std::string_view, allInputs.size()> names = {ZOLK_COST_INPUTS(ZOLK_NAME)};
    return names[static_cast<std::size_t>(input)];
}
constexpr std::string_view nameOf(Result result)
{
    constexpr std::array<std::string_view, allResults.size()> names = {
        ZOLK_COST_RESULTS(ZOLK_NAME)};
    return names[static_cast<std::size_t>(result)];
}
#undef ZOLK_NAME

// The inputs a result is computed from, as a set of bits (1 << Input): a figure no longer
// matches the fields once one of these differs from the text it was computed from.
using InputSet = unsigned;
constexpr InputSet bit(Input input)
{
    return InputSet(1) << static_cast<unsigned>(input);
}
inline constexpr InputSet everyInput = (InputSet(1) << allInputs.size()) - 1;
// P, the metres cut per hour, that most figures are computed from: the speed and the cutter's
// utilisation.
inline constexpr InputSet rateInputs = bit(Input::speed) | bit(Input::util);
constexpr InputSet inputsOf(Result result)
{
    constexpr InputSet P = rateInputs;
    constexpr InputSet W = bit(Input::thickness);
    constexpr InputSet T = everyInput & ~W;
    switch (result) {
    case Result::metreCost: // T
    case Result::sheetCost: // S, from T
        return T;
    case Result::sheetMass: // W
        return W;
    case Result::tonneCost: // K, from S and W
        return T | W;
    case Result::sheetTime: // H, from P
        return P;
    case Result::perHour: // R, from W and H
        return W | P;
    case Result::perDay: // Q, from the hours and R
        return bit(Input::hours) | W | P;
    }
    return 0;
}

// The five shares of one metre of cut, roubles, unrounded, as the total adds them up:
// T = (((nozzle + cathode) + apparatus) + torch) + electricity.
struct MetreShares
{
    double apparatus;   // A
    double torch;       // B
    double electricity; // C
    Extended cathode;   // X, never kept as a double
    Extended nozzle;    // Y, never kept as a double
};

// What the calculation needs of the window. Texts are UTF-8.
class CostSheet
{
public:
    virtual ~CostSheet() = default;
    virtual std::string inputText(Input input) const = 0;
    virtual void setResultText(Result result, const std::string &text) = 0;
    virtual void showTotalUnit() = 0; // the "руб." beside the total

    // Called once the total has been written, with the shares it was made of and the
    // unrounded total. Whatever it throws is dropped: explaining the total never stops the
    // calculation or changes what it writes.
    virtual void showShares(const MetreShares & /*shares*/, double /*total*/) {}
};

// The steps of a calculation, in the order it takes them, by the letters of what they compute:
// P, the metres cut per hour; A, B, C, X, Y, the shares of one metre; T, the total; W, S, K, H,
// R, Q, the sheet's figures. A failure of arithmetic tells the place of its step in this order.
inline constexpr std::string_view stepLetters = "PABCXYTWSKHRQ";

// One press of "Рассчитать". Each field is read when its step needs it and each result is
// written as soon as it is known, so a failure (a FloatFailure) leaves the earlier results
// written and the later ones as they were. A text that is not a number stops it with a
// ConvertError that names the input whose text it is (ConvertError::input). An arithmetic
// failure names the inputs to check (FloatFailure::inputs): for a division by zero or zero by
// zero, those of the divisor that read as zero, else those below 1E-100 in magnitude; for an
// overflow or a figure too large to round, those of the failing step of 1E100 or more in
// magnitude; where that finds none, every input of the step. It also tells the failing step
// (FloatFailure::step) and every input that step is computed from (FloatFailure::stepInputs).
void calculate(CostSheet &sheet);

} // namespace calc
