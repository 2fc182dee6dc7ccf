#!/usr/bin/env bash
# Instructions (callgrind counts them, so the figure does not drift with the machine's load) and
# peak resident memory of whole runs, beside a C program that only starts and exits. Every program
# starts with the same small environment, whoever calls this: the C library's start-up cost grows
# with the environment, which would move the floor and every ratio with it. Exits 1 when a target
# is missed.
# Usage: bash bench/mer.sh   (needs valgrind; builds the preset bench, in build-bench/, without
# the tests)
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v valgrind >/dev/null; then
    echo "mer.sh: valgrind is not installed (Debian: valgrind)" >&2
    exit 1
fi
cmake --preset bench >/dev/null
cmake --build --preset bench --target nahodne_pole prazdny spicka_pameti >/dev/null
program=build-bench/nahodne_pole
prazdny=build-bench/bench/prazdny
spicka=build-bench/nastroje/spicka_pameti
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prostredi=(env -i PATH=/usr/bin:/bin)

# The targets: what the program itself may cost above the floor, in instructions, and its peak
# memory in KiB. Only the report's random values move the counts, by under 1 % from run to run,
# with or without 7 busy processes beside it (n = 100: 190,452 to 190,770 over the floor; the
# widest range: 195,010 to 196,814), so the targets leave 3.5 % or more.
nad_podlahou_n1=25500
nad_podlahou_n100=204000
max_pamet_kib=2048

# instrukce INPUT-FILE PROGRAM: instructions of one run
instrukce() {
    "${prostredi[@]}" valgrind --tool=callgrind --callgrind-out-file=/dev/null "$2" <"$1" 2>&1 >/dev/null |
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
# pamet INPUT-FILE PROGRAM: peak resident memory of one run, in KiB
pamet() {
    "${prostredi[@]}" "$spicka" "$tmp/kib" "$2" <"$1" >/dev/null || true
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
nesplneno=0
printf '%-34s %12s %12s %8s %10s\n' run instructions 'over floor' ratio 'peak KiB'
# radek NAME INPUT-FILE PROGRAM [MOST-OVER-FLOOR]: one run's row; its figure checked against the
# target when one is given, and its peak memory always. Sets `posledni` to its instructions.
radek() {
    local i kib
    i=$(instrukce "$2" "$3")
    kib=$(pamet "$2" "$3")
    posledni=$i
    printf '%-34s %12s %12s %8s %10s\n' "$1" "$i" $((i - podlaha)) \
        "$(awk -v a="$i" -v b="$podlaha" 'BEGIN { printf "%.2f", a / b }')" "$kib"
    if [ -n "${4:-}" ] && [ $((i - podlaha)) -gt "$4" ]; then
        echo "  missed: at most $4 instructions over the floor" >&2
        nesplneno=1
    fi
    if [ "$kib" -ge "$max_pamet_kib" ]; then
        echo "  missed: under $max_pamet_kib KiB of peak memory" >&2
        nesplneno=1
    fi
}
radek 'floor: C program that only exits' "$tmp/prazdny.in" "$prazdny"
radek 'n = 1' "$tmp/n1.in" "$program" "$nad_podlahou_n1"
radek 'n = 10' "$tmp/n10.in" "$program"
radek 'n = 100' "$tmp/n100.in" "$program" "$nad_podlahou_n100"
radek 'n = 100, widest range' "$tmp/sirsi.in" "$program" "$nad_podlahou_n100"
radek 'one 1 MB word, then 5 1 9' "$tmp/slovo1.in" "$program"
slovo1=$((posledni - podlaha))
radek 'one 10 MB word, then 5 1 9' "$tmp/slovo10.in" "$program"
slovo10=$((posledni - podlaha))
# Linear in the input: ten times the word, ten times the cost, within 5 %.
if [ $((slovo10 * 100)) -lt $((slovo1 * 950)) ] || [ $((slovo10 * 100)) -gt $((slovo1 * 1050)) ]; then
    echo "  missed: the 10 MB word costs not 10 times the 1 MB word" >&2
    nesplneno=1
fi
if [ "$nesplneno" -ne 0 ]; then
    echo "targets missed" >&2
    exit 1
fi
echo "all targets met"
