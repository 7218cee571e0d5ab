#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zolk-cost developers
# SPDX-License-Identifier: MIT
# Runs some of the window's Qt Test programs of a build (BUILD, default build) once more,
# natively under Wayland: Qt's wayland platform on a headless Weston of their own (a private
# XDG_RUNTIME_DIR and socket, a screen of 1280 × 1024), which gets one seat, a keyboard and a
# pointer, from tools/weston_seat.c. The programs: the start-up, the calculation with its
# hints and keystroke filter, the error box, the figures with the copied estimate (read back
# from Wayland's clipboard) and the comparison. ./build.sh test installs what it needs (weston,
# qt6-wayland, libweston-10-dev, pkgconf, gcc) and builds BUILD first.
# Each program is one count; its log is BUILD/wayland/NAME.log. The last line is
# "wayland: N passed, N failed". docs/wayland.md says the same of the cases left out.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
out=$build/wayland
programs=(startup_test window_calculation_test error_box_test window_figures_test
    comparison_window_test)

# The cases left out under Wayland, for what Wayland is, not for a fault of the program; the
# same list, for users, is in docs/wayland.md. Each is named with its reason:
# - placement: a Wayland client is not told where its windows are. Qt puts each window's client
#   area at 0,0, with the title bar it draws itself (30 pixels) above it, and the compositor
#   places the window; a case that checks where a window lies on the screen cannot pass.
# - activation: a window becomes active when the compositor gives it the keyboard focus, some
#   time after the call that showed it has returned. Weston 10 offers no xdg-activation, so
#   QWidget::activateWindow only marks the window active inside Qt, until the compositor's next
#   word on the focus; a case that expects the window of its choice active at once, or kept
#   active, depends on when that word comes.
# - popup: the tests' clicks are Qt's own events, not the compositor's, so Qt has no input
#   serial to open a list (QComboBox::showPopup) as a Wayland popup, and opens it as a window
#   of its own, which the compositor gives the keyboard focus as it appears. When the compositor
#   runs behind (a busy machine), its focus for a list already closed arrives as the next one
#   opens, and Qt closes that one before it is drawn. A user's click opens a list as a popup.
declare -A left_out=(
    # The box, OK button and all, inside the screen's free area: Qt has its frame at y -30.
    [error_box_test:boxFitsTheScreen]=placement
    # The same, on a screen made a pixel shorter than the box.
    [error_box_test:boxJustTallerThanItsRoomScrolls]=placement
    # The same, for a pasted column of figures.
    [error_box_test:pastedColumnFitsTheScreen]=placement
    # The comparison beside or over the main window: Qt has its frame at -3,-30.
    [comparison_window_test:opensWithinTheScreen]=placement
    # The comparison clear of the main window's controls on screens of four sizes: the same.
    [comparison_window_test:opensClearOfTheControls]=placement
    # Escape, a shortcut of the active window, pressed as soon as the comparison is shown: it
    # passes when it waits for the compositor to make the comparison active.
    [comparison_window_test:closingItLeavesTheMainWindow]=activation
    # The comparison still active after its clicks, checked at once: it passes with a wait.
    [comparison_window_test:cellOfAThicknessNotCutChoosesNothing]=activation
    # The main window active after a cell is chosen: the compositor's focus, for the
    # comparison just opened, may come after the program's activateWindow.
    [comparison_window_test:cellChosenIntoTheMainWindow]=activation
    # The comparison's pages turned by the keys of its window, pressed at once after a page
    # was chosen: Qt's focus is still the main window's there.
    [comparison_window_test:effectsPageMadeWhenFirstChosen]=activation
    # Each model chosen in turn from its list.
    [startup_test:windowLabelsFitTheirTexts]=popup
    # The same, the labels checked against the sizes measured when the program was built.
    [startup_test:windowLabelsTakeTheSizesMeasuredAtBuild]=popup
    # A model and a thickness chosen from their lists.
    [window_calculation_test:resultsStayUntilTheNextCalculation]=popup
    # The same, before a calculation that fails.
    [window_calculation_test:referenceTextsFollowTheChoice]=popup
    # Models chosen from their list between calculations.
    [window_figures_test:staleFigures]=popup
    # A model and a thickness chosen from the main window's lists, with the comparison open.
    [comparison_window_test:followsTheMainWindow]=popup
)

