// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// FloatToStr as it was before the 128-bit product (calc/significant_digits.h): from the whole
// exact decimal expansion, some 16 000 instructions for a double and over 300 000 for an
// extended value. The tests and the fuzz target hold the program's texts to it, digit for
// digit. It is for finite values only.

#include "calc/extended.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <string>
#include <system_error>

namespace reference {

// Shows `value` with 15 significant digits. `exact` must hold the exact decimal expansion of
// any value of the type: 767 significant digits for a double, 16 446 for an extended value.
template <class Floating, std::size_t Room> inline std::string show(Floating value)
{
    if (value == 0)
        return "0";

    std::array<char, Room + 32> exact;
    const auto [last, error] =
        std::to_chars(exact.data(), exact.data() + exact.size(), value < 0 ? -value : value,
                      std::chars_format::scientific, int(Room));
    if (error != std::errc())
        return "?";

    // exact holds "d.ddd…e±x": the value is 0.d ddd… × 10^(x+1).
    std::string digits(1, exact[0]);
    const char *p = exact.data() + 2;
    while (*p != 'e')
        digits += *p++;
    int decimalExponent = 0;
    std::from_chars(p + (p[1] == '+' ? 2 : 1), last, decimalExponent);
    decimalExponent += 1;

    // Fifteen significant digits, an exact half rounding away from zero. `exact` has Room > 15
    // of them after the first; the padding, never needed, shows the compiler the sixteenth.
    static_assert(Room > 15);
    if (digits.size() < 16)
        digits.resize(16, '0');
    const bool roundUp = digits[15] >= '5';
    digits.resize(15);
    if (roundUp) {
        int k = 14;
        while (k >= 0 && digits[k] == '9')
            digits[k--] = '0';
        if (k >= 0) {
            ++digits[k];
        } else {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++decimalExponent;
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string shown = value < 0 ? "-" : "";
    if (decimalExponent >= -3 && decimalExponent <= 15) {
        const int count = static_cast<int>(digits.size());
        if (decimalExponent <= 0) {
            shown += "0," + std::string(-decimalExponent, '0') + digits;
        } else if (count <= decimalExponent) {
            shown += digits + std::string(decimalExponent - count, '0');
        } else {
            shown += digits.substr(0, decimalExponent) + "," + digits.substr(decimalExponent);
        }
    } else {
        shown += digits[0];
        if (digits.size() > 1)
            shown += "," + digits.substr(1);
        shown += "E" + std::to_string(decimalExponent - 1);
    }
    return shown;
}

} // namespace reference

inline std::string referenceFloatToStr(double value)
{
    return reference::show<double, 770>(value);
}

inline std::string referenceFloatToStr(calc::Extended value)
{
    return reference::show<calc::Extended, 16450>(value);
}
