// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

// The window's icon: the 32x32 picture and the same design at 16, 48 and 64 pixels, so a
// scaled screen or a task bar gets a picture drawn for its size.
QIcon makeWindowIcon();
