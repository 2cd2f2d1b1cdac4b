#!/usr/bin/env bash
# "{TX_FIELD[" and "{CLICK_BUTTON[" of the headless program reach the second
# line edit and the button of a small Qt window through a private
# accessibility bus, under a private Xvfb; a click on a line edit is refused.
# The controls of a GTK form are told apart as the finder lists them.
# Usage: field_commands_test.sh <tavrin binary> <field test window> <controls probe>
set -euo pipefail
binary=$1
window=$2
probe=$3

# shellcheck source=private_desktop.sh
source "$(cd "$(dirname "$0")" && pwd)/private_desktop.sh"
enter_private_desktop "$@"

# Waits until the file holds the line, for at most ten seconds.
wait_for_line() {
  for _ in $(seq 100); do grep -qx "$2" "$1" && return 0; sleep 0.1; done
  echo "missing '$2' in $1:" >&2
  cat "$1" >&2
  return 1
}

start_accessibility_bus
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$window" >"$WORK/window.out" 2>/dev/null &
target=$!
mkfifo "$WORK/input"
"$binary" --headless <"$WORK/input" >"$WORK/trace.out" 2>/dev/null &
tavrin=$!
exec 3>"$WORK/input"
status=0
{
  wait_for_line "$WORK/window.out" READY &&
    echo "{TX_FIELD[field TEST,ID=2,hello]}" >&3 &&
    wait_for_line "$WORK/window.out" "second: hello" &&
    echo "{CLICK_BUTTON[Field test,1]}" >&3 &&
    wait_for_line "$WORK/trace.out" "CLICK_BUTTON:control 1 (First) is no button: not clicked = .*" &&
    echo "{CLICK_BUTTON[Field test,3]}" >&3 &&
    wait_for_line "$WORK/window.out" pressed
} || status=1

# A GTK form: its entries are fields, its buttons buttons, and the labels and
# containers around them neither.
yad --title "Order form" --form --field=Name --field=City >/dev/null 2>&1 &
form=$!
if "$probe" "Order form" >"$WORK/controls.out"; then
  kinds=$(awk '{print $2}' "$WORK/controls.out" | sort | uniq -c | tr -s ' ' | tr '\n' ' ')
  grep -q "^[0-9]* field" "$WORK/controls.out" && grep -q "^[0-9]* button OK" "$WORK/controls.out" ||
    { echo "kinds: $kinds" >&2; cat "$WORK/controls.out" >&2; status=1; }
  [ "$(grep -c ' field' "$WORK/controls.out")" -eq 2 ] ||
    { echo "not two fields:" >&2; cat "$WORK/controls.out" >&2; status=1; }
else
  echo "the GTK form's controls were not found" >&2
  status=1
fi
kill "$form" 2>/dev/null || true
exec 3>&-
kill "$tavrin" "$target" 2>/dev/null || true
stop_accessibility_bus
exit "$status"
