#!/bin/sh
# vrat_klon.sh CLONE: run by root (as through sudo) in a user's clone, gives everything in it back
# to the clone's owner, whose own commands can then use and replace the build trees. Everything,
# not only root's: npm ci as root keeps the owners that its packages' archives name. CLONE may be a
# symbolic link to the clone, or a path through one: the clone itself is given back, with its
# owner's. No symbolic link is followed (-h, and -R's default -P), so nothing outside the clone
# changes hands. Run by another user, or in a clone of root's, it changes nothing.
set -eu
if [ $# -ne 1 ]; then
    echo "usage: vrat_klon.sh CLONE" >&2
    exit 2
fi
klon=$(cd -P -- "$1" && pwd)
vlastnik=$(stat -c %u "$klon")
if [ "$(id -u)" -eq 0 ] && [ "$vlastnik" != 0 ]; then
    chown -R -h "$vlastnik:$(stat -c %g "$klon")" "$klon"
fi
