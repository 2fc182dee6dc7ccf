#!/usr/bin/env python3
"""Says why required tests did not pass.

    python3 .ci/neproslo.py JUNIT TESTS NAME...

JUNIT is ctest's JUnit report of a run (--output-junit), TESTS what `ctest --show-only=json-v1`
prints for that tree. For each NAME that did not pass (skipped, failed, not run, or not in the
run at all) it prints the test's verdict and output, then those of every test that sets up a
fixture the test requires, as web_npm does for the browser tests; it exits 1. When all passed it
prints nothing and exits 0.

ctest's own LastTest.log cannot tell: it writes "Test Passed." for a test skipped by its
SKIP_RETURN_CODE too. A test that cannot run here may be named "NAME: its reason", as
cmake/testy.cmake names them; that is NAME too.
"""
import json
import sys
import xml.etree.ElementTree as ET


def vysledky(junit):
    """Each test of the report: its name, its verdict (None when it passed), its output."""
    slova = {'fail': 'failed', 'notrun': 'skipped or not run', 'disabled': 'disabled'}
    for pripad in ET.parse(junit).getroot().iter('testcase'):
        status = pripad.get('status')
        verdikt = None
        if status != 'run':
            verdikt = slova.get(status, f'status {status}')
            duvody = [p.get('message') for p in pripad if p.get('message')]
            if duvody:
                verdikt += f' ({", ".join(duvody)})'
        yield pripad.get('name'), verdikt, pripad.findtext('system-out') or ''


def vlastnosti(tests):
    """Each test's FIXTURES_REQUIRED and FIXTURES_SETUP, by name."""
    with open(tests, encoding='utf-8') as soubor:
        popis = json.load(soubor)
    vysledek = {}
    for test in popis['tests']:
        hodnoty = {v['name']: v['value'] for v in test.get('properties', [])}
        vysledek[test['name']] = (hodnoty.get('FIXTURES_REQUIRED', []),
                                  hodnoty.get('FIXTURES_SETUP', []))
    return vysledek


def najdi(jmeno, testy):
    """The test called NAME, or "NAME: reason"; None when the run has neither."""
    for nazev in testy:
        if nazev == jmeno or nazev.startswith(jmeno + ': '):
            return nazev
    return None


def vypis(nazev, verdikt, vystup, proc=''):
    print(f'==== {nazev}{proc}: {verdikt or "passed"}; its output:')
    print(vystup.rstrip('\n') or '(none)')


def main(argv):
    if len(argv) < 4:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    testy = {nazev: (verdikt, vystup) for nazev, verdikt, vystup in vysledky(argv[1])}
    fixtures = vlastnosti(argv[2])
    vypsane = set()
    neproslo = False
    for jmeno in argv[3:]:
        nazev = najdi(jmeno, testy)
        if nazev is None:
            print(f'==== {jmeno}: not among the tests of this run')
            neproslo = True
            continue
        verdikt, vystup = testy[nazev]
        if verdikt is None:
            continue
        neproslo = True
        vypis(nazev, verdikt, vystup)
        for fixture in fixtures.get(nazev, ([], []))[0]:
            for pripravny, (_, nastavuje) in fixtures.items():
                if fixture in nastavuje and pripravny not in vypsane and pripravny in testy:
                    vypsane.add(pripravny)
                    vypis(pripravny, *testy[pripravny], f', which sets up {fixture}')
    return 1 if neproslo else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
