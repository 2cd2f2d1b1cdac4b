"""The desktop program as a user meets it on a real desktop: a 1024x768 Xvfb, a window manager
(or none), a tray host and a private accessibility bus. Dialogs and tool windows open above the
window they came from and take the focus; the window manager's close hides the window; the help
closes with Escape and lies on the screen; controls changed through AT-SPI change the settings;
the debugger's command box keeps the focus after a send.

Usage: window_manager_test.py <tavrin binary> <none|openbox|icewm>
Runs itself again inside `dbus-run-session`. Exits 77 (skipped) when the X server, the window
manager or the tray host cannot start, unless CI=true, where that fails."""

import os
import re
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import desktop_session  # noqa: E402

BINARY = sys.argv[1] if len(sys.argv) > 1 else ""
WINDOW_MANAGER = sys.argv[2] if len(sys.argv) > 2 else "none"
PASSWORD = "open.settings.panel.ok"
# Window managers that follow the window's request for no close function (Alt+F4 does nothing).
HONOURS_NO_CLOSE = {"icewm"}


class Session:
    """One X server, window manager, tray host and Tavrin for the whole program."""

    def __init__(self):
        self.work = Path(tempfile.mkdtemp(prefix="tavrin-wm-"))
        self.desktop = desktop_session.Desktop(self.work, WINDOW_MANAGER, tray=True)
        self.root = self.work / "root"
        self.configuration = desktop_session.configured_root(self.root, self.work)
        self.tavrin = self.desktop.start_tavrin(BINARY, self.root)
        self.app = self.desktop.accessible_application("tavrin")
        # Behind the tray icon the window has no X window until it is first shown.
        self.main = None

    def close(self):
        self.desktop.close()


SESSION = None


class DesktopTest(unittest.TestCase):
    def tearDown(self):
        # TAVRIN_TEST_PICTURES=folder keeps a picture of the screen after each test.
        folder = os.environ.get("TAVRIN_TEST_PICTURES")
        if folder:
            self.desktop.x("import", "-window", "root", f"{folder}/{self.id()}.png")

    @property
    def desktop(self):
        return SESSION.desktop

    def control(self, name, index=0):
        return self.desktop.control(SESSION.app, name, index)

    def show_main_window(self):
        if SESSION.main is None or not self.desktop.viewable(SESSION.main):
            self.desktop.click_tray_icon()
        SESSION.main = self.desktop.wait_for_window("^Tavrin Serial")
        self.assertTrue(SESSION.main, "the tray icon shows the window")

    def unlock(self):
        self.show_main_window()
        # Through AT-SPI, as a screen reader or an automation tool puts text into the field.
        self.desktop.set_text(self.control("Password field"), PASSWORD)
        self.assertTrue(self.desktop.wait(lambda: self.desktop.showing(self.control("Enable File"))),
                        "the password set from outside opens the configuration")
        # No configuration was saved yet: the first-use panel covers the sections.
        panel = self.control("Welcome to configuration !")
        if self.desktop.showing(panel):
            self.desktop.click(self.desktop.control(panel, "Close"))
            self.assertTrue(self.desktop.wait(lambda: not self.desktop.showing(panel)))

    def lock(self):
        self.desktop.set_text(self.control("Password field"), "")
        self.assertTrue(
            self.desktop.wait(lambda: not self.desktop.showing(self.control("Enable File"))))

    def assert_opens_above(self, title, opener, close_keys="Escape"):
        """Waits for the window titled `title`, checks that it lies above `opener`, has the
        focus and fits on the screen, and closes it with `close_keys` in any case."""
        window = self.desktop.wait_for_window(title)
        self.assertTrue(window, f"'{title}' did not open")
        above = self.desktop.wait(lambda: self.desktop.above(window, opener))
        stacking = self.desktop.stacking()
        focused = self.desktop.wait(lambda: self.desktop.focused(window))
        frame = self.desktop.frame(window)
        on_screen = self.desktop.on_screen(window)
        if not focused:
            self.desktop.x("xdotool", "windowfocus", str(window))
        # A window unmapped before the window manager has finished mapping it is mapped by it
        # all the same: no person closes a window that fast.
        self.desktop.wait(lambda: self.desktop.viewable(window))
        time.sleep(0.3)
        self.desktop.key_to(window, close_keys)
        closed = self.desktop.wait(lambda: not self.desktop.viewable(window))
        self.assertTrue(above, f"'{title}' opened below the window it came from: {stacking}")
        self.assertTrue(focused, f"'{title}' did not take the focus")
        self.assertTrue(on_screen, f"'{title}' lies off the screen: {frame}")
        self.assertTrue(closed, f"'{title}' did not close with {close_keys}")
        return window


