#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zolk-cost developers
# SPDX-License-Identifier: MIT
# Packs the build into a .deb in a scratch folder and checks what the package would put on
# a machine and what it asks apt to bring along, and that Debian's and the desktop's own
# checkers pass it without a remark.
# usage: check-deb.sh CPACK CPACK_CONFIG APP_ID
set -euo pipefail
cpack=$1 config=$2 id=$3

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$cpack" -G DEB --config "$config" -B "$scratch" >"$scratch/cpack.log" 2>&1 || {
    cat "$scratch/cpack.log"
    exit 1
}
debs=("$scratch"/zolk-cost_*.deb)
[ -f "${debs[0]}" ] || { echo "no zolk-cost_*.deb was made"; exit 1; }
deb=${debs[0]}

failed=0
fail() { echo "FAIL: $*"; failed=1; }

info=$(dpkg-deb --info "$deb")
echo "$info"
grep -q '^ Package: zolk-cost$' <<<"$info" || fail "package name"
grep -q '^ Architecture: ' <<<"$info" || fail "architecture"
# The depended-on packages' names, one a line, without their versions.
depends=$(sed -n 's/^ Depends: //p' <<<"$info" | sed 's/ *([^)]*)//g; s/, */\n/g')
# The font is the one dependency written by hand; the rest are read off the program.
for dep in fonts-liberation qt6-translations-l10n libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    grep -qxF -- "$dep" <<<"$depends" || fail "Depends lacks $dep"
done
# Qt's wayland platform is only suggested: the program runs through XWayland without it.
grep -qx ' Suggests: qt6-wayland' <<<"$info" || fail "Suggests is not qt6-wayland"
if grep -qE '^ (Depends|Recommends): .*qt6-wayland' <<<"$info"; then
    fail "qt6-wayland is more than suggested"
fi

contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
echo "$contents"
for path in \
    ./usr/bin/zolk-cost \
    ./usr/share/doc/zolk-cost/copyright \
    ./usr/share/doc/zolk-cost/changelog.gz \
    ./usr/share/man/man1/zolk-cost.1.gz \
    "./usr/share/applications/$id.desktop" \
    "./usr/share/metainfo/$id.metainfo.xml" \
    "./usr/share/icons/hicolor/scalable/apps/$id.svg" \
    "./usr/share/icons/hicolor/32x32/apps/$id.png" \
    "./usr/share/icons/hicolor/256x256/apps/$id.png"; do
    grep -qx -- "$path" <<<"$contents" || fail "missing $path"
done
# Nothing of the build's own (tests, libraries, headers) goes along.
idre=${id//./\\.}
extra=$(grep -v '/$' <<<"$contents" | grep -Ev "^\./usr/(bin/zolk-cost|share/doc/zolk-cost/(copyright|changelog\.gz)|share/man/man1/zolk-cost\.1\.gz|share/applications/$idre\.desktop|share/metainfo/$idre\.metainfo\.xml|share/icons/hicolor/[^/]+/apps/$idre\.(png|svg))$" || true)
[ -z "$extra" ] || fail "unexpected files: $extra"

# The shipped files themselves: the entry validates, the metainfo validates together with
# the entry it launches, and the program asks for the entry by the name it is installed
# under (a task bar groups the window by that).
root="$scratch/root"
dpkg-deb --extract "$deb" "$root"
remarks=$(desktop-file-validate "$root/usr/share/applications/$id.desktop" 2>&1) || fail "desktop entry"
[ -z "$remarks" ] || fail "desktop-file-validate: $remarks"
appstreamcli validate-tree --no-net "$root" || fail "metainfo with its desktop entry"
# The capitals of the id stay: the entry's and the icons' installed names are made from it.
remarks=$(appstreamcli validate --pedantic --no-net "$root/usr/share/metainfo/$id.metainfo.xml" 2>&1 |
    grep -E '^[EWIP]: ' | grep -v ': cid-contains-uppercase-letter ' || true)
[ -z "$remarks" ] || fail "appstreamcli validate --pedantic: $remarks"
strings -el "$root/usr/bin/zolk-cost" | grep -qx -- "$id" || fail "the program's desktop file name is not $id"

# The manual page: man lists it under its name and shows it without a warning, whatever the
# locale's character set.
page="$root/usr/share/man/man1/zolk-cost.1.gz"
whatis=$(lexgrog "$page") || true
grep -q ': "zolk-cost - ' <<<"$whatis" || fail "lexgrog finds no whatis line in the manual page: $whatis"
for loc in C.UTF-8 C; do
    remarks=$(LC_ALL=$loc MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man -l ($loc)"
    [ -z "$remarks" ] || fail "man --warnings -l under $loc: $remarks"
done

# The same sources make the same package: no time stamp in the gzip headers. (lintian
# only minds one later than the changelog's date.)
for gz in usr/share/doc/zolk-cost/changelog.gz usr/share/man/man1/zolk-cost.1.gz; do
    [ "$(od -An -tu4 -j4 -N4 "$root/$gz" | tr -d ' ')" = 0 ] || fail "$gz carries a time stamp"
done

# The changelog's newest entry is the package's version.
gzip -dc "$root/usr/share/doc/zolk-cost/changelog.gz" >"$scratch/changelog"
version=$(sed -n 's/^ Version: //p' <<<"$info")
[ "$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)" = "$version" ] ||
    fail "the changelog's newest entry is not version $version"

# Debian's own checker, where it is installed; any error or warning fails. (It frowns on
# being run as root, which says nothing about the package.)
if command -v lintian >/dev/null; then
    lintian --info --fail-on error,warning "$deb" 2> >(grep -v '^running with root privileges' >&2) ||
        fail "lintian"
else
    echo "lintian is not installed: the package was not checked with it"
fi

exit $failed
