#!/bin/sh
# wine.sh PROGRAM.exe [ARG...]: runs a Windows program of the build under wine64, with
# - a prefix of its own: WINEPREFIX, else one in the build tree that holds the program;
# - WINEDEBUG=-all, as wine otherwise writes diagnostics to standard error;
# - no menu builder, which would otherwise make the desktop's menu folders (~/.config/menus,
#   ~/.local/share/applications, mime, desktop-directories) in the caller's home;
# - a wineserver kept for a minute after its last client: without one, each run pays wine's
#   start-up, and helper processes that wine starts with a run can hold the run's output pipe open
#   after it ends. The server and the prefix are made with no pipe of the caller's open.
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
