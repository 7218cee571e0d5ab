#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zolk-cost developers
# SPDX-License-Identifier: MIT
# What a blind user hears: runs the Orca screen reader (in Russian, headless, under Xvfb with a
# private session bus and the accessibility bus) against the window, changes each list and
# back, tabs once round the window, presses «Рассчитать», reads the window line by line in flat
# review and presents the figures of the sheet-cost row, then changes a field after the
# calculation and types a full stop into it, types «7.5» into the hours and presses «Рассчитать»
# (the field's mark, the band's line) and copies the estimate, opens the comparison of the
# models, reads some of its table, its chart, the line under the table and its second page and
# chooses a cell, and presses «Рассчитать» with a utilisation of 0 (the failed press); then
# prints what Orca said, one line per stop:
# the key and Orca's utterances after it, separated by « | ».
#
#   tools/orca_transcript.sh [PROGRAM]    (default build/ui/zolk-cost; installs Orca,
#                                          speech-dispatcher, espeak-ng, Xvfb and xdotool
#                                          with apt-get where they are missing)
#
# Orca's debug log is the record of every utterance; the speech itself goes to a null sound
# device. The log and the key times stay in the folder named at the end.
set -euo pipefail

if [ "${1:-}" != --inside ]; then
    here=$(cd "$(dirname "$0")/.." && pwd)
    . "$here/tools/packages.sh"
    install_missing orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng at-spi2-core \
        dbus-x11 python3-pyatspi xvfb xdotool locales
    make_locales ru_RU
    program=$(realpath "${1:-$here/build/ui/zolk-cost}")
    [ -x "$program" ] || {
        echo "no program at $program: build it first (./build.sh test)" >&2
        exit 1
    }
    work=$(mktemp -d /tmp/orca-transcript.XXXXXX)
    mkdir -m 700 "$work/run"
    # A home of its own: Orca's settings, speech-dispatcher's and the sound device stay there.
    mkdir -p "$work/home"
    echo 'pcm.!default {type null}' >"$work/home/.asoundrc"
    # speech-dispatcher opens PulseAudio unless told otherwise; without a sound server it would
    # never answer, and Orca waits for it at every key.
    mkdir -p "$work/home/.config"
    cp -r /etc/speech-dispatcher "$work/home/.config/"
    echo 'AudioOutputMethod "alsa"' >>"$work/home/.config/speech-dispatcher/speechd.conf"
    env -i PATH="$PATH" HOME="$work/home" LANG=ru_RU.UTF-8 LANGUAGE=ru LC_ALL=ru_RU.UTF-8 \
        XDG_RUNTIME_DIR="$work/run" \
        dbus-run-session -- "$0" --inside "$program" "$work"
    /usr/bin/python3 "$here/tools/orca_transcript.py" "$work/orca.log" "$work/keys.log"
    echo "(Orca's log and the key times: $work)" >&2
    exit 0
fi

program=$2
work=$3

# shellcheck source=tools/xvfb.sh
. "$(dirname "$0")/xvfb.sh"
start_xvfb 1024x768x24 "$work/xvfb.log"

# Orca's debug file is written line by line, so that what it said is there even if it is stopped;
# without a braille display, Orca's attempts to reach one only hold it up.
/usr/bin/python3 -c '
import builtins, runpy, sys
plain_open = builtins.open
def open(file, mode="r", buffering=-1, *args, **kwargs):
    if file == sys.argv[1] and "w" in mode:
        buffering = 1
    return plain_open(file, mode, buffering, *args, **kwargs)
builtins.open = open
sys.argv[1:] = ["--debug-file=" + sys.argv[1], "--disable=braille"]
runpy.run_path("/usr/bin/orca", run_name="__main__")
' "$work/orca.log" >"$work/orca.out" 2>&1 &
orca=$!
sleep 6

printf '%s\t%s\n' "$(date +%H:%M:%S.%6N)" "window opened" >>"$work/keys.log"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/program.out" 2>&1 &
app=$!
window=$(xdotool search --sync --name 'Расчет себестоимости' | head -n 1)
xdotool windowfocus --sync "$window"
sleep 3

# Each stop: the time, what was pressed and why, then a pause for Orca to speak.
stop() {
    local what=$1
    shift
    printf '%s\t%s\n' "$(date +%H:%M:%S.%6N)" "$what" >>"$work/keys.log"
    xdotool key --delay 80 "$@"
    sleep "${pause:-1.5}"
}
# The lists are changed and changed back, so that the window computes with its start texts.
stop "Down: the next model" Down
stop "Up: back to the model" Up
stop "Alt+Down: the list opens" alt+Down
stop "Down: the next model in the open list" Down
stop "Escape: the list closes unchanged" Escape
for i in $(seq 16); do
    stop "Tab $i" Tab
    if [ "$i" = 9 ]; then
        stop "Down: the next thickness" Down
        stop "Up: back to the thickness" Up
    fi
