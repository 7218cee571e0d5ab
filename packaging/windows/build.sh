#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zolk-cost developers
# SPDX-License-Identifier: MIT
# The program for Windows x86-64, cross-built on Debian 12 with Debian's packages only:
#   packaging/windows/build.sh        builds build-windows/zolk-cost-VERSION-win64.zip and
#                                     build-windows/zolk-cost-VERSION-win64-setup.exe
#   packaging/windows/build.sh test   the same, then runs the tests under Wine and tries the
#                                     installer and the installed program under Xvfb
# A static Qt for Windows is built once from Debian's qt6-base source package into
# ${XDG_CACHE_HOME:-~/.cache}/zolk-cost/ (about 36 minutes of CPU) and reused while its inputs
# stay the same. JOBS=N limits the parallel jobs (default: the number of CPUs).
# Each stage is a function; main, at the end, runs them in order.
set -euo pipefail
shopt -s inherit_errexit # a failure inside $(…) fails the command it is part of
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
readonly here root
cd "$root"
. tools/packages.sh
. tools/ctest_summary.sh
. packaging/windows/common.sh

readonly out=$root/build-windows
readonly build=$out/build
readonly wine_prefix=$out/wine

# What a build makes, named by the program's version.
package_name() { echo "zolk-cost-$1-win64"; }
zip_file() { echo "$out/$(package_name "$1").zip"; }
setup_file() { echo "$out/$(package_name "$1")-setup.exe"; }

# --- The packages ---------------------------------------------------------------------------

# install_packages MODE: the cross compilers and the host's Qt tools (moc, rcc, uic run on the
# build machine and must be of the Qt version that is built for Windows), the source package
# tools, GoogleTest's sources, the font and Qt's translations that go with the program, Wine
# for the tests, NSIS for the installer; for the tests also DejaVu Sans, and Xvfb, xdotool and
# ImageMagick to drive the installed program and take its picture.
install_packages() {
    local packages=(cmake ninja-build g++-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools
        dpkg-dev xz-utils perl python3 googletest fonts-liberation qt6-translations-l10n wine64
        nsis zip unzip git)
    if [ "$1" = test ]; then
        packages+=(fonts-dejavu-core xvfb x11-utils xdotool imagemagick)
    fi
    install_missing "${packages[@]}"
}

# --- The static Qt for Windows -------------------------------------------------------------

# Only what the window and its tests use: Core, Gui, Widgets and Test, with the windows,
# offscreen and minimal platforms.
# - Debian's source lacks src/3rdparty/wintab, which tablet events need;
# - without Direct2D the program's link also needs DirectWrite 3 off;
# - zstd is not there for Windows, so resources stay zlib-compressed;
# - OpenGL stays: the windows platform of Qt 6.4 does not build without it.
readonly qt_options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_xml=OFF -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF
    -DFEATURE_vulkan=OFF -DFEATURE_zstd=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
    -DFEATURE_tabletevent=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_glib=OFF -DFEATURE_icu=OFF
)

# qt_prefix VERSION prints where the Qt built from Debian's qt6-base VERSION is kept: the cache
# is keyed by everything the Qt build depends on.
qt_prefix() {
    local key
    key=$( {
        echo "$1"
        "$triple-g++-posix" --version | head -n 1
        cat "$here/mingw-w64.cmake"
        printf '%s\n' "${qt_options[@]}"
    } | sha256sum | cut -c1-12)
    echo "$cache/qt-$1-win64-$key"
}

