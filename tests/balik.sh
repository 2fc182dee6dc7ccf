#!/bin/sh
# balik.sh BUILD-DIR: builds the Debian package, checks its files, installs it with dpkg (as root),
# runs the program from PATH, and removes the package again.
set -eu
build=$1
rm -f "$build"/nahodne-pole_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
balik=$(ls "$build"/nahodne-pole_*.deb)

soubory=$(dpkg-deb -c "$balik" | awk '$1 !~ /^d/ { print $6 }' | tr '\n' ' ')
if [ "$soubory" != "./usr/bin/nahodne_pole ./usr/share/man/man1/nahodne_pole.1.gz " ]; then
    echo "the package holds: $soubory" >&2
    exit 1
fi
dpkg-deb -f "$balik" Depends | grep -q '^libc6'

trap 'dpkg -r nahodne-pole >/dev/null 2>&1 || true' EXIT
dpkg -i "$balik" >/dev/null
[ "$(command -v nahodne_pole)" = /usr/bin/nahodne_pole ]
vystup=$(printf '5 1 9\n' | nahodne_pole)
printf '%s\n' "$vystup" | head -n 3 | cmp - /dev/fd/3 3<<'OCEKAVANO'
Zadej pocet prvku!
Zadej dolni a horni mez!
Neserazene Serazene
OCEKAVANO
printf '%s\n' "$vystup" | tail -n +4 | awk '
    NF != 2 || $1 < 1 || $1 > 9 || $2 < 1 || $2 > 9 { exit 1 }
    NR > 1 && $2 > predchozi { exit 1 }
    { predchozi = $2; radku++ }
    END { exit radku != 5 }'
zcat /usr/share/man/man1/nahodne_pole.1.gz | cmp - "$(dirname "$0")/../man/nahodne_pole.1"

dpkg -r nahodne-pole >/dev/null
trap - EXIT
if command -v nahodne_pole >/dev/null || [ -e /usr/share/man/man1/nahodne_pole.1.gz ]; then
    echo "the package left files behind" >&2
    exit 1
fi
echo "package: $(basename "$balik") built, installed, ran from PATH and removed"
