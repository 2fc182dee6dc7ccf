#!/bin/sh
# vydani.sh: the release. From the committed tree of a clone (or from an unpacked source tarball)
# it makes the source tarball, then, from that tarball unpacked, the .deb for amd64 and for arm64,
# the Windows ZIP and the browser page, and leaves in build-release/ only these five and SHA256SUMS.
#
# The bytes depend on the source alone, not on the folder, file system, umask, time zone, locale or
# file times: every time is SOURCE_DATE_EPOCH, the last commit's time, which the tarball records
# in its file SOURCE_DATE_EPOCH for a build from it.
set -eu
umask 022
TZ=UTC
LC_ALL=C
export TZ LC_ALL
# What the caller's environment would otherwise give the compilers, CMake or gzip.
unset CC CXX CFLAGS CXXFLAGS CPPFLAGS LDFLAGS CMAKE_TOOLCHAIN_FILE CMAKE_GENERATOR DESTDIR GZIP

zdroj=$(cd "$(dirname "$0")/.." && pwd)
vystup=$zdroj/build-release

# The tools of the four builds and of the packing; what Debian packages they come in is said by the
# lists of packaging/baliky.txt that README.md's release command joins.
chybi=
# The version of clang that the web build calls (cmake/clang.cmake), once cmake is there to say it.
clang=
if command -v cmake >/dev/null 2>&1; then
    clang=-$(cmake -P "$zdroj/cmake/clang.cmake")
fi
for nastroj in cmake cpack gcc g++ aarch64-linux-gnu-g++ x86_64-w64-mingw32-g++-posix \
    x86_64-w64-mingw32-windres "clang++$clang" "wasm-ld$clang" "llvm-ar$clang" wasm-opt esbuild \
    base64 dpkg-shlibdeps file gzip python3 strip-nondeterminism sha256sum; do
    command -v "$nastroj" >/dev/null 2>&1 || chybi="$chybi $nastroj"
done
if [ -e "$zdroj/.git" ] && ! command -v git >/dev/null 2>&1; then
    chybi="$chybi git"
fi
if [ -n "$chybi" ]; then
    # The lists as README.md's release command joins them.
    baliky=$(sh "$zdroj/packaging/baliky.sh" program vydani balik stranka)
    echo "vydani.sh: missing:$chybi (Debian: $baliky)" >&2
    exit 1
fi

verze=$(cmake -P "$zdroj/cmake/verze.cmake")
nazev=nahodne_pole-$verze

# A clone: the committed tree and its time. An unpacked tarball: the time it records.
if [ -e "$zdroj/.git" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$zdroj" log -1 --format=%ct)
    if [ -n "$(git -C "$zdroj" status --porcelain --untracked-files=no)" ]; then
        echo "vydani.sh: uncommitted changes are not in the release" >&2
    fi
elif [ -f "$zdroj/SOURCE_DATE_EPOCH" ]; then
    SOURCE_DATE_EPOCH=$(cat "$zdroj/SOURCE_DATE_EPOCH")
else
    echo "vydani.sh: neither a git clone nor an unpacked release tarball" >&2
    exit 1
fi
export SOURCE_DATE_EPOCH

rm -rf "$vystup"
prace=$vystup/prace
mkdir -p "$prace/strom/$nazev" "$prace/zdroj" "$prace/baliky"
trap 'echo "vydani.sh: failed; the logs are in $prace" >&2' EXIT

# The source: every file of the commit, or of the unpacked tarball but its build trees.
if [ -e "$zdroj/.git" ]; then
    git -C "$zdroj" archive --format=tar HEAD | tar -xf - -C "$prace/strom/$nazev"
else
    (cd "$zdroj" && tar --exclude='./build*' -cf - .) | tar -xf - -C "$prace/strom/$nazev"
fi
echo "$SOURCE_DATE_EPOCH" >"$prace/strom/$nazev/SOURCE_DATE_EPOCH"
tarball=$vystup/$nazev.tar.gz
(cd "$prace/strom" && tar --sort=name --format=gnu --mtime="@$SOURCE_DATE_EPOCH" \
    --owner=0 --group=0 --numeric-owner --mode='u+rw,go-w,a+rX' -cf - "$nazev") |
    gzip -9n >"$tarball"

# The packages and the page, from the tarball unpacked; the four builds side by side.
tar -xzf "$tarball" -C "$prace/zdroj"
strom=$prace/zdroj/$nazev
postav() {
    sestaveni=$prace/$1
    shift
    cmake -S "$strom" -B "$sestaveni" -DCMAKE_BUILD_TYPE=Release -DNAHODNE_POLE_TESTS=OFF "$@" &&
        cmake --build "$sestaveni" -j "$(nproc)"
}
postav amd64 -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ >"$prace/amd64.log" 2>&1 &
amd64=$!
postav arm64 -DCMAKE_TOOLCHAIN_FILE="$strom/cmake/aarch64-linux-gnu.cmake" \
    >"$prace/arm64.log" 2>&1 &
arm64=$!
postav windows -DCMAKE_TOOLCHAIN_FILE="$strom/cmake/mingw-w64-x86_64.cmake" \
    >"$prace/windows.log" 2>&1 &
windows=$!
postav web -DCMAKE_TOOLCHAIN_FILE="$strom/cmake/wasm32-wasi.cmake" >"$prace/web.log" 2>&1 &
web=$!
selhalo=
wait "$amd64" || selhalo="$selhalo amd64"
wait "$arm64" || selhalo="$selhalo arm64"
wait "$windows" || selhalo="$selhalo windows"
wait "$web" || selhalo="$selhalo web"
if [ -n "$selhalo" ]; then
    echo "vydani.sh: the build failed for:$selhalo (logs in $prace)" >&2
    exit 1
fi

for sestaveni in amd64 arm64; do
    (cd "$prace/$sestaveni" && cpack -G DEB -B "$prace/baliky") >"$prace/$sestaveni-cpack.log" 2>&1
done
(cd "$prace/windows" && cpack -G ZIP -B "$prace/baliky") >"$prace/windows-cpack.log" 2>&1
# The ZIP's members sorted and dated by SOURCE_DATE_EPOCH, and no extra fields of the build's times.
strip-nondeterminism -t zip -T "$SOURCE_DATE_EPOCH" "$prace/baliky/$nazev-win64.zip" >/dev/null

soubory="$nazev.tar.gz nahodne-pole_${verze}_amd64.deb nahodne-pole_${verze}_arm64.deb \
$nazev-win64.zip $nazev.html"
for soubor in nahodne-pole_${verze}_amd64.deb nahodne-pole_${verze}_arm64.deb $nazev-win64.zip; do
    mv "$prace/baliky/$soubor" "$vystup/"
done
mv "$prace/web/nahodne_pole.html" "$vystup/$nazev.html"
# shellcheck disable=SC2086 # the five names, split on purpose
(cd "$vystup" && sha256sum $soubory >SHA256SUMS)
trap - EXIT
rm -rf "$prace"
cat "$vystup/SHA256SUMS"
