// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// Checked arithmetic in 80-bit extended precision. Each operation fails exactly where the
// hardware would raise an unmasked floating exception. The checks look at operands and
// results, not at the status flags, so no compiler reordering can move them past the
// operation they guard. Operands are always finite: every value comes from a successful
// read or from an earlier checked step.

#include "calc/float_failure.h"

#include <cmath>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "zolk-cost needs long double to be the 80-bit x87 extended type "
              "(64-bit significand), as on x86-64 Linux");

namespace calc {

using Extended = long double;

inline Extended checked(Extended result)
{
    if (std::isnan(result))
        throw InvalidOperation();
    if (std::isinf(result))
        throw Overflow();
    return result;
}

inline Extended add(Extended a, Extended b)
{
    return checked(a + b);
}
inline Extended mul(Extended a, Extended b)
{
    return checked(a * b);
}

inline Extended div(Extended a, Extended b)
{
    if (b == 0) {
        if (a == 0)
            throw InvalidOperation();
        throw ZeroDivide();
    }
    return checked(a / b);
}

// Keeping an extended value as a double: underflow is silent, overflow is a failure.
inline double store(Extended value)
{
    const double kept = static_cast<double>(value);
    if (std::isinf(kept))
        throw Overflow();
    return kept;
}

} // namespace calc
