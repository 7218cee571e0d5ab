# SPDX-FileCopyrightText: 2026 The zolk-cost developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by build.sh, packaging/windows/build.sh and packaging/windows/model-tests.sh: the
# counts of a test run, read from ctest's output.

# ctest_summary LOG prints "PASSED FAILED" from the last summary line of a ctest log
# ("N% tests passed, F tests failed out of T"), or fails where the log has none (ctest itself
# failed). A test ctest skipped counts as passed there, as ctest counts it.
ctest_summary() {
    local failed total
    read -r failed total < <(sed -nE \
        's/^[0-9]+% tests passed, ([0-9]+) tests? failed out of ([0-9]+)$/\1 \2/p' "$1" | tail -n 1)
    [ -n "${total:-}" ] || return 1
    echo "$((total - failed)) $failed"
}
