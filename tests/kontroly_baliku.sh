# shellcheck shell=sh
# The checks of a Debian package of nahodne_pole, sourced by tests/balik.sh and, to be tried on
# packages made to fail them, by tests/kontroly_baliku_test.sh. Each is a function of a .deb, or of
# the folder one was installed into (/ for the machine); each says what it found on standard error
# and returns 1 where that is wrong. None installs or removes anything.

# kontrola_souboru DEB: it holds these files and no other.
kontrola_souboru() {
    soubory=$(dpkg-deb -c "$1" | awk '$1 !~ /^d/ { print $6 }' | sort | tr '\n' ' ')
    ocekavane="./usr/bin/nahodne_pole ./usr/share/doc/nahodne-pole/changelog.gz \
./usr/share/doc/nahodne-pole/copyright ./usr/share/man/man1/nahodne_pole.1.gz "
    if [ "$soubory" != "$ocekavane" ]; then
        echo "$1 holds: $soubory" >&2
        return 1
    fi
}

# kontrola_architektury DEB ARCHITECTURE
kontrola_architektury() {
    if [ "$(dpkg-deb -f "$1" Architecture)" != "$2" ]; then
        echo "$1: Architecture $(dpkg-deb -f "$1" Architecture), not $2" >&2
        return 1
    fi
}

# kontrola_verze DEB VERSION
kontrola_verze() {
    if [ "$(dpkg-deb -f "$1" Version)" != "$2" ]; then
        echo "$1: Version $(dpkg-deb -f "$1" Version), not $2" >&2
        return 1
    fi
}

# kontrola_velikosti DEB: Installed-Size as dpkg counts it (packaging/velikost_deb.py): each file
# in KiB rounded up, a hard link 0, 1 for each other entry and for the root, listed or not.
kontrola_velikosti() {
    velikost=$(dpkg-deb -c "$1" | awk 'BEGIN { k = 1 } $6 == "./" { next }
        /^-/ { k += int(($3 + 1023) / 1024); next } /^h/ { next } { k += 1 } END { print k }')
    if [ "$(dpkg-deb -f "$1" Installed-Size)" != "$velikost" ]; then
        echo "$1: Installed-Size $(dpkg-deb -f "$1" Installed-Size), not $velikost" >&2
        return 1
    fi
}

# kontrola_lintianu DEB FOLDER: lintian --pedantic shows no tag at all; as root lintian says so on
# standard error, which is not a tag. Its reports, and its own temporary files, which it leaves
# behind, go into FOLDER.
kontrola_lintianu() {
    if ! TMPDIR=$2 lintian --pedantic -I --display-experimental --tag-display-limit 0 "$1" \
        >"$2/lintian.txt" 2>"$2/lintian-chyby.txt" || [ -s "$2/lintian.txt" ]; then
        cat "$2/lintian.txt" "$2/lintian-chyby.txt" >&2
        return 1
    fi
}

# kontrola_libc DEB: it depends on the C library, as dpkg-shlibdeps says it.
kontrola_libc() {
    if ! dpkg-deb -f "$1" Depends | grep -q '^libc6 (>= '; then
        echo "$1: Depends: $(dpkg-deb -f "$1" Depends), not libc6 (>= VERSION)" >&2
        return 1
    fi
}

# kontrola_libc_verze DEB OBJDUMP FOLDER: it depends on the C library alone, at least at the
# highest GLIBC_ version that its program needs, as OBJDUMP (the target's) lists them; the program
# is unpacked into FOLDER. Its variables are named its own, as a caller's `verze` is the package's.
kontrola_libc_verze() {
    program_libc=$3/nahodne_pole_libc
    dpkg-deb --fsys-tarfile "$1" | tar -xOf - ./usr/bin/nahodne_pole >"$program_libc"
    potreba_libc=$("$2" -T "$program_libc" | grep -o 'GLIBC_[0-9.]*' | sed 's/GLIBC_//' | sort -V |
        tail -n 1)
    zavislost_libc=$(dpkg-deb -f "$1" Depends)
    verze_libc=$(echo "$zavislost_libc" | sed -n 's/^libc6 (>= \([0-9.]*\))$/\1/p')
    if [ -z "$potreba_libc" ] || [ -z "$verze_libc" ] ||
        dpkg --compare-versions "$verze_libc" lt "$potreba_libc"; then
        echo "$1: Depends: $zavislost_libc, but its program needs GLIBC_$potreba_libc" >&2
        return 1
    fi
}

# kontrola_manualu ROOT SOURCE-DIR: the package installed into ROOT has put there the manual page
# of SOURCE-DIR gzipped; installed on the machine (ROOT /), `man nahodne_pole` finds it.
kontrola_manualu() {
    if ! zcat "${1%/}/usr/share/man/man1/nahodne_pole.1.gz" | cmp -s - "$2/man/nahodne_pole.1"; then
        echo "the installed ${1%/}/usr/share/man/man1/nahodne_pole.1.gz is not" \
            "man/nahodne_pole.1 gzipped" >&2
        return 1
    fi
    if [ "${1%/}" = "" ] && ! man -w nahodne_pole >/dev/null; then
        echo "man finds no page nahodne_pole after the install" >&2
        return 1
    fi
}

# kontrola_odstraneni ROOT: the package removed from ROOT has left nothing of its own there.
kontrola_odstraneni() {
    for soubor in /usr/bin/nahodne_pole /usr/share/doc/nahodne-pole \
        /usr/share/man/man1/nahodne_pole.1.gz; do
        if [ -e "${1%/}$soubor" ] || [ -L "${1%/}$soubor" ]; then
            echo "the removal of nahodne-pole left ${1%/}$soubor behind" >&2
            return 1
        fi
    done
}
