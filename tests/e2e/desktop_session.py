"""A private desktop for end-to-end tests written in Python: an Xvfb of 1024x768, a window
manager (openbox, icewm) or none, a tray host, a private accessibility bus, and the tools that
look at and drive it (xdotool, xprop, xwininfo, AT-SPI through pyatspi, python-xlib)."""

import os
import re
import shutil
import signal
import subprocess
import sys
import time
from pathlib import Path

SKIPPED = 77
SCREEN = (1024, 768)
# Window managers whose task bar holds a system tray of its own.
WITH_TRAY = {"icewm"}


class Unavailable(Exception):
    """The X server, the window manager or the tray host could not be started."""


def in_ci():
    return os.environ.get("CI") == "true"


def run_in_session(script, argv, main):
    """Runs `main` inside a private session bus (dbus-run-session), started once for the
    script; exits with 77 when the desktop could not be set up, unless CI=true."""
    if os.environ.get("TAVRIN_TEST_SESSION") != "1":
        environment = dict(os.environ, TAVRIN_TEST_SESSION="1")
        if shutil.which("dbus-run-session") is None:
            print("dbus-run-session is not installed", file=sys.stderr)
            sys.exit(1 if in_ci() else SKIPPED)
        os.execvpe("dbus-run-session",
                   ["dbus-run-session", "--", "/usr/bin/python3", script] + argv[1:], environment)
    result = main()
    sys.exit(result)


def wait(condition, timeout=10.0):
    """Asks again every 50 ms until the condition holds or the time is up."""
    end = time.monotonic() + timeout
    while True:
        try:
            if condition():
                return True
        except Exception:  # an object may vanish while it is looked at
            pass
        if time.monotonic() > end:
            return False
        time.sleep(0.05)


def configured_root(root, work):
    """A drive root whose configuration folder was unlocked before (no hint, no help at start)
    and saved (no first-use panel); port 1 links to nothing."""
    configuration = root / "Velmora.CFG"
    configuration.mkdir(parents=True)
    (configuration / "PASSWORD.TAG").write_bytes(b"01/01/2024 08:00:00\r\n")
    (root / "ports").mkdir()
    (root / "ports" / "COM1").symlink_to(work / "no-device")
    return configuration


