// SPDX-License-Identifier: MIT
#pragma once

// The cost price of one metre of plasma cut and the figures for one standard sheet,
// computed from the texts of the window's fields.

#include <array>
#include <string>
#include <string_view>

namespace calc {

// The inputs, named after the window's controls.
enum class Input
{
    Edit4,  // cutting speed, mm/s
    Edit7,  // cutter's working-time utilisation, %
    Edit6,  // apparatus cost, roubles
    Edit3,  // working hours per day
    Edit8,  // torch cost, roubles
    Edit9,  // torch service life, hours
    Edit13, // power drawn, kW
    Edit1,  // electricity price, kopecks per kWh
    Edit12, // electricity utilisation, %
    Edit10, // cathode cost, roubles
    Edit5,  // length of cut per cathode, m
    Edit11, // nozzle cost, roubles
    D,      // metal thickness, mm: the current text of the thickness list
};

// The result labels, in the order a calculation writes them.
enum class Result
{
    Label32, // cost price of one metre of cut, roubles
    Label43, // sheet mass, tonnes
    Label46, // cost of cutting up the sheet, roubles
    Label48, // cost per tonne, roubles
    Label50, // time to cut up the sheet, hours
    Label52, // throughput per hour, tonnes
    Label54, // throughput per day, tonnes
};

inline constexpr std::array<Input, 13> allInputs = {
    Input::Edit4, Input::Edit7,  Input::Edit6, Input::Edit3,  Input::Edit8,
    Input::Edit9, Input::Edit13, Input::Edit1, Input::Edit12, Input::Edit10,
    Input::Edit5, Input::Edit11, Input::D,
};

inline constexpr std::array<Result, 7> allResults = {
    Result::Label32, Result::Label43, Result::Label46, Result::Label48,
    Result::Label50, Result::Label52, Result::Label54,
};

// The control's name in the window.
std::string_view nameOf(Input input);
std::string_view nameOf(Result result);

// What the calculation needs of the window. Texts are UTF-8.
class CostSheet
{
public:
    virtual ~CostSheet() = default;
    virtual std::string inputText(Input input) const = 0;
    virtual void setResultText(Result result, const std::string &text) = 0;
    virtual void showTotalUnit() = 0; // the "руб." beside the total
};

// One press of "Рассчитать". Each field is read when its step needs it and each result is
// written as soon as it is known, so a failure (a FloatFailure) leaves the earlier results
// written and the later ones as they were.
void calculate(CostSheet &sheet);

} // namespace calc
