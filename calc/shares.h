// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// The cost of one metre split into its five shares, as the window explains the total.

#include "calc/cost.h"

#include <array>
#include <optional>
#include <string>

namespace calc {

struct ShareFigure
{
    std::string name; // «аппарат», «плазмотрон», «электроэнергия», «катод» or «сопло»
    std::string figure;  // roubles, rounded to hundredths and shown as every figure is: "2,32"
    std::string percent; // of the total, to one decimal with its trailing zero: "42,0"; or empty
};

// The five shares, largest first; equal shares keep the order named above. Each figure is
// rounded on its own, so the figures may add up to a kopeck or two more or less than the total:
// each of the six roundings is off by half a kopeck at most, and the two sums are whole kopecks.
// The percentages are those of the unrounded shares in the unrounded total; there are none
// at all when the total is zero or when any percentage is too large to round. There is no
// breakdown when a share is too large to round to hundredths: the total itself was rounded,
// so that share is cancelled by another of the opposite sign. Throws no FloatFailure.
std::optional<std::array<ShareFigure, 5>> describeShares(const MetreShares &shares, double total);

// A part of the total as a percentage to one decimal, as the shares show theirs: tenths of a
// per cent of the unrounded part in the unrounded total, rounded ties-to-even as the figures
// are, its trailing zero kept and no sign on a zero ("42,0", "-3,5", "0,0"). None where the total
// is zero or the part is no finite percentage that fits the 64-bit range.
std::optional<std::string> percentOf(Extended part, double total);

// One share as a line of text: "катод 2,32 руб (42,0 %)", or "катод 2,32 руб" without a
// percentage.
std::string shareLine(const ShareFigure &share);

} // namespace calc
