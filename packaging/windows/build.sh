#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program for Windows x86-64, cross-built on Debian 12 with Debian's packages only:
#   packaging/windows/build.sh        builds build-windows/zolk-cost-VERSION-win64.zip and
#                                     build-windows/zolk-cost-VERSION-win64-setup.exe
#   packaging/windows/build.sh test   the same, then runs the tests under Wine and tries the
#                                     installer and the installed program under Xvfb
# A static Qt for Windows is built once from Debian's qt6-base source package into
# ${XDG_CACHE_HOME:-~/.cache}/zolk-cost/ (about 36 minutes of CPU) and reused while its inputs
# stay the same. JOBS=N limits the parallel jobs (default: the number of CPUs).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
cd "$root"
. tools/packages.sh
. packaging/windows/common.sh

mode=${1:-build}
case "$mode" in
build | test) ;;
*)
    echo "usage: $0 [build|test]" >&2
    exit 2
    ;;
esac

started=$SECONDS
out=$root/build-windows

# The cross compilers and the host's Qt tools (moc, rcc, uic run on the build machine and must
# be of the Qt version that is built for Windows), the source package tools, GoogleTest's
# sources, the font and Qt's translations that go with the program, Wine for the tests, NSIS
# for the installer; for the tests also DejaVu Sans, and Xvfb, xdotool and ImageMagick to
# drive the installed program and take its picture.
packages=(cmake ninja-build g++-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools
    dpkg-dev xz-utils perl python3 googletest fonts-liberation qt6-translations-l10n wine64 nsis
    zip unzip git)
if [ "$mode" = test ]; then
    packages+=(fonts-dejavu-core xvfb x11-utils xdotool imagemagick)
fi
install_missing "${packages[@]}"

# --- The static Qt for Windows -------------------------------------------------------------