class DialogsTest(DesktopTest):
    def test_every_dialog_opens_above_its_window_with_the_focus(self):
        self.unlock()
        # (the control that opens it and which of that name, the title of what opens, how it
        # closes); a case without a title opens a panel for the next ones.
        cases = [
            ("About", 0, "^About$", "Return"),
            ("Manual", 0, "^Tavrin Manual$", "close"),
            ("Data Filtering", 0, None, "press"),
            ("Add", 0, "^Add: Search$", "Escape"),
            ("Add", 1, "^ASCII to Remove", "Escape"),
        ]
        for opener, index, title, close_keys in cases:
            with self.subTest(opener=opener, index=index):
                if close_keys == "press":
                    self.desktop.press(self.control(opener, index))
                    continue
                self.desktop.click(self.control(opener, index))
                if title is not None:
                    self.assert_opens_above(title, SESSION.main, close_keys)

    def test_the_password_questions_and_their_error_open_above_the_window(self):
        self.unlock()
        self.desktop.click(self.control("Change Configuration Password"))
        first = self.desktop.wait_for_window("^Password$")
        self.assertTrue(first)
        # The new configuration password, then the same text as the exit password: refused.
        self.desktop.type_to(first, "twin", "Return")
        second = self.desktop.wait_for_window("^Password$", other_than=first)
        self.assertTrue(second, "the exit password question did not open")
        self.desktop.type_to(second, "twin", "Return")
        error = self.assert_opens_above("^Error$", SESSION.main, "Return")
        self.assertTrue(error)
        again = self.desktop.wait_for_window("^Password$")
        self.assertTrue(again, "the exit question is asked again")
        self.desktop.type_to(again, "zap", "Return")
        self.assertTrue(self.desktop.wait(lambda: not self.desktop.find_window("^Password$")))

    def test_the_widest_dialog_fits_a_1024x768_screen(self):
        self.unlock()
        self.desktop.press(self.control("Data Filtering"))
        self.desktop.click(self.control("Add", 1))
        window = self.desktop.wait_for_window("^ASCII to Remove")
        self.assertTrue(window)
        x, y, width, height = self.desktop.frame(window)
        self.assertLessEqual(width, 1024)
        self.assertTrue(self.desktop.on_screen(window), (x, y, width, height))
        self.desktop.key_to(window, "Escape")


class HelpTest(DesktopTest):
    def test_the_locked_window_brings_back_the_hint_and_the_help_which_escape_closes(self):
        self.show_main_window()
        self.lock()
        self.desktop.click(self.control("Help"))
        self.assertTrue(self.desktop.wait(lambda: self.desktop.showing(
            self.control("Password hint"))), "the hint is back")
        self.assert_opens_above("^Tavrin Help$", SESSION.main, "Escape")
        # And once more, closed by its button this time.
        self.desktop.click(self.control("Help"))
        help_window = self.desktop.wait_for_window("^Tavrin Help$")
        self.assertTrue(help_window)
        self.desktop.click(self.desktop.control(self.control("Tavrin Help"), "Close"))
        self.assertTrue(self.desktop.wait(lambda: not self.desktop.find_window("^Tavrin Help$")))


class CloseRequestTest(DesktopTest):
    def test_the_close_request_hides_the_window_and_tavrin_keeps_running(self):
        ways = ["WM_DELETE_WINDOW"]
        if WINDOW_MANAGER != "none":
            ways.append("alt+F4")
        for way in ways:
            with self.subTest(way=way):
                self.show_main_window()
                time.sleep(0.3)
                if way == "alt+F4":
                    self.desktop.key_to(SESSION.main, "alt+F4")
                else:
                    self.desktop.close_window(SESSION.main)
                if way == "alt+F4" and WINDOW_MANAGER in HONOURS_NO_CLOSE:
                    # The window manager offers no close at all, as asked.
                    time.sleep(1)
                    self.assertTrue(self.desktop.viewable(SESSION.main))
                else:
                    self.assertTrue(
                        self.desktop.wait(lambda: not self.desktop.viewable(SESSION.main)),
                        "the window is hidden")
                time.sleep(0.5)
                self.assertIsNone(SESSION.tavrin.poll(), "Tavrin ended")


