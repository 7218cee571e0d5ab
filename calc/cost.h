// SPDX-License-Identifier: MIT
#pragma once

// The cost price of one metre of plasma cut and the figures for one standard sheet,
// computed from the texts of the window's fields.

#include "calc/extended.h"

#include <array>
#include <string>
#include <string_view>

namespace calc {

// The inputs, named after the window's controls, in the order a calculation first reads
// them. This one list makes the enum, its names and allInputs.
#define ZOLK_COST_INPUTS(X)                                                                        \
    X(Edit4)  /* cutting speed, mm/s */                                                            \
    X(Edit7)  /* cutter's working-time utilisation, % */                                           \
    X(Edit6)  /* apparatus cost, roubles */                                                        \
    X(Edit3)  /* working hours per day */                                                          \
    X(Edit8)  /* torch cost, roubles */                                                            \
    X(Edit9)  /* torch service life, hours */                                                      \
    X(Edit13) /* power drawn, kW */                                                                \
    X(Edit1)  /* electricity price, kopecks per kWh */                                             \
    X(Edit12) /* electricity utilisation, % */                                                     \
    X(Edit10) /* cathode cost, roubles */                                                          \
    X(Edit5)  /* length of cut per cathode, m */                                                   \
    X(Edit11) /* nozzle cost, roubles */                                                           \
    X(D)      /* metal thickness, mm: the current text of the thickness list */

// The result labels, in the order a calculation writes them.
#define ZOLK_COST_RESULTS(X)                                                                       \
    X(Label32) /* cost price of one metre of cut, roubles */                                       \
    X(Label43) /* sheet mass, tonnes */                                                            \
    X(Label46) /* cost of cutting up the sheet, roubles */                                         \
    X(Label48) /* cost per tonne, roubles */                                                       \
    X(Label50) /* time to cut up the sheet, hours */                                               \
    X(Label52) /* throughput per hour, tonnes */                                                   \
    X(Label54) /* throughput per day, tonnes */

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

// The control's name in the window.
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
inline constexpr InputSet rateInputs = bit(Input::Edit4) | bit(Input::Edit7);
constexpr InputSet inputsOf(Result result)
{
    constexpr InputSet P = rateInputs;
    constexpr InputSet W = bit(Input::D);
    constexpr InputSet T = everyInput & ~W;
    switch (result) {
    case Result::Label32: // T
    case Result::Label46: // S, from T
        return T;
    case Result::Label43: // W
        return W;
    case Result::Label48: // K, from S and W
        return T | W;
    case Result::Label50: // H, from P
        return P;
    case Result::Label52: // R, from W and H
        return W | P;
    case Result::Label54: // Q, from the hours and R
        return bit(Input::Edit3) | W | P;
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

// One press of "Рассчитать". Each field is read when its step needs it and each result is
// written as soon as it is known, so a failure (a FloatFailure) leaves the earlier results
// written and the later ones as they were. An arithmetic failure names the inputs to check
// (FloatFailure::inputs): for a division by zero or zero by zero, those of the divisor that
// read as zero, else those below 1E-100 in magnitude; for an overflow or a figure too large
// to round, those of the failing step of 1E100 or more in magnitude; where that finds none,
// every input of the step.
void calculate(CostSheet &sheet);

} // namespace calc
