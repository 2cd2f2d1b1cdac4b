#!/usr/bin/env bash
# The main window as screen readers and AT-SPI tools see it: each control is found by its
# accessible name. Runs under a private Xvfb and a private session and accessibility bus.
# Usage: accessibility_test.sh <tavrin binary>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
binary=$1

if [ "${2:-}" != "--in-session" ]; then
  work=$(mktemp -d)
  xvfb_pid=""
  cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
  }
  trap cleanup EXIT
  exec 9>"$work/display"
  Xvfb -displayfd 9 -noreset -nolisten tcp -screen 0 1024x768x24 >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
  export TAVRIN_ROOT="$work/root"
  mkdir -p "$TAVRIN_ROOT/ports"
  # Port 1 is a link to nothing: the machine's own serial port is never opened.
  ln -s "$work/no-device" "$TAVRIN_ROOT/ports/COM1"
  dbus-run-session -- "$0" "$binary" --in-session
  exit
fi

# Inside the private session: the accessibility bus, then the program (shown: no tray here).
setsid /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$binary" >/dev/null 2>&1 &
tavrin=$!
status=0
/usr/bin/python3 "$here/find_accessible.py" "Password field" "Minimize to Tray Icon" \
  "Enable Serial Port" "Configure TCP/IP" "Redirect to Keyboard Buffer" "Serial Port ERROR !" \
  "Data Filtering" "Help" || status=$?
kill "$tavrin" 2>/dev/null || true
# The launcher's bus daemon would outlive it: end the whole group it leads.
kill -- "-$launcher" 2>/dev/null || true
exit "$status"
