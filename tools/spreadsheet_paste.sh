#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zolk-cost developers
# SPDX-License-Identifier: MIT
# What a spreadsheet makes of «Копировать расчёт»: starts the program under Xvfb, presses
# «Рассчитать», copies the estimate with Ctrl+Shift+C, then pastes it with Ctrl+V at A1 into
# LibreOffice Calc and into Gnumeric, each under en_US, de_DE and ru_RU, saves each paste and
# prints, per program and locale, the clipboard flavour the program took, any dialog it asked
# on the way, whether Calc pasted cells or put an object on the sheet, and per cell: the
# address, the type (float, percentage, date, string …), the text the spreadsheet shows, the
# value, and whether it is what the window shows (the clipboard's plain text is the window's
# text, cell for cell); then each pasted column's width, against the width the flavour it took
# asked for and, in Calc, against the width Calc itself measures for the widest cell that has
# to fit (a number, or a text another cell follows), and the pasted rows' heights against one
# line's (an empty row's).
#
#   tools/spreadsheet_paste.sh [PROGRAM]     (default build/ui/zolk-cost)
#   tools/spreadsheet_paste.sh --clipboard-from CMD
#
# --clipboard-from CMD skips the program: CMD (run with sh, on the script's display) puts an
# estimate on the clipboard and keeps serving it, so that a clipboard layout can be tried in
# the spreadsheets before the program writes it.
#
# It installs LibreOffice Calc (with its Python bridge), Gnumeric, Xvfb, xdotool, xclip,
# xtrace, ImageMagick and the three locales with apt-get where they are missing; it is run by
# hand, not by ./build.sh test. Each spreadsheet starts afresh (a new LibreOffice profile with
# its locale setting, a new home for Gnumeric) and talks to the display through xtrace, whose
# record of the clipboard requests names the flavour it took. The screenshots of each paste,
# the saved sheets, the clipboard's flavours and the traces stay in the folder named at the end.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/tools/packages.sh"

clipboard_from=
if [ "${1:-}" = --clipboard-from ]; then
    [ $# -eq 2 ] || {
        echo "usage: $0 [PROGRAM] | --clipboard-from CMD" >&2
        exit 2
    }
    clipboard_from=$2
else
    program=$(realpath "${1:-$here/build/ui/zolk-cost}")
    [ -x "$program" ] || {
        echo "no program at $program: build it first (./build.sh test)" >&2
        exit 1
    }
fi

install_missing libreoffice-calc python3-uno gnumeric xvfb xdotool xclip xtrace x11-utils \
    imagemagick locales
make_locales en_US de_DE ru_RU

started=$(date +%s)
work=$(mktemp -d /tmp/spreadsheet-paste.XXXXXX)
helper=$here/tools/spreadsheet_paste.py

# A display with two free ones after it, for the traces.
for _ in $(seq 50); do
    display=$((100 + RANDOM % 300))
    free=1
    for n in "$display" $((display + 1)) $((display + 2)); do
        [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ] || free=0
    done
    [ "$free" = 1 ] && break
done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
export DISPLAY=:$display
for _ in $(seq 50); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
done

source_pid=
cleanup() {
    [ -z "$source_pid" ] || kill -- "-$source_pid" 2>/dev/null || kill "$source_pid" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT

# waits up to $1 seconds for a visible window named as the pattern $2; prints its id
wait_window() {
    local seconds=$1 pattern=$2 id
    for _ in $(seq $((seconds * 5))); do
        id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.2
    done
    return 1
}

clipboard_targets() {
    xclip -o -selection clipboard -t TARGETS 2>/dev/null || true
}

# The estimate on the clipboard, from the program or from CMD.
if [ -n "$clipboard_from" ]; then
    setsid sh -c "$clipboard_from" >"$work/clipboard-from.log" 2>&1 &
    source_pid=$!
else
    env LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 QT_QPA_PLATFORM=xcb \
        setsid "$program" >"$work/program.log" 2>&1 &
    source_pid=$!
    window=$(wait_window 30 '^Расчет себестоимости 1 метра реза аппаратами марки ЗОЛК$') || {
        echo "the program's window did not open (see $work/program.log)" >&2
        exit 1
    }
    sleep 1
    xdotool windowfocus --sync "$window"
    # «Рассчитать»: 320,312 and 169×25 in the window's client area
    xdotool mousemove --window "$window" 404 324 click 1
    sleep 1
    xdotool key --window "$window" --clearmodifiers ctrl+shift+c
    import -window root "$work/program.png"
fi
for _ in $(seq 100); do
    [ -n "$(clipboard_targets)" ] && break
    sleep 0.2
done
mkdir "$work/clipboard"
clipboard_targets >"$work/clipboard/targets.txt"
grep -q . "$work/clipboard/targets.txt" || {
    echo "nothing came on the clipboard" >&2
    exit 1
}
xclip -o -selection clipboard -t UTF8_STRING >"$work/clipboard/text.txt"
i=0
while read -r target; do
    case $target in TARGETS | MULTIPLE | TIMESTAMP | SAVE_TARGETS) continue ;; esac
    i=$((i + 1))
    xclip -o -selection clipboard -t "$target" >"$work/clipboard/$i.data" 2>/dev/null || true
    printf '%s\t%s\n' "$i.data" "$target" >>"$work/clipboard/flavours.txt"
