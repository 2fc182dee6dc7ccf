#!/bin/sh
# instalace.sh BUILD-DIR SOURCE-DIR TESTS: installs into a temporary prefix and checks that the tree
# holds the program and its manual page and nothing else, and that the program passes the dialogue
# table (TESTS: the program's test runner) from there.
set -eu
build=$1
zdroj=$2
testy=$3
prefix=$(mktemp -d)
# The manifest of the tree's own install (cmake --install, perhaps through sudo and so root's) is
# put back as it was: this install's is of a prefix that is gone after the test.
ulozeny=$(mktemp -d "$build/instalace.XXXXXX")
obnov() {
    rm -f "$build/install_manifest.txt"
    if [ -e "$ulozeny/install_manifest.txt" ]; then
        mv "$ulozeny/install_manifest.txt" "$build/"
    fi
    rm -rf "$prefix" "$ulozeny"
}
trap obnov EXIT
if [ -e "$build/install_manifest.txt" ]; then
    mv "$build/install_manifest.txt" "$ulozeny/"
fi

cmake --install "$build" --prefix "$prefix" >/dev/null

soubory=$(cd "$prefix" && find . -type f -o -type l | sort | tr '\n' ' ')
if [ "$soubory" != "./bin/nahodne_pole ./share/man/man1/nahodne_pole.1 " ]; then
    echo "install tree holds: $soubory" >&2
    exit 1
fi
cmp "$zdroj/man/nahodne_pole.1" "$prefix/share/man/man1/nahodne_pole.1"

# Nothing may lead the installed program back into the build or source tree.
if readelf -d "$prefix/bin/nahodne_pole" | grep -E 'RPATH|RUNPATH'; then
    echo "the installed program carries a library search path" >&2
    exit 1
fi
# The dialogue table against the installed copy, started with an empty environment from elsewhere.
(cd / && env -i NAHODNE_POLE_PROGRAM="$prefix/bin/nahodne_pole" "$testy" \
    --gtest_filter='Program/Dialog.*' --gtest_brief=1)
