// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// Decimal-comma number texts: how a field's text is read, how a result is rounded to
// hundredths and how it is shown. The comma is fixed, whatever the user's locale.

#include "calc/extended.h"

#include <string>
#include <string_view>

namespace calc {

// Reads a number text such as " -12,5E3 ". Throws ConvertError naming the whole text.
Extended StrToFloat(std::string_view text);

// Rounds to a multiple of 10^digit (the program uses -2: hundredths). The quotient by the
// factor, kept as a double and so slightly above 0,01, is rounded ties-to-even into a
// signed 64-bit integer; outside that range the rounding throws InvalidOperation. It takes
// an extended value, so that a share kept in extended precision is rounded from all its
// digits; a double converts to it exactly.
double RoundTo(Extended value, int digit);

// Whether two texts read as the same number ("150" and "150,0"); a text that does not read as
// a number is like no other.
bool readsAlike(std::string_view a, std::string_view b);

// Shows a value with 15 significant digits, a decimal comma and no trailing zeros,
// switching to the E form outside 10^-4 .. 10^15. A figure is shown from its double; a text
// as it was read, from its extended value.
std::string FloatToStr(double value);
std::string FloatToStr(Extended value);

} // namespace calc
