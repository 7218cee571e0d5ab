// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// The band between the total's row and the buttons says one thing at a time. What it can say,
// and which of them it shows when several apply: the first of bandOrder that applies.

#include <array>
#include <initializer_list>
#include <optional>

namespace calc {

enum class BandNote
{
    copied, // «Расчёт скопирован в буфер обмена», for a few seconds after a copy
    failedRun, // the last press of «Рассчитать» failed, until a success or an input change
    copyRefused, // why the last copy copied nothing, until the next key or click
    stale,       // figures not recalculated since their inputs changed
    signs,       // the marked fields the last calculation read, while their marks stand
};

// What a press just did comes first: a copy that worked is said over everything else; after a
// failed press, pressing «Рассчитать» again would only repeat the failure, so its note stands
// over a refused copy's reason and over the stale note, which both send the user there. The
// stale note comes before the fields to check: the figures those were read for are no longer
// the ones the fields give.
inline constexpr std::array bandOrder = {
    BandNote::copied, BandNote::failedRun, BandNote::copyRefused, BandNote::stale, BandNote::signs,
};

// The set of notes that apply, by BandNote.
class BandNotes
{
public:
    BandNotes() = default;
    BandNotes(std::initializer_list<BandNote> notes)
    {
        for (BandNote note : notes)
            set(note, true);
    }

    void set(BandNote note, bool applies)
    {
        const unsigned bit = 1u << static_cast<unsigned>(note);
        bits = applies ? bits | bit : bits & ~bit;
    }
    bool applies(BandNote note) const { return bits & (1u << static_cast<unsigned>(note)); }

    // The note the band shows: the first of bandOrder that applies; none where none does.
    std::optional<BandNote> shown() const
    {
        for (BandNote note : bandOrder)
            if (applies(note))
                return note;
        return std::nullopt;
    }

private:
    unsigned bits = 0;
};

} // namespace calc
