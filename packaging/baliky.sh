#!/bin/sh
# The Debian packages of the named lists of packaging/baliky.txt, joined on one line as the
# documents join them: each package once, where it first comes. Fails on a list it does not hold.
#   sh packaging/baliky.sh LIST...
set -eu
soubor=$(dirname "$0")/baliky.txt
baliky=
for seznam in "$@"; do
    radek=$(sed -n "s/^$seznam: //p" "$soubor")
    if [ -z "$radek" ]; then
        echo "packaging/baliky.txt has no list $seznam" >&2
        exit 1
    fi
    for balik in $radek; do
        case " $baliky " in
        *" $balik "*) ;;
        *) baliky="$baliky $balik" ;;
        esac
    done
done
echo "${baliky# }"
