#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zolk-cost developers
# SPDX-License-Identifier: MIT
# Measures the program's start-up against a bare Qt window with the same controls, under Xvfb
# and from outside the program: time to the window's map and to its first painted frame, and
# peak resident memory; then the instructions each executes up to that frame; then one press
# of "Рассчитать", and one that shows the error box for the longest text a field holds, of
# several kinds, with the first click on that box; the comparison table; one figure's text; the
# comparison window opened and typed at. Fails when the program is over budget: first frame
# above 1.10 x the bare window's (the median of paired runs), peak memory above 1.05 x,
# instructions up to the first frame above 1.01 x, the error box later than 200 ms or its first
# click answered later than 100 ms, the table later than 16 ms, a figure's text above 2 000
# instructions, the comparison window above 30 million instructions to its first frame, 10
# million for a key in a field every cell reads (with its table shown, and with its page of
# effects shown) and 0.5 million for one in a field none reads,
# or 2 MiB of memory opened, or GetRangeExtents over a field's longest text answered later than
# 0.5 s.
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
# Alternately, and which one goes first alternates too, so that neither gains from the other;
# each run of the program is paired with the run of the bare window beside it. The times move
# with the machine's load, which is shown beside them.
read -r load_before _ </proc/loadavg
for ((i = 0; i < runs; i++)); do
    if ((i % 2 == 0)); then
        measure "$program" >>"$scratch/program"
        measure "$bare" >>"$scratch/bare"
    else
        measure "$bare" >>"$scratch/bare"
        measure "$program" >>"$scratch/program"
    fi
done
read -r load_after _ </proc/loadavg

# median, min and max of one column of a result file
stats() { # file column
    cut -d' ' -f"$2" "$1" | sort -g | awk '{ v[NR] = $1 }
        END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[1], v[NR] }'
}

echo "Start-up, $runs runs of each after $warmups warm-ups (Xvfb :$display, no window manager)"
printf '%-21s %-26s %-26s %s\n' "" "zolk-cost: median (min-max)" "bare window: median (min-max)" \
    "ratio"
# within BUDGET RATIO: whether RATIO is at most BUDGET, as a row's verdict says it.
within() {
    if awk -v r="$2" -v l="$1" 'BEGIN { exit !(r <= l) }'; then
        echo "(budget $1: met)"
    else
        echo "(budget $1: MISSED)"
    fi
}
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
        verdict=$(within "$budget" "$ratio")
        if [[ $verdict == *MISSED* ]]; then failed=1; fi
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
report "first frame painted" "${times[@]}" 2 "" fixed ms 1
report "peak resident memory" "${times[@]}" 3 1.05 fixed KiB 0
report "CPU time, whole run" "${times[@]}" 4 "" fixed ms 1
# The first frame's budget holds for the ratio of each run of the program to the bare window's
# run beside it, the median of those ratios: a burst of load then falls on both of a pair.
frame_budget=1.10
paste -d' ' "$scratch/program" "$scratch/bare" | awk '{ printf "%.6f\n", $2 / $6 }' \
    >"$scratch/frame_ratios"
read -r rm rlo rhi < <(stats "$scratch/frame_ratios" 1)
paired=$(awk -v r="$rm" 'BEGIN { printf "%.3f", r }')
verdict=$(within "$frame_budget" "$paired")
if [[ $verdict == *MISSED* ]]; then failed=1; fi
printf "%-21s %s (%.3f-%.3f over %d pairs) %s\n" "first frame, paired" "$paired" "$rlo" "$rhi" \
    "$runs" "$verdict"
echo "machine's load (1-minute average, /proc/loadavg): $load_before before the runs," \
    "$load_after after, on $(nproc) CPUs"

