// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "catalogue/unusual_values.h"

#include "calc/float_failure.h"
#include "calc/number_text.h"
#include "catalogue/catalogue.h"

#include <algorithm>

namespace catalogue {

namespace {

// The smallest and largest of the catalogue's values of one kind, as it writes them.
struct Range
{
    std::string_view smallest;
    std::string_view largest;
};

template <class Pick> Range rangeOf(Pick pick)
{
    Range range{pick(models[0].modes[0]), pick(models[0].modes[0])};
    for (const Model &model : models) {
        for (const CuttingMode &mode : model.modes) {
            if (calc::StrToFloat(pick(mode)) < calc::StrToFloat(range.smallest))
                range.smallest = pick(mode);
            if (calc::StrToFloat(pick(mode)) > calc::StrToFloat(range.largest))
                range.largest = pick(mode);
        }
    }
    return range;
}

Range powerRange()
{
    Range range{models[0].power, models[0].power};
    for (const Model &model : models) {
        if (calc::StrToFloat(model.power) < calc::StrToFloat(range.smallest))
            range.smallest = model.power;
        if (calc::StrToFloat(model.power) > calc::StrToFloat(range.largest))
            range.largest = model.power;
    }
    return range;
}

// Beyond a tenth of the catalogue's smallest value or ten times its largest: the range said.
std::optional<std::string> beyondCatalogue(calc::Extended value, const Range &range,
                                           std::string_view unit)
{
    const calc::Extended smallest = calc::StrToFloat(range.smallest);
    const calc::Extended largest = calc::StrToFloat(range.largest);
    if (value >= smallest / 10 && value <= largest * 10)
        return std::nullopt;
    return "в каталоге от " + calc::FloatToStr(smallest) + " до " + calc::FloatToStr(largest) +
           ' ' + std::string(unit);
}

} // namespace

std::optional<std::string> unusualValue(calc::Input input, std::string_view text,
                                        std::string_view unit)
{
    calc::Extended value = 0;
    try {
        value = calc::StrToFloat(text);
    } catch (const calc::FloatFailure &) {
        return std::nullopt; // the error box names what is wrong with it
    }
    // Only a paste can put a minus into a field.
    if (value < 0)
        return "меньше нуля";
    switch (input) {
    case calc::Input::hours:
        if (value > 24)
            return "в сутках 24 часа";
        break;
    case calc::Input::util:
    case calc::Input::eutil:
        if (value > 100)
            return "больше 100 %";
        break;
    case calc::Input::price:
        // A price in roubles typed into a field in kopecks.
        if (value > 0 && value < 10)
            return "цена в копейках за кВт*ч: " + calc::FloatToStr(value) +
                   " коп. = " + calc::FloatToStr(value / 100) + " руб";
        break;
    case calc::Input::power:
        return beyondCatalogue(value, powerRange(), unit);
    case calc::Input::speed:
        return beyondCatalogue(value, rangeOf([](const CuttingMode &m) { return m.speed; }), unit);
    case calc::Input::cathlen:
        return beyondCatalogue(value, rangeOf([](const CuttingMode &m) { return m.length; }), unit);
    default:
        break;
    }
    return std::nullopt;
}

} // namespace catalogue
