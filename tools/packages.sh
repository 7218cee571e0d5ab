# SPDX-FileCopyrightText: 2026 The zolk-cost developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the scripts that install what they need: installs what is missing from Debian's
# packages, and makes the locales they run programs in.

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# install_missing PACKAGE… installs those of the packages that are not installed yet.
install_missing() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' ||
            missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        as_root apt-get update -q
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
    fi
}

# make_locales NAME… makes those of the UTF-8 locales (ru_RU, en_US, …) that are not there yet;
# needs the locales package.
make_locales() {
    local loc
    for loc in "$@"; do
        if ! locale -a 2>/dev/null | grep -qix "$loc.utf8"; then
            as_root localedef -i "$loc" -f UTF-8 "$loc.UTF-8"
        fi
    done
}