class Desktop:
    wait = staticmethod(wait)

    def __init__(self, work, window_manager, tray):
        self.work = Path(work)
        self.window_manager = window_manager
        self.processes = []
        self.environment = {k: v for k, v in os.environ.items()
                            if k not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY")}
        self.controls = {}
        try:
            self._start_x()
            self._start_accessibility_bus()
            if window_manager != "none":
                self._start_window_manager(window_manager)
            if tray and window_manager not in WITH_TRAY:
                self._start_tray_host()
        except Unavailable:
            self.close()
            raise

    # Starting and ending.

    def _spawn(self, argv, **options):
        process = subprocess.Popen(argv, env=self.environment, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   start_new_session=True, **options)
        self.processes.append(process)
        return process

    def _start_x(self):
        if shutil.which("Xvfb") is None:
            raise Unavailable("Xvfb is not installed")
        read_end, write_end = os.pipe()
        self._spawn(["Xvfb", "-displayfd", str(write_end), "-noreset", "-nolisten", "tcp",
                     "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24"], pass_fds=(write_end,))
        os.close(write_end)
        number = b""
        end = time.monotonic() + 10
        while not number.endswith(b"\n") and time.monotonic() < end:
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        if not number.strip():
            raise Unavailable("Xvfb did not start")
        self.display = ":" + number.decode().strip()
        self.environment["DISPLAY"] = self.display

    def _start_accessibility_bus(self):
        launcher = "/usr/libexec/at-spi-bus-launcher"
        if not os.path.exists(launcher):
            raise Unavailable("at-spi2-core is not installed")
        self._spawn([launcher, "--launch-immediately"])
        self.environment["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        os.environ["DISPLAY"] = self.display  # for pyatspi in this process

    def _start_window_manager(self, name):
        if shutil.which(name) is None:
            raise Unavailable(f"{name} is not installed")
        self._spawn([name])
        if not wait(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.x("xprop", "-root")):
            raise Unavailable(f"{name} did not start")
        # A program started before the tray is there takes the desktop for one without.
        if name in WITH_TRAY and not wait(
                lambda: '"SystemTray"' in self.x("xwininfo", "-root", "-tree")):
            raise Unavailable(f"the tray of {name} did not appear")

    def _start_tray_host(self):
        if shutil.which("trayer") is None:
            raise Unavailable("trayer is not installed")
        self._spawn(["trayer", "--edge", "top", "--align", "right", "--widthtype", "request",
                     "--height", "24", "--SetDockType", "true", "--transparent", "false"])
        if not wait(lambda: '"panel"' in self.x("xwininfo", "-root", "-tree")):
            raise Unavailable("trayer did not start")

    def start_tavrin(self, binary, root, *arguments):
        environment = dict(self.environment, TAVRIN_ROOT=str(root))
        log = open(self.work / "tavrin.log", "ab")
        process = subprocess.Popen([binary, *arguments], env=environment, cwd=root,
                                   stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        self.processes.insert(0, process)
        self.tavrin = process
        return process

    def run_tavrin(self, binary, root, *arguments):
        environment = dict(self.environment, TAVRIN_ROOT=str(root))
        return subprocess.run([binary, *arguments], env=environment, cwd=root, timeout=30,
                              capture_output=True, text=True)

    def close(self):
        for process in self.processes:
            if process.poll() is None:
                try:
                    # Each helper leads a group of its own: its children (a bus daemon) go too.
                    if process is getattr(self, "tavrin", None):
                        process.terminate()
                    else:
                        os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        shutil.rmtree(self.work, ignore_errors=True)

    # X windows.

    def x(self, *argv):
        run = subprocess.run(argv, env=self.environment, capture_output=True, text=True,
                             timeout=30)
        return run.stdout

    def find_window(self, title, other_than=None):
        for line in self.x("xdotool", "search", "--onlyvisible", "--name", title).split():
            if int(line) != other_than:
                return int(line)
        return None

    def wait_for_window(self, title, visible=True, other_than=None):
        found = []

        def look():
            if visible:
                window = self.find_window(title, other_than)
            else:
                ids = self.x("xdotool", "search", "--name", title).split()
                window = int(ids[0]) if ids else None
            if window is not None:
                found.append(window)
            return window is not None

        return found[-1] if wait(look) else None

    def viewable(self, window):
        if window is None:
            return False
        return "IsViewable" in self.x("xwininfo", "-id", str(window))

    def stacking(self):
        """Tavrin's and the helpers' windows, bottom to top."""
        if self.window_manager != "none":
            text = self.x("xprop", "-root", "_NET_CLIENT_LIST_STACKING")
            return [int(found, 16) for found in re.findall(r"0x[0-9a-f]+", text)]
        # Without a window manager the top-level windows are the root's children, which
        # xwininfo lists top to bottom.
        text = self.x("xwininfo", "-root", "-children")
        return [int(found, 16) for found in re.findall(r"^\s+(0x[0-9a-f]+)", text, re.M)][::-1]

    def above(self, window, other):
        order = self.stacking()
        return window in order and other in order and order.index(window) > order.index(other)

    def focused(self, window):
        if self.window_manager != "none":
            answer = self.x("xdotool", "getactivewindow").strip()
        else:
            answer = self.x("xdotool", "getwindowfocus").strip()
        return answer.isdigit() and int(answer) == window

    def frame(self, window):
        """Left, top, width and height of the window with its frame."""
        text = self.x("xwininfo", "-frame", "-id", str(window))

        def number(label):
            return int(re.search(label + r":\s+(-?\d+)", text).group(1))

        if self.window_manager == "none":
            return (number("Absolute upper-left X"), number("Absolute upper-left Y"),
                    number("Width"), number("Height"))
        # With -frame, the relative position is the frame's border around the window.
        left = number("Absolute upper-left X") - number("Relative upper-left X")
        top = number("Absolute upper-left Y") - number("Relative upper-left Y")
        return (left, top, number("Width") + 2 * number("Relative upper-left X"),
                number("Height") + number("Relative upper-left Y") + number("Relative upper-left X"))

    def on_screen(self, window):
        left, top, width, height = self.frame(window)
        return left >= 0 and top >= 0 and left + width <= SCREEN[0] and top + height <= SCREEN[1]

    def key_to(self, window, keys):
        """Real key events (XTEST) to the window, which must have the focus; "close" is the
        window manager's close request instead."""
        if keys == "close":
            return self.close_window(window)
        wait(lambda: self.focused(window), timeout=3)
        self.x("xdotool", "key", "--clearmodifiers", *keys.split())

    def type_to(self, window, text, *keys):
        wait(lambda: self.focused(window), timeout=3)
        self.x("xdotool", "type", "--delay", "20", text)
        if keys:
            self.x("xdotool", "key", *keys)

    def close_window(self, window):
        """The window manager's close request, sent again while the window stays: on a loaded
        machine one can be lost while the program is still busy with the window's mapping."""
        for _ in range(3):
            self.send_delete_window(window)
            if wait(lambda: not self.viewable(window), timeout=3):
                return True
        return False

    def send_delete_window(self, window):
        """The close request a window manager sends for its close button and Alt+F4."""
        from Xlib import X, display
        from Xlib.protocol import event
        connection = display.Display(self.display)
        protocols = connection.intern_atom("WM_PROTOCOLS")
        delete = connection.intern_atom("WM_DELETE_WINDOW")
        target = connection.create_resource_object("window", window)
        message = event.ClientMessage(window=target, client_type=protocols,
                                      data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        target.send_event(message, event_mask=X.NoEventMask)
        connection.flush()
        connection.close()

    def click_tray_icon(self):
        def icon():
            tree = self.x("xwininfo", "-root", "-tree")
            found = re.search(r'(0x[0-9a-f]+) "tavrin": \("tavrin" "tavrin"\)\s+2\dx2\d\+', tree)
            return found and "IsViewable" in self.x("xwininfo", "-id", found.group(1)) \
                and found.group(1)

        found = []
        wait(lambda: found.append(icon()) or found[-1])
        if found and found[-1]:
            self.x("xdotool", "mousemove", "--window", found[-1], "11", "11", "click", "1")

    # Accessible objects (AT-SPI).

    def accessible_application(self, name):
        import pyatspi
        found = []

        def look():
            desktop = pyatspi.Registry.getDesktop(0)
            for index in range(desktop.childCount):
                application = desktop.getChildAtIndex(index)
                if application is not None and application.name == name:
                    found.append(application)
                    return True
            return False

        if not wait(look, timeout=20):
            raise AssertionError(f"{name} did not appear on the accessibility bus")
        return found[-1]

    def control(self, application, name, index=0):
        """The accessible object of the application with this name (the index-th of that name
        in a depth-first walk over every window); cached, as a walk costs a second."""
        key = (application.name, application.getRoleName(), name, index)
        cached = self.controls.get(key)
        if cached is not None and self._alive(cached):
            return cached
        found = []

        def look():
            hits = []
            application.clear_cache()  # windows opened since the last walk
            self._find(application, name, hits, index + 1)
            if len(hits) > index:
                found.append(hits[index])
            return len(hits) > index

        if not wait(look):
            raise AssertionError(f"no control named '{name}' (#{index})")
        self.controls[key] = found[-1]
        return found[-1]

    def editable_part(self, accessible):
        """The text field of an editable list box."""
        import pyatspi
        for index in range(accessible.childCount):
            child = accessible.getChildAtIndex(index)
            if child.getRole() == pyatspi.ROLE_TEXT:
                return child
        raise AssertionError(f"'{accessible.name}' has no text field")

    @staticmethod
    def _alive(accessible):
        try:
            accessible.name
            return True
        except Exception:
            return False

    def _find(self, accessible, name, hits, wanted):
        try:
            if accessible.name == name:
                hits.append(accessible)
            for index in range(accessible.childCount):
                if len(hits) >= wanted:
                    return
                self._find(accessible.getChildAtIndex(index), name, hits, wanted)
        except Exception:  # an object may go away while it is walked
            pass

    def click(self, accessible):
        """A real click in the middle of the control, as a user makes it (an AT-SPI action
        that opens a modal dialog would wait for the dialog to close)."""
        import pyatspi
        assert wait(lambda: self.showing(accessible)), f"'{accessible.name}' is not shown"
        x, y, width, height = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        self.x("xdotool", "mousemove", str(x + width // 2), str(y + height // 2), "click", "1")

    def toggle(self, accessible, kinds=("toggle", "press")):
        """The control's own action through AT-SPI, as a screen reader runs it."""
        action = accessible.queryAction()
        names = [action.getName(index).lower() for index in range(action.nActions)]
        for wanted in kinds:
            if wanted in names:
                action.doAction(names.index(wanted))
                return
        raise AssertionError(f"'{accessible.name}' has none of the actions {kinds}: {names}")

    def press(self, accessible):
        """Presses a button that opens nothing modal (an AT-SPI action waits for its end)."""
        self.toggle(accessible, ("press",))

    def set_text(self, accessible, text):
        accessible.queryEditableText().setTextContents(text)

    def text(self, accessible):
        return accessible.queryText().getText(0, -1)

    @staticmethod
    def _state(accessible, state):
        # The client library keeps states it was told of; a window hidden and shown again
        # can leave them stale.
        accessible.clear_cache()
        return accessible.getState().contains(state)

    def checked(self, accessible):
        import pyatspi
        return self._state(accessible, pyatspi.STATE_CHECKED)

    def showing(self, accessible):
        import pyatspi
        return self._state(accessible, pyatspi.STATE_SHOWING)
