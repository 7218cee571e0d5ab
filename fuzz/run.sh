#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zolk-cost developers
# SPDX-License-Identifier: MIT
# Builds the fuzz targets with clang and libFuzzer, runs each for SECONDS (default 30) side by
# side, and reports how many inputs each one ran. Fails if any target crashed, broke one of
# its properties or drew a sanitizer report; the input that did it is kept under
# build-fuzz/crashes/. The seeds in fuzz/corpus/ are copied, never written to.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
targets=(read_number float_text calculate clipboard_copy accessibility accessible_table)
out=build-fuzz

# The window's library is built too, for the accessibility targets (Qt itself is not instrumented).
cmake -S . -B "$out" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZOLK_FUZZ=ON -DZOLK_BUILD_UI=ON -DZOLK_BUILD_TESTS=OFF >/dev/null
cmake --build "$out" -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

# Inputs as long as a field can hold (32 767 characters), so that digit runs past the
# extended range (about 4932 digits) are tried; libFuzzer's own cap would be 4096.
mkdir -p "$out/crashes"
pids=()
for t in "${targets[@]}"; do
    rm -rf "$out/corpus/$t"
    mkdir -p "$out/corpus/$t"
    cp fuzz/corpus/"$t"/* "$out/corpus/$t/"
    "$out/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len=32767 -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$out/crashes/$t-" "$out/corpus/$t" >"$out/$t.log" 2>&1 &
    pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
    t=${targets[$i]}
    if wait "${pids[$i]}"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$t.log")
        echo "fuzz $t: ${runs:-?} executions in ${seconds} s, no failure"
    else
        failed=$((failed + 1))
        echo "fuzz $t: FAILED; the end of $out/$t.log:"
        tail -n 40 "$out/$t.log"
    fi
done
echo "fuzz: $((${#targets[@]} - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
