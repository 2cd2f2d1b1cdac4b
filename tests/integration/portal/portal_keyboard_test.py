"""Typing through the RemoteDesktop portal, against a mock portal on a private session bus: the
headless program in a Wayland session whose compositor does not answer asks the portal for a
keyboard session and types each key by its key symbol; a refused consent and a portal that
leaves mid-run are said in a status line and the trace, and later lines are traced as not typed.

Usage: portal_keyboard_test.py <tavrin binary>"""

import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

BINARY = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else ""
HERE = Path(__file__).resolve().parent
MOCK = HERE / "mock_remote_desktop_portal.py"
TOKEN = "token-from-the-mock"


def wait_until(condition, seconds=10):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.02)
    return condition()


class PortalSession:
    """A private session bus, the mock portal on it, and a drive root for Tavrin."""

    def __init__(self, *mock_arguments):
        self.work = Path(tempfile.mkdtemp(prefix="tavrin-portal-"))
        self.bus = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address=1"],
            stdout=subprocess.PIPE, text=True)
        self.address = self.bus.stdout.readline().strip()
        self.log = self.work / "portal.log"
        self.mock = None
        self.start_mock(*mock_arguments)
        self.root = self.work / "root"
        self.root.mkdir()

    def start_mock(self, *arguments):
        self.stop_mock()
        self.log.unlink(missing_ok=True)
        self.mock = subprocess.Popen(
            ["/usr/bin/python3", str(MOCK), str(self.log), *arguments],
            env={**os.environ, "DBUS_SESSION_BUS_ADDRESS": self.address})
        if not wait_until(lambda: self.calls()[:1] == ["ready"]):
            raise RuntimeError("the mock portal did not start")

    def stop_mock(self):
        if self.mock:
            self.mock.terminate()
            self.mock.wait()
            self.mock = None

    def calls(self):
        return self.log.read_text().splitlines() if self.log.exists() else []

    def keysyms(self):
        return [call for call in self.calls() if call.startswith("keysym")]

    def tavrin(self):
        environment = {key: value for key, value in os.environ.items()
                       if key not in ("DISPLAY", "XKB_DEFAULT_LAYOUT", "AT_SPI_BUS_ADDRESS")}
        environment.update(DBUS_SESSION_BUS_ADDRESS=self.address, TAVRIN_ROOT=str(self.root),
                           WAYLAND_DISPLAY="/nonexistent/wayland-9", QT_QPA_PLATFORM="offscreen",
                           LC_ALL="C.UTF-8")
        return Tavrin(environment, self.root)

    def close(self):
        self.stop_mock()
        self.bus.terminate()
        self.bus.wait()
        self.bus.stdout.close()
        subprocess.run(["rm", "-rf", str(self.work)], check=False)


class Tavrin:
    """The headless program; its standard output and error together in one file."""

    def __init__(self, environment, root):
        self.output_file = root.parent / f"tavrin-{time.monotonic_ns()}.out"
        with open(self.output_file, "wb") as output:
            self.process = subprocess.Popen([BINARY, "--headless"], stdin=subprocess.PIPE,
                                            stdout=output, stderr=subprocess.STDOUT,
                                            env=environment, cwd=root)

    def output(self):
        return self.output_file.read_text(encoding="utf-8", errors="replace")

    def send(self, line):
        self.process.stdin.write(line.encode("utf-8") + b"\n")
        self.process.stdin.flush()

    def wait_for(self, text, seconds=10):
        return wait_until(lambda: text in self.output(), seconds)

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        return self.process.wait(10)


