#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zolk-cost developers
# SPDX-License-Identifier: MIT
# The cost model and the reference data (calc/, catalogue/ and their GoogleTest tests, no Qt)
# cross-built for Windows and run under Wine, into build-windows-model/: the part of the
# Windows build that ./build.sh test checks every time, as it takes a minute and no Qt.
# Needs the packages common.sh names. The last line is "windows: N passed, N failed".
set -euo pipefail
cd "$(dirname "$0")/../.."
. packaging/windows/common.sh
. tools/ctest_summary.sh

out=$PWD/build-windows-model
summary() {
    echo "windows: $1 passed, $2 failed"
    windows_wine_stop
}

windows_googletest
cmake -S . -B "$out/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$windows_dir/mingw-w64.cmake" -DCMAKE_FIND_ROOT_PATH="$gtest_prefix" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_EXE_LINKER_FLAGS=-static \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$windows_dir/wine-run.sh" \
    -DZOLK_BUILD_UI=OFF -DZOLK_BUILD_TESTS=ON >/dev/null || {
    summary 0 1
    exit 1
}
cmake --build "$out/build" --parallel "$jobs" || {
    summary 0 1
    exit 1
}

windows_wine_start "$out/wine"
windows_ctest "$out/build" 2>&1 | tee "$out/ctest.log" || true
if ! counts=$(ctest_summary "$out/ctest.log"); then
    summary 0 1 # no summary: ctest itself failed
    exit 1
fi
read -r passed failed <<<"$counts"
summary "$passed" "$failed"
[ "$failed" -eq 0 ]
