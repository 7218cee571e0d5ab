// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

// A text interface that works out the box of a range of its characters in one pass, where
// asking for each character's box in turn would measure the text again for each.
class RangeBox
{
public:
    virtual ~RangeBox() = default;
    // The union of the boxes of the characters from `from` up to, not including, `to`, both
    // within the text: the same as characterRect's for each.
    virtual QRect rangeBox(int from, int to) const = 0;
};
