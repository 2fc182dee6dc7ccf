#!/usr/bin/env bash
# nainstaluj_test.sh SCRIPT: .ci/nainstaluj.sh, CI's install of missing packages, against a table
# of machines: none, one or several of the packages missing, as root and as another user, and a
# second call in the same run. Stand-ins for dpkg-query, apt-get and id come first on PATH:
# dpkg-query knows the packages of $nainstalovane, apt-get writes each call to a log, id says
# $uid. Nothing of the machine's is installed or asked.
set -eu
# The script must set it itself, whatever the caller's environment holds.
unset DEBIAN_FRONTEND
skript=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
mkdir "$t/nahrady"
cat >"$t/nahrady/dpkg-query" <<'KONEC'
#!/bin/sh
# dpkg-query -W -f=FORMAT PACKAGE, as dpkg-query answers for an installed package and for another.
eval "balik=\${$#}"
case " $nainstalovane " in
*" $balik "*) printf 'install ok installed' ;;
*)
    echo "dpkg-query: no packages found matching $balik" >&2
    exit 1
    ;;
esac
KONEC
# An install that may ask a question would hang CI: its frontend is noted.
cat >"$t/nahrady/apt-get" <<'KONEC'
#!/bin/sh
case $1 in
install) echo "${DEBIAN_FRONTEND:-asking}: $*" >>"$apt_log" ;;
*) echo "$*" >>"$apt_log" ;;
esac
KONEC
printf '#!/bin/sh\necho "$uid"\n' >"$t/nahrady/id"
chmod 755 "$t/nahrady/dpkg-query" "$t/nahrady/apt-get" "$t/nahrady/id"

chyby=0
# pripad WHAT UID INSTALLED STATUS APT-GET TEXT -- PACKAGES... [-- PACKAGES...]: nainstaluj called
# once for each group of PACKAGES in one shell, on a machine with INSTALLED; STATUS its status,
# APT-GET the calls of apt-get ('|' between them), TEXT what must stand in what it says.
pripad() {
    local co=$1 id_stavu=$2 baliky_stroje=$3 ocekavany=$4 apt=$5 text=$6 status vystup volani
    shift 7
    : >"$t/apt.log"
    vystup=$(
        PATH=$t/nahrady:$PATH uid=$id_stavu nainstalovane=$baliky_stroje apt_log=$t/apt.log bash -c '
            set -eu
            . "$1"
            shift
            skupina=()
            for slovo in "$@" --; do
                if [ "$slovo" = -- ]; then
                    nainstaluj "${skupina[@]}"
                    skupina=()
                else
                    skupina+=("$slovo")
                fi
            done' nainstaluj_test "$skript" "$@" 2>&1
    ) && status=0 || status=$?
    volani=$(paste -sd'|' "$t/apt.log")
    if [ "$status" -ne "$ocekavany" ]; then
        echo "$co: status $status, not $ocekavany; it said: $vystup" >&2
        chyby=$((chyby + 1))
    fi
    if [ "$volani" != "$apt" ]; then
        echo "$co: apt-get called as \"$volani\", not \"$apt\"" >&2
        chyby=$((chyby + 1))
    fi
    if [ -n "$text" ] && ! printf '%s' "$vystup" | grep -Fq -- "$text"; then
        echo "$co: \"$text\" not in what it said: $vystup" >&2
        chyby=$((chyby + 1))
    fi
}

aktualizace='update -qq'
pripad "none missing" 0 "a b c" 0 "" "" -- a b c
pripad "one missing" 0 "a c" 0 "$aktualizace|noninteractive: install -y -qq b" "" -- a b c
pripad "several missing, in their order" 0 "b" 0 \
    "$aktualizace|noninteractive: install -y -qq c a" "" -- c b a
pripad "all missing" 0 "" 0 "$aktualizace|noninteractive: install -y -qq a b" "" -- a b
pripad "a second call: the lists are not refreshed again" 0 "a" 0 \
    "$aktualizace|noninteractive: install -y -qq b|noninteractive: install -y -qq c" "" \
    -- a b -- c
pripad "one missing, not root" 1000 "a c" 1 "" "missing packages: b (install them" -- a b c
pripad "several missing, not root" 1000 "" 1 "" "missing packages: a b (install them" -- a b
pripad "none missing, not root" 1000 "a b" 0 "" "" -- a b

if [ "$chyby" -ne 0 ]; then
    echo "nainstaluj_test.sh: $chyby checks failed" >&2
    exit 1
fi
echo "nainstaluj_test.sh: each machine gets exactly its missing packages, or is told them"