passed=0
failed=0
summary() { echo "wayland: $passed passed, $failed failed"; }

mkdir -p "$out"
# The seat, built against the compositor it goes into.
if ! read -ra weston_flags < <(pkg-config --cflags libweston-10) ||
    ! cc -shared -fPIC -O2 -Wall -Wextra -Werror -o "$out/weston_seat.so" tools/weston_seat.c \
        "${weston_flags[@]}"; then
    echo "FAIL: the seat module for Weston does not build"
    failed=1
    summary
    exit 1
fi

runtime=$(mktemp -d) # mode 0700, as Wayland wants it
socket=zolk-wayland-$$
export XDG_RUNTIME_DIR=$runtime
weston --no-config --backend=headless-backend.so --shell=desktop-shell.so --socket="$socket" \
    --width=1280 --height=1024 --idle-time=0 --modules="$PWD/$out/weston_seat.so" \
    --log="$out/weston.log" </dev/null >/dev/null 2>&1 &
weston=$!
# Expanded now, on purpose: the trap stops this compositor and removes its folder.
# shellcheck disable=SC2064
trap "kill $weston 2>/dev/null || true; wait $weston 2>/dev/null || true; rm -rf '$runtime'" EXIT
for _ in {1..100}; do
    [ -S "$runtime/$socket" ] && break
    kill -0 "$weston" 2>/dev/null || break
    sleep 0.1
done
if [ ! -S "$runtime/$socket" ]; then
    echo "FAIL: Weston did not start; the end of $out/weston.log:"
    tail -n 20 "$out/weston.log" || true
    failed=1
    summary
    exit 1
fi

# The environment the window's tests have under ctest, on the wayland platform.
run_env=(env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket"
    LC_ALL=C.UTF-8 LANG=C.UTF-8 QT_ACCESSIBILITY=1)

# cases PROGRAM prints the program's cases, one a line, less those left out; it fails if a
# case left out is not one of the program's (renamed, or gone).
cases() {
    local program=$1 all key
    all=$(QT_QPA_PLATFORM=offscreen "$build/tests/$program" -functions 2>/dev/null |
        sed -n 's/()$//p') || return 1
    for key in "${!left_out[@]}"; do
        [ "${key%%:*}" = "$program" ] || continue
        grep -qx -- "${key#*:}" <<<"$all" || {
            echo "FAIL: $program has no case ${key#*:} to leave out" >&2
            return 1
        }
    done
    while IFS= read -r name; do
        [ -n "${left_out[$program:$name]:-}" ] || echo "$name"
    done <<<"$all"
}

for program in "${programs[@]}"; do
    log=$out/$program.log
    if ! list=$(cases "$program"); then
        failed=$((failed + 1))
        continue
    fi
    mapfile -t names <<<"$list"
    if timeout 120 "${run_env[@]}" "$build/tests/$program" "${names[@]}" >"$log" 2>&1 &&
        grep -qE '^Totals: [0-9]+ passed, 0 failed' "$log"; then
        passed=$((passed + 1))
        echo "wayland $program: $(grep -E '^Totals: ' "$log")"
    else
        failed=$((failed + 1))
        echo "wayland $program: FAILED; its failures, from $log:"
        grep -E -A 4 '^(FAIL!|Received signal)' "$log" || tail -n 20 "$log"
        grep -E '^Totals: ' "$log" || true
    fi
done
for key in "${!left_out[@]}"; do
    echo "wayland: left out ${key/:/::} (${left_out[$key]}; see docs/wayland.md)"
done | sort
summary
[ "$failed" -eq 0 ]
