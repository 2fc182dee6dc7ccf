#!/bin/sh
# kontroly_baliku_test.sh BUILD-DIR SOURCE-DIR ARCHITECTURE OBJDUMP: each check of
# tests/kontroly_baliku.sh on the package that cpack makes of BUILD-DIR, which must pass them all,
# and on packages made from it, each wrong in one way, which the check of that way must fail. The
# checks of an installed package run on an install into a folder with a dpkg database of its own:
# the machine's packages are not touched, and no root is needed. OBJDUMP is the tree's.
set -eu
build=$(cd "$1" && pwd)
zdroj=$(cd "$2" && pwd)
architektura=$3
objdump=$4
# shellcheck source=tests/kontroly_baliku.sh
. "$zdroj/tests/kontroly_baliku.sh"
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
verze=$(cmake -P "$zdroj/cmake/verze.cmake")

(cd "$build" && umask 002 && cpack -G DEB -B "$t/cpack" >"$t/cpack.log" 2>&1) || {
    cat "$t/cpack.log" >&2
    exit 1
}
skutecny=$(ls "$t/cpack"/nahodne-pole_*.deb)
dpkg-deb -R "$skutecny" "$t/rozbaleny"

chyby=0
# posud WHAT STATUS TEXT GOT OUTPUT: a check that ended with GOT must have ended with STATUS, and
# with 1 said TEXT.
posud() {
    if [ "$4" -ne "$2" ]; then
        echo "$1: status $4, not $2; it said: $5" >&2
        chyby=$((chyby + 1))
    elif [ "$2" -ne 0 ] && ! printf '%s' "$5" | grep -Fq -- "$3"; then
        echo "$1: \"$3\" not in what it said: $5" >&2
        chyby=$((chyby + 1))
    fi
}
# radek WHAT STATUS TEXT CHECK ARGUMENT...: CHECK ARGUMENT..., judged by posud.
radek() {
    co=$1 status=$2 text=$3
    shift 3
    vystup=$("$@" 2>&1) && ziskany=0 || ziskany=$?
    posud "$co" "$status" "$text" "$ziskany" "$vystup"
}

# lintian takes seconds a package: its rows run meanwhile, each in a folder of its own.
# na_pozadi NAME DEB: lintian's check of DEB started, its status and report kept under NAME.
na_pozadi() {
    mkdir "$t/lintian_$1"
    (
        kontrola_lintianu "$2" "$t/lintian_$1" >"$t/lintian_$1.txt" 2>&1 && s=0 || s=$?
        echo "$s" >"$t/lintian_$1.status"
    ) &
}
# lintian_radek NAME WHAT STATUS TEXT: the check started under NAME, once ended, judged by posud.
lintian_radek() {
    posud "lintian: $2" "$3" "$4" "$(cat "$t/lintian_$1.status")" "$(cat "$t/lintian_$1.txt")"
}
na_pozadi skutecny "$skutecny"

# The package as cpack makes it.
radek "the package: its files" 0 "" kontrola_souboru "$skutecny"
radek "the package: its Architecture" 0 "" kontrola_architektury "$skutecny" "$architektura"
radek "the package: its Version" 0 "" kontrola_verze "$skutecny" "$verze"
radek "the package: its Installed-Size" 0 "" kontrola_velikosti "$skutecny"
radek "the package: its libc dependency" 0 "" kontrola_libc "$skutecny"
radek "the package: its libc version" 0 "" kontrola_libc_verze "$skutecny" "$objdump" "$t"

# The packages below are made from this one.
if [ "$chyby" -ne 0 ]; then
    wait
    lintian_radek skutecny "the package" 0 ""
    echo "kontroly_baliku_test.sh: the package cpack makes fails $chyby checks" >&2
    exit 1
fi

# varianta NAME COMMAND...: the package unpacked, changed by COMMAND run in its folder, its
# md5sums made anew, packed again as $t/NAME.deb.
varianta() {
    jmeno=$1
    shift
    cp -a "$t/rozbaleny" "$t/$jmeno"
    (cd "$t/$jmeno" && "$@" && find usr -type f | LC_ALL=C sort | xargs md5sum >DEBIAN/md5sums &&
        dpkg-deb --root-owner-group --build "$t/$jmeno" "$t/$jmeno.deb" >/dev/null)
}
# pole NAME VALUE: the control field NAME set to VALUE, or removed where VALUE is empty.
pole() {
    sed -i -e "/^$1:/d" -e "/^\$/d" DEBIAN/control
    [ -z "$2" ] || echo "$1: $2" >>DEBIAN/control
}
manual=usr/share/man/man1/nahodne_pole.1.gz
varianta navic sh -c 'echo navic >usr/share/doc/nahodne-pole/README'
varianta bez_manualu rm "$manual"
varianta jiny_manual sh -c "{ zcat $manual && echo '.SH JINE'; } | gzip -9n >m.gz && mv m.gz $manual"
varianta vsechny_architektury pole Architecture all
varianta jina_verze pole Version 0.0.1
velikost=$(dpkg-deb -f "$skutecny" Installed-Size)
varianta velikost pole Installed-Size "$((velikost + 1))"
# A symbolic link counts 1, as a directory does.
varianta odkaz sh -c "ln -s copyright usr/share/doc/nahodne-pole/odkaz &&
    sed -i 's/^Installed-Size: .*/Installed-Size: $((velikost + 1))/' DEBIAN/control"
# gzip without -n keeps the file's name and time: not the same bytes from the same source.
varianta cas_v_gzipu sh -c 'cd usr/share/doc/nahodne-pole && zcat changelog.gz >changelog &&
    touch -d @4102444800 changelog && rm changelog.gz && gzip -9 changelog'
