# SPDX-FileCopyrightText: 2026 The zolk-cost developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by packaging/windows/build.sh and model-tests.sh: GoogleTest built for Windows, and a
# Wine prefix to run the tests in. Needs cmake, ninja-build, g++-mingw-w64-x86-64-posix,
# googletest, wine64 and fonts-dejavu-core.

windows_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
jobs=${JOBS:-$(nproc)}
triple=x86_64-w64-mingw32
cache=${XDG_CACHE_HOME:-$HOME/.cache}/zolk-cost
wine=/usr/lib/wine/wine64

# Builds Debian's googletest sources for Windows once into the cache, keyed by what the build
# depends on, and sets gtest_prefix to it.
windows_googletest() {
    local version key work
    version=$(dpkg-query -W -f='${Version}' googletest)
    key=$( {
        echo "$version"
        "$triple-g++-posix" --version | head -n 1
        cat "$windows_dir/mingw-w64.cmake"
    } | sha256sum | cut -c1-12)
    gtest_prefix=$cache/googletest-$version-win64-$key
    [ -f "$gtest_prefix/.complete" ] && return 0
    work=$cache/gtest-build-$key
    rm -rf "$gtest_prefix" "$work"
    cmake -S /usr/src/googletest -B "$work" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$windows_dir/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$gtest_prefix" >/dev/null
    cmake --build "$work" --parallel "$jobs" >/dev/null
    cmake --install "$work" >/dev/null
    rm -rf "$work"
    touch "$gtest_prefix/.complete"
}

# windows_wine_start PREFIX makes the Wine prefix if it is not there yet and starts one Wine
# server for all the programs that follow, not one each. Wine's own services start with the
# first program and keep its output open: started by ctest's listing of the model tests, they
# would hold that listing until its time-out, so they are started here.
# Wine takes the build machine's fonts from fontconfig as the system's fonts, and keeps them in
# the prefix once it has seen them; it is shown DejaVu Sans alone, standing for the fonts of a
# Windows machine, so that Liberation Sans Narrow comes only from the files beside the program.
windows_wine_start() {
    export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    export FONTCONFIG_FILE=$WINEPREFIX-fonts.conf
    cat >"$FONTCONFIG_FILE" <<CONF
<?xml version="1.0"?>
<fontconfig>
  <dir>$WINEPREFIX-fonts</dir>
  <cachedir>$WINEPREFIX-fonts/cache</cachedir>
</fontconfig>
CONF
    if [ ! -f "$WINEPREFIX/.ready" ]; then
        rm -rf "$WINEPREFIX" "$WINEPREFIX-fonts"
        mkdir -p "$WINEPREFIX-fonts"
        cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
            /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf "$WINEPREFIX-fonts/"
        "$wine" wineboot -i </dev/null >/dev/null 2>&1
        # A crash would otherwise wait for someone to close Wine's dialog.
        "$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
            </dev/null >/dev/null 2>&1
        /usr/lib/wine/wineserver -w
        touch "$WINEPREFIX/.ready"
    fi
    /usr/lib/wine/wineserver -p 2>/dev/null || true # a server may be running already
    "$wine" cmd /c exit </dev/null >/dev/null 2>&1 || true
}

# windows_ctest BUILD runs a build's tests under Wine. Under load, Wine now and then fails to
# start a program: it ends at once with status 1 and no output (seen from one run in a few
# thousand to two in one suite). A test that fails is therefore run up to twice more; a fault
# of the program fails every time, and the same tests run natively with no second try.
windows_ctest() {
    ctest --test-dir "$1" --output-on-failure -j "$jobs" --repeat until-pass:3
}

windows_wine_stop() {
    /usr/lib/wine/wineserver -k 2>/dev/null || true
}
