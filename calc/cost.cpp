// SPDX-License-Identifier: MIT
#include "calc/cost.h"

#include "calc/number_text.h"

namespace calc {

void calculate(CostSheet &sheet)
{
    const auto read = [&sheet](Input input) { return StrToFloat(sheet.inputText(input)); };
    const auto show = [&sheet](Result result, double value) {
        sheet.setResultText(result, FloatToStr(RoundTo(value, -2)));
    };

    sheet.showTotalUnit();

    // P, metres of cut per hour of the cutter's working time: mm/s × % × 3600 s/h, over
    // 1000 mm/m × 100 %.
    const Extended speed = read(Input::Edit4); // mm/s
    const Extended util = read(Input::Edit7);  // %
    const double P = store(div(mul(mul(mul(speed, util), 60), 60), 100000));

    // A, the apparatus share of one metre, roubles: its cost written off over 10 years of
    // 250 working days of `hours` hours.
    const Extended devcost = read(Input::Edit6); // roubles
    const Extended hours = read(Input::Edit3);   // hours a day
    const double A = store(div(devcost, mul(mul(mul(P, 10), 250), hours)));

    // B, the torch share of one metre, roubles: its cost over the metres it cuts in its life.
    const Extended torchcost = read(Input::Edit8); // roubles
    const Extended torchlife = read(Input::Edit9); // hours
    const double B = store(div(torchcost, mul(torchlife, P)));

    // C, the electricity share of one metre, roubles: kW × kopecks/kWh × %, over
    // 100 kopecks/rouble × 100 % × m/h.
    const Extended power = read(Input::Edit13); // kW
    const Extended price = read(Input::Edit1);  // kopecks per kWh
    const Extended eutil = read(Input::Edit12); // %
    const double C = store(div(mul(mul(power, price), eutil), mul(10000, P)));

    // X, the cathode share of one metre, roubles; kept in extended precision only.
    const Extended cathcost = read(Input::Edit10); // roubles
    const Extended cathlen = read(Input::Edit5);   // m of cut per cathode
    const Extended X = div(cathcost, cathlen);

    // Y, the nozzle share of one metre, roubles: one nozzle lasts as long as three cathodes.
    const Extended nozcost = read(Input::Edit11); // roubles
    const Extended Y = div(nozcost, mul(read(Input::Edit5), 3));

    // T, the cost price of one metre of cut, roubles.
    const double T = store(add(add(add(add(Y, X), A), B), C));
    show(Result::Label32, T);
    try {
        sheet.showShares({A, B, C, X, Y}, T);
    } catch (...) {
        // The shares only explain the total; the sheet figures follow whatever happened there.
    }

    // W, the mass of a 12 m × 2,5 m steel sheet at 7,8 t/m³, tonnes: mm × 234 over 1000 mm/m.
    const Extended thick = read(Input::D); // mm
    const double W = store(div(mul(thick, 234), 1000));
    show(Result::Label43, W);

    // S, the cost of cutting up the sheet with its 65,5 m of cut, roubles.
    const double S = store(mul(65.5L, T));
    show(Result::Label46, S);

    // K, the cost per tonne, roubles.
    const double K = store(div(S, W));
    show(Result::Label48, K);

    // H, the time to cut up the sheet, hours.
    const double H = store(div(65.5L, P));
    show(Result::Label50, H);

    // R, the throughput per hour, tonnes.
    const double R = store(div(W, H));
    show(Result::Label52, R);

    // Q, the throughput per working day, tonnes.
    const double Q = store(mul(read(Input::Edit3), R));
    show(Result::Label54, Q);
}

} // namespace calc
