#!/usr/bin/env bash
# formatovani.sh: CI's format step, run in the top folder of a clone: every C and C++ file that git
# knows against .clang-format; any difference fails it, with clang-format's own account. Prints
# how many files it checked. A script of its own so that tests/formatovani_test.sh runs this very
# step on a repository with a slip.
set -euo pipefail
# A failing git fails the step, and so does an empty list: clang-format given no file would read
# its standard input and pass.
seznam=$(git ls-files '*.cpp' '*.hpp' '*.c' '*.h')
if [ -z "$seznam" ]; then
    echo "formatovani.sh: git knows no C or C++ file here" >&2
    exit 1
fi
mapfile -t zdroje <<<"$seznam"
clang-format --dry-run -Werror "${zdroje[@]}"
echo "${#zdroje[@]}"
