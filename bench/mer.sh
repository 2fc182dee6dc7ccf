#!/usr/bin/env bash
# Instructions (callgrind counts them, so the figure does not drift with the machine's load) and
# peak resident memory of whole runs, beside a C program that only starts and exits.
# Usage: bash bench/mer.sh   (needs valgrind; builds the default preset)
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset default >/dev/null
cmake --build --preset default --target nahodne_pole prazdny spicka_pameti >/dev/null
program=build/nahodne_pole
prazdny=build/bench/prazdny
spicka=build/bench/spicka_pameti
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# instrukce INPUT-FILE PROGRAM: instructions of one run
instrukce() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$2" <"$1" 2>&1 >/dev/null |
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
# pamet INPUT-FILE PROGRAM: peak resident memory of one run, in KiB
pamet() {
    "$spicka" "$tmp/kib" "$2" <"$1" >/dev/null || true
    cat "$tmp/kib"
}

: >"$tmp/prazdny.in"
printf '1 1 9\n' >"$tmp/n1.in"
printf '10 1 9\n' >"$tmp/n10.in"
printf '100 1 9\n' >"$tmp/n100.in"
printf '100 -2147483648 2147483647\n' >"$tmp/sirsi.in"
{ head -c 1000000 /dev/zero | tr '\0' 7; printf ' 5 1 9\n'; } >"$tmp/slovo1.in"
{ head -c 10000000 /dev/zero | tr '\0' 7; printf ' 5 1 9\n'; } >"$tmp/slovo10.in"

podlaha=$(instrukce "$tmp/prazdny.in" "$prazdny")
printf '%-34s %12s %8s %10s\n' run instructions ratio 'peak KiB'
radek() { # NAME INPUT-FILE PROGRAM
    local i
    i=$(instrukce "$2" "$3")
    printf '%-34s %12s %8s %10s\n' "$1" "$i" "$(awk -v a="$i" -v b="$podlaha" 'BEGIN { printf "%.2f", a / b }')" "$(pamet "$2" "$3")"
}
radek 'floor: C program that only exits' "$tmp/prazdny.in" "$prazdny"
radek 'n = 1' "$tmp/n1.in" "$program"
radek 'n = 10' "$tmp/n10.in" "$program"
radek 'n = 100' "$tmp/n100.in" "$program"
radek 'n = 100, widest range' "$tmp/sirsi.in" "$program"
radek 'one 1 MB word, then 5 1 9' "$tmp/slovo1.in" "$program"
radek 'one 10 MB word, then 5 1 9' "$tmp/slovo10.in" "$program"
