# SPDX-FileCopyrightText: 2026 The zolk-cost developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the scripts that run the window on a display of their own.

# start_xvfb SCREEN LOG starts Xvfb on a free-looking display with a screen of SCREEN (such as
# 1280x1024x24), its output in LOG; exports DISPLAY, sets xvfb to its process and returns once
# the server answers.
start_xvfb() {
    local screen=$1 log=$2
    export DISPLAY=:$((90 + RANDOM % 400))
    Xvfb "$DISPLAY" -screen 0 "$screen" -nolisten tcp >"$log" 2>&1 &
    # shellcheck disable=SC2034 # read by the scripts that source this, to stop it
    xvfb=$!
    for _ in $(seq 50); do
        xdotool getdisplaygeometry >/dev/null 2>&1 && break
        sleep 0.1
    done
}
