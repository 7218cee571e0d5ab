// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "calc/shares.h"

#include "calc/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace calc {

namespace {

// Tenths of a per cent, rounded ties-to-even as the figures are, from the unrounded share.
// Empty when the share is no finite fraction of the total that fits the 64-bit range.
std::optional<std::int64_t> percentTenths(Extended share, double total)
{
    if (total == 0 || !std::isfinite(total))
        return std::nullopt;
    const Extended tenths = std::nearbyint(share * 1000 / total);
    if (!(tenths >= -0x1p63L && tenths < 0x1p63L))
        return std::nullopt;
    return static_cast<std::int64_t>(tenths);
}

// "42,0", "-3,5", "0,0": one decimal, its trailing zero kept, no sign on a zero.
std::string showTenths(std::int64_t tenths)
{
    const std::string sign = tenths < 0 ? "-" : "";
    // The magnitude in an unsigned type: the most negative value has no positive twin.
    const std::uint64_t magnitude =
        tenths < 0 ? 0 - static_cast<std::uint64_t>(tenths) : static_cast<std::uint64_t>(tenths);
    return sign + std::to_string(magnitude / 10) + "," + std::to_string(magnitude % 10);
}

} // namespace

std::optional<std::string> percentOf(Extended part, double total)
{
    const std::optional<std::int64_t> tenths = percentTenths(part, total);
    if (!tenths)
        return std::nullopt;
    return showTenths(*tenths);
}

std::optional<std::array<ShareFigure, 5>> describeShares(const MetreShares &shares, double total)
{
    struct Share
    {
        const char *name;
        Extended value;
    };
    // In the order the window names them; a stable sort keeps it among equal shares.
    std::array<Share, 5> order = {{
        {"аппарат", shares.apparatus},
        {"плазмотрон", shares.torch},
        {"электроэнергия", shares.electricity},
        {"катод", shares.cathode},
        {"сопло", shares.nozzle},
    }};
    // The calculation gives only finite shares; anything else has no figure and no order.
    if (!std::all_of(order.begin(), order.end(),
                     [](const Share &s) { return std::isfinite(s.value); }))
        return std::nullopt;
    std::stable_sort(order.begin(), order.end(),
                     [](const Share &a, const Share &b) { return a.value > b.value; });

    std::array<ShareFigure, 5> figures;
    std::array<std::optional<std::string>, 5> percents;
    for (std::size_t k = 0; k < order.size(); ++k) {
        figures[k].name = order[k].name;
        try {
            figures[k].figure = FloatToStr(RoundTo(order[k].value, -2));
        } catch (const FloatFailure &) {
            return std::nullopt;
        }
        percents[k] = percentOf(order[k].value, total);
    }
    // Percentages for all five shares or for none: a missing one would read as nothing.
    if (std::all_of(percents.begin(), percents.end(),
                    [](const auto &p) { return p.has_value(); })) {
        for (std::size_t k = 0; k < figures.size(); ++k)
            figures[k].percent = *percents[k];
    }
    return figures;
}

std::string shareLine(const ShareFigure &share)
{
    std::string line = share.name + " " + share.figure + " руб";
    if (!share.percent.empty())
        line += " (" + share.percent + " %)";
    return line;
}

} // namespace calc
