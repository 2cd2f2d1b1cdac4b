"""Waits until the running tavrin application shows every accessible name given on the command
line through AT-SPI, as a screen reader would find them; exits 1 naming those still missing."""
import sys
import time

import pyatspi


def names_below(accessible, found):
    try:
        found.add(accessible.name)
        for index in range(accessible.childCount):
            names_below(accessible.getChildAtIndex(index), found)
    except Exception:  # an object may go away while it is walked
        pass
    return found


def tavrin_names():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is not None and application.name == "tavrin":
            return names_below(application, set())
    return set()


wanted = set(sys.argv[1:])
deadline = time.time() + 20
missing = wanted
while missing and time.time() < deadline:
    missing = wanted - tavrin_names()
    if missing:
        time.sleep(0.3)
if missing:
    print("not found through AT-SPI:", sorted(missing))
    sys.exit(1)
