#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures the program's start-up against a bare Qt window with the same controls, under Xvfb
# and from outside the program: time to the window's map and to its first painted frame, and
# peak resident memory; then one press of "Рассчитать", and one that shows the error box for
# the longest text a field holds, of several kinds, with the first click on that box. Fails
# when the program is over budget: first frame above 1.10 x the bare window's, peak memory
# above 1.05 x, the error box later than 200 ms or its first click answered later than 100 ms.
#
#   bench/run.sh [RUNS]      (RUNS counted runs of each, at least 20, 30 unless given; 3 warm-ups first)
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/packages.sh

runs=${1:-30}
if ! [[ $runs =~ ^[0-9]+$ ]] || ((runs < 20)); then
    echo "usage: $0 [RUNS], at least 20 runs: fewer give no median to hold a budget to" >&2
    exit 2
fi
warmups=3
settle_ms=300 # after the first frame, before the window is closed and the memory is read

packages=(cmake make gcc g++ qt6-base-dev qt6-qpa-plugins fonts-liberation
    xvfb libx11-dev libxdamage-dev)
install_missing "${packages[@]}"

# The program is built as ./build.sh builds it, the benchmark beside it.
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOLK_BUILD_TESTS=OFF \
    -DZOLK_BUILD_BENCH=ON >/dev/null
cmake --build build-bench -j "$(nproc)" >/dev/null

program=build-bench/ui/zolk-cost
bare=build-bench/bench/bare_window
watch=build-bench/bench/startup_watch

scratch=$(mktemp -d)
xvfb_pid=
# shellcheck disable=SC2317 # run from the EXIT trap
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

# -noreset: the server keeps its state between the programs, so no run pays for a reset.
mkfifo "$scratch/displayfd"
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$scratch/displayfd" \
    >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
if ! read -r display <"$scratch/displayfd"; then
    cat "$scratch/xvfb.log" >&2
    echo "Xvfb did not start" >&2
    exit 1
fi
mkdir -m 700 "$scratch/runtime"

# watched SETTLE_MS COMMAND...: runs COMMAND under the watcher. Both programs see the same
# small environment: nothing of the caller's desktop session.
watched() {
    local settle=$1
    shift
    env -i PATH=/usr/bin:/bin HOME="$scratch" DISPLAY=":$display" LANG=C.UTF-8 \
        XDG_RUNTIME_DIR="$scratch/runtime" "$watch" "$settle" "$@"
}
measure() { watched "$settle_ms" "$1"; }

for ((i = 0; i < warmups; i++)); do
    measure "$program" >/dev/null
    measure "$bare" >/dev/null
done
# Alternately, and which one goes first alternates too, so that neither gains from the other.
for ((i = 0; i < runs; i++)); do
    if ((i % 2 == 0)); then
        measure "$program" >>"$scratch/program"
        measure "$bare" >>"$scratch/bare"
    else
        measure "$bare" >>"$scratch/bare"
        measure "$program" >>"$scratch/program"
    fi
done

# median, min and max of one column of a result file
stats() { # file column
    cut -d' ' -f"$2" "$1" | sort -g | awk '{ v[NR] = $1 }
        END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[1], v[NR] }'
}

echo "Start-up, $runs runs of each after $warmups warm-ups (Xvfb :$display, no window manager)"
printf '%-21s %-26s %-26s %s\n' "" "zolk-cost: median (min-max)" "bare window: median (min-max)" \
    "ratio"
failed=0
# report TITLE PROGRAM_FILE BARE_FILE COLUMN BUDGET SHOW...: a row of both programs' median,
# min and max of one column, the ratio of the medians, and whether it is within BUDGET (none
# when empty). SHOW... is the command that writes a median, min and max as the row shows them.
report() {
    local title=$1 program_file=$2 bare_file=$3 column=$4 budget=$5
    shift 5
    read -r pm plo phi < <(stats "$program_file" "$column")
    read -r bm blo bhi < <(stats "$bare_file" "$column")
    ratio=$(awk -v p="$pm" -v b="$bm" 'BEGIN { printf "%.3f", p / b }')
    verdict=
    if [ -n "$budget" ]; then
        if awk -v r="$ratio" -v l="$budget" 'BEGIN { exit !(r <= l) }'; then
            verdict="(budget $budget: met)"
        else
            verdict="(budget $budget: MISSED)"
            failed=1
        fi
    fi
    printf "%-21s %-26s %-26s %s %s\n" "$title" "$("$@" "$pm" "$plo" "$phi")" \
        "$("$@" "$bm" "$blo" "$bhi")" "$ratio" "$verdict"
}
# shellcheck disable=SC2317 # called by report
fixed() { # unit decimals median min max
    # shellcheck disable=SC2059 # the decimals are part of the format
    printf "%.$2f $1 (%.$2f-%.$2f)" "$3" "$4" "$5"
}
# shellcheck disable=SC2317 # called by report
millions() { # median min max
    awk -v m="$1" -v l="$2" -v h="$3" \
        'BEGIN { printf "%.2f M (%.2f-%.2f)", m / 1e6, l / 1e6, h / 1e6 }'
}
times=("$scratch/program" "$scratch/bare")
report "window mapped" "${times[@]}" 1 "" fixed ms 1
report "first frame painted" "${times[@]}" 2 1.10 fixed ms 1
report "peak resident memory" "${times[@]}" 3 1.05 fixed KiB 0
report "CPU time, whole run" "${times[@]}" 4 "" fixed ms 1

