// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// How far each character moves a line of text on, in units of 1/2048 em, in the fonts a pasted
// table is shown in at 10 pt: LibreOffice Calc's (the wider of Liberation Sans and Liberation
// Serif) and Gnumeric's (DejaVu Sans). Read from the font files by tools/font_advances.py.

#include <cstdint>
#include <span>

namespace calc {

struct CharacterAdvance
{
    char32_t character;
    std::uint16_t calc;
    std::uint16_t gnumeric;
};

// Every character the table has, in order.
std::span<const CharacterAdvance> characterAdvances();

} // namespace calc
