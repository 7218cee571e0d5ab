// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// The sizes of the window's plain lines in its own font, measured when the program is built
// (ui/label_sizes_source.cpp writes them), so that its labels are fitted without shaping their
// texts before the first frame, which shapes each once as it paints it. setLabelText takes them
// only where they hold (ui/label_fit.cpp); every other text is measured.

#include "ui/window_layout.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace label_sizes {

inline constexpr std::size_t faceCount = 3; // layout::Face's
static_assert(std::size_t(layout::Face::BoldItalic) + 1 == faceCount);

struct Line
{
    layout::Face face;
    std::u16string_view text;
    int width;
    int height;
};

struct Table
{
    // The application's font they were measured in, as QFont::toString() writes it; empty
    // where none were measured.
    std::string_view font;
    // The advance of the widest caption in the design face, as windowFont() measured it there:
    // the same outlines with the same hinting give the same advance.
    double widestCaptionAdvance = 0;
    // Each face's font file, by the checksum its "head" table keeps of it, in layout::Face's
    // order.
    std::array<std::uint32_t, faceCount> fileChecksums{};
    // Sorted by face, then text.
    std::span<const Line> lines;
};

extern const Table built;

// The checksum of a font file from its "head" table; 0 where it has none.
inline std::uint32_t headChecksum(std::string_view head)
{
    constexpr std::size_t at = 8; // checkSumAdjustment, big-endian
    if (head.size() < at + 4)
        return 0;
    std::uint32_t sum = 0;
    for (std::size_t i = at; i < at + 4; ++i)
        sum = sum << 8 | std::uint8_t(head[i]);
    return sum;
}

} // namespace label_sizes
