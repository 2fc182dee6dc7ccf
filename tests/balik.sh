#!/bin/sh
# balik.sh BUILD-DIR [ARM64-BUILD-DIR]: builds the Debian package of each tree at umask 002, checks
# its files, fields (its Version that of cmake/verze.cmake) and Installed-Size, and runs lintian
# --pedantic on it (any tag fails), by the checks of tests/kontroly_baliku.sh. The package of
# BUILD-DIR, the machine's own, is then installed with dpkg (as root), passes the dialogue table
# from PATH, and is removed again; an arm64 one is only built and checked. Where nahodne-pole is
# installed already, it refuses and changes nothing: it would replace that copy and then remove it;
# so too where another copy comes first on PATH (tests/zastineni.sh), which the dialogues would run
# in its place.
set -eu
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: balik.sh BUILD-DIR [ARM64-BUILD-DIR]" >&2
    exit 2
fi

# Everything needed, before anything is built or installed: a check that cannot run must fail.
chybi=
for nastroj in cpack dpkg dpkg-deb dpkg-shlibdeps file lintian man zcat gzip python3; do
    command -v "$nastroj" >/dev/null 2>&1 || chybi="$chybi $nastroj"
done
if [ -n "$chybi" ]; then
    echo "balik.sh: missing:$chybi (Debian: dpkg-dev file lintian man-db gzip python3)" >&2
    exit 1
fi
if [ "$(id -u)" -ne 0 ]; then
    echo "balik.sh: dpkg -i needs root" >&2
    exit 1
fi
stav=$(dpkg-query -W -f='${db:Status-Status}' nahodne-pole 2>/dev/null || true)
case $stav in
"" | not-installed | config-files) ;;
*)
    echo "balik.sh: nahodne-pole is installed here ($stav); the check would replace it and remove" \
        "it. Remove it first: sudo dpkg -r nahodne-pole" >&2
    exit 1
    ;;
esac
# The dialogues run the program that PATH finds first, which must then be the package's.
sh "$(dirname "$0")/zastineni.sh"
build=$(cd "$1" && pwd)
zdroj=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -eq 2 ]; then
    build_arm64=$(cd "$2" && pwd)
    objdump_arm64=$(sed -n 's/^CMAKE_OBJDUMP:FILEPATH=//p' "$build_arm64/CMakeCache.txt")
    if [ -z "$objdump_arm64" ] || ! command -v "$objdump_arm64" >/dev/null; then
        echo "balik.sh: no objdump for the arm64 tree" >&2
        exit 1
    fi
fi

# Packages, lintian's reports and the staging trees go here, not into the build trees; lintian's
# own temporary files too, which it leaves behind.
prace=$(mktemp -d)
trap 'rm -rf "$prace"' EXIT

# The checks, one function each.
# shellcheck source=tests/kontroly_baliku.sh
. "$zdroj/tests/kontroly_baliku.sh"
verze=$(cmake -P "$zdroj/cmake/verze.cmake")

# zkontroluj BUILD ARCHITECTURE: makes the package of BUILD, checks it and prints its path.
zkontroluj() {
    mkdir "$prace/$2"
    (cd "$1" && umask 002 && cpack -G DEB -B "$prace/$2" >/dev/null)
    # What cpack's install step wrote into the tree (its manifests, a rebuild) goes back to the
    # tree's owner, who would otherwise be unable to replace it after a run through sudo.
    chown -R --from=0:0 "$(stat -c %u:%g "$1")" "$1"
    balik=$(ls "$prace/$2"/nahodne-pole_*_"$2".deb)
    kontrola_souboru "$balik" && kontrola_architektury "$balik" "$2" &&
        kontrola_verze "$balik" "$verze" && kontrola_velikosti "$balik" &&
        kontrola_lintianu "$balik" "$prace/$2" || return 1
    echo "$balik"
}

balik=$(zkontroluj "$build" "$(dpkg --print-architecture)")
kontrola_libc "$balik"

if [ -n "${build_arm64:-}" ]; then
    balik_arm64=$(zkontroluj "$build_arm64" arm64)
    # The libc6 it asks for is at least the highest GLIBC_ version its program needs.
    kontrola_libc_verze "$balik_arm64" "$objdump_arm64" "$prace"
    zavislost=$(dpkg-deb -f "$balik_arm64" Depends)
    echo "package: $(basename "$balik_arm64") built, Depends: $zavislost, lintian-clean"
fi

trap 'dpkg -r nahodne-pole >/dev/null 2>&1 || true; rm -rf "$prace"' EXIT
dpkg -i "$balik" >/dev/null
# From /, as the dialogues find it: /usr/bin's file, perhaps through a link to that folder (/bin).
kde=$(cd / && command -v nahodne_pole || true)
case $kde in
*/*) slozka_kde=${kde%/*} ;;
*) slozka_kde=. ;;
esac
if [ "${kde##*/}" != nahodne_pole ] ||
    [ "$(cd / && cd -P -- "${slozka_kde:-/}" 2>/dev/null && pwd)" != "$(cd -P /usr/bin && pwd)" ]; then
    echo "balik.sh: after dpkg -i, PATH finds ${kde:-no nahodne_pole}," \
        "not /usr/bin/nahodne_pole" >&2
    exit 1
fi
(cd / && NAHODNE_POLE_PROGRAM=nahodne_pole "$build/tests/programove_testy" \
    --gtest_filter='Program/Dialog.*' --gtest_brief=1) || {
    echo "balik.sh: the installed /usr/bin/nahodne_pole failed the dialogues above" >&2
    exit 1
}
kontrola_manualu / "$zdroj"

dpkg -r nahodne-pole >/dev/null
trap 'rm -rf "$prace"' EXIT
kontrola_odstraneni /
echo "package: $(basename "$balik") built, lintian-clean, installed, passed the dialogues from PATH, removed"
