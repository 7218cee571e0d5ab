// SPDX-FileCopyrightText: 2026 The zolk-cost developers
// SPDX-License-Identifier: MIT
// No sizes measured when the program was built: a program built for another system, whose
// fonts the build machine does not have, measures its labels as it starts.
#include "ui/label_sizes.h"

const label_sizes::Table label_sizes::built{};