class PortalKeyboardTest(unittest.TestCase):
    def session(self, *mock_arguments):
        session = PortalSession(*mock_arguments)
        self.addCleanup(session.close)
        return session

    def launch(self, session):
        tavrin = session.tavrin()
        self.addCleanup(lambda: tavrin.process.poll() is None and tavrin.stop())
        return tavrin

    def started(self, session):
        tavrin = self.launch(session)
        self.assertTrue(tavrin.wait_for("KB:typing through the desktop's RemoteDesktop portal"),
                        tavrin.output())
        return tavrin

    def test_a_line_is_typed_key_by_key_and_the_consent_is_kept_for_the_next_start(self):
        session = self.session("--version", "2")
        tavrin = self.started(session)
        self.assertEqual(session.calls()[1:4],
                         ["CreateSession", "SelectDevices persist_mode=2 types=1", "Start"])
        tavrin.send("Ab1é{ENTER}")
        # A capital is its letter's key under Shift_L; é goes by its own key symbol; no lock key
        # is touched, as the portal tells no lock states.
        expected = ["keysym 0xffe1 down", "keysym 0x61 down", "keysym 0x61 up",
                    "keysym 0xffe1 up", "keysym 0x62 down", "keysym 0x62 up",
                    "keysym 0x31 down", "keysym 0x31 up", "keysym 0xe9 down", "keysym 0xe9 up",
                    "keysym 0xff0d down", "keysym 0xff0d up"]
        self.assertTrue(wait_until(lambda: len(session.keysyms()) >= len(expected)),
                        session.calls())
        self.assertEqual(session.keysyms(), expected)
        # Nor does the portal tell where native windows are.
        tavrin.send("{MOUSE_ACTION[0,0,WINDOW,LEFT_CLICK]}")
        self.assertTrue(tavrin.wait_for("MOUSE_ACTION:native Wayland windows tell no position"),
                        tavrin.output())
        self.assertEqual(tavrin.stop(), 0)
        output = tavrin.output()
        self.assertNotIn(TOKEN, output, "the token is never traced")
        self.assertNotIn("not typed", output)

        token_file = session.root / "remote-desktop-token"
        self.assertEqual(token_file.read_text(), TOKEN)
        self.assertEqual(token_file.stat().st_mode & 0o777, 0o600)
        session.start_mock("--version", "2")
        second = self.started(session)
        self.assertEqual(session.calls()[2],
                         f"SelectDevices persist_mode=2 restore_token={TOKEN} types=1")
        self.assertEqual(second.stop(), 0)

    def test_a_portal_without_persistence_is_asked_for_the_keyboard_alone(self):
        session = self.session("--version", "1")
        tavrin = self.started(session)
        self.assertEqual(session.calls()[2], "SelectDevices types=1")
        self.assertEqual(tavrin.stop(), 0)
        self.assertFalse((session.root / "remote-desktop-token").exists())

    def test_a_refused_consent_is_said_and_lines_are_traced_as_not_typed(self):
        cases = ((("--start-response", "1"), "the user refused"),
                 (("--start-response", "2"), "refused, response 2"),
                 (("--vanish-on-start",), "the RemoteDesktop portal left the session bus"))
        for mock_arguments, why in cases:
            with self.subTest(mock=mock_arguments):
                session = self.session(*mock_arguments)
                tavrin = self.launch(session)
                reason = f"the RemoteDesktop portal did not start the session ({why})"
                self.assertTrue(tavrin.wait_for(reason), tavrin.output())
                tavrin.send("ping")
                self.assertTrue(tavrin.wait_for("KB:not typed: "), tavrin.output())
                output = tavrin.output()
                self.assertIn("KB: lines for the keyboard cannot be typed: ", output)
                self.assertLess(output.index("TX KB:ping"), output.index("KB:not typed"))
                self.assertEqual(session.keysyms(), [])
                self.assertEqual(tavrin.stop(), 0)

    def test_a_portal_that_ends_the_session_stops_the_typing_and_says_so(self):
        cases = (
            # Gone while a key is in flight: the key is not answered.
            (("--vanish-after", "3"), "abc", "KB:the RemoteDesktop portal",
             ["keysym 0x61 down", "keysym 0x61 up", "keysym 0x62 down"]),
            # The desktop closes the session while nothing is typed.
            (("--close-after-start",), "",
             "KB:the RemoteDesktop portal closed the session; lines for the keyboard are not "
             "typed", []),
        )
        for mock_arguments, line, ended, keysyms in cases:
            with self.subTest(mock=mock_arguments):
                session = self.session(*mock_arguments)
                tavrin = self.started(session)
                if line:
                    tavrin.send(line)
                self.assertTrue(tavrin.wait_for(ended), tavrin.output())
                self.assertTrue(tavrin.wait_for("KB: lines for the keyboard cannot be typed: "),
                                tavrin.output())
                tavrin.send("later")
                self.assertTrue(tavrin.wait_for("KB:not typed: the RemoteDesktop portal"),
                                tavrin.output())
                self.assertEqual(session.keysyms(), keysyms)
                self.assertEqual(tavrin.stop(), 0)

if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
