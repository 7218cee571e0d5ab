#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zolk-cost developers
# SPDX-License-Identifier: MIT
# Installs what is missing from Debian's packages, builds, and then starts the program
# (./build.sh run) or runs every check (./build.sh test): the sources' format and the shell
# scripts, every file's copyright and licence, the tests, some of the window's tests again
# under Wayland, the tests again under AddressSanitizer and UndefinedBehaviorSanitizer, 30
# seconds of each fuzz target, and the model's tests built for Windows and run under Wine.
set -euo pipefail
cd "$(dirname "$0")"
. tools/packages.sh
. tools/ctest_summary.sh

mode=${1:-run}
case "$mode" in
run | test) ;;
*)
    echo "usage: $0 [run|test]" >&2
    exit 2
    ;;
esac

# What the program needs to build and run, and what the checks need besides.
packages=(cmake make g++ qt6-base-dev qt6-qpa-plugins qt6-translations-l10n fonts-liberation)
if [ "$mode" = test ]; then
    # The window is also tested with DejaVu alone; the package checks validate the menu
    # entry, the metainfo and the manual page, pack a .deb and put it through lintian; the
    # fuzzers need clang's libFuzzer runtime, only a recommendation of clang; the model's tests
    # run for Windows too, under Wine; the files git tracks are checked with clang-format
    # (the C++ sources) and shellcheck (the scripts), and every file's copyright and licence
    # with reuse.
    packages+=(libgtest-dev locales fonts-dejavu-core desktop-file-utils appstream dpkg-dev file
        man-db lintian clang-14 libclang-rt-14-dev g++-mingw-w64-x86-64-posix googletest
        ninja-build wine64 clang-format-14 shellcheck git reuse)
    # The error box's test changes the offscreen screen's size and free area through Qt's
    # private platform API.
    packages+=(qt6-base-private-dev)
    # Some of the window's tests run under a headless Weston too, on Qt's wayland platform,
    # with a seat that tools/weston_seat.c adds to the compositor (built against libweston).
    packages+=(weston qt6-wayland libweston-10-dev pkgconf)
fi

install_missing "${packages[@]}"

jobs=$(nproc)

if [ "$mode" = run ]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOLK_BUILD_TESTS=OFF
    cmake --build build -j "$jobs"
    exec build/ui/zolk-cost
fi

# The window's tests compare the figures under a Russian and an English locale too.
make_locales ru_RU en_US

# Every stage runs, whatever the earlier ones found; the counts add up into the last line.
passed=0
failed=0
count() {
    passed=$((passed + $1))
    failed=$((failed + $2))
}

# count_summary "PASSED FAILED" adds a stage's counts; an empty one, from a stage that ended
# before its summary (its build or ctest itself failed), is one failure.
count_summary() {
    if [ -n "$1" ]; then
        # shellcheck disable=SC2086 # split on purpose: the two counts are count's two arguments
        count $1
    else
        count 0 1
    fi
}

# Runs the tests of a build and counts them from ctest's summary.
run_tests() {
    local dir=$1
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" 2>&1 | tee "$dir/ctest.log" || true
    count_summary "$(ctest_summary "$dir/ctest.log")"
}

# The C++ files as clang-format-14 writes them, and the shell scripts clean for shellcheck: one
# count each.
for form in format scripts; do
    if tools/check_style.sh "$form"; then count 1 0; else count 0 1; fi
done

# Every file that git tracks, or that is new and not ignored, names its copyright and licence,
# in a comment of its own or, where it can have none, in .reuse/dep5, and each licence named
# has its text in LICENSES/: one count.
if reuse lint; then count 1 0; else count 0 1; fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOLK_BUILD_TESTS=ON
cmake --build build -j "$jobs"
run_tests build

# The start-up, the calculation, the error box, the figures and the comparison natively under
# Wayland, from the same build: one count for each program. tools/wayland_tests.sh names the
# cases it leaves out, and why.
mkdir -p build/wayland
tools/wayland_tests.sh build 2>&1 | tee build/wayland/run.log || true
count_summary "$(sed -nE 's/^wayland: ([0-9]+) passed, ([0-9]+) failed$/\1 \2/p' build/wayland/run.log)"

# The same tests with the sanitizers; -O1 keeps that build and its runs quick. A report
# aborts the test that drew it, leaks included.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
    -DZOLK_SANITIZE=ON -DZOLK_BUILD_TESTS=ON
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_tests build-sanitize

mkdir -p build-fuzz
fuzz/run.sh 30 2>&1 | tee build-fuzz/run.log || true
count_summary "$(sed -nE 's/^fuzz: ([0-9]+) passed, ([0-9]+) failed$/\1 \2/p' build-fuzz/run.log)"

# The cost model and the reference data built for Windows and run under Wine; the window's
# Windows build is packaging/windows/build.sh's.
mkdir -p build-windows-model
packaging/windows/model-tests.sh 2>&1 | tee build-windows-model/run.log || true
count_summary "$(sed -nE 's/^windows: ([0-9]+) passed, ([0-9]+) failed$/\1 \2/p' build-windows-model/run.log)"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