class AccessibleControlsTest(DesktopTest):
    def general_cfg_line(self, number):
        lines = (SESSION.configuration / "GENERAL.CFG").read_bytes().split(b"\r\n")
        return lines[number - 1].decode("cp1252")

    def save(self):
        before = (SESSION.configuration / "GENERAL.CFG").stat().st_mtime_ns \
            if (SESSION.configuration / "GENERAL.CFG").exists() else 0
        self.desktop.click(self.control("Save Configuration"))
        self.assertTrue(self.desktop.wait(
            lambda: (SESSION.configuration / "GENERAL.CFG").stat().st_mtime_ns != before))

    def test_changes_made_through_atspi_take_effect(self):
        self.unlock()
        enable_file = self.control("Enable File")
        self.assertTrue(self.desktop.checked(enable_file))
        self.desktop.toggle(enable_file)
        self.desktop.press(self.control("Data Filtering"))
        self.desktop.set_text(self.control("Sufix"), "{TAB}end")
        self.desktop.press(self.control("Debugger"))
        dec, hex_ = self.control("DEC"), self.control("HEX")
        self.desktop.toggle(hex_)
        self.assertTrue(self.desktop.wait(lambda: not self.desktop.checked(dec)),
                        "DEC and HEX both selected")
        self.assertTrue(self.desktop.checked(hex_))
        self.save()
        self.assertEqual(self.general_cfg_line(5).strip(), "{TAB}end", "the suffix set from outside")
        self.assertEqual(self.general_cfg_line(32).strip(), "0", "the file section unticked")
        self.assertEqual(self.general_cfg_line(18), "", "the unticked section was reset")
        self.desktop.toggle(enable_file)
        self.save()
        self.assertEqual(self.general_cfg_line(32).strip(), "1")


class ListBoxNamesTest(DesktopTest):
    def test_the_serial_and_scale_list_boxes_are_labelled_for_screen_readers(self):
        import pyatspi
        self.unlock()
        for caption in ("Baud", "Parity", "Data bits", "Stop bits", "Handshaking", "Output",
                        "Format", "Mode"):
            with self.subTest(caption=caption):
                label = self.control(caption)
                targets = [relation.getTarget(index)
                           for relation in label.getRelationSet()
                           if relation.getRelationType() == pyatspi.RELATION_LABEL_FOR
                           for index in range(relation.getNTargets())]
                self.assertEqual([target.getRole() for target in targets],
                                 [pyatspi.ROLE_COMBO_BOX])
                self.assertEqual(targets[0].description, caption)


class DebuggerFocusTest(DesktopTest):
    def send_twice_and_type(self, window, index):
        """Sends with the index-th debugger: the panel's comes first in the walk."""
        box = self.desktop.editable_part(self.control("Test command", index))
        send = self.control("Send:", index)
        for word in ("one", "two"):
            self.desktop.set_text(box, "")
            self.desktop.click(box)
            self.desktop.type_to(window, word)
            self.desktop.click(send)
            time.sleep(0.3)
            self.desktop.type_to(window, "X")
            self.assertTrue(
                self.desktop.wait(lambda: self.desktop.text(box).endswith(word + "X")),
                f"after the send '{self.desktop.text(box)}': the command box lost the focus")

    def test_the_command_box_keeps_the_focus_after_each_send(self):
        self.unlock()
        # A sent line would be typed into the focused window, the command box itself.
        keyboard = self.control("Enable Keyboard")
        if self.desktop.checked(keyboard):
            self.desktop.toggle(keyboard)
        self.desktop.press(self.control("Debugger"))
        self.send_twice_and_type(SESSION.main, 0)