varianta veta sh -c 'sed -i "s/^\(Description: .*[^.]\)$/\1./" DEBIAN/control'
varianta bez_zavislosti pole Depends ""
varianta bez_libc pole Depends "libstdc++6 (>= 12)"
for libc in 2.4 2.33 2.34 2.36; do
    varianta "libc_$libc" pole Depends "libc6 (>= $libc)"
done
varianta libc_a_dalsi pole Depends "libc6 (>= 2.34), libstdc++6 (>= 12)"
# A conffile stays after dpkg -r.
varianta conffile sh -c 'echo /usr/share/doc/nahodne-pole/copyright >DEBIAN/conffiles'
na_pozadi cas_v_gzipu "$t/cas_v_gzipu.deb"
na_pozadi veta "$t/veta.deb"

radek "a file more" 1 "holds: " kontrola_souboru "$t/navic.deb"
radek "no manual page" 1 "holds: " kontrola_souboru "$t/bez_manualu.deb"
radek "Architecture all" 1 "Architecture all, not $architektura" \
    kontrola_architektury "$t/vsechny_architektury.deb" "$architektura"
radek "another Version" 1 "Version 0.0.1, not $verze" kontrola_verze "$t/jina_verze.deb" "$verze"
radek "Installed-Size one more" 1 "Installed-Size" kontrola_velikosti "$t/velikost.deb"
# dpkg-deb lists the root, ./, which cpack leaves out.
radek "packed again by dpkg-deb: its Installed-Size" 0 "" kontrola_velikosti "$t/veta.deb"
radek "a symbolic link more: its Installed-Size" 0 "" kontrola_velikosti "$t/odkaz.deb"
radek "no Depends" 1 "not libc6 (>= VERSION)" kontrola_libc "$t/bez_zavislosti.deb"
radek "Depends without libc6" 1 "not libc6 (>= VERSION)" kontrola_libc "$t/bez_libc.deb"

# The libc version against what the program needs, as an objdump that lists the versions of
# $symboly says it.
cat >"$t/objdump" <<'KONEC'
#!/bin/sh
for verze in $symboly; do
    printf '0000000000000000      DF *UND*\t0000000000000000 (%s) funkce\n' "$verze"
done
KONEC
chmod 755 "$t/objdump"
potreba="GLIBC_2.2.5 GLIBC_2.17 GLIBC_2.34 GLIBC_2.4"
# libc WHAT SYMBOLS PACKAGE STATUS
libc() {
    symboly=$2
    export symboly
    radek "libc version: $1" "$4" "but its program needs" \
        kontrola_libc_verze "$t/$3.deb" "$t/objdump" "$t"
}
libc "needs 2.34, asks for 2.34" "$potreba" libc_2.34 0
libc "needs 2.34, asks for 2.36" "$potreba" libc_2.36 0
libc "needs 2.34, asks for 2.33" "$potreba" libc_2.33 1
libc "needs 2.34, asks for 2.4, later as text" "$potreba" libc_2.4 1
libc "its program lists no GLIBC_ version" "" libc_2.34 1
libc "another dependency beside libc6" "$potreba" libc_a_dalsi 1

# Installed into a root of its own, then removed.
# instaluj ROOT DEB, odstran ROOT: dpkg -i and dpkg -r there, the checks of its dependency and
# architecture (the root holds no libc6, and may be another architecture's) left out.
instaluj() {
    mkdir -p "$1/var/lib/dpkg/updates" "$1/var/lib/dpkg/info"
    : >"$1/var/lib/dpkg/status"
    dpkg --root="$1" --log=/dev/null --force-not-root --force-depends --force-architecture \
        -i "$2" >"$1.log" 2>&1 || {
        cat "$1.log" >&2
        return 1
    }
}
odstran() {
    dpkg --root="$1" --log=/dev/null --force-not-root -r nahodne-pole >"$1.log" 2>&1 || {
        cat "$1.log" >&2
        return 1
    }
}
# koren NAME DEB: DEB installed into $t/koren_NAME.
koren() {
    instaluj "$t/koren_$1" "$2" || chyby=$((chyby + 1))
}
koren skutecny "$skutecny"
radek "the package installed: its manual page" 0 "" kontrola_manualu "$t/koren_skutecny" "$zdroj"
odstran "$t/koren_skutecny" || chyby=$((chyby + 1))
radek "the package removed" 0 "" kontrola_odstraneni "$t/koren_skutecny"
koren bez_manualu "$t/bez_manualu.deb"
radek "installed without its manual page" 1 "is not man/nahodne_pole.1 gzipped" \
    kontrola_manualu "$t/koren_bez_manualu" "$zdroj"
koren jiny_manual "$t/jiny_manual.deb"
radek "installed with another manual page" 1 "is not man/nahodne_pole.1 gzipped" \
    kontrola_manualu "$t/koren_jiny_manual" "$zdroj"
koren conffile "$t/conffile.deb"
odstran "$t/koren_conffile" || chyby=$((chyby + 1))
radek "removed, a conffile left" 1 "left $t/koren_conffile/usr/share/doc/nahodne-pole behind" \
    kontrola_odstraneni "$t/koren_conffile"

wait
lintian_radek skutecny "the package" 0 ""
lintian_radek cas_v_gzipu "a gzip file with its name and time (a warning)" 1 \
    "package-contains-timestamped-gzip"
lintian_radek veta "a synopsis that is a sentence (information)" 1 "synopsis-is-a-sentence"

if [ "$chyby" -ne 0 ]; then
    echo "kontroly_baliku_test.sh: $chyby checks failed" >&2
    exit 1
fi
echo "kontroly_baliku_test.sh: $(basename "$skutecny") passes every check; each wrong package" \
    "fails the check of what is wrong with it"
