#!/usr/bin/python3
"""A one-field window of a real toolkit for the typing tests.

Usage: toolkit_line_client.py qt5|gtk3 TITLE

Prints "READY" once the field has the focus, then each text that Enter
confirms on a line of its own (the field is emptied for the next one).
"""
import sys


def emit(text):
    sys.stdout.write(text + "\n")
    sys.stdout.flush()


def run_qt5(title):
    from PyQt5.QtCore import QTimer
    from PyQt5.QtWidgets import QApplication, QLineEdit

    app = QApplication(sys.argv[:1])
    field = QLineEdit()
    field.setWindowTitle(title)
    field.resize(400, 40)

    def confirm():
        emit(field.text())
        field.clear()

    field.returnPressed.connect(confirm)
    field.show()
    field.activateWindow()
    QTimer.singleShot(200, lambda: emit("READY"))
    return app.exec_()


def run_gtk3(title):
    import gi

    gi.require_version("Gtk", "3.0")
    from gi.repository import GLib, Gtk

    window = Gtk.Window(title=title)
    window.set_default_size(400, 40)
    field = Gtk.Entry()
    window.add(field)

    def confirm(entry):
        emit(entry.get_text())
        entry.set_text("")

    field.connect("activate", confirm)
    window.connect("destroy", Gtk.main_quit)
    window.show_all()
    field.grab_focus()
    GLib.timeout_add(200, lambda: emit("READY") or False)
    Gtk.main()
    return 0


if __name__ == "__main__":
    toolkit, title = sys.argv[1], sys.argv[2]
    sys.exit(run_qt5(title) if toolkit == "qt5" else run_gtk3(title))
