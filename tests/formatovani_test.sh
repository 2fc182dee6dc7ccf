#!/bin/sh
# formatovani_test.sh SOURCE-DIR: CI's format step (.ci/formatovani.sh) run as CI runs it, in the
# top folder of a repository, on a table of small repositories with the project's .clang-format:
# one clean, one with a slip in a file of each kind that git knows, one with a slip only in a file
# that git does not know (a build tree's). The step must fail on a slip, say which file, and change
# no file; and fail where git lists no file.
set -eu
zdroj=$(cd "$1" && pwd)
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
cisty='int f()
{
    return 1;
}
'
preklep='int f() {
  return 1;
}
'

chyby=0
# pripad WHAT STATUS SLIPPED: a repository whose a.cpp, b.hpp, c.c, d.h and build/e.cpp (not
# known to git) are clean but SLIPPED, which has the slip; the step must end with STATUS.
pripad() {
    r=$t/$(printf '%s' "$1" | tr -c 'a-z0-9' _)
    mkdir -p "$r/build"
    cp "$zdroj/.clang-format" "$r/"
    echo '/build/' >"$r/.gitignore"
    for soubor in a.cpp b.hpp c.c d.h build/e.cpp; do
        if [ "$soubor" = "$3" ]; then
            printf '%s' "$preklep" >"$r/$soubor"
        else
            printf '%s' "$cisty" >"$r/$soubor"
        fi
    done
    git -C "$r" init -q
    git -C "$r" add .
    pred=$(cd "$r" && cat a.cpp b.hpp c.c d.h build/e.cpp | cksum)
    vystup=$(cd "$r" && bash "$zdroj/.ci/formatovani.sh" 2>&1) && status=0 || status=$?
    if [ "$status" -ne "$2" ]; then
        echo "$1: status $status, not $2; it said: $vystup" >&2
        chyby=$((chyby + 1))
    elif [ "$2" -ne 0 ] && ! printf '%s' "$vystup" | grep -Fq "$3:"; then
        echo "$1: $3 not named in what it said: $vystup" >&2
        chyby=$((chyby + 1))
    elif [ "$2" -eq 0 ] && [ "$vystup" != 4 ]; then
        echo "$1: \"$vystup\" printed, not the 4 files it checked" >&2
        chyby=$((chyby + 1))
    fi
    if [ "$(cd "$r" && cat a.cpp b.hpp c.c d.h build/e.cpp | cksum)" != "$pred" ]; then
        echo "$1: the step changed the files" >&2
        chyby=$((chyby + 1))
    fi
}

pripad "all clean" 0 ""
pripad "a slip in a .cpp" 1 a.cpp
pripad "a slip in a .hpp" 1 b.hpp
pripad "a slip in a .c" 1 c.c
pripad "a slip in a .h" 1 d.h
pripad "a slip only in a build tree, which git does not know" 0 build/e.cpp

# Where git lists no file, outside a repository or in one that knows no C or C++ file, the step
# must fail rather than pass having checked nothing.
mkdir "$t/bez_repozitare" "$t/bez_souboru"
git -C "$t/bez_souboru" init -q
for r in bez_repozitare bez_souboru; do
    if vystup=$(cd "$t/$r" && GIT_CEILING_DIRECTORIES=$t bash "$zdroj/.ci/formatovani.sh" 2>&1 \
        </dev/null); then
        echo "$r: the step passed, having checked no file; it said: $vystup" >&2
        chyby=$((chyby + 1))
    fi
done

if [ "$chyby" -ne 0 ]; then
    echo "formatovani_test.sh: $chyby checks failed" >&2
    exit 1
fi
echo "formatovani_test.sh: the format step fails on a slip in each kind of file git knows"
