#!/bin/sh
# wine.sh PROGRAM.exe [ARG...]: runs a Windows program of the build under wine64, with
# - a prefix of its own: WINEPREFIX, else one in the build tree that holds the program;
# - WINEDEBUG=-all, as wine otherwise writes diagnostics to standard error;
# - no menu builder, which would otherwise make the desktop's menu folders (~/.config/menus,
#   ~/.local/share/applications, mime, desktop-directories) in the caller's home;
# - a wineserver kept for a minute after its last client: without one, each run pays wine's
#   start-up, and helper processes that wine starts with a run can hold the run's output pipe open
#   after it ends. The server and the prefix are made with no pipe of the caller's open.
# What a Windows program does differently under wine, as the tests meet it: standard output is in
# text mode (every line ends in CR LF, and a byte 0x1A in piped input ends the input; after a
# reply that ends in a lone CR on a pipe, the C runtime waits for one more byte to see whether LF
# follows); most failed reads and writes give EINVAL, "Invalid argument" (a pipe whose reader has
# gone, a directory, a closed standard input), where Linux gives EPIPE, EISDIR and EBADF, so the
# tests check the line up to its reason; with both standard output and standard error closed,
# wine's status is 0 whatever the program returns. For each prefix it has run in, wine keeps a
# folder /tmp/wine-XXXXXX for its server, which stays after the server has ended.
# By hand, in a terminal: `WINEDEBUG=-all /usr/lib/wine/wine64 build-windows/nahodne_pole.exe`
# gives the program a console of its own, as Explorer does, so it waits for Enter after the report
# (/usr/bin/wine goes through the 32-bit loader where wine32 is installed, and then neither hints
# nor waits). Ctrl+Z is the terminal's suspend key there and never reaches the program: run it as
# `stty susp undef; ...; stty susp ^Z` for Windows's Ctrl+Z, Enter; and a run the shell stopped
# resumes only as `stty -icanon -echo -icrnl -ixon -iexten; fg; stty sane`.
set -eu
wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
if [ -z "${WINEPREFIX:-}" ]; then
    build=$(cd "$(dirname "$1")" && pwd)
    while [ ! -f "$build/CMakeCache.txt" ]; do
        if [ "$build" = / ]; then
            echo "wine.sh: $1 is in no build tree; set WINEPREFIX" >&2
            exit 1
        fi
        build=$(dirname "$build")
    done
    WINEPREFIX=$build/wine
fi
WINEDLLOVERRIDES=${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}winemenubuilder.exe=d
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES
mkdir -p "$WINEPREFIX"
(
    # One caller at a time starts the server and makes the prefix.
    flock 9
    # The lock's descriptor stays with this shell: a server that kept it would hold the lock.
    if wineserver -p60 </dev/null >/dev/null 2>&1 9>&-; then
        # A new server: the first program it runs starts wine's services, which stay with it.
        if [ -f "$WINEPREFIX/system.reg" ]; then
            "$wine64" cmd.exe /c exit </dev/null >/dev/null 2>&1 9>&-
        else
            "$wine64" wineboot -i </dev/null >/dev/null 2>&1 9>&-
        fi
    fi
) 9>"$WINEPREFIX/.zamek"
exec "$wine64" "$@"
