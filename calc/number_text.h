// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// Decimal-comma number texts: how a field's text is read, how a result is rounded to
// hundredths and how it is shown. The comma is fixed, whatever the user's locale.

#include "calc/extended.h"

#include <optional>
#include <string>
#include <string_view>

namespace calc {

// Reads a number text such as " -12,5E3 ". Throws ConvertError naming the whole text.
Extended StrToFloat(std::string_view text);

// What is wrong with a text StrToFloat refuses, by where its reading stops. Leading and trailing
// blanks are read; a blank anywhere else stops it.
enum class Refusal
{
    none,             // it reads as a number
    fullStop,         // stopped at a full stop: "1.5"
    secondComma,      // at a second comma: "12,5,1"
    blankInside,      // at a blank with more after it: "1 2"
    afterExponent,    // at a character after an exponent: "1EE"
    exponentTooLarge, // where an exponent's digits stop, at 500: "1E5000"
    outOfRange,       // read whole, beyond the extended range: "1E4999", "1E-4999"
    notANumber,       // at any other character, or after a sign alone: "abc", "-"
    empty,            // nothing, or only blanks
};
Refusal refusalOf(std::string_view text);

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
// switching to the E form outside 10^-4 .. 10^15; an exact half rounds away from zero, decided
// on the value's exact decimal expansion (calc/significant_digits.h). A figure is shown from
// its double; a text as it was read, from its extended value. An infinity or a NaN is "?".
std::string FloatToStr(double value);
std::string FloatToStr(Extended value);

// An input's text as the calculation reads it, shown as a figure is though not rounded («150,»
// as 150, «008» as 8); nothing for a text that does not read as a number.
std::optional<std::string> shownAsRead(std::string_view text);

} // namespace calc