# The start-up counted in instructions, which the machine's load cannot move: every user-space
# instruction from the process's first one up to its first painted frame, counted by callgrind
# for each program in the same environment as above. Qt hands a painted frame to the X server
# in QWidgetRepaintManager::flush(QWidget *, ...); callgrind writes its counts on the first call,
# so its first part file holds exactly the start-up. The watcher closes the window at once after
# that frame, so "whole run" here is the start-up and the closing.
# fontconfig's string compares (the C library's __strcmp_avx2 and its kin) vary by up to 0.3
# million from run to run, with where the process's data lies: the same count without them
# moves by a few ten thousand. Fails above 1.01 x the bare window's instructions up to the
# first frame without those compares, the medians of the runs.
install_missing valgrind
ir_budget=1.01
ir_runs=5
valgrind=$(command -v valgrind)
# count_to_frame PROGRAM prints the instructions up to the first frame, the same without the
# C library's string compares, and the instructions of the whole run.
count_to_frame() {
    local out="$scratch/callgrind"
    rm -f "$out" "$out".*
    watched 0 "$valgrind" -q --tool=callgrind --callgrind-out-file="$out" \
        '--dump-before=QWidgetRepaintManager::flush(QWidget*' "$1" >/dev/null
    if ! [ -f "$out.1" ]; then
        echo "$1 never called QWidgetRepaintManager::flush under callgrind" >&2
        exit 1
    fi
    # The compares' own instructions in the first part: the cost lines under a function of
    # theirs, less those that follow a calls= line (what a call from it cost). callgrind names
    # a function once, as "(id) name", and by "(id)" after that.
    local compares
    compares=$(awk -v pattern='^__str(n?case)?n?cmp' '
        function named(s, id) {
            if (match(s, /^\([0-9]+\)/)) {
                id = substr(s, RSTART, RLENGTH)
                if (length(s) > RLENGTH) names[id] = substr(s, RLENGTH + 2)
                return names[id]
            }
            return s
        }
        /^fn=/ { counted = named(substr($0, 4)) ~ pattern; next }
        /^cfn=/ { named(substr($0, 5)); next }
        /^calls=/ { call = 1; next }
        /^[0-9+*-]/ { if (!call && counted) sum += $2; call = 0 }
        END { print sum + 0 }' "$out.1")
    awk -v compares="$compares" '/^summary:/ { if (FILENAME ~ /\.1$/) first = $2; all += $2 }
        END { print first, first - compares, all }' "$out" "$out".*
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
report "up to the first frame" "${counts[@]}" 1 "" millions
report "  without strcmp" "${counts[@]}" 2 "$ir_budget" millions
report "whole run" "${counts[@]}" 3 "" millions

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

# One figure's text: the comparison window writes hundreds for each keystroke. FloatToStr on
# typical figures and texts as read, each called many times between callgrind's client requests
# (bench/figure_text_bench.cpp), its instructions divided by the calls. Fails above 2 000 for one
# call, or where a call gives another text than expected.
text_budget=2000
echo
echo "One FloatToStr call (instructions, callgrind, mean of the calls; budget $text_budget):"
rm -f "$scratch/figure_text" "$scratch/figure_text".*
if ! "$valgrind" -q --tool=callgrind --callgrind-out-file="$scratch/figure_text" \
    build-bench/bench/figure_text_bench >"$scratch/figure_calls"; then
    echo "figure texts: a call gave another text"
    failed=1
fi
for ((i = 1; ; i++)); do
    dump="$scratch/figure_text.$i"
    [ -f "$dump" ] || break
    name=$(sed -n 's/^desc: Trigger: Client Request: //p' "$dump")
    total=$(sed -n 's/^summary: //p' "$dump")
    calls=$(awk -F'\t' -v name="$name" '$1 == name { print $2 }' "$scratch/figure_calls")
    each=$((total / calls))
    if ((each <= text_budget)); then
        verdict=met
    else
        verdict=MISSED
        failed=1
    fi
    printf '%-21s %6d (budget %d: %s)\n' "$name" "$each" "$text_budget" "$verdict"
done
if ((i == 1)); then
    echo "figure texts: callgrind wrote no counts"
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

# The comparison window as the user meets it, counted in instructions under callgrind on the
# same Xvfb: opening it with Ctrl+Shift+A from the calculated window up to its first frame, and
# keys typed into the main window while it is open, each up to the end of the repaint it causes
# (bench/comparison_counts.cpp). A key's budget is for what the comparison adds to it: the same
# key typed before the comparison was first opened, the main window's own work, is taken off.
open_budget=30000000
local_key_budget=10000000
field_key_budget=500000
memory_budget_kib=2048
comparison_keys=3
comparison_out="$scratch/comparison_counts"
mkdir -p "$comparison_out"
comparison_dumps=()
for kind in localKey fieldKey basisKey effectsKey localKeyAlone fieldKeyAlone; do
    comparison_dumps+=("--dump-after=measured::$kind(QLineEdit*, Qt::Key)")
done
env -i PATH=/usr/bin:/bin HOME="$scratch" DISPLAY=":$display" LANG=C.UTF-8 \
    XDG_RUNTIME_DIR="$scratch/runtime" "$valgrind" -q --tool=callgrind \
    --callgrind-out-file="$comparison_out/out" --collect-atstart=no '--toggle-collect=measured::*' \
    '--dump-after=measured::open(TForm1&)' '--dump-after=measured::openEffects(QWidget&)' \
    "${comparison_dumps[@]}" \
    build-bench/bench/comparison_counts "$comparison_keys" >/dev/null
# Each part file's function it was dumped after and its instructions.
for part in "$comparison_out"/out.*; do
    awk '/^desc: Trigger:/ { kind = $0; sub(/.*measured::/, "", kind); sub(/\(.*/, "", kind) }
        /^summary:/ { total = $2 }
        END { print kind, total }' "$part"
done >"$comparison_out/parts"
# median KIND: the median of a kind's counts over its part files.
median() {
    awk -v kind="$1" '$1 == kind { v[++n] = $2 }
        END {
            if (n == 0) { print "none"; exit }
            for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
            printf "%.0f\n", (n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2)
        }' "$comparison_out/parts"
}
# count_row TITLE KIND [ALONE BUDGET]: a kind's median, less ALONE's where given, held to
# BUDGET where given.
count_row() {
    local title=$1 kind=$2 alone=${3:-} budget=${4:-} count verdict=""
    count=$(median "$kind")
    if [ "$count" = none ]; then
        echo "$title: no counts (comparison_counts never returned from it)"
        failed=1
        return
    fi
    if [ -n "$alone" ]; then
        count=$((count - $(median "$alone")))
    fi
    if [ -n "$budget" ]; then
        if ((count <= budget)); then
            verdict="(budget $(awk -v b="$budget" 'BEGIN { printf "%.1f M", b / 1e6 }'): met)"
        else
            verdict="(budget $(awk -v b="$budget" 'BEGIN { printf "%.1f M", b / 1e6 }'): MISSED)"
            failed=1
        fi
    fi
    awk -v t="$title" -v a="$count" -v v="$verdict" 'BEGIN { printf "%-36s %8.2f M %s\n", t, a / 1e6, v }'
}
echo
echo "The comparison window, in instructions (callgrind, Xvfb; keys: median of $((2 * comparison_keys))):"
count_row "opening it, to its first frame" open "" "$open_budget"
count_row "a key in the electricity price" localKey localKeyAlone "$local_key_budget"
count_row "a key in the power, basis line kept" fieldKey fieldKeyAlone "$field_key_budget"
count_row "a key in the power, basis line new" basisKey fieldKeyAlone
count_row "its page of effects, opened" openEffects
count_row "a key in the price, effects shown" effectsKey localKeyAlone "$local_key_budget"
count_row "  the main window's own, the price" localKeyAlone
count_row "  the main window's own, the power" fieldKeyAlone

# What opening it adds to the resident memory, the median of 5 runs without callgrind: what the
# program allocates and shares with the X server (the window's backing store) is held to the
# budget; the libraries' code and the fonts it reads in from their files are shown beside.
for ((i = 0; i < 5; i++)); do
    env -i PATH=/usr/bin:/bin HOME="$scratch" DISPLAY=":$display" LANG=C.UTF-8 \
        XDG_RUNTIME_DIR="$scratch/runtime" build-bench/bench/comparison_counts 1 |
        awk '/resident KiB added/ { print $7 + 0, $13 + 0, $17 + 0 }'
done >"$comparison_out/memory"
read -r allocated shared files < <(sort -n -k1 "$comparison_out/memory" |
    awk '{ a[NR] = $0 } END { print a[3] }')
echo "resident memory opening it adds, KiB (median of 5): allocated $allocated, shared with" \
    "the X server $shared, read from files $files"
if ((allocated + shared <= memory_budget_kib)); then
    echo "  allocated and shared $((allocated + shared)) KiB (budget $memory_budget_kib KiB: met)"
else
    echo "  allocated and shared $((allocated + shared)) KiB (budget $memory_budget_kib KiB: MISSED)"
    failed=1
fi

# What the calls a screen reader may make with the farthest offsets cost, for the record, and
# one budget, a time on purpose since it is what a screen reader waits: GetRangeExtents over the
# longest text a field holds, as the program answers it, within 0.5 s. Qt's adaptor on its own
# asks for each offset of GetRangeExtents's range in turn, so the whole int range takes a minute
# or more whatever the program does: those rows are marked as Qt's own loop.
echo
echo "Accessibility calls at the farthest offsets (offscreen, median of the runs):"
if ! env QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 XDG_RUNTIME_DIR="$scratch/runtime" \
    build-bench/bench/accessibility_bench; then
    echo "accessibility: budget MISSED"
    failed=1
fi

exit "$failed"
