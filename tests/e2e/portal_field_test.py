"""Typing through the RemoteDesktop portal into real toolkit fields: a mock portal on the session
bus presses each key symbol it is sent on a private X display (as a compositor would), and the
characters the us layout lacks reach the focused GTK3 or Qt5 field through the accessibility
bus, in their place in the line.

Usage: portal_field_test.py <tavrin binary>
Runs itself again inside `dbus-run-session`. Exits 77 (skipped) when the X server, the window
manager or the accessibility bus cannot start, unless CI=true, where that fails."""

import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import desktop_session  # noqa: E402

BINARY = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else ""
MOCK = HERE.parent / "integration" / "portal" / "mock_remote_desktop_portal.py"
CLIENT = HERE / "toolkit_line_client.py"
SESSION = None
PASSWORD = "open.settings.panel.ok"


class Session:
    """One X server under openbox with the accessibility bus and the mock portal; each test
    starts Tavrin, which types through the portal."""

    def __init__(self):
        self.work = Path(tempfile.mkdtemp(prefix="tavrin-portal-e2e-"))
        self.desktop = desktop_session.Desktop(self.work, "openbox", tray=False)
        self.log = self.work / "portal.log"
        self.desktop._spawn(["/usr/bin/python3", str(MOCK), str(self.log), "--type-on",
                             self.desktop.display])
        if not desktop_session.wait(lambda: self.log.exists() and "ready" in self.log.read_text()):
            raise desktop_session.Unavailable("the mock portal did not start")
        self.tavrin = None

    def start_tavrin(self, *arguments):
        """Tavrin in a drive root of its own, in a Wayland session whose compositor does not
        answer; its output in `tavrin.out`."""
        root = Path(tempfile.mkdtemp(prefix="root-", dir=self.work))
        desktop_session.configured_root(root, self.work)
        environment = dict(self.desktop.environment, TAVRIN_ROOT=str(root),
                           WAYLAND_DISPLAY="/nonexistent/wayland-9", XKB_DEFAULT_LAYOUT="us",
                           LC_ALL="C.UTF-8")
        self.output = open(self.work / "tavrin.out", "wb")
        self.tavrin = subprocess.Popen([BINARY, *arguments], env=environment, cwd=root,
                                       stdin=subprocess.PIPE, stdout=self.output,
                                       stderr=subprocess.STDOUT)
        self.desktop.processes.insert(0, self.tavrin)
        self.desktop.tavrin = self.tavrin
        return self.tavrin

    def stop_tavrin(self):
        self.tavrin.stdin.close()
        self.tavrin.terminate()
        self.tavrin.wait(10)
        self.output.close()

    def trace(self):
        return (self.work / "tavrin.out").read_text(encoding="utf-8", errors="replace")

    def send(self, line):
        self.tavrin.stdin.write(line.encode("utf-8") + b"\n")
        self.tavrin.stdin.flush()

    def close(self):
        self.desktop.close()


class PortalFieldTest(unittest.TestCase):
    def test_characters_the_layout_lacks_go_into_the_focused_field_in_their_place(self):
        SESSION.start_tavrin("--headless")
        self.addCleanup(SESSION.stop_tavrin)
        self.assertTrue(desktop_session.wait(
            lambda: "KB:typing through the desktop's RemoteDesktop portal" in SESSION.trace()),
            SESSION.trace())
        for toolkit in ("gtk3", "qt5"):
            with self.subTest(toolkit=toolkit):
                title = f"Portal {toolkit}"
                client = subprocess.Popen(["/usr/bin/python3", str(CLIENT), toolkit, title],
                                          env=SESSION.desktop.environment,
                                          stdout=subprocess.PIPE, text=True)
                try:
                    self.assertEqual(client.stdout.readline().strip(), "READY")
                    window = SESSION.desktop.wait_for_window(title)
                    self.assertTrue(desktop_session.wait(lambda: SESSION.desktop.focused(window)))
                    # é ß Ø ¿ are not on the us layout; the line ends with Enter, which the client
                    # answers with the field's text. (The mock's xdotool remaps a key for a
                    # symbol the X keymap lacks, which Qt5 reads late: the line keeps to the
                    # symbols the X keymap has.)
                    SESSION.send("Lot 12 Café 5$ Straße Øre ¿?{ENTER}")
                    self.assertEqual(client.stdout.readline().rstrip("\n"),
                                     "Lot 12 Café 5$ Straße Øre ¿?", SESSION.trace())
                    folder = os.environ.get("TAVRIN_TEST_PICTURES")
                    if folder:
                        SESSION.desktop.x("import", "-window", "root",
                                          f"{folder}/portal_{toolkit}.png")
                finally:
                    client.terminate()
                    client.wait()
        self.assertNotIn("not typed", SESSION.trace())
        sent = SESSION.log.read_text()
        for keysym in ("0xe9", "0xdf", "0xd8", "0xbf"):
            self.assertNotIn(f"keysym {keysym} ", sent, "inserted, not sent as a key")
        self.assertIn("keysym 0x61 down", sent)

    def test_the_keyboard_panel_of_the_desktop_program_names_the_portal(self):
        SESSION.start_tavrin()
        self.addCleanup(SESSION.stop_tavrin)
        desktop = SESSION.desktop
        application = desktop.accessible_application("tavrin")
        self.assertTrue(desktop.wait_for_window("^Tavrin Serial"), SESSION.trace())
        desktop.set_text(desktop.control(application, "Password field"), PASSWORD)
        # The first-use panel covers the sections of a configuration never saved.
        welcome = desktop.control(application, "Welcome to configuration !")
        if desktop.wait(lambda: desktop.showing(welcome), timeout=2):
            desktop.click(desktop.control(welcome, "Close"))
            self.assertTrue(desktop.wait(lambda: not desktop.showing(welcome)))
        desktop.click(desktop.control(application, "Configure Keyboard"))
        backend = desktop.control(application, "Typing through")
        self.assertTrue(desktop.wait(lambda: desktop.showing(backend)), SESSION.trace())
        self.assertEqual(backend.description, "RemoteDesktop portal")
        folder = os.environ.get("TAVRIN_TEST_PICTURES")
        if folder:
            desktop.x("import", "-window", "root", f"{folder}/portal_keyboard_panel.png")


def main():
    global SESSION
    try:
        SESSION = Session()
    except desktop_session.Unavailable as reason:
        print(f"skipped: {reason}", file=sys.stderr)
        return 1 if desktop_session.in_ci() else desktop_session.SKIPPED
    try:
        result = unittest.main(argv=sys.argv[:1], exit=False, verbosity=2).result
        return 0 if result.wasSuccessful() else 1
    finally:
        SESSION.close()


if __name__ == "__main__":
    desktop_session.run_in_session(__file__, sys.argv, main)
