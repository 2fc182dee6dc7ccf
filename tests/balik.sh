#!/bin/sh
# balik.sh BUILD-DIR: builds the Debian package, checks its files and runs lintian on it (any error
# or warning fails), installs it with dpkg (as root), runs the dialogue table against the program
# from PATH, and removes the package again.
set -eu
build=$(cd "$1" && pwd)
zdroj=$(cd "$(dirname "$0")/.." && pwd)
rm -f "$build"/nahodne-pole_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
balik=$(ls "$build"/nahodne-pole_*.deb)

soubory=$(dpkg-deb -c "$balik" | awk '$1 !~ /^d/ { print $6 }' | sort | tr '\n' ' ')
ocekavane="./usr/bin/nahodne_pole ./usr/share/doc/nahodne-pole/changelog.gz \
./usr/share/doc/nahodne-pole/copyright ./usr/share/man/man1/nahodne_pole.1.gz "
if [ "$soubory" != "$ocekavane" ]; then
    echo "the package holds: $soubory" >&2
    exit 1
fi
dpkg-deb -f "$balik" Depends | grep -q '^libc6'

# Every tag but the informational ones fails, and so do those the hardening and strip must prevent.
lintian --tag-display-limit 0 --display-info "$balik" >"$build/lintian.txt" 2>&1 || true
if grep -E '^(E|W):|hardening-no-|binary-has-unneeded-section' "$build/lintian.txt"; then
    exit 1
fi

trap 'dpkg -r nahodne-pole >/dev/null 2>&1 || true' EXIT
dpkg -i "$balik" >/dev/null
[ "$(command -v nahodne_pole)" = /usr/bin/nahodne_pole ]
(cd / && NAHODNE_POLE_PROGRAM=nahodne_pole "$build/tests/programove_testy" \
    --gtest_filter='Program/Dialog.*' --gtest_brief=1)
zcat /usr/share/man/man1/nahodne_pole.1.gz | cmp - "$zdroj/man/nahodne_pole.1"
man -w nahodne_pole >/dev/null

dpkg -r nahodne-pole >/dev/null
trap - EXIT
if command -v nahodne_pole >/dev/null || [ -e /usr/share/doc/nahodne-pole ] ||
    [ -e /usr/share/man/man1/nahodne_pole.1.gz ]; then
    echo "the package left files behind" >&2
    exit 1
fi
echo "package: $(basename "$balik") built, lintian-clean, installed, passed the dialogues from PATH, removed"
