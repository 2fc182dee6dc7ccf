# Starts Orca for the screen-reader test, run by Orca's own Python with Orca's arguments after it.
# It waits for the accessibility registry first (Orca gives up on a desktop that does not answer
# yet), and it leaves out Orca's refusal to start beside another Orca of the same user: the test
# runs one Orca of its own in its own session, whatever else runs on the machine. Where
# NAHODNE_POLE_BRAILLE names a file, each line Orca puts on a braille display goes to it as it
# comes, a JSON object a line: {"cas": seconds since the epoch, "radek": the line}; Orca brailles
# with no display attached too.
import json
import logging
import os
import runpy
import sys
import time

import pyatspi


class Braille(logging.Handler):
    """Orca's braille module logs each line it shows: those lines, to a file, as they come."""

    def __init__(self, soubor):
        super().__init__()
        self.soubor = open(soubor, 'a', buffering=1, encoding='utf-8')

    def emit(self, zaznam):
        zprava = zaznam.getMessage()
        if zprava.startswith("BRAILLE LINE:  '") and zprava.endswith("'"):
            radek = zprava[len("BRAILLE LINE:  '"):-1]
            self.soubor.write(json.dumps({'cas': zaznam.created, 'radek': radek}) + '\n')


if os.environ.get('NAHODNE_POLE_BRAILLE'):
    zapis = logging.getLogger('braille')
    zapis.setLevel(logging.INFO)
    zapis.propagate = False
    zapis.addHandler(Braille(os.environ['NAHODNE_POLE_BRAILLE']))

for _ in range(100):
    try:
        if pyatspi.Registry.getDesktop(0) is not None:
            break
    except Exception:
        pass
    time.sleep(0.1)
else:
    sys.exit('spust_orcu.py: the accessibility registry did not answer within 10 s')

orca = runpy.run_path(sys.argv[1], run_name='orca_pro_test')
prostredi = orca['main'].__globals__
prostredi['otherOrcas'] = lambda: []
# Under its own name Orca would show to another Orca's check, which looks for processes so named.
prostredi['setProcessName'] = lambda jmeno: False
sys.argv = ['orca'] + sys.argv[2:]
sys.exit(orca['main']())
