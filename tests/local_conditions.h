// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// The local conditions as the window starts with them, and as a case changes them.

#include "calc/cost.h"
#include "catalogue/comparison.h"
#include "tests/fake_sheet.h"

#include <map>
#include <string>

inline catalogue::LocalConditions startUpConditions()
{
    const FakeSheet window;
    catalogue::LocalConditions conditions;
    for (calc::Input input : catalogue::localInputs)
        conditions[input] = window.inputs.at(input);
    return conditions;
}

inline catalogue::LocalConditions
startUpConditionsWith(const std::map<calc::Input, std::string> &changes)
{
    catalogue::LocalConditions conditions = startUpConditions();
    for (const auto &[input, text] : changes)
        conditions[input] = text;
    return conditions;
}
