#!/bin/sh
# SPDX-FileCopyrightText: 2026 The zolk-cost developers
# SPDX-License-Identifier: MIT
# Runs a Windows program of the build under Wine, as ctest (its emulator) and build.sh start
# them, in the Wine prefix build.sh made (WINEPREFIX, by default build-windows/wine).
# Wine drops every variable named QT_* on the way to the program and hands WINEQT_X on as
# QT_X; without a console, Qt writes its messages and Qt Test its report to the debugger
# channel unless QT_FORCE_STDERR_LOGGING is set.
here=$(cd "$(dirname "$0")" && pwd)
for name in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
    export "WINE$name=$(printenv "$name")"
done
export WINEQT_FORCE_STDERR_LOGGING=1
export WINEPREFIX="${WINEPREFIX:-$here/../../build-windows/wine}"
# The fonts the prefix was made with (common.sh), which Wine would otherwise widen to all of
# the build machine's.
if [ -z "${FONTCONFIG_FILE:-}" ] && [ -f "$WINEPREFIX-fonts.conf" ]; then
    export FONTCONFIG_FILE="$WINEPREFIX-fonts.conf"
fi
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko: nothing here needs them, and Wine would offer to download them.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
exec /usr/lib/wine/wine64 "$@"
