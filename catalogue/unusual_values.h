// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// Values no workshop has: flagged beside their field, never refused. The power, the speed and
// the cut length are bounded by the catalogue (a tenth of its smallest value to ten times its
// largest); the hours by the day, the utilisations by the whole, the electricity price by what
// a price in roubles typed into a field in kopecks looks like. Prices of parts and the torch's
// life have no bound: prices change with time, and no range would stay right for long.

#include "calc/cost.h"

#include <optional>
#include <string>
#include <string_view>

namespace catalogue {

// Why `text`, read as the calculation reads it, is a value no workshop has for `input`: the
// reason, with `unit` (the window's unit of the input) where the catalogue's range is given;
// none for a usual value and for a text that does not read as a number.
std::optional<std::string> unusualValue(calc::Input input, std::string_view text,
                                        std::string_view unit);

} // namespace catalogue
