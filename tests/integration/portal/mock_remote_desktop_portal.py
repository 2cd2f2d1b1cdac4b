"""A RemoteDesktop portal on the session bus for tests: it answers CreateSession, SelectDevices
and Start through request objects as a desktop portal does, and writes every call it receives,
one line each, to a log file.

Usage: mock_remote_desktop_portal.py LOG [--version N] [--start-response CODE]
                                         [--vanish-after KEYS]
--start-response 1 is the user refusing the consent dialog, 2 the portal refusing.
--vanish-after KEYS leaves the bus on that NotifyKeyboardKeysym call, without answering it.
--vanish-on-start leaves the bus while the consent dialog would be open.
--close-after-start closes the session (the Closed signal) just after Start has answered, and
refuses keys from then on.
--type-on DISPLAY also presses each key on that X display (xdotool), as a compositor would, before
it answers.
The log's first line is "ready" once the portal's name is owned."""

import argparse
import os
import subprocess

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

PORTAL = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
REMOTE_DESKTOP = "org.freedesktop.portal.RemoteDesktop"
RESTORE_TOKEN = "token-from-the-mock"


class Request(dbus.service.Object):
    def __init__(self, bus, path):
        super().__init__(bus, path)

    @dbus.service.signal("org.freedesktop.portal.Request", signature="ua{sv}")
    def Response(self, response, results):
        pass


class Session(dbus.service.Object):
    @dbus.service.signal("org.freedesktop.portal.Session", signature="a{sv}")
    def Closed(self, details):
        pass

    @dbus.service.method("org.freedesktop.portal.Session", in_signature="", out_signature="")
    def Close(self):
        log("Close")


class Portal(dbus.service.Object):
    def __init__(self, bus, options):
        super().__init__(bus, PATH)
        self.bus = bus
        self.options = options
        self.keys = 0
        self.sessions = []
        self.closed = False

    def answer(self, sender, handle_token, response, results):
        path = f"{PATH}/request/{sender[1:].replace('.', '_')}/{handle_token}"
        request = Request(self.bus, path)

        def respond():
            request.Response(dbus.UInt32(response), dbus.Dictionary(results, signature="sv"))
            request.remove_from_connection()
            return False

        GLib.idle_add(respond)
        return dbus.ObjectPath(path)

    @dbus.service.method(REMOTE_DESKTOP, in_signature="a{sv}", out_signature="o",
                         sender_keyword="sender")
    def CreateSession(self, options, sender):
        log("CreateSession")
        path = (f"{PATH}/session/{sender[1:].replace('.', '_')}/"
                f"{options['session_handle_token']}")
        self.sessions.append(Session(self.bus, path))
        return self.answer(sender, options["handle_token"], 0, {"session_handle": path})

    @dbus.service.method(REMOTE_DESKTOP, in_signature="oa{sv}", out_signature="o",
                         sender_keyword="sender")
    def SelectDevices(self, session, options, sender):
        described = " ".join(f"{key}={options[key]}" for key in sorted(options)
                             if key != "handle_token")
        log(f"SelectDevices {described}")
        return self.answer(sender, options["handle_token"], 0, {})

    @dbus.service.method(REMOTE_DESKTOP, in_signature="osa{sv}", out_signature="o",
                         sender_keyword="sender")
    def Start(self, session, parent_window, options, sender):
        log("Start")
        if self.options.vanish_on_start:
            # Answers the call with its request object, then goes before the user answers.
            GLib.timeout_add(50, lambda: os._exit(0))
            return dbus.ObjectPath(f"{PATH}/request/{sender[1:].replace('.', '_')}/"
                                   f"{options['handle_token']}")
        response = self.options.start_response
        results = {}
        if response == 0:
            results = {"devices": dbus.UInt32(1)}
            if self.options.version >= 2:
                results["restore_token"] = RESTORE_TOKEN
        if response == 0 and self.options.close_after_start:
            GLib.timeout_add(100, self.close_sessions)
        return self.answer(sender, options["handle_token"], response, results)

    def close_sessions(self):
        for session in self.sessions:
            session.Closed(dbus.Dictionary({}, signature="sv"))
        self.closed = True
        log("closed")
        return False

    @dbus.service.method(REMOTE_DESKTOP, in_signature="oa{sv}iu", out_signature="")
    def NotifyKeyboardKeysym(self, session, options, keysym, state):
        if self.closed:
            raise dbus.exceptions.DBusException(
                "the session is closed", name="org.freedesktop.DBus.Error.AccessDenied")
        log(f"keysym 0x{int(keysym):x} {'down' if state else 'up'}")
        if self.options.type_on:
            subprocess.run(["xdotool", "keydown" if state else "keyup", f"0x{int(keysym):x}"],
                           env={**os.environ, "DISPLAY": self.options.type_on}, check=True)
        self.keys += 1
        if self.options.vanish_after and self.keys >= self.options.vanish_after:
            # Gone before it answers: the key is in flight when the portal leaves.
            log("vanished")
            os._exit(0)

    @dbus.service.method("org.freedesktop.DBus.Properties", in_signature="ss",
                         out_signature="v")
    def Get(self, interface, name):
        values = {"version": dbus.UInt32(self.options.version),
                  "AvailableDeviceTypes": dbus.UInt32(7)}
        if interface != REMOTE_DESKTOP or name not in values:
            raise dbus.exceptions.DBusException(
                f"no property {name}", name="org.freedesktop.DBus.Error.InvalidArgs")
        return values[name]


LOG = None


def log(line):
    LOG.write(line + "\n")
    LOG.flush()


def main():
    global LOG
    parser = argparse.ArgumentParser()
    parser.add_argument("log")
    parser.add_argument("--version", type=int, default=2)
    parser.add_argument("--start-response", type=int, default=0)
    parser.add_argument("--vanish-after", type=int, default=0)
    parser.add_argument("--close-after-start", action="store_true")
    parser.add_argument("--vanish-on-start", action="store_true")
    parser.add_argument("--type-on", default="")
    options = parser.parse_args()
    LOG = open(options.log, "w", encoding="utf-8")
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    portal = Portal(bus, options)
    name = dbus.service.BusName(PORTAL, bus)
    log("ready")
    GLib.MainLoop().run()
    del name, portal


if __name__ == "__main__":
    main()