done
stop "Shift+Tab" shift+Tab
stop "Shift+Tab" shift+Tab
pause=3 stop "Space: Рассчитать" space
stop "flat review: top" Insert+KP_Home
for i in $(seq 17); do
    stop "flat review: next line" KP_Page_Up
done
# Back up to the row of the sheet cost and the total, then word by word to each figure there.
for i in $(seq 4); do
    stop "flat review: previous line" KP_Home
done
for i in $(seq 5); do
    stop "flat review: next word" KP_Right
done
stop "flat review: the object" Insert+KP_Begin
for i in $(seq 7); do
    stop "flat review: next word" KP_Right
done
stop "flat review: the object" Insert+KP_Begin
# A field changed after the calculation: the note that figures are stale is said once; a full
# stop, which the keystroke rule discards, says why; the old value back, the figures are current.
stop "Shift+Tab: back to the last field" shift+Tab
stop "End" End
stop "0: the figures are stale" 0
stop "1: still stale, nothing more" 1
# The note stands in its place below the total: flat review reads it there, line by line.
stop "flat review: top" Insert+KP_Home
for i in $(seq 17); do
    stop "flat review: next line" KP_Page_Up
done
stop "full stop: discarded" period
stop "BackSpace" BackSpace
stop "BackSpace: the old value back" BackSpace
# A full stop typed between digits into the hours: the field is marked where it was dropped,
# its value judged as the field is left, and after «Рассчитать» the band names it, said once
# after the total; a copy is confirmed; the hours are put back.
stop "Shift+Tab: the cutter's utilisation" shift+Tab
stop "Shift+Tab: the hours, selected" shift+Tab
stop "7" 7
stop "full stop: discarded" period
stop "5: the field is marked" 5
stop "Tab: the hours left, 75 judged" Tab
stop "Tab" Tab
stop "Tab: Рассчитать" Tab
pause=3 stop "Space: Рассчитать, the band names the hours" space
stop "flat review: top" Insert+KP_Home
for i in $(seq 17); do
    stop "flat review: next line" KP_Page_Up
done
stop "Ctrl+Shift+C: the estimate copied" ctrl+shift+c
stop "Shift+Tab: the electricity utilisation" shift+Tab
stop "Shift+Tab: the cutter's utilisation" shift+Tab
stop "Shift+Tab: the hours" shift+Tab
stop "8: the hours back" 8
stop "Tab" Tab
# The comparison: its table read cell by cell with the headers, its chart by its name and what it
# tells, and a cell chosen for the main window.
pause=3 stop "Ctrl+Shift+A: the comparison opens" ctrl+shift+a
stop "Right: the next model" Right
stop "Down: the next thickness" Down
stop "Up: back" Up
# Orca reads a table's whole row at each move unless told to read the cell, with its headers.
stop "Insert+F11: Orca reads cells" Insert+F11
stop "Right: the next model" Right
stop "Down: the next thickness" Down
stop "Shift+Tab: the chart" shift+Tab
stop "Tab: back to the table" Tab
# The line under the table, the second page and its parts, and back to the table by the line.
stop "Tab: the line under the table" Tab
pause=3 stop "Ctrl+PgDown: what moves the cost" ctrl+Next
stop "Tab" Tab
stop "Tab" Tab
pause=3 stop "Ctrl+PgUp: back to the models" ctrl+Prior
stop "Shift+Tab: the table" shift+Tab
pause=3 stop "Enter: this model and thickness chosen" Return
# A press that fails, from «Рассчитать» where the chosen cell left the focus: the box, and once
# it is gone, the band's note on the press.
stop "Shift+Tab: the electricity utilisation" shift+Tab
stop "Shift+Tab: the cutter's utilisation" shift+Tab
stop "0" 0
stop "Tab" Tab
stop "Tab: Рассчитать" Tab
pause=3 stop "Space: Рассчитать fails" space
pause=3 stop "Enter: the box closes" Return
# Orca leaves the last key of a session unanswered until another comes: one more, unrecorded.
xdotool key shift
sleep 2

kill "$app" 2>/dev/null || true
sleep 1
kill -TERM "$orca" 2>/dev/null || true
for _ in $(seq 50); do
    kill -0 "$orca" 2>/dev/null || break
    sleep 0.1
done
kill -KILL "$orca" 2>/dev/null || true
speechd=$(cat "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" 2>/dev/null || true)
[ -z "$speechd" ] || kill "$speechd" 2>/dev/null || true
kill "$xvfb" 2>/dev/null || true
wait 2>/dev/null || true
