#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zolk-cost developers
# SPDX-License-Identifier: MIT
# The AT-SPI calls that once killed or froze the program, made against it as a screen reader
# would make them: under Xvfb, with a private session bus and the accessibility bus, the
# comparison opened (Ctrl+Shift+A); tools/hostile_atspi.py makes the calls and prints each
# answer, its time and whether the program still answers. Fails if it died or was too slow.
#
#   tools/hostile_atspi.sh [PROGRAM]    (default build/ui/zolk-cost; installs Xvfb, xdotool,
#                                        the accessibility bus and Python's Atspi where missing)
set -euo pipefail

if [ "${1:-}" != --inside ]; then
    here=$(cd "$(dirname "$0")/.." && pwd)
    . "$here/tools/packages.sh"
    install_missing at-spi2-core dbus-x11 python3-gi gir1.2-atspi-2.0 xvfb xdotool
    program=$(realpath "${1:-$here/build/ui/zolk-cost}")
    [ -x "$program" ] || {
        echo "no program at $program: build it first (./build.sh test)" >&2
        exit 1
    }
    work=$(mktemp -d /tmp/hostile-atspi.XXXXXX)
    mkdir -m 700 "$work/run"
    status=0
    env -i PATH="$PATH" HOME="$work" LANG=C.UTF-8 XDG_RUNTIME_DIR="$work/run" \
        dbus-run-session -- "$0" --inside "$program" "$here/tools/hostile_atspi.py" "$work" ||
        status=$?
    echo "(the program's output: $work/program.out)" >&2
    exit "$status"
fi

program=$2
script=$3
work=$4

# shellcheck source=tools/xvfb.sh
. "$(dirname "$0")/xvfb.sh"
start_xvfb 1280x1024x24 "$work/xvfb.log"
# The accessibility bus and its registry run before the program, which finds them as it starts.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")
from gi.repository import Atspi; Atspi.get_desktop(0).get_child_count()'

QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/program.out" 2>&1 &
app=$!
window=$(xdotool search --sync --name 'Расчет себестоимости' | head -n 1)
xdotool windowfocus --sync "$window"
sleep 1
xdotool key ctrl+shift+a
sleep 2

status=0
APP_PID=$app /usr/bin/python3 "$script" || status=$?
kill "$app" 2>/dev/null || true
kill "$xvfb" 2>/dev/null || true
wait 2>/dev/null || true
exit "$status"
