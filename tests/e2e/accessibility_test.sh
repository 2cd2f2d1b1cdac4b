#!/usr/bin/env bash
# The main window as screen readers and AT-SPI tools see it: each control is found by its
# accessible name. Runs under a private Xvfb and a private session and accessibility bus.
# Usage: accessibility_test.sh <tavrin binary>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
binary=$1

# shellcheck source=private_desktop.sh
source "$here/private_desktop.sh"
enter_private_desktop "$@"

# Inside the private session: the accessibility bus, then the program (shown: no tray here).
start_accessibility_bus
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$binary" >/dev/null 2>&1 &
tavrin=$!
status=0
/usr/bin/python3 "$here/find_accessible.py" "Password field" "Minimize to Tray Icon" \
  "Enable Serial Port" "Configure TCP/IP" "Redirect to Keyboard Buffer" "Serial Port ERROR !" \
  "Data Filtering" "Help" || status=$?
kill "$tavrin" 2>/dev/null || true
stop_accessibility_bus
exit "$status"
