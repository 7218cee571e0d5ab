// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// A sheet that keeps a record of one calculation: what it read, in which order, and what it
// wrote, each figure with the texts read before it.

#include "calc/cost.h"
#include "calc/figures.h"

#include <string>
#include <vector>

namespace calc {

// The calculation's view of a window, or of anything that holds the inputs' texts. Given
// figures, each figure written goes into them with the texts read so far, so that they know
// what it was computed from, and the total's shares go there too; without, only the reads and
// writes are counted (the comparison's cells keep no figures). Where the texts come from, and
// what else a written figure or the total's unit shows, is the holder's.
class RecordingSheet : public CostSheet
{
public:
    RecordingSheet() = default;
    explicit RecordingSheet(Figures &figures) : figures_(&figures) {}

    std::string inputText(Input input) const final;
    void setResultText(Result result, const std::string &text) final;
    void showShares(const MetreShares &shares, double total) override;

    // The inputs in the order they were read, once for each read: an input read twice is in
    // it twice, and one whose text was refused is the last.
    const std::vector<Input> &inputsRead() const { return inputsRead_; }
    // How many results were written, in the calculation's order.
    int written() const { return written_; }

protected:
    // The text an input holds now.
    virtual std::string textOf(Input input) const = 0;
    // A figure written, once the figures have it.
    virtual void showResult(Result /*result*/, const std::string & /*text*/) {}

private:
    Figures *figures_ = nullptr;
    mutable InputTexts read_;
    mutable std::vector<Input> inputsRead_;
    int written_ = 0;
};

} // namespace calc
