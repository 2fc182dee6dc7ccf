#!/bin/sh
# vrat_klon_test.sh SOURCE-DIR: .ci/vrat_klon.sh, run as root as CI runs, against a table of clones
# of a user's as a run through sudo leaves them: a folder and a file of root's inside, a file of a
# third owner's, links inside that lead out of the clone; the clone named as it is, through a link
# to it (the user's, or root's without and with a final /, whose owner is not the clone's) and
# through a path that goes through one. Then .ci/run itself, started through a link to such a
# clone and failing at its first step: the clone must be given back all the same. The users are
# bare numbers, so no account of the machine's is touched. Exits 77 (skipped) unless root.
set -eu
zdroj=$(cd "$1" && pwd)
if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: giving a clone back is root's, as in CI (run the tests as root)"
    exit 77
fi
uzivatel=4242:4243
treti=4343:4344
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
chyby=0

# klon NAME OWNER: $t/NAME/klon, OWNER's, with what a run as root leaves in it; beside it venku/,
# root's, which links inside lead to, and links to the clone: odkaz (OWNER's) and odkaz_roota, a
# link to that link (root's).
klon() {
    k=$t/$1
    mkdir -p "$k/klon/src" "$k/venku/slozka"
    echo 'int main() {}' >"$k/klon/src/main.cpp"
    chown -R "$2" "$k/klon"
    mkdir "$k/klon/build"
    echo 'CMAKE_BUILD_TYPE:STRING=Release' >"$k/klon/build/CMakeCache.txt"
    echo 'npm' >"$k/klon/build/balik.tgz"
    chown "$treti" "$k/klon/build/balik.tgz"
    echo 'venku' >"$k/venku/soubor"
    ln -s "$k/venku/soubor" "$k/klon/ven"
    ln -s ../../venku/slozka "$k/klon/build/slozka_venku"
    ln -s klon "$k/odkaz"
    chown -h "$2" "$k/odkaz"
    ln -s odkaz "$k/odkaz_roota"
}

# vlastnici NAME: each path under $t/NAME with its owner, the links' own.
vlastnici() {
    (cd "$t/$1" && find . -printf '%p %U:%G\n' | LC_ALL=C sort)
}

# ocekavej NAME OWNER WHAT: every path of the clone OWNER's, and nothing outside it changed hands.
ocekavej() {
    cizi=$(cd "$t/$1/klon" && find . \( ! -user "${2%:*}" -o ! -group "${2#*:}" \) -printf '%p %U:%G\n')
    if [ -n "$cizi" ]; then
        echo "$3: not given back to $2:" $cizi >&2
        chyby=$((chyby + 1))
    fi
    venku=$(cd "$t/$1" && find venku odkaz_roota ! -user 0 -printf '%p %U:%G\n')
    if [ -n "$venku" ]; then
        echo "$3: outside the clone, changed hands:" $venku >&2
        chyby=$((chyby + 1))
    fi
}

# pripad NAME PATH WHAT: a clone of the user's, given back through PATH ($k the clone's folder).
pripad() {
    klon "$1" "$uzivatel"
    cesta=$(printf '%s' "$2" | sed "s|@|$t/$1|g")
    if ! vystup=$(sh "$zdroj/.ci/vrat_klon.sh" "$cesta" 2>&1); then
        echo "$3: vrat_klon.sh $2 failed: $vystup" >&2
        chyby=$((chyby + 1))
    fi
    ocekavej "$1" "$uzivatel" "$3"
}

pripad primo @/klon "the clone named as it is"
pripad odkaz @/odkaz "through a link of the user's to the clone"
pripad odkaz_roota @/odkaz_roota/ "through root's link to that link, with a slash"
pripad odkaz_roota_bez @/odkaz_roota "through root's link to that link, without a slash"
pripad pres_odkaz @/odkaz/src/.. "through a path that goes through the link, as .ci/run's"

# A clone of root's: nothing changes hands, the third owner's file stays the third owner's.
klon roota 0:0
pred=$(vlastnici roota)
sh "$zdroj/.ci/vrat_klon.sh" "$t/roota/odkaz"
if [ "$(vlastnici roota)" != "$pred" ]; then
    echo "a clone of root's: owners changed:" >&2
    vlastnici roota >"$t/po"
    printf '%s\n' "$pred" | diff -u - "$t/po" >&2 || true
    chyby=$((chyby + 1))
fi

# .ci/run through a link, failing at its first step (apt-get, with no package installed): the
# clone, with what it holds of root's, is given back all the same, and what the caller's
# environment names, as a WINEPREFIX (CI's own, when this runs in CI's Windows tree), stays. Only
# what the run needs until then is copied; stand-ins for dpkg-query and apt-get come first on PATH.
klon beh "$uzivatel"
mkdir "$t/beh/klon/.ci" "$t/beh/klon/packaging" "$t/nahrady"
cp "$zdroj/.ci/run" "$zdroj/.ci/vrat_klon.sh" "$zdroj/.ci/nainstaluj.sh" "$t/beh/klon/.ci/"
cp "$zdroj/packaging/baliky.sh" "$zdroj/packaging/baliky.txt" "$t/beh/klon/packaging/"
printf '#!/bin/sh\nexit 1\n' >"$t/nahrady/dpkg-query"
printf '#!/bin/sh\necho "apt-get: no network in this test" >&2\nexit 100\n' >"$t/nahrady/apt-get"
chmod 755 "$t/nahrady/dpkg-query" "$t/nahrady/apt-get"
mkdir "$t/wine_volajiciho"
echo 'user.reg' >"$t/wine_volajiciho/user.reg"
status=0
PATH=$t/nahrady:$PATH WINEPREFIX=$t/wine_volajiciho log=$t/wine_volajiciho \
    bash "$t/beh/odkaz/.ci/run" >"$t/beh.log" 2>&1 || status=$?
if [ "$status" -ne 100 ]; then
    echo ".ci/run with apt-get failing: status $status, not apt-get's 100; it printed:" >&2
    cat "$t/beh.log" >&2
    chyby=$((chyby + 1))
fi
ocekavej beh "$uzivatel" ".ci/run through a link, failing at apt-get"
if [ ! -f "$t/wine_volajiciho/user.reg" ]; then
    echo ".ci/run failing at apt-get removed the caller's WINEPREFIX" >&2
    chyby=$((chyby + 1))
fi

if [ "$chyby" -ne 0 ]; then
    echo "vrat_klon_test.sh: $chyby checks failed" >&2
    exit 1
fi
echo "vrat_klon_test.sh: each clone given back whole to its owner, nothing outside it touched"