class SkinTest(DesktopTest):
    WATCHED = ("Password field", "Minimize to Tray Icon", "Save Configuration", "Enable Serial Port",
               "Data Filtering", "Debugger", "Manual", "About")

    def type_word(self, word):
        """Types an operator word into the password field, as a user does (a click empties it)."""
        self.desktop.click(self.control("Password field"))
        self.desktop.type_to(SESSION.main, word)

    def extents(self):
        import pyatspi
        self.unlock()
        return {name: tuple(self.control(name).queryComponent().getExtents(pyatspi.DESKTOP_COORDS))
                for name in self.WATCHED}

    def test_a_saved_skin_loads_as_the_same_window_and_a_hostile_one_keeps_the_field_on_screen(self):
        import pyatspi
        before = self.extents()
        self.type_word("SAVE_SKIN")
        message = self.desktop.wait_for_window("^SAVE SKIN CONFIGURATION$")
        self.assertTrue(message)
        self.desktop.key_to(message, "Return")
        self.type_word("LOAD_SKIN")
        self.assertEqual(self.extents(), before)

        text_boxes = SESSION.configuration / "SkinMain_TextBox_CFG.TXT"
        lines = text_boxes.read_bytes().split(b"\r\n")
        lines = [b"Skin_TextBox_INP_PASS,0,0,90000,90000,90000,90000,Password field,True,"
                 if line.startswith(b"Skin_TextBox_INP_PASS,") else line for line in lines]
        text_boxes.write_bytes(b"\r\n".join(lines))
        self.type_word("LOAD_SKIN")
        time.sleep(0.5)
        x, y, width, height = self.control("Password field").queryComponent().getExtents(
            pyatspi.DESKTOP_COORDS)
        self.assertTrue(0 <= x and 0 <= y and x + width <= desktop_session.SCREEN[0]
                        and y + height <= desktop_session.SCREEN[1], (x, y, width, height))
        self.assertTrue(self.desktop.on_screen(SESSION.main), self.desktop.frame(SESSION.main))
        self.unlock()


class StartTest(unittest.TestCase):
    """Starts of their own, beside the shared session."""

    def test_without_a_display_it_says_so_and_fails(self):
        environment = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY",
                                                                          "QT_QPA_PLATFORM")}
        environment["TAVRIN_ROOT"] = str(SESSION.work / "no-display-root")
        run = subprocess.run([BINARY], env=environment, capture_output=True, timeout=30, text=True)
        self.assertEqual(run.returncode, 1)
        self.assertIn("--headless", run.stderr)

    def test_a_second_start_brings_the_running_window_forward(self):
        desktop = SESSION.desktop
        if SESSION.main is None:
            desktop.click_tray_icon()
            SESSION.main = desktop.wait_for_window("^Tavrin Serial")
        if desktop.viewable(SESSION.main):
            desktop.press(desktop.control(SESSION.app, "Minimize to Tray Icon"))
        self.assertTrue(desktop.wait(lambda: not desktop.viewable(SESSION.main)))
        run = desktop.run_tavrin(BINARY, SESSION.root)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("already running", run.stderr)
        self.assertTrue(desktop.wait(lambda: desktop.viewable(SESSION.main)),
                        "the running copy's window came forward")
        self.assertTrue(desktop.wait(lambda: desktop.focused(SESSION.main)))


def load_tests(loader, tests, pattern):
    # The window's own close first, then help, dialogs and the controls, and the starts of
    # their own last, as a user would meet them.
    order = [CloseRequestTest, HelpTest, DialogsTest, AccessibleControlsTest, ListBoxNamesTest,
             DebuggerFocusTest, StartTest, SkinTest]
    suite = unittest.TestSuite()
    for case in order:
        suite.addTests(loader.loadTestsFromTestCase(case))
    return suite


def main():
    global SESSION
    try:
        SESSION = Session()
    except desktop_session.Unavailable as reason:
        print(reason, file=sys.stderr)
        return 1 if desktop_session.in_ci() else desktop_session.SKIPPED
    try:
        result = unittest.main(argv=sys.argv[:1] + sys.argv[3:], exit=False).result
        return 0 if result.wasSuccessful() else 1
    finally:
        SESSION.close()


if __name__ == "__main__":
    desktop_session.run_in_session(__file__, sys.argv, main)