qt_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)
# Only what the window and its tests use: Core, Gui, Widgets and Test, with the windows,
# offscreen and minimal platforms.
# - Debian's source lacks src/3rdparty/wintab, which tablet events need;
# - without Direct2D the program's link also needs DirectWrite 3 off;
# - zstd is not there for Windows, so resources stay zlib-compressed;
# - OpenGL stays: the windows platform of Qt 6.4 does not build without it.
qt_options=(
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
# The cache is keyed by everything the Qt build depends on.
qt_key=$( {
    echo "$qt_version"
    "$triple-g++-posix" --version | head -n 1
    cat "$here/mingw-w64.cmake"
    printf '%s\n' "${qt_options[@]}"
} | sha256sum | cut -c1-12)
qt_prefix=$cache/qt-$qt_version-win64-$qt_key

build_qt() {
    local work=$cache/qt-build-$qt_key
    rm -rf "$work"
    mkdir -p "$work/apt/lists/partial" "$work/apt/sources.list.d"
    # A private apt configuration with the machine's sources as deb-src: the machine's own
    # apt sources and lists stay as they are.
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$work/apt/sources.list"
    else
        : >"$work/apt/sources.list"
    fi
    local f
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
    (cd "$work" && apt-get "${apt[@]}" source -q --download-only "qt6-base=$qt_version")
    dpkg-source -x "$work"/qt6-base_*.dsc "$work/src" >/dev/null

    cmake -S "$work/src" -B "$work/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64.cmake" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_INSTALL_PREFIX="$qt_prefix.part" \
        "${qt_options[@]}"
    cmake --build "$work/build" --parallel "$jobs"
    rm -rf "$qt_prefix.part"
    cmake --install "$work/build" >/dev/null
    # The licence texts and where the sources of this Qt are, for the notice that goes with
    # the program.
    cp -r "$work/src/LICENSES" "$qt_prefix.part/licenses"
    echo "$qt_version" >"$qt_prefix.part/debian-source-version"
    mv "$qt_prefix.part" "$qt_prefix"
    rm -rf "$work"
}

if [ -f "$qt_prefix/debian-source-version" ]; then
    echo "Windows Qt $qt_version: cached in $qt_prefix"
else
    echo "Windows Qt $qt_version: building into $qt_prefix (once)"
    qt_started=$SECONDS
    build_qt
    echo "Windows Qt built in $(((SECONDS - qt_started) / 60)) min $(((SECONDS - qt_started) % 60)) s"
fi

# --- GoogleTest for Windows --------------------------------------------------------------

windows_googletest

# --- The program --------------------------------------------------------------------------

# The same build type and flags as on Linux, linked statically: no MinGW or Qt DLLs beside it.
# Debian's rcc compresses with zstd unless told not to, which this Qt cannot read.
build=$out/build
cmake -S . -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64.cmake" \
    -DCMAKE_FIND_ROOT_PATH="$qt_prefix;$gtest_prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_EXE_LINKER_FLAGS=-static \
    -DCMAKE_AUTORCC_OPTIONS=--no-zstd \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$here/wine-run.sh" \
    -DZOLK_BUILD_TESTS="$([ "$mode" = test ] && echo ON || echo OFF)"
cmake --build "$build" --parallel "$jobs"

# --- The zip and the installer ------------------------------------------------------------

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=zolk-cost-$version-win64
stage=$out/stage/$name
rm -rf "$out/stage"
mkdir -p "$stage"
"$triple-strip" -o "$stage/zolk-cost.exe" "$build/ui/zolk-cost.exe"
for face in Regular Bold Italic BoldItalic; do
    cp /usr/share/fonts/truetype/liberation/LiberationSansNarrow-$face.ttf "$stage/"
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

zip_file=$out/$name.zip
rm -f "$zip_file"
(cd "$out/stage" && zip -q -r -X "$zip_file" "$name")

# The installer installs and removes exactly the files of the zip.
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
setup_file=$out/$name-setup.exe
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DOUTFILE="$setup_file" \
    -DFILES="$out/install-files.nsh" -DUNFILES="$out/uninstall-files.nsh" \
    -DICON="$root/ui/icons/zolk-cost.ico" -DLICENSE="$root/LICENSE" "$here/installer.nsi"

report() {
    echo "Made in $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s:"
    local f
    for f in "$zip_file" "$setup_file"; do
        echo "  ${f#"$root"/}  $(stat -c %s "$f") bytes ($(du -h "$f" | cut -f1))"
    done
}
if [ "$mode" = build ]; then
    report
    exit 0
fi

# --- The tests under Wine -----------------------------------------------------------------

windows_wine_start "$out/wine"
xvfb_pid=
cleanup() {
    windows_wine_stop
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

passed=0
failed=0
count() {
    passed=$((passed + $1))
    failed=$((failed + $2))
}

ctest --test-dir "$build" --output-on-failure -j "$jobs" 2>&1 | tee "$build/ctest.log" || true
summary=$(sed -nE 's/^[0-9]+% tests passed, ([0-9]+) tests? failed out of ([0-9]+)$/\1 \2/p' \
    "$build/ctest.log" | tail -n 1)
skipped=$(grep -c '(Skipped)$' "$build/ctest.log" || true)
if [ -n "$summary" ]; then
    set -- $summary
    count $(($2 - $1 - skipped)) "$1"
else
    count 0 1
fi
# What does not run on Windows, and why: the tests ctest skipped, and Qt Test's skipped cases.
sed -nE 's/^SKIP: (.*)$/skipped on Windows: \1/p; s/^SKIP   : (.*)$/skipped on Windows: \1/p' \
    "$build/Testing/Temporary/LastTest.log" | sort -u
echo "tests under Wine: $passed passed, $failed failed, $skipped skipped"

# --- The installer and the installed program under Xvfb ----------------------------------

# The steps of this check, each a pass or a failure.
check() {
    if "$@"; then count 1 0; else
        echo "FAIL: ${check_name}"
        count 0 1
    fi
}
desktop() { DISPLAY=:$display "$@"; }
display=$((90 + $$ % 100))
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1

program_files="$WINEPREFIX/drive_c/Program Files/zolk-cost"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Себестоимость реза ЗОЛК.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\ru.quntar.ZolkCost'
installed_files() { (cd "$program_files" && find . -type f | sed 's|^\./||; s|/|\\|g' | LC_ALL=C sort); }

check_name="the zip holds the files the installer installs"
check diff <(unzip -Z1 "$zip_file" | sed -n "s|^$name/\(.*[^/]\)\$|\1|p" | sed 's|/|\\|g' | LC_ALL=C sort) \
    "$out/files.txt"
check_name="the installer runs silently"
check desktop "$wine" "$setup_file" /S
check_name="the installer put the zip's files and the uninstaller into Program Files"
check diff <(cat "$out/files.txt" <(echo uninstall.exe) | LC_ALL=C sort) <(installed_files)
check_name="the Start-menu entry is there"
check test -f "$shortcut"
check_name="the uninstaller is listed among the installed programs"
check "$wine" reg query "$uninstall_key" /v UninstallString >/dev/null

# Started as the Start menu starts it: the shortcut's target (Wine's start.exe would not wait
# for it), read from the shortcut's LinkInfo, in its working folder.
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
window() { desktop xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
wait_for() {
    local i
    for i in $(seq 1 50); do
        [ -n "$(window "$1")" ] && return 0
        sleep 0.2
    done
    return 1
}
click() { desktop xdotool mousemove $((X + $1)) $((Y + $2)) click 1; sleep 0.5; }
# In the shown window: presses «Рассчитать» and takes the window's picture into $1.
calculate_and_shoot() {
    eval "$(desktop xdotool getwindowgeometry --shell "$(window "Расчет себестоимости")")"
    sleep 1
    click 404 324 # «Рассчитать»
    desktop import -window "$(window "Расчет себестоимости")" "$1"
}
target=$(shortcut_target "$shortcut")
check_name="the Start-menu entry starts the installed program"
check test "$target" = 'C:\Program Files\zolk-cost\zolk-cost.exe'
(cd "$program_files" && desktop "$wine" "$target") &
program=$!
check_name="the window appears"
check wait_for "Расчет себестоимости 1 метра реза"
if [ -n "$(window "Расчет себестоимости 1 метра реза")" ]; then
    calculate_and_shoot "$out/installed-window.png"
    # The utilisation (Edit7) to 0: the calculation divides by it.
    click 545 137
    desktop xdotool key End BackSpace BackSpace BackSpace BackSpace BackSpace
    desktop xdotool type 0
    click 404 324
    check_name="util 0 shows the error box"
    check wait_for "^QUNTAR$"
    desktop import -window root "$out/installed-error-box.png"
    desktop xdotool key Return
    sleep 0.5
    click 597 324 # «Закрыть»
fi
check_name="«Закрыть» ends the program"
check timeout 10 tail --pid="$program" -f /dev/null
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true

# The program without its font files beside it: the window in the machine's sans-serif face
# (DejaVu Sans here), condensed to fit, for the eye.
mkdir -p "$out/without-fonts"
cp "$program_files/zolk-cost.exe" "$out/without-fonts/"
(cd "$out/without-fonts" && desktop "$wine" zolk-cost.exe) &
program=$!
check_name="the window appears without its font files"
check wait_for "Расчет себестоимости 1 метра реза"
if [ -n "$(window "Расчет себестоимости 1 метра реза")" ]; then
    calculate_and_shoot "$out/without-fonts.png"
    click 597 324
fi
timeout 10 tail --pid="$program" -f /dev/null || kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true

check_name="the uninstaller runs silently"
check "$wine" "$program_files/uninstall.exe" /S
# The uninstaller copies itself away, starts the copy and returns at once.
removed() { [ ! -e "$program_files" ] && [ ! -e "$shortcut" ] && ! "$wine" reg query "$uninstall_key" >/dev/null 2>&1; }
for i in $(seq 1 20); do removed && break || sleep 0.5; done
check_name="the uninstaller leaves nothing behind"
check removed
echo "Screenshots: ${out#"$root"/}/installed-window.png, installed-error-box.png, without-fonts.png"

report
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
