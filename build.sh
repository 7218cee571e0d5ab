#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing from Debian's packages, builds, and then starts the program
# (./build.sh run) or runs every check (./build.sh test).
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-run}
case "$mode" in
run | test) ;;
*)
    echo "usage: $0 [run|test]" >&2
    exit 2
    ;;
esac

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# What the program needs to build and run, and what the checks need besides.
packages=(cmake make g++ qt6-base-dev qt6-qpa-plugins fonts-liberation)
if [ "$mode" = test ]; then
    # The package checks validate the menu entry and the metainfo and pack a .deb.
    packages+=(libgtest-dev locales desktop-file-utils appstream dpkg-dev file)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
fi

jobs=$(nproc)

if [ "$mode" = run ]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOLK_BUILD_TESTS=OFF
    cmake --build build -j "$jobs"
    exec build/ui/zolk-cost
fi

# The window's tests compare the figures under a Russian and an English locale too.
for loc in ru_RU en_US; do
    if ! locale -a 2>/dev/null | grep -qix "$loc.utf8"; then
        as_root localedef -i "$loc" -f UTF-8 "$loc.UTF-8"
    fi
done

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOLK_BUILD_TESTS=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
