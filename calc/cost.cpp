// SPDX-License-Identifier: MIT
#include "cost.h"

#include "number_text.h"

namespace calc {

std::string_view nameOf(Input input)
{
    static constexpr std::array<std::string_view, allInputs.size()> names = {
        "Edit4", "Edit7",  "Edit6",  "Edit3", "Edit8",  "Edit9", "Edit13",
        "Edit1", "Edit12", "Edit10", "Edit5", "Edit11", "D",
    };
    return names[static_cast<std::size_t>(input)];
}

std::string_view nameOf(Result result)
{
    static constexpr std::array<std::string_view, allResults.size()> names = {
        "Label32", "Label43", "Label46", "Label48", "Label50", "Label52", "Label54",
    };
    return names[static_cast<std::size_t>(result)];
}

void calculate(CostSheet &sheet)
{
    const auto read = [&sheet](Input input) { return StrToFloat(sheet.inputText(input)); };
    const auto show = [&sheet](Result result, double value) {
        sheet.setResultText(result, FloatToStr(RoundTo(value, -2)));
    };

    sheet.showTotalUnit();

    // Metres of cut per hour of the cutter's working time.
    const Extended speed = read(Input::Edit4);
    const Extended util = read(Input::Edit7);
    const double P = store(div(mul(mul(mul(speed, util), 60), 60), 100000));

    // The apparatus is written off over 10 years of 250 working days.
    const Extended devcost = read(Input::Edit6);
    const Extended hours = read(Input::Edit3);
    const double A = store(div(devcost, mul(mul(mul(P, 10), 250), hours)));

    const Extended torchcost = read(Input::Edit8);
    const Extended torchlife = read(Input::Edit9);
    const double B = store(div(torchcost, mul(torchlife, P)));

    // Kopecks and percent: 100 × 100.
    const Extended power = read(Input::Edit13);
    const Extended price = read(Input::Edit1);
    const Extended eutil = read(Input::Edit12);
    const double C = store(div(mul(mul(power, price), eutil), mul(10000, P)));

    const Extended cathcost = read(Input::Edit10);
    const Extended cathlen = read(Input::Edit5);
    const Extended X = div(cathcost, cathlen);

    // One nozzle lasts as long as three cathodes.
    const Extended nozcost = read(Input::Edit11);
    const Extended Y = div(nozcost, mul(read(Input::Edit5), 3));

    const double T = store(add(add(add(add(Y, X), A), B), C));
    show(Result::Label32, T);

    // A 12 m × 2,5 m sheet of steel at 7,8 t/m³ with 65,5 m of cut on it.
    const Extended thick = read(Input::D);
    const double W = store(div(mul(thick, 234), 1000));
    show(Result::Label43, W);

    const double S = store(mul(65.5L, T));
    show(Result::Label46, S);

    const double K = store(div(S, W));
    show(Result::Label48, K);

    const double H = store(div(65.5L, P));
    show(Result::Label50, H);

    const double R = store(div(W, H));
    show(Result::Label52, R);

    const double Q = store(mul(read(Input::Edit3), R));
    show(Result::Label54, Q);
}

} // namespace calc
