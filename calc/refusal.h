// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
#pragma once

// What the user is told is wrong with a text that is not a number, in Russian.

#include "calc/number_text.h"

#include <string_view>

namespace calc {

// The fault, UTF-8, as it follows the field's caption: «точка вместо запятой: …»; empty for a
// text that reads.
std::string_view faultOf(Refusal refusal);

} // namespace calc
