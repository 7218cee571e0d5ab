// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "calc/failure_causes.h"

#include "calc/number_text.h"

namespace calc {

namespace {

// The texts of a trial, read as the window's would be; nothing is written anywhere, so that
// the user sees only what the real calculation wrote.
class TrialSheet : public CostSheet
{
public:
    explicit TrialSheet(const InputTexts &texts) : texts(texts) {}

    std::string inputText(Input input) const override
    {
        return texts[static_cast<std::size_t>(input)];
    }
    void setResultText(Result, const std::string &) override {}
    void showTotalUnit() override {}

private:
    const InputTexts &texts;
};

// Whether a calculation of `texts` gets past the step `failure` happened in.
bool getsPast(const FloatFailure &failure, const InputTexts &texts)
{
    TrialSheet sheet(texts);
    try {
        calculate(sheet);
    } catch (const ConvertError &) {
        // Every text up to the failing step read as a number in the failing calculation, and
        // the one put back reads too: only a text read after that step can be refused.
        return true;
    } catch (const FloatFailure &later) {
        return later.step() > failure.step();
    }
    return true;
}

} // namespace

Causes causesOf(const FloatFailure &failure, const InputTexts &texts, const InputTexts &reference)
{
    Causes causes{failure.inputs(), false, 0};
    if (failure.step() < 0)
        return causes;
    InputSet found = 0;
    InputTexts trial = texts;
    for (Input input : allInputs) {
        const auto i = static_cast<std::size_t>(input);
        // The thickness has no reference text: its list holds only the model's thicknesses.
        if (input == Input::thickness || !(failure.stepInputs() & bit(input)))
            continue;
        // The same number would fail as before; a reference that is no number proves nothing.
        if (readsAlike(texts[i], reference[i]) || refusalOf(reference[i]) != Refusal::none)
            continue;
        trial[i] = reference[i];
        ++causes.calculations;
        if (getsPast(failure, trial))
            found |= bit(input);
        trial[i] = texts[i];
    }
    if (found) {
        causes.inputs = found;
        causes.tried = true;
    }
    return causes;
}

} // namespace calc
