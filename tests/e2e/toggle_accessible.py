"""Finds a check box of the running tavrin application by its accessible name through AT-SPI and
runs its toggle action, as a screen reader or a switch-access tool would; exits 1 when the box or
its action is not found within 20 seconds."""
import sys
import time

import pyatspi


def find(accessible, name):
    try:
        if accessible.name == name and accessible.getRole() == pyatspi.ROLE_CHECK_BOX:
            return accessible
        for index in range(accessible.childCount):
            found = find(accessible.getChildAtIndex(index), name)
            if found is not None:
                return found
    except Exception:  # an object may go away while it is walked
        pass
    return None


def tavrin_box(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is not None and application.name == "tavrin":
            return find(application, name)
    return None


name = sys.argv[1]
deadline = time.time() + 20
box = None
while box is None and time.time() < deadline:
    box = tavrin_box(name)
    if box is None:
        time.sleep(0.3)
if box is None:
    print("not found through AT-SPI:", name)
    sys.exit(1)
action = box.queryAction()
names = [action.getName(i).lower() for i in range(action.nActions)]
for wanted in ("toggle", "press", "click"):
    if wanted in names:
        action.doAction(names.index(wanted))
        sys.exit(0)
print("no toggle action among", names)
sys.exit(1)
