#!/usr/bin/env bash
# The buttons control panel through AT-SPI, as a screen reader or switch-access tool drives it:
# "User movable" toggled by its accessible action changes the setting, and locking saves it to
# GENERAL.CFG. Runs under a private Xvfb and a private session and accessibility bus.
# Usage: buttons_accessibility_test.sh <tavrin binary>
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
  mkdir -p "$TAVRIN_ROOT/ports" "$TAVRIN_ROOT/Velmora.CFG"
  # Port 1 is a link to nothing: the machine's own serial port is never opened.
  ln -s "$work/no-device" "$TAVRIN_ROOT/ports/COM1"
  : >"$TAVRIN_ROOT/Velmora.CFG/PASSWORD.TAG"
  dbus-run-session -- "$0" "$binary" --in-session
  exit
fi

general="$TAVRIN_ROOT/Velmora.CFG/GENERAL.CFG"
# Line 39 of GENERAL.CFG holds "User movable".
movable_line() { sed -n '39p' "$general" 2>/dev/null | tr -d '\r '; }
xdo() { timeout 30 xdotool "$@"; }

setsid /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
launcher=$!
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$binary" >/dev/null 2>&1 &
tavrin=$!
status=0
run() {
  window=$(xdo search --sync --onlyvisible --name '^Tavrin Serial' | head -n1)
  xdo mousemove --window "$window" 98 17 click 1 # INP_PASS
  xdo type --delay 10 "open.settings.panel.ok"
  xdo mousemove --window "$window" 168 449 click 1 # IMG_EDIT_BUTTON: the control panel
  xdo search --sync --onlyvisible --name '^All Buttons control$' >/dev/null
  /usr/bin/python3 "$here/toggle_accessible.py" "User movable"
  # The panel, which may have opened over the password field, out of the way; then a click there
  # locks and saves.
  xdo windowmove "$(xdo search --onlyvisible --name '^All Buttons control$' | head -n1)" 500 500
  xdo mousemove --window "$window" 98 17 click 1
  for _ in $(seq 100); do [ "$(movable_line)" = 1 ] && return 0; sleep 0.1; done
  echo "User movable toggled through AT-SPI was not saved: line 39 is '$(movable_line)'" >&2
  return 1
}
run || status=$?
kill "$tavrin" 2>/dev/null || true
# The launcher's bus daemon would outlive it: end the whole group it leads.
kill -- "-$launcher" 2>/dev/null || true
exit "$status"