# The start-up counted in instructions, which the machine's load cannot move: every user-space
# instruction from the process's first one up to its first painted frame, counted by callgrind
# for each program in the same environment as above. Qt hands a painted frame to the X server
# in QWidgetRepaintManager::flush(QWidget *, ...); callgrind writes its counts on the first call,
# so its first part file holds exactly the start-up. The watcher closes the window at once after
# that frame, so "whole run" here is the start-up and the closing. Fails above 1.03 x the bare
# window's instructions up to the first frame.
install_missing valgrind
ir_budget=1.03
ir_runs=3
valgrind=$(command -v valgrind)
count_to_frame() { # program; prints the instructions up to the first frame and of the whole run
    local out="$scratch/callgrind"
    rm -f "$out" "$out".*
    watched 0 "$valgrind" -q --tool=callgrind --callgrind-out-file="$out" \
        '--dump-before=QWidgetRepaintManager::flush(QWidget*' "$1" >/dev/null
    if ! [ -f "$out.1" ]; then
        echo "$1 never called QWidgetRepaintManager::flush under callgrind" >&2
        exit 1
    fi
    awk '/^summary:/ { if (FILENAME ~ /\.1$/) first = $2; all += $2 }
        END { print first, all }' "$out" "$out".*
}
# One uncounted run of each, so that both find the same caches; then alternately.
count_to_frame "$program" >/dev/null
count_to_frame "$bare" >/dev/null
for ((i = 0; i < ir_runs; i++)); do
    count_to_frame "$program" >>"$scratch/program_ir"
    count_to_frame "$bare" >>"$scratch/bare_ir"
done
echo
echo "Instructions (user space, callgrind), $ir_runs runs of each after a warm-up:"
printf '%-21s %-26s %-26s %s\n' "" "zolk-cost: median (min-max)" "bare window: median (min-max)" \
    "ratio"
counts=("$scratch/program_ir" "$scratch/bare_ir")
report "up to the first frame" "${counts[@]}" 1 "$ir_budget" millions
report "whole run" "${counts[@]}" 2 "" millions

echo
echo "One press of \"Рассчитать\" (Qt Test, offscreen, median of 9):"
env QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 XDG_RUNTIME_DIR="$scratch/runtime" \
    build-bench/bench/calculation_bench -median 9 pressCalculate | grep -A1 '^RESULT'

# The error box on a 1280 x 1024 screen, as the tests see it: each text is a field's longest, of
# a kind that once held the box up (a grapheme of 32 767 characters, say); budget 200 ms for
# each until the box is painted, 100 ms for its first click to be answered.
box_budget_ms=200
click_budget_ms=100
# within_budget FILE BUDGET [COUNT]: each result in FILE (Qt Test's RESULT lines; COUNT of them
# where given) is at most BUDGET ms. Qt Test writes thousands with a comma: 3,370 msecs.
within_budget() {
    awk -v l="$2" -v want="${3:-0}" '/^RESULT/ { n++ }
        / msecs/ { m++; v = $1; gsub(",", "", v); if (v + 0 > l) over = 1 }
        END { exit !(n > 0 && m == n && (want == 0 || n == want) && !over) }' "$1"
}
box_bench() { # test function
    env QT_QPA_PLATFORM="offscreen:configfile=$PWD/tests/screen-1280x1024.json" LANG=C.UTF-8 \
        XDG_RUNTIME_DIR="$scratch/runtime" build-bench/bench/calculation_bench -median 9 "$1" |
        grep -A1 '^RESULT' | grep -v '^--$'
}
echo
echo "A press that fails on the longest text a field holds, until its error box is painted"
echo "(Qt Test, offscreen 1280 x 1024, median of 9, budget $box_budget_ms ms):"
box_bench pressCalculateWithLongestText >"$scratch/box"
cat "$scratch/box"
if ! within_budget "$scratch/box" "$box_budget_ms"; then
    echo "error box: budget $box_budget_ms ms MISSED"
    failed=1
fi
echo
echo "The first click on that box, on OK, until the box is gone (median of 9, budget"
echo "$click_budget_ms ms):"
box_bench firstClickOnErrorBox >"$scratch/click"
cat "$scratch/click"
if ! within_budget "$scratch/click" "$click_budget_ms"; then
    echo "error box's first click: budget $click_budget_ms ms MISSED"
    failed=1
fi

# The comparison of the five models is computed again whenever a field changes: the whole
# table must take well under a frame.
frame_ms=16
echo
echo "The whole comparison table, five models at every thickness (Qt Test, offscreen, median"
echo "of 9, budget $frame_ms ms, one frame):"
env QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 XDG_RUNTIME_DIR="$scratch/runtime" \
    build-bench/bench/comparison_bench -median 9 | grep -A1 '^RESULT' >"$scratch/comparison"
cat "$scratch/comparison"
if ! within_budget "$scratch/comparison" "$frame_ms" 2; then
    echo "comparison table: budget $frame_ms ms MISSED"
    failed=1
fi

# A flood of keys posted at once into a field, under Xvfb, so that a hint window is a real
# one: the resident memory each flood leaves the window keeping (budget 5 MiB) and how soon
# the window answers a key posted after it (budget 1 s).
echo
echo "A flood of keys in a field (Xvfb; budget 5 MiB kept, answered within 1 s):"
if ! env -i PATH=/usr/bin:/bin HOME="$scratch" DISPLAY=":$display" LANG=C.UTF-8 \
    XDG_RUNTIME_DIR="$scratch/runtime" build-bench/bench/flood_bench; then
    echo "flood: budget MISSED"
    failed=1
fi

# What the calls a screen reader may make with the farthest offsets cost: no budget, for the
# record. Qt's adaptor asks for each offset of GetRangeExtents's range in turn, so the whole int
# range takes a minute or more whatever the program does.
echo
echo "Accessibility calls at the farthest offsets (offscreen, median of the runs):"
env QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 XDG_RUNTIME_DIR="$scratch/runtime" \
    build-bench/bench/accessibility_bench

exit "$failed"
