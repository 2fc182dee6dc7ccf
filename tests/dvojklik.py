#!/usr/bin/env python3
"""dvojklik.py EMULATOR PROGRAM.exe: the program started as from Explorer, alone on a console of its
own (wine gives one to a program on a pseudo-terminal): after the report, and after a run that ends
with the input, it waits for Enter with a hint on the console, also when standard error goes to a
file, and ends once Enter is pressed. With its standard output in a file, the window holds nothing
to read: it ends at once, without the hint."""
import os
import re
import select
import subprocess
import sys
import tempfile
import time
import tty


# wine draws its console with escape sequences, a space often as a cursor move: the text is
# compared with them and all white space taken out.
RIDICI = re.compile(r"\x1b\[[0-9;?]*[A-Za-z]|\x1b\][^\x07]*\x07|\s")


def cti_do(master, text, do_kdy, videno):
    """Reads the terminal until `text` shows up in what was seen, or the deadline passes."""
    while text not in RIDICI.sub("", videno[0]) and time.monotonic() < do_kdy:
        if select.select([master], [], [], 0.1)[0]:
            try:
                videno[0] += os.read(master, 4096).decode("ascii", "replace")
            except OSError:
                break
    return text in RIDICI.sub("", videno[0])


def dvojklik(prikaz, odpoved, ocekavany_stav, co_pred_vyzvou, chyby=None):
    """One run on its own console: `odpoved` typed at the count prompt, then the wait for Enter.
    Standard error goes to the file `chyby` when given, else to the console."""
    master, slave = os.openpty()
    # Keys reach the console as typed: Enter is a CR, as on Windows.
    tty.setraw(slave)
    program = subprocess.Popen(prikaz, stdin=slave, stdout=slave,
                               stderr=slave if chyby is None else chyby, start_new_session=True)
    os.close(slave)
    videno = [""]
    try:
        if not cti_do(master, "Zadejpocetprvku!", time.monotonic() + 60, videno):
            sys.exit("no count prompt; the terminal showed: %r" % videno[0])
        os.write(master, odpoved)
        if not cti_do(master, "StiskniEnter", time.monotonic() + 30, videno):
            sys.exit("no hint to press Enter; the terminal showed: %r" % videno[0])
        text = RIDICI.sub("", videno[0])
        if not 0 <= text.find(co_pred_vyzvou) < text.find("StiskniEnter"):
            sys.exit("no %r before the hint; the terminal showed: %r" % (co_pred_vyzvou, videno[0]))
        time.sleep(1)
        if program.poll() is not None:
            sys.exit("ended with status %d without waiting for Enter" % program.returncode)
        os.write(master, b"\r")
        try:
            stav = program.wait(timeout=30)
        except subprocess.TimeoutExpired:
            sys.exit("still waiting after Enter")
        if stav != ocekavany_stav:
            sys.exit("ended with status %d, not %d" % (stav, ocekavany_stav))
    finally:
        if program.poll() is None:
            program.kill()
        os.close(master)


def vystup_do_souboru(prikaz):
    """One run on its own console with standard output in a file: the replies typed, the report in
    the file, and the end without the hint or a wait."""
    master, slave = os.openpty()
    tty.setraw(slave)
    with tempfile.TemporaryFile() as vystup:
        program = subprocess.Popen(prikaz, stdin=slave, stdout=vystup, stderr=slave,
                                   start_new_session=True)
        os.close(slave)
        videno = [""]
        try:
            os.write(master, b"5 1 9\r")
            do_kdy = time.monotonic() + 60
            napoveda = False
            while program.poll() is None and not napoveda and time.monotonic() < do_kdy:
                napoveda = cti_do(master, "StiskniEnter", time.monotonic() + 1, videno)
            napoveda = cti_do(master, "StiskniEnter", time.monotonic() + 0.5, videno)
            if napoveda:
                sys.exit("with standard output in a file, the hint came: %r" % videno[0])
            if program.poll() is None:
                sys.exit("with standard output in a file, still running after 60 s; the terminal "
                         "showed: %r" % videno[0])
            if program.returncode != 0:
                sys.exit("with standard output in a file, ended with status %d"
                         % program.returncode)
            vystup.seek(0)
            if b"Neserazene Serazene" not in vystup.read():
                sys.exit("with standard output in a file, the file lacks the report")
        finally:
            if program.poll() is None:
                program.kill()
            os.close(master)


def main():
    # The report, then the wait; and Ctrl+Z, Enter (the end of input) at the first prompt, then the
    # wait after the failed run.
    dvojklik(sys.argv[1:], b"5 1 9\r", 0, "NeserazeneSerazene")
    dvojklik(sys.argv[1:], b"\x1a\r", 1, "Zadejpocetprvku!")
    # With standard error in a file, the hint still reaches the console, and only the console.
    with tempfile.TemporaryFile() as chyby:
        dvojklik(sys.argv[1:], b"5 1 9\r", 0, "NeserazeneSerazene", chyby)
        chyby.seek(0)
        if b"Stiskni" in chyby.read():
            sys.exit("the hint went to standard error too")
    vystup_do_souboru(sys.argv[1:])
    print("waited for Enter after the report and after the end of input, also with standard error "
          "in a file, and ended on it; with standard output in a file, ended without waiting")


main()
