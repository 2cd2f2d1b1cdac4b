#!/usr/bin/env bash
# The buttons control panel through AT-SPI, as a screen reader or switch-access tool drives it:
# "User movable" toggled by its accessible action changes the setting, and locking saves it to
# GENERAL.CFG. Runs under a private Xvfb and a private session and accessibility bus.
# Usage: buttons_accessibility_test.sh <tavrin binary>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
binary=$1

# shellcheck source=private_desktop.sh
source "$here/private_desktop.sh"
enter_private_desktop "$@"
mkdir -p "$TAVRIN_ROOT/Velmora.CFG"
: >"$TAVRIN_ROOT/Velmora.CFG/PASSWORD.TAG"

general="$TAVRIN_ROOT/Velmora.CFG/GENERAL.CFG"
# Line 39 of GENERAL.CFG holds "User movable".
movable_line() { sed -n '39p' "$general" 2>/dev/null | tr -d '\r '; }
xdo() { timeout 30 xdotool "$@"; }

start_accessibility_bus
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
stop_accessibility_bus
exit "$status"
