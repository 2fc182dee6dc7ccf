# shellcheck shell=bash
# Sourced by .ci/run: nainstaluj PACKAGE... installs those of the packages that dpkg does not have
# installed, as root with apt-get (its lists refreshed once a run); as another user it names them
# and exits 1. A file of its own so that tests/nainstaluj_test.sh can try it with stand-ins for
# dpkg-query, apt-get and id.
nainstaluj() {
    local potreba=() balik
    for balik in "$@"; do
        dpkg-query -W -f='${Status}' "$balik" 2>/dev/null | grep -q 'install ok installed' ||
            potreba+=("$balik")
    done
    [ ${#potreba[@]} -gt 0 ] || return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "missing packages: ${potreba[*]} (install them, or run as root)" >&2
        exit 1
    fi
    [ -n "${seznamy_obnoveny:-}" ] || apt-get update -qq
    seznamy_obnoveny=1
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${potreba[@]}" >/dev/null
}
