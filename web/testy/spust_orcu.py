# Starts Orca for the screen-reader test, run by Orca's own Python with Orca's arguments after it.
# It waits for the accessibility registry first (Orca gives up on a desktop that does not answer
# yet), and it leaves out Orca's refusal to start beside another Orca of the same user: the test
# runs one Orca of its own in its own session, whatever else runs on the machine.
import runpy
import sys
import time

import pyatspi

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
