#!/bin/sh
# neproslo.sh PYTHON SCRIPT FOLDER: the reports of real ctest runs in FOLDER (made by its projekt/)
# through CI's .ci/neproslo.py: what it must print of each, what it must not, and its status.
set -eu
python=$1
skript=$2
slozka=$3
vsechny="web_chromium web_firefox web_wpe"
chyby=0

# pripad REPORT STATUS NAMES MUST MUST_NOT: each of MUST and MUST_NOT lines separated by '|', each
# a whole line of the output; with status 0, the output must be empty.
pripad() {
    # shellcheck disable=SC2086 # NAMES are words
    vystup=$("$python" "$skript" "$slozka/$1.xml" "$slozka/testy.json" $3 2>&1) &&
        status=0 || status=$?
    if [ "$status" -ne "$2" ]; then
        echo "$1 ($3): status $status, not $2; it printed:" >&2
        printf '%s\n' "$vystup" >&2
        chyby=$((chyby + 1))
        return 0
    fi
    if [ "$2" -eq 0 ] && [ -n "$vystup" ]; then
        echo "$1 ($3): printed, where all passed:" >&2
        printf '%s\n' "$vystup" >&2
        chyby=$((chyby + 1))
    fi
    stare_ifs=$IFS
    IFS='|'
    for radek in $4; do
        printf '%s\n' "$vystup" | grep -Fqx -- "$radek" || {
            echo "$1 ($3): no line \"$radek\" in:" >&2
            printf '%s\n' "$vystup" >&2
            chyby=$((chyby + 1))
        }
    done
    for radek in $5; do
        ! printf '%s\n' "$vystup" | grep -Fqx -- "$radek" || {
            echo "$1 ($3): the line \"$radek\" should not be in:" >&2
            printf '%s\n' "$vystup" >&2
            chyby=$((chyby + 1))
        }
    done
    IFS=$stare_ifs
}

# All passed: not a word.
pripad prosly 0 "$vsechny" "" ""
# Skipped by its status 77, its fixture's test (npm) skipped too, an engine missing; the passed
# test and the test not asked for are not shown.
pripad preskoceny 1 "$vsechny" \
    "==== web_chromium: skipped or not run (SKIP_RETURN_CODE=77); its output:|\
skipped: chromium: no package puppeteer-core in node_modules|\
npm ERR! code SELF_SIGNED_CERT_IN_CHAIN|skipped: npm ci failed (exit status 1)|\
skipped: cog is not installed (Debian: wpewebkit-driver cog)" \
    "firefox: Dialog ok|==== web_most: passed; its output:"
# Failed, its fixture's test shown as passed.
pripad selhany 1 "$vsechny" \
    "firefox: Dialog ok|firefox: Konec vstupu: no status after 5 s|\
==== web_npm, which sets up npm_baliky: passed; its output:" \
    "chromium: Dialog ok|wpe: Dialog ok"
# Not run, as the fixture's test failed: that test's output once, for both.
pripad nespusteny 1 "$vsechny" \
    "Failed test dependencies: web_npm|npm ERR! code SELF_SIGNED_CERT_IN_CHAIN" "wpe: Dialog ok"
pocet=$("$python" "$skript" "$slozka/nespusteny.xml" "$slozka/testy.json" $vsechny |
    grep -c '^==== web_npm' || true)
if [ "$pocet" -ne 1 ]; then
    echo "nespusteny: web_npm's output shown $pocet times, not once" >&2
    chyby=$((chyby + 1))
fi
# A required test that the run does not have at all is no pass.
pripad prosly 1 "web_chromium web_ctecka_chromium" \
    "==== web_ctecka_chromium: not among the tests of this run" "chromium: Dialog ok"
# Usage.
pripad prosly 2 "" "" ""

if [ "$chyby" -ne 0 ]; then
    echo "neproslo.sh: $chyby checks failed" >&2
    exit 1
fi
echo "neproslo.sh: the four reports and a missing test, each as CI must tell it"