# build_qt VERSION PREFIX builds Debian's qt6-base VERSION for Windows and installs it into
# PREFIX.
build_qt() {
    local version=$1 prefix=$2 work=$2.build f
    rm -rf "$work"
    mkdir -p "$work/apt/lists/partial" "$work/apt/sources.list.d"
    # A private apt configuration with the machine's sources as deb-src: the machine's own
    # apt sources and lists stay as they are.
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$work/apt/sources.list"
    else
        : >"$work/apt/sources.list"
    fi
    for f in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        case "$f" in
        *.sources) sed 's/^Types:.*/Types: deb-src/' "$f" >"$work/apt/sources.list.d/${f##*/}" ;;
        *.list) sed -n 's/^deb /deb-src /p' "$f" >"$work/apt/sources.list.d/${f##*/}" ;;
        esac
    done
    local apt=(-o Dir::Etc::SourceList="$work/apt/sources.list"
        -o Dir::Etc::SourceParts="$work/apt/sources.list.d"
        -o Dir::State::Lists="$work/apt/lists"
        -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=
        -o APT::Sandbox::User=root)
    apt-get "${apt[@]}" update -q
    (cd "$work" && apt-get "${apt[@]}" source -q --download-only "qt6-base=$version")
    dpkg-source -x "$work"/qt6-base_*.dsc "$work/src" >/dev/null

    cmake -S "$work/src" -B "$work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64.cmake" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_INSTALL_PREFIX="$prefix.part" \
        "${qt_options[@]}"
    cmake --build "$work/build" --parallel "$jobs"
    rm -rf "$prefix.part"
    cmake --install "$work/build" >/dev/null
    # The licence texts and where the sources of this Qt are, for the notice that goes with
    # the program.
    cp -r "$work/src/LICENSES" "$prefix.part/licenses"
    echo "$version" >"$prefix.part/debian-source-version"
    mv "$prefix.part" "$prefix"
    rm -rf "$work"
}

# windows_qt VERSION PREFIX: the Qt of build_qt, built unless the cache has it.
windows_qt() {
    local version=$1 prefix=$2 started=$SECONDS
    if [ -f "$prefix/debian-source-version" ]; then
        echo "Windows Qt $version: cached in $prefix"
        return 0
    fi
    echo "Windows Qt $version: building into $prefix (once)"
    build_qt "$version" "$prefix"
    echo "Windows Qt built in $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"
}

# --- The program --------------------------------------------------------------------------

# build_program MODE QT_PREFIX GTEST_PREFIX builds the program, and for the tests also the
# tests, into build-windows/build. The same build type and flags as on Linux, linked
# statically: no MinGW or Qt DLLs beside it. Debian's rcc compresses with zstd unless told not
# to, which this Qt cannot read.
build_program() {
    local tests=OFF
    [ "$1" = build ] || tests=ON
    cmake -S . -B "$build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64.cmake" \
        -DCMAKE_FIND_ROOT_PATH="$2;$3" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_EXE_LINKER_FLAGS=-static \
        -DCMAKE_AUTORCC_OPTIONS=--no-zstd \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$here/wine-run.sh" \
        -DZOLK_BUILD_TESTS="$tests"
    cmake --build "$build" --parallel "$jobs"
}

# The version the build was configured with.
program_version() {
    sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt"
}

# --- The zip and the installer ------------------------------------------------------------

