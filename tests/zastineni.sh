#!/bin/sh
# zastineni.sh [ROOT]: whether the program that PATH finds first, as the package's dialogues run it
# from the folder /, would be the package's /usr/bin/nahodne_pole. Fails, naming it, where another
# copy comes first, and where no entry of PATH is /usr/bin. Entries count as the folders they
# resolve to: /usr/bin/ with its slash, and /bin where it is a link to usr/bin, are /usr/bin. A
# relative entry, and an empty one (the current folder), are judged from /, where the dialogues
# run. What is no executable file, such as a folder named nahodne_pole, is no copy: the shell and
# execvp pass it by. ROOT stands for / in the tests: relative entries are judged from it, and the
# package's folder is ROOT/usr/bin. Shell built-ins only, whatever PATH holds.
set -eu
koren=${1:-/}
unset CDPATH
usr_bin=$(cd -P -- "$koren/usr/bin" && pwd)
stare_ifs=$IFS
# The entries as execvp reads them: a ':' ends each one, so the one after the last ':' is there
# too, empty where PATH ends in ':'.
IFS=:
set -f
cesta=$PATH:
nalezena=
for slozka in $cesta; do
    skutecna=$(cd -P -- "$koren" && cd -P -- "${slozka:-.}" 2>/dev/null && pwd) || continue
    [ "$skutecna" != "$usr_bin" ] || {
        nalezena=1
        break
    }
    kopie=${skutecna%/}/nahodne_pole
    if [ -f "$kopie" ] && [ -x "$kopie" ]; then
        echo "zastineni.sh: $kopie (PATH's entry \"$slozka\") comes before /usr/bin on PATH, so" \
            "the dialogues would run it, not the package's program. Remove it (README's install" \
            "into /usr/local: sudo rm /usr/local/bin/nahodne_pole" \
            "/usr/local/share/man/man1/nahodne_pole.1)" >&2
        exit 1
    fi
done
set +f
IFS=$stare_ifs
if [ -z "$nalezena" ]; then
    echo "zastineni.sh: no entry of PATH is /usr/bin, so the dialogues would not find the" \
        "package's program there: PATH=$PATH" >&2
    exit 1
fi