done <"$work/clipboard/targets.txt"

# The dialogs a paste may ask, answered as a user who only presses Enter would.
answer_dialogs() {
    local run=$1 seconds=$2 title id
    for _ in $(seq $((seconds * 5))); do
        for title in 'Import Options' 'Text Import' 'Text Import Configuration'; do
            id=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1 || true)
            if [ -n "$id" ]; then
                grep -qx "$title" "$run/dialogs.txt" 2>/dev/null || echo "$title" >>"$run/dialogs.txt"
                sleep 0.5
                xdotool windowfocus --sync "$id" key Return 2>/dev/null || true
                sleep 0.5
            fi
        done
        sleep 0.2
    done
}

# Runs the rest of the command line through xtrace on the fake display $1.
traced() {
    local fake=$1 run=$2
    shift 2
    exec xtrace -n -b -d "$DISPLAY" -D ":$fake" -o "$run/x.trace" -- "$@" >"$run/program.log" 2>&1
}

libreoffice() {
    local loc=$1 tag=${1/_/-} run=$work/$2-libreoffice-$1 pipe=zolk_paste_$$_$1 window pid
    mkdir -p "$run/profile/user"
    echo "LibreOffice Calc $(dpkg-query -W -f='${Version}' libreoffice-calc) $loc" >"$run/run.txt"
    # The locale Calc reads numbers in is its locale setting (empty, it follows LC_ALL); its
    # messages stay English, so that its dialogs are found by their titles.
    cat >"$run/profile/user/registrymodifications.xcu" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooSetupSystemLocale" oor:op="fuse"><value>$tag</value></prop></item>
<item oor:path="/org.openoffice.Office.Linguistic/General"><prop oor:name="UILocale" oor:op="fuse"><value>en-US</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="ShowTipOfTheDay" oor:op="fuse"><value>false</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="FirstRun" oor:op="fuse"><value>false</value></prop></item>
</oor:items>
EOF
    traced $((display + 1)) "$run" env LC_ALL="$loc.UTF-8" LANG="$loc.UTF-8" soffice \
        "-env:UserInstallation=file://$run/profile" --norestore --nologo --calc \
        "--accept=pipe,name=$pipe;urp;" &
    pid=$!
    /usr/bin/python3 "$helper" lo-wait "$pipe"
    window=$(wait_window 60 'LibreOffice Calc$')
    sleep 1
    xdotool windowfocus --sync "$window" key ctrl+Home
    xdotool key ctrl+v
    answer_dialogs "$run" 4
    import -window root "$run/paste.png"
    /usr/bin/python3 "$helper" lo-save "$pipe" "$run/pasted.ods"
    wait "$pid" || true
}

gnumeric_run() {
    local loc=$1 run=$work/$2-gnumeric-$1 window pid saved
    mkdir -p "$run/home"
    echo "Gnumeric $(dpkg-query -W -f='${Version}' gnumeric) $loc" >"$run/run.txt"
    # Its save dialog opens in the folder it was started in; its messages are in English, so
    # that its dialogs are found by their titles (LANGUAGE names only the messages' language).
    (cd "$run/home" && traced $((display + 2)) "$run" env -i DISPLAY=:$((display + 2)) \
        PATH="$PATH" HOME="$run/home" LC_ALL="$loc.UTF-8" LANG="$loc.UTF-8" LANGUAGE=en \
        GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 gnumeric) &
    pid=$!
    window=$(wait_window 60 'Gnumeric$')
    sleep 2
    xdotool windowfocus --sync "$window" key ctrl+v
    answer_dialogs "$run" 3
    import -window root "$run/paste.png"
    # Saved through its own dialog.
    xdotool windowfocus --sync "$window" key ctrl+s
    saved=$(wait_window 20 '^Save the current workbook as$')
    sleep 0.5
    xdotool windowfocus --sync "$saved" key ctrl+a type pasted.gnumeric
    xdotool key Return
    for _ in $(seq 50); do
        [ -s "$run/home/pasted.gnumeric" ] && break
        sleep 0.2
    done
    sleep 1
    mv "$run/home/pasted.gnumeric" "$run/pasted.gnumeric"
    # What Gnumeric shows in each cell, in the run's locale.
    env -i PATH="$PATH" HOME="$run/home" LC_ALL="$loc.UTF-8" LANG="$loc.UTF-8" \
        ssconvert --export-type=Gnumeric_stf:stf_assistant \
        -O "separator='	' format=preserve quoting-mode=never" \
        "$run/pasted.gnumeric" "$run/shown.txt" >"$run/ssconvert.log" 2>&1 || true
    xdotool windowfocus --sync "$window" key ctrl+q
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

n=0
for loc in en_US de_DE ru_RU; do
    n=$((n + 1))
    libreoffice "$loc" "$n"
    gnumeric_run "$loc" "$((n + 3))"
done

# xtrace can misname an atom that was interned in a batch: the server names them.
grep -a -h -o 'ConvertSelection.*target=0x[0-9a-f]*' "$work"/*/x.trace | sed 's/.*target=//' |
    sort -u | while read -r id; do
    xlsatoms -r $((id)) >>"$work/atoms.txt"
done
/usr/bin/python3 "$helper" report "$work"
echo "($(($(date +%s) - started)) s; screenshots of each paste, the saved sheets, the clipboard's flavours and the X traces: $work)" >&2