# stage_program VERSION QT_VERSION QT_PREFIX puts the files of the zip into
# build-windows/stage/NAME: the program, its fonts, Qt's Russian translation and the licences
# with the notice.
stage_program() {
    local version=$1 qt_version=$2 qt_prefix=$3 stage face f revision fonts_version \
        translations_version
    stage=$out/stage/$(package_name "$version")
    rm -rf "$out/stage"
    mkdir -p "$stage"
    "$triple-strip" -o "$stage/zolk-cost.exe" "$build/ui/zolk-cost.exe"
    for face in Regular Bold Italic BoldItalic; do
        cp "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-$face.ttf" "$stage/"
    done
    cp /usr/share/qt6/translations/qtbase_ru.qm "$stage/"
    mkdir -p "$stage/licenses"
    cp LICENSE "$stage/LICENSE.txt"
    cp /usr/share/doc/fonts-liberation/copyright "$stage/licenses/LiberationSansNarrow-LICENSE.txt"
    cp /usr/share/common-licenses/GPL-2 "$stage/licenses/GPL-2.0.txt"
    cp "$qt_prefix/licenses/LGPL-3.0-only.txt" "$stage/licenses/Qt-LGPL-3.0.txt"
    cp /usr/share/common-licenses/GPL-3 "$stage/licenses/GPL-3.0.txt"
    revision=$(git rev-parse --short HEAD 2>/dev/null || echo unknown)
    fonts_version=$(dpkg-query -W -f='${Version}' fonts-liberation)
    translations_version=$(dpkg-query -W -f='${Version}' qt6-translations-l10n)
    sed -e "s/@VERSION@/$version/g" -e "s/@REVISION@/$revision/g" \
        -e "s/@QT_TRANSLATIONS_VERSION@/$translations_version/g" \
        -e "s/@QT_SOURCE_VERSION@/$qt_version/g" -e "s/@FONTS_VERSION@/$fonts_version/g" \
        "$here/NOTICE.txt.in" >"$stage/NOTICE.txt"
    # Windows' own editors expect CRLF line ends in text files.
    for f in "$stage"/*.txt "$stage"/licenses/*.txt; do
        sed -i 's/\r\?$/\r/' "$f"
    done
}

# make_zip VERSION packs the staged files, in a folder of their name.
make_zip() {
    local name zip
    name=$(package_name "$1")
    zip=$(zip_file "$1")
    rm -f "$zip"
    (cd "$out/stage" && zip -q -r -X "$zip" "$name")
}

# make_installer VERSION makes the installer, which installs and removes exactly the files of
# the zip; their list is build-windows/files.txt.
make_installer() {
    local version=$1 stage d f
    stage=$out/stage/$(package_name "$version")
    (cd "$stage" && find . -type d ! -name . | sed 's|^\./||; s|/|\\|g') >"$out/dirs.txt"
    (cd "$stage" && find . -type f | sed 's|^\./||; s|/|\\|g') | LC_ALL=C sort >"$out/files.txt"
    {
        while read -r d; do echo "CreateDirectory \"\$INSTDIR\\$d\""; done <"$out/dirs.txt"
        while read -r f; do echo "File \"/oname=$f\" \"$stage/${f//\\//}\""; done <"$out/files.txt"
    } >"$out/install-files.nsh"
    {
        while read -r f; do echo "Delete \"\$INSTDIR\\$f\""; done <"$out/files.txt"
        sort -r "$out/dirs.txt" | while read -r d; do echo "RMDir \"\$INSTDIR\\$d\""; done
    } >"$out/uninstall-files.nsh"
    makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DOUTFILE="$(setup_file "$version")" \
        -DFILES="$out/install-files.nsh" -DUNFILES="$out/uninstall-files.nsh" \
        -DICON="$root/ui/platform/icons/zolk-cost.ico" -DLICENSE="$root/LICENSE" "$here/installer.nsi"
}

# report STARTED VERSION: how long the build took since STARTED (in $SECONDS) and what it made.
report() {
    local f
    echo "Made in $(((SECONDS - $1) / 60)) min $(((SECONDS - $1) % 60)) s:"
    for f in "$(zip_file "$2")" "$(setup_file "$2")"; do
        echo "  ${f#"$root"/}  $(stat -c %s "$f") bytes ($(du -h "$f" | cut -f1))"
    done
}

# --- The checks -------------------------------------------------------------------------------

# Every check runs, whatever the earlier ones found; the counts add up into the last line.
passed=0
failed=0
count() {
    passed=$((passed + $1))
    failed=$((failed + $2))
}

# check NAME COMMAND… counts one step, passed if COMMAND succeeds, and names it if it fails.
check() {
    local name=$1
    shift
    if "$@"; then count 1 0; else
        echo "FAIL: $name"
        count 0 1
    fi
}

# --- The tests under Wine -----------------------------------------------------------------

# The suite in the Wine prefix; ctest counts a skipped test as passed, it is counted apart.
tests_under_wine() {
    local counts tests_passed=0 tests_failed=1 skipped
    windows_ctest "$build" 2>&1 | tee "$build/ctest.log" || true
    skipped=$(grep -c '(Skipped)$' "$build/ctest.log" || true)
    if counts=$(ctest_summary "$build/ctest.log"); then
        read -r tests_passed tests_failed <<<"$counts"
        tests_passed=$((tests_passed - skipped))
    fi
    count "$tests_passed" "$tests_failed"
    # What does not run on Windows, and why: the tests ctest skipped, and Qt Test's skipped
    # cases.
    if [ -f "$build/Testing/Temporary/LastTest.log" ]; then
        sed -nE 's/^SKIP: (.*)$/skipped on Windows: \1/p; s/^SKIP   : (.*)$/skipped on Windows: \1/p' \
            "$build/Testing/Temporary/LastTest.log" | sort -u
    fi
    echo "tests under Wine: $tests_passed passed, $tests_failed failed, $skipped skipped"
}

# --- The installer and the installed program under Xvfb ----------------------------------

readonly display=$((90 + $$ % 100))
desktop() { DISPLAY=:$display "$@"; }

# Starts Xvfb on the display desktop runs on; it stops at exit, with the Wine server.
start_desktop() {
    local xvfb
    Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    # shellcheck disable=SC2064 # expanded now, on purpose: the trap stops this server
    trap "windows_wine_stop; kill $xvfb 2>/dev/null || true" EXIT
    sleep 1
}

readonly display_name="Себестоимость реза ЗОЛК"
readonly program_files="$wine_prefix/drive_c/Program Files/zolk-cost"
readonly shortcut="$wine_prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$display_name.lnk"
readonly uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\ru.quntar.ZolkCost'
readonly title="Расчет себестоимости 1 метра реза"
readonly comparison_title="^Сравнение аппаратов ЗОЛК$"

installed_files() { (cd "$program_files" && find . -type f | sed 's|^\./||; s|/|\\|g' | LC_ALL=C sort); }
listed_as_installed() { "$wine" reg query "$uninstall_key" /v UninstallString >/dev/null; }
# The uninstaller's work: the files, the Start-menu entry and the listing gone.
removed() {
    [ ! -e "$program_files" ] && [ ! -e "$shortcut" ] &&
        ! "$wine" reg query "$uninstall_key" >/dev/null 2>&1
}

# shortcut_target LNK prints the program a shortcut starts, read from its LinkInfo.
shortcut_target() {
    python3 - "$1" <<'PYTHON'
import struct, sys
data = open(sys.argv[1], "rb").read()
flags, = struct.unpack_from("<I", data, 0x14)
at = 0x4C
if flags & 1:  # a target ID list comes first
    at += 2 + struct.unpack_from("<H", data, at)[0]
if not flags & 2:
    sys.exit("no LinkInfo in the shortcut")
base, = struct.unpack_from("<I", data, at + 0x10)
print(data[at + base:data.index(b"\0", at + base)].decode("cp1252"))
PYTHON
}

# find_window TITLE prints the X window of the shown window whose title matches TITLE (a
# regular expression), or fails.
find_window() { desktop xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
wait_for() {
    local _
    for _ in {1..50}; do
        if find_window "$1" >/dev/null; then return 0; fi
        sleep 0.2
    done
    return 1
}
# not_shown TITLE: no window so named is on show, within a few seconds.
not_shown() {
    local _
    for _ in {1..25}; do
        if ! find_window "$1" >/dev/null; then return 0; fi
        sleep 0.2
    done
    return 1
}

# window_origin WINDOW prints "X Y", the place of the window's top left corner on the screen.
window_origin() {
    local key value x='' y=''
    while IFS='=' read -r key value; do
        case "$key" in
        X) x=$value ;;
        Y) y=$value ;;
        esac
    done < <(desktop xdotool getwindowgeometry --shell "$1")
    [ -n "$x" ] && [ -n "$y" ] && echo "$x $y"
}

# The controls the checks press, each as "left top width height" in the window's client area,
# the places ui/window_layout.h gives them. Under Xvfb, with no window manager, Wine shows the
# client area alone, without a title bar or frame: the window's origin is the client area's.
declare -rA controls=(
    [Button1]="320 312 169 25" # «Рассчитать», bottom row, in the middle
    [Button2]="560 312 75 25"  # «Закрыть», bottom row, at the right
    [Edit7]="520 127 57 21"    # «Коэфф. использования рабочего времени резчиком», right column
)

# press WINDOW CONTROL clicks the middle of one of the controls above.
press() {
    local left top width height origin x y
    read -r left top width height <<<"${controls[$2]}"
    origin=$(window_origin "$1") || {
        echo "no place on the screen for window $1" >&2
        return 1
    }
    read -r x y <<<"$origin"
    desktop xdotool mousemove $((x + left + width / 2)) $((y + top + height / 2)) click 1
    sleep 0.5
}

# calculate_and_shoot WINDOW FILE presses «Рассчитать» and takes the window's picture into FILE.
calculate_and_shoot() {
    sleep 1
    press "$1" Button1
    desktop import -window "$1" "$2"
}

# check_installer VERSION: the zip and the installer agree, and the installer installs the
# program with its Start-menu entry and its uninstaller.
check_installer() {
    local name zip
    name=$(package_name "$1")
    zip=$(zip_file "$1")
    check "the zip holds the files the installer installs" \
        diff <(unzip -Z1 "$zip" | sed -n "s|^$name/\(.*[^/]\)\$|\1|p" | sed 's|/|\\|g' | LC_ALL=C sort) \
        "$out/files.txt"
    check "the installer runs silently" desktop "$wine" "$(setup_file "$1")" /S
    check "the installer put the zip's files and the uninstaller into Program Files" \
        diff <(cat "$out/files.txt" <(echo uninstall.exe) | LC_ALL=C sort) <(installed_files)
    check "the Start-menu entry is there" test -f "$shortcut"
    check "the uninstaller is listed among the installed programs" listed_as_installed
}

# The uninstaller's entry in the list of installed programs, exported by Wine's regedit into
# build-windows/uninstall-key.txt: reg query prints the display name's Cyrillic as question
# marks. regedit wants the root key spelt out, and ends with 0 whether it exported or not.
export_uninstall_key() {
    local exported=$wine_prefix/drive_c/uninstall-key.reg
    rm -f "$exported" "$out/uninstall-key.txt"
    "$wine" regedit /E 'C:\uninstall-key.reg' "HKEY_LOCAL_MACHINE\\${uninstall_key#HKLM\\}" &&
        [ -f "$exported" ] &&
        iconv -f UTF-16 -t UTF-8 "$exported" | tr -d '\r' >"$out/uninstall-key.txt"
}

# uninstall_value NAME prints one value of the exported entry: a string unescaped, a DWORD in
# decimal; it fails if the entry has no such value.
uninstall_value() {
    local line
    line=$(grep -m 1 -F "\"$1\"=" "$out/uninstall-key.txt") || return 1
    line=${line#\""$1"\"=}
    case "$line" in
    dword:*) echo $((16#${line#dword:})) ;;
    \"*\")
        # shellcheck disable=SC2001 # a back-reference: regedit writes \\ and \" for \ and "
        sed 's/\\\(.\)/\1/g' <<<"${line:1:-1}"
        ;;
    *) return 1 ;;
    esac
}

# has_value NAME EXPECTED: the entry's value NAME is EXPECTED, or it says what it is.
has_value() {
    local value
    value=$(uninstall_value "$1") || {
        echo "the uninstaller's entry has no $1" >&2
        return 1
    }
    [ "$value" = "$2" ] || {
        echo "$1 is '$value', not '$2'" >&2
        return 1
    }
}

# The size of the installed files, the uninstaller's included, in whole KiB, as the
# installer's GetSize adds it up.
installed_kib() {
    find "$program_files" -type f -printf '%s\n' | awk '{ s += $1 } END { print int(s / 1024) }'
}

# check_uninstall_key VERSION: what the list of installed programs shows of the program, and
# what it offers: removing it, quietly too, but not changing or repairing it.
check_uninstall_key() {
    local major minor _ dir='C:\Program Files\zolk-cost'
    IFS=. read -r major minor _ <<<"$1"
    check "regedit exports the uninstaller's entry" export_uninstall_key
    check "the entry's DisplayName" has_value DisplayName "$display_name"
    check "the entry's DisplayVersion" has_value DisplayVersion "$1"
    check "the entry's VersionMajor" has_value VersionMajor "$((10#$major))"
    check "the entry's VersionMinor" has_value VersionMinor "$((10#$minor))"
    check "the entry's Publisher" has_value Publisher "The zolk-cost developers"
    check "the entry's DisplayIcon" has_value DisplayIcon "$dir\zolk-cost.exe,0"
    check "the entry's InstallLocation" has_value InstallLocation "$dir"
    check "the entry's UninstallString" has_value UninstallString "\"$dir\uninstall.exe\""
    check "the entry's QuietUninstallString" has_value QuietUninstallString "\"$dir\uninstall.exe\" /S"
    check "the entry's EstimatedSize" has_value EstimatedSize "$(installed_kib)"
    check "the entry's NoModify" has_value NoModify 1
    check "the entry's NoRepair" has_value NoRepair 1
}

# The installed program, started as the Start menu starts it: the shortcut's target (Wine's
# start.exe would not wait for it), in its working folder. It calculates, opens the comparison
# with Ctrl+Shift+A and closes it with Escape, shows the error box for a division by zero and
# ends with «Закрыть».
check_installed_program() {
    local target program window comparison
    target=$(shortcut_target "$shortcut")
    check "the Start-menu entry starts the installed program" \
        test "$target" = 'C:\Program Files\zolk-cost\zolk-cost.exe'
    (cd "$program_files" && desktop "$wine" "$target") &
    program=$!
    check "the window appears" wait_for "$title"
    if window=$(find_window "$title"); then
        calculate_and_shoot "$window" "$out/installed-window.png"
        # The comparison of the models by its shortcut, its picture, and Escape closes it.
        desktop xdotool key ctrl+shift+a
        check "Ctrl+Shift+A opens the comparison" wait_for "$comparison_title"
        if comparison=$(find_window "$comparison_title"); then
            sleep 1
            desktop import -window "$comparison" "$out/installed-comparison.png"
            desktop xdotool key Escape
            sleep 0.5
            check "Escape closes the comparison" not_shown "$comparison_title"
        fi
        # The utilisation to 0: the calculation divides by it.
        press "$window" Edit7
        desktop xdotool key End BackSpace BackSpace BackSpace BackSpace BackSpace
        desktop xdotool type 0
        press "$window" Button1
        check "util 0 shows the error box" wait_for "^QUNTAR$"
        desktop import -window root "$out/installed-error-box.png"
        desktop xdotool key Return
        sleep 0.5
        press "$window" Button2
    fi
    check "«Закрыть» ends the program" timeout 10 tail --pid="$program" -f /dev/null
    kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
}

# The program without its font files beside it: the window in the machine's sans-serif face
# (DejaVu Sans here), condensed to fit, for the eye.
check_without_fonts() {
    local program window
    mkdir -p "$out/without-fonts"
    cp "$program_files/zolk-cost.exe" "$out/without-fonts/"
    (cd "$out/without-fonts" && desktop "$wine" zolk-cost.exe) &
    program=$!
    check "the window appears without its font files" wait_for "$title"
    if window=$(find_window "$title"); then
        calculate_and_shoot "$window" "$out/without-fonts.png"
        press "$window" Button2
    fi
    timeout 10 tail --pid="$program" -f /dev/null || kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
}

check_uninstaller() {
    local _
    check "the uninstaller runs silently" "$wine" "$program_files/uninstall.exe" /S
    # The uninstaller copies itself away, starts the copy and returns at once.
    for _ in {1..20}; do
        if removed; then break; fi
        sleep 0.5
    done
    check "the uninstaller leaves nothing behind" removed
}

# --- All of it ------------------------------------------------------------------------------

main() {
    local mode=${1:-build} started=$SECONDS qt_version qt version
    case "$mode" in
    build | test) ;;
    *)
        echo "usage: $0 [build|test]" >&2
        exit 2
        ;;
    esac

    install_packages "$mode"
    qt_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)
    qt=$(qt_prefix "$qt_version")
    windows_qt "$qt_version" "$qt"
    windows_googletest # sets gtest_prefix
    build_program "$mode" "$qt" "$gtest_prefix"
    version=$(program_version)
    stage_program "$version" "$qt_version" "$qt"
    make_zip "$version"
    make_installer "$version"
    if [ "$mode" = build ]; then
        report "$started" "$version"
        return 0
    fi

    windows_wine_start "$wine_prefix"
    trap windows_wine_stop EXIT
    tests_under_wine
    start_desktop
    check_installer "$version"
    check_uninstall_key "$version"
    check_installed_program
    check_without_fonts
    check_uninstaller
    echo "Screenshots: ${out#"$root"/}/installed-window.png, installed-comparison.png, installed-error-box.png, without-fonts.png"
    report "$started" "$version"
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}

main "$@"
