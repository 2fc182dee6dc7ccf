#!/usr/bin/env python3
"""velikost_deb.py PACKAGE.deb: rewrites the package's Installed-Size as dpkg-gencontrol counts it.

CPack adds up the sizes that the file system gives its staging directories, so the field would
differ between file systems (ext4 and tmpfs). dpkg's rule counts each file in KiB, rounded up, and
1 KiB for every directory (the package's root too), symbolic link and other entry. The ar members
are written with fixed owner and mode, which CPack takes from the umask; their times stay.
"""
import gzip
import io
import math
import re
import sys
import tarfile

AR_ZNACKA = b"!<arch>\n"


def cleny_ar(data):
    """The ar archive's members, as (name, time, content)."""
    if not data.startswith(AR_ZNACKA):
        sys.exit(f"{sys.argv[1]}: not an ar archive")
    cleny = []
    i = len(AR_ZNACKA)
    while i < len(data):
        hlavicka = data[i : i + 60]
        if len(hlavicka) != 60 or hlavicka[58:60] != b"`\n":
            sys.exit(f"{sys.argv[1]}: a damaged ar header")
        nazev = hlavicka[:16].decode("ascii").rstrip().rstrip("/")
        cas = int(hlavicka[16:28])
        velikost = int(hlavicka[48:58])
        cleny.append((nazev, cas, data[i + 60 : i + 60 + velikost]))
        i += 60 + velikost + velikost % 2
    return cleny


def zapis_ar(cleny):
    vysledek = bytearray(AR_ZNACKA)
    for nazev, cas, obsah in cleny:
        hlavicka = f"{nazev:<16}{cas:<12}{0:<6}{0:<6}{0o100644:<8o}{len(obsah):<10}`\n"
        vysledek += hlavicka.encode("ascii") + obsah
        if len(obsah) % 2:
            vysledek += b"\n"
    return bytes(vysledek)


def velikost_kib(data_tar):
    """Installed-Size in KiB of a data.tar.* member's content."""
    kib = 1  # the package's root, which the archive need not list
    with tarfile.open(fileobj=io.BytesIO(data_tar), mode="r:*") as tar:
        for clen in tar:
            if clen.name in (".", "./"):
                continue
            if clen.isreg():
                kib += math.ceil(clen.size / 1024)
            elif clen.issym():
                kib += math.ceil(len(clen.linkname) / 1024)
            elif not clen.islnk():
                kib += 1
    return kib


def s_velikosti(control_tar, kib):
    """The control archive again, gzip-compressed with no time, its control file given the size."""
    vystup = io.BytesIO()
    with tarfile.open(fileobj=io.BytesIO(control_tar), mode="r:*") as vstup, tarfile.open(
        fileobj=vystup, mode="w", format=tarfile.GNU_FORMAT
    ) as novy:
        for clen in vstup:
            obsah = vstup.extractfile(clen).read() if clen.isreg() else None
            if clen.name.removeprefix("./") == "control":
                text, n = re.subn(
                    r"^Installed-Size: *\d+$",
                    f"Installed-Size: {kib}",
                    obsah.decode("utf-8"),
                    flags=re.MULTILINE,
                )
                if n != 1:
                    sys.exit(f"{sys.argv[1]}: the control file has no Installed-Size")
                obsah = text.encode("utf-8")
                clen.size = len(obsah)
            novy.addfile(clen, io.BytesIO(obsah) if obsah is not None else None)
    return gzip.compress(vystup.getvalue(), compresslevel=9, mtime=0)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: velikost_deb.py PACKAGE.deb")
    with open(sys.argv[1], "rb") as soubor:
        cleny = cleny_ar(soubor.read())
    nazvy = [nazev for nazev, _, _ in cleny]
    data = [obsah for nazev, _, obsah in cleny if nazev.startswith("data.tar")]
    if nazvy[:2] != ["debian-binary", "control.tar.gz"] or len(data) != 1:
        sys.exit(f"{sys.argv[1]}: members {nazvy}, not a .deb this script knows")
    kib = velikost_kib(data[0])
    nazev, cas, obsah = cleny[1]
    cleny[1] = (nazev, cas, s_velikosti(obsah, kib))
    with open(sys.argv[1], "wb") as soubor:
        soubor.write(zapis_ar(cleny))


if __name__ == "__main__":
    main()
