// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// Which inputs make a calculation's arithmetic fail, found by trying: each input of the failing
// step is put back alone to its reference text (a model's own value, or a start text) and the
// calculation run again; an input that lets it get past that step is a cause.

#include "calc/cost.h"
#include "calc/figures.h"
#include "calc/float_failure.h"

namespace calc {

struct Causes
{
    InputSet inputs;  // the inputs to check
    bool tried;       // found by trying; else the failure's own (FloatFailure::inputs)
    int calculations; // the calculations run to find them, the failing one left out
};

// The causes of `failure`, an arithmetic failure of a calculation of `texts`. An input of the
// failing step is tried with its text in `reference` in place of its own, unless the two read
// as the same number or the reference is no number; the thickness is never tried. A trial that
// fails, by any failure, in the failing step or before it has not got past it; one that fails
// later has. Where no trial gets past, or for a text that is not a number, the failure's own
// inputs are the answer. The trials are calculations of a sheet that writes nowhere.
Causes causesOf(const FloatFailure &failure, const InputTexts &texts, const InputTexts &reference);

} // namespace calc
