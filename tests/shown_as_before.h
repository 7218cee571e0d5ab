// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// The check that a value is shown as it was before FloatToStr was made cheap: the same text
// as referenceFloatToStr, and the same digits from the product as from the expansion where
// the product decides.

#include "calc/number_text.h"
#include "calc/significant_digits.h"
#include "tests/reference_float_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

namespace calc {
inline void PrintTo(const Rounded &r, std::ostream *os)
{
    *os << (r.negative ? "-" : "") << r.digits << "E" << r.exponent;
}
} // namespace calc

template <class Floating> void expectShownAsBefore(Floating value, const std::string &where = {})
{
    ASSERT_TRUE(std::isfinite(value)) << where;
    std::ostringstream exact;
    exact << std::hexfloat << value;
    EXPECT_EQ(calc::FloatToStr(value), referenceFloatToStr(value)) << exact.str() << ' ' << where;
    if (const std::optional<calc::Rounded> product = calc::roundedByProduct(value)) {
        EXPECT_EQ(*product, calc::roundedFromExpansion(value)) << exact.str() << ' ' << where;
    }
}
