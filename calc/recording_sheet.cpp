// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#include "calc/recording_sheet.h"

namespace calc {

// Records reads and writes as a calculation makes them, so each figure is stored with the texts
// read by then.
std::string RecordingSheet::inputText(Input input) const
{
    inputsRead_.push_back(input);
    std::string text = textOf(input);
    if (figures_)
        read_[static_cast<std::size_t>(input)] = text;
    return text;
}

void RecordingSheet::setResultText(Result result, const std::string &text)
{
    ++written_;
    // write copies the whole of read_, so later reads leave this figure's record unchanged.
    if (figures_)
        figures_->write(result, text, read_);
    showResult(result, text);
}

void RecordingSheet::showShares(const MetreShares &shares, double total)
{
    if (figures_)
        figures_->setShares(shares, total);
}

} // namespace calc
