#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zolk-cost developers
# SPDX-License-Identifier: MIT
# The checks of the sources' form that ./build.sh test runs, one at a time:
#   tools/check_style.sh format    every C++ file git tracks is as clang-format-14 writes it
#                                  (with the repository's .clang-format)
#   tools/check_style.sh scripts   every shell script git tracks passes shellcheck
# Each names the files that fail it, and fails if there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

# The C++ files git tracks.
cpp_files() {
    git ls-files -- '*.cpp' '*.h' '*.c'
}

# The shell scripts git tracks: the *.sh files (some are only sourced, and have no first line
# of their own) and every file whose first line starts sh or bash.
shell_scripts() {
    local f
    git ls-files | while IFS= read -r f; do
        if [[ $f == *.sh ]]; then
            echo "$f"
        elif [ -f "$f" ] && head -n 1 "$f" | grep -qE '^#!.*[/ ](ba)?sh( |$)'; then
            echo "$f"
        fi
    done
}

# check_files WHAT LISTER CHECKER HINT runs CHECKER on each file LISTER gives, with its output
# shown only for the files it fails on, and names those with HINT, what to do about them.
check_files() {
    local what=$1 lister=$2 checker=$3 hint=$4 files f failing=()
    files=$("$lister") || return 1
    [ -n "$files" ] || {
        echo "FAIL: $what: git lists no files (not a git checkout?)"
        return 1
    }
    while IFS= read -r f; do
        "$checker" "$f" || failing+=("$f")
    done <<<"$files"
    if [ ${#failing[@]} -gt 0 ]; then
        echo "FAIL: $what: ${failing[*]} ($hint)"
        return 1
    fi
    echo "$what: $(wc -l <<<"$files") files, all pass"
}

# A file that differs from what clang-format-14 makes of it, shown as the change it would make.
formatted() {
    clang-format-14 --dry-run --Werror "$1" 2>/dev/null && return 0
    diff -u --label "$1" --label "$1 (clang-format-14)" "$1" <(clang-format-14 "$1") || true
    return 1
}

# Followed into the files a script sources (-x), which are named from the repository's root.
scripts_pass() {
    shellcheck -x "$1"
}

case "${1:-}" in
format) check_files clang-format-14 cpp_files formatted "clang-format-14 -i FILE… formats them" ;;
scripts) check_files shellcheck shell_scripts scripts_pass "shellcheck -x FILE shows why" ;;
*)
    echo "usage: $0 format|scripts" >&2
    exit 2
    ;;
esac
