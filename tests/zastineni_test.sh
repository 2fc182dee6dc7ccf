#!/bin/sh
# zastineni_test.sh SCRIPT: tests/zastineni.sh, the package check's PATH check, against a table of
# PATHs over a small tree that stands for /, run from a folder of its own (as from a clone) that
# holds copies of its own.
set -eu
skript=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
sh=$(command -v sh)
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
k=$t/koren
mkdir -p "$k/usr/bin" "$k/usr/local/bin" "$k/tam" "$k/opt/nahodne_pole" "$k/neni_spustitelny" \
    "$t/klon/tam" "$t/klon/usr/local/bin"
ln -s usr/bin "$k/bin"
for kopie in "$k/usr/local/bin" "$k" "$t/klon/tam" "$t/klon"; do
    printf '#!/bin/sh\n' >"$kopie/nahodne_pole"
    chmod 755 "$kopie/nahodne_pole"
done
printf '#!/bin/sh\n' >"$k/neni_spustitelny/nahodne_pole"
chmod 644 "$k/neni_spustitelny/nahodne_pole"
# Root may run a file with any x bit; one without is no copy, for root too.

chyby=0
# pripad PATH STATUS TEXT WHAT: @ in PATH is the tree; with status 1, TEXT (@ the tree too) must
# stand in what the script says.
pripad() {
    cesta=$(printf '%s' "$1" | sed "s|@|$k|g")
    text=$(printf '%s' "$3" | sed "s|@|$k|g")
    vystup=$(cd "$t/klon" && PATH=$cesta "$sh" "$skript" "$k" 2>&1) && status=0 || status=$?
    if [ "$status" -ne "$2" ]; then
        echo "$4: PATH=$1: status $status, not $2; it said: $vystup" >&2
        chyby=$((chyby + 1))
    elif [ -n "$text" ] && ! printf '%s' "$vystup" | grep -Fq -- "$text"; then
        echo "$4: PATH=$1: \"$3\" not in what it said: $vystup" >&2
        chyby=$((chyby + 1))
    fi
}

pripad "@/usr/local/bin:@/usr/bin" 1 "@/usr/local/bin/nahodne_pole" "a copy before /usr/bin"
pripad "@/usr/bin:@/usr/local/bin" 0 "" "a copy after /usr/bin"
pripad "@/usr/bin/:@/usr/local/bin" 0 "" "a copy after /usr/bin/, with its slash"
pripad "@/usr/local/bin/:@/usr/bin" 1 "@/usr/local/bin/nahodne_pole" "a copy before, with a slash"
pripad "@/usr//bin:@/usr/local/bin" 0 "" "a copy after /usr//bin"
pripad "usr/local/bin:@/usr/bin" 1 "@/usr/local/bin/nahodne_pole" "a relative entry, from /"
pripad "tam:@/usr/bin" 0 "" "a relative entry with a copy only in the current folder"
pripad ":@/usr/bin" 1 "@/nahodne_pole" "an empty entry first: the current folder, /"
pripad "@/tam::@/usr/bin" 1 "@/nahodne_pole" "an empty entry between"
pripad "@/usr/bin:" 0 "" "an empty entry last, after /usr/bin"
pripad "@/tam:" 1 "@/nahodne_pole" "an empty entry last, before any /usr/bin"
pripad "." 1 "@/nahodne_pole" "the current folder alone"
pripad "@/bin:@/usr/bin" 0 "" "/bin, a link to usr/bin, before /usr/bin"
pripad "@/bin:@/usr/local/bin" 0 "" "a copy after /bin, a link to usr/bin"
pripad "@/opt:@/usr/bin" 0 "" "a folder named nahodne_pole"
pripad "@/neni_spustitelny:@/usr/bin" 0 "" "a file nahodne_pole that cannot be run"
pripad "@/zadna:@/usr/bin" 0 "" "an entry that does not exist"
pripad "@/tam" 1 "no entry of PATH is /usr/bin" "no /usr/bin"
pripad "" 1 "@/nahodne_pole" "PATH empty: the current folder"
pripad "@/usr/b*n:@/usr/local/bin" 1 "@/usr/local/bin/nahodne_pole" "a pattern, not expanded"

if [ "$chyby" -ne 0 ]; then
    echo "zastineni_test.sh: $chyby cases failed" >&2
    exit 1
fi
echo "zastineni_test.sh: every PATH judged as the dialogues would find the program"
