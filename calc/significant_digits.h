// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// The fifteen significant digits a value is shown with (number_text.h's FloatToStr), an exact
// half rounding away from zero as decided on the value's exact decimal expansion. Found by one
// 128-bit product for almost every value; the expansion itself, thousands of digits long, is
// written out only where that product leaves the side of a half point in doubt.

#include "calc/extended.h"

#include <cstdint>
#include <optional>

namespace calc {

// ±digits × 10^exponent, 10^14 <= digits < 10^15; digits is 0 for zero, of either sign.
struct Rounded
{
    bool negative = false;
    std::uint64_t digits = 0;
    int exponent = 0;

    bool operator==(const Rounded &) const = default;
};

// From the product: nothing where it cannot decide, or for an infinity or a NaN.
std::optional<Rounded> roundedByProduct(double value);
std::optional<Rounded> roundedByProduct(Extended value);

// From the exact decimal expansion; the value must be finite.
Rounded roundedFromExpansion(double value);
Rounded roundedFromExpansion(Extended value);

} // namespace calc
